#pragma once
// Moves its object along a WayPath forever: one linear position tween per leg at `moveSpeed`,
// jumping from the last point back to the first, and turning on the horizontal plane toward the
// point it heads for. A path without points or a speed of 0 or below is refused when it starts.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace k3stor {

class WayPath;

class WayMover : public engine::Behaviour {
 public:
  static constexpr const char* kNoPath = "WayPath is not set or has no wayPoints.";
  static constexpr const char* kBadSpeed = "WayMover moveSpeed must be above 0.";
  static constexpr const char* kLoopDone = "All waypoints reached.";

  WayPath* wayPath = nullptr;
  float moveSpeed = 2.0f;
  float rotationSpeed = 5.0f;
  float delayTime = 0.0f;
  int currentWaypointIndex = 0;
  engine::Transform* targetWaypoint = nullptr;

  void Start() override;
  void Update() override;

 private:
  engine::Routine MoveAfterDelay();
  void MoveToNextWaypoint();
  void OnLegDone();
};

}  // namespace k3stor
