#pragma once
// A sphere collider of `radius` around `center` (local space).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  float radius() const { return radius_; }
  void set_radius(float value);

  // The radius under the given lossy scale: scaled by its largest axis.
  float ScaledRadius(const Vector3& scale) const;

  Vector3 ClosestPoint(const Vector3& position) const override;
  Bounds bounds() const override;
  float Volume() const override;
  Vector3 WorldCenter() const override;

 private:
  Vector3 center_ = Vector3::zero();
  float radius_ = 0.5f;
};

}  // namespace engine
