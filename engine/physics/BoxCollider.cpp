/*
 * Answers world-space queries on a box from its local centre and size and the transform's current
 * pose, read afresh on each call. ScaledHalfExtents feeds the closest point, the bounds and the
 * volume, while the setters report each change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

// The absolute value keeps mirrored objects valid: size 3 under scale -2 gives a half extent of 3.
// ClosestPoint needs this, as std::clamp requires its low bound not to exceed its high one.
Vector3 BoxCollider::ScaledHalfExtents(const Vector3& scale) const {
  return {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
          std::fabs(size_.z * scale.z) * 0.5f};
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rotation = t->rotation();
  const Vector3 center = Vector3::Scale(center_, scale);
  const Vector3 half = ScaledHalfExtents(scale);
  // Work in the box's frame, where clamping to the extents gives the closest point.
  const Vector3 local = Quaternion::Inverse(rotation) * (position - t->position()) - center;
  const Vector3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                        std::clamp(local.z, -half.z, half.z)};
  // An inside point is returned untouched, free of the rounding a trip through the box's frame
  // would add.
  if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return position;
  return t->position() + rotation * (clamped + center);
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rotation = t->rotation();
  const Vector3 half = ScaledHalfExtents(scale);
  const Vector3 axisX = rotation * Vector3::right();
  const Vector3 axisY = rotation * Vector3::up();
  const Vector3 axisZ = rotation * Vector3::forward();
  Bounds b;
  b.center = WorldCenter();
  // Each world extent sums the reach of the three rotated half axes. Half extents of 1 turned 45
  // degrees about Y reach 0.707 + 0.707 = 1.414 along X.
  for (int i = 0; i < 3; ++i) {
    b.extents[i] =
        std::fabs(axisX[i]) * half.x + std::fabs(axisY[i]) * half.y + std::fabs(axisZ[i]) * half.z;
  }
  return b;
}

float BoxCollider::Volume() const {
  const Vector3 half = ScaledHalfExtents(transform()->lossyScale());
  return 8.0f * half.x * half.y * half.z;
}

Vector3 BoxCollider::WorldCenter() const {
  const Transform* t = transform();
  return t->position() + t->rotation() * Vector3::Scale(center_, t->lossyScale());
}

}  // namespace engine
