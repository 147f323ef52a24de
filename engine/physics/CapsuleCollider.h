#pragma once
// A capsule collider: a cylinder with half-sphere caps, `height` long end to end (caps
// included) along the local axis `direction` (0 = X, 1 = Y, 2 = Z), of `radius`, around
// `center`. A height below twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  float radius() const { return radius_; }
  void set_radius(float value);
  float height() const { return height_; }
  void set_height(float value);
  int direction() const { return direction_; }
  // Values other than 0, 1 and 2 are refused with an error log.
  void set_direction(int value);

  // Radius and end-to-end height under the given lossy scale.
  float ScaledRadius(const Vector3& scale) const;
  float ScaledHeight(const Vector3& scale) const;

  Vector3 ClosestPoint(const Vector3& position) const override;
  Bounds bounds() const override;
  float Volume() const override;
  Vector3 WorldCenter() const override;

 private:
  // The ends of the capsule's inner segment in world space, and its world radius.
  void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

  Vector3 center_ = Vector3::zero();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
