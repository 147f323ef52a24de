#pragma once
// A box collider: `size` on each local axis around `center` (both in the object's local space).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& value);

  // Half the box's size under the given lossy scale (always positive).
  Vector3 ScaledHalfExtents(const Vector3& scale) const;

  Vector3 ClosestPoint(const Vector3& position) const override;
  Bounds bounds() const override;
  float Volume() const override;
  Vector3 WorldCenter() const override;

 private:
  Vector3 center_ = Vector3::zero();
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
