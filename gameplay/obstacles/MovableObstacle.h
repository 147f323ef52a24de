#pragma once
// A moving obstacle, by mode: `Move` shuttles between the start positions of `pointA` and
// `pointB` (B first), pausing `waitTime` at each end; `Rotate` spins about a local axis
// forever, or, without `continuousRotation`, rocks between its start orientation and the start
// plus `rotationAngle`. Its routines stop when the object is deactivated.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace k3stor {

class MovableObstacle : public engine::Behaviour {
 public:
  enum class Mode { Rotate = 0, Move = 1 };
  enum class Axis { X = 0, Y = 1, Z = 2 };

  // How close to an end of the shuttle counts as there.
  static constexpr float kArrived = 0.01f;

  Mode currentMode = Mode::Rotate;
  Axis rotationAxis = Axis::Y;
  bool continuousRotation = true;
  float rotationAngle = 15.0f;
  float rotationSpeed = 30.0f;
  bool rotatingForward = true;
  engine::Transform* pointA = nullptr;
  engine::Transform* pointB = nullptr;
  float moveSpeed = 1.0f;
  float waitTime = 0.0f;

  void Start() override;

  // Rotates in the object's own space about the axis by `angle` degrees, or by
  // `rotationSpeed` x frame time when `angle` is 0.
  void RotateObject(float angle);
  // The object's Euler angle about the axis (0 for a value outside the enumeration).
  float GetCurrentAngle() const;

 private:
  engine::Routine Shuttle();
  engine::Routine Spin();
  engine::Routine Rock();
  void RotateAboutAxis(float degrees);
};

}  // namespace k3stor
