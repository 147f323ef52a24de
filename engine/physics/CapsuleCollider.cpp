/*
 * Treats a capsule as a world-space segment thickened by a radius. WorldSegment derives both from
 * the transform and the local shape, and the closest point, bounds and volume all build on its
 * result, so they agree on scaling and on the collapse to a sphere.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Vector3 Axis(int direction) {
  switch (direction) {
    case 0:
      return Vector3::right();
    case 2:
      return Vector3::forward();
    default:
      return Vector3::up();
  }
}

}  // namespace

void CapsuleCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
  height_ = value;
  ShapeChanged();
}

// A refused value leaves the old direction in place; ScaledRadius and ScaledHeight index the scale
// with it, so it must stay within 0 to 2.
void CapsuleCollider::set_direction(int value) {
  if (value < 0 || value > 2) {
    Debug::LogError("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z).");
    return;
  }
  direction_ = value;
  ShapeChanged();
}

float CapsuleCollider::ScaledRadius(const Vector3& scale) const {
  float largest = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis != direction_) largest = std::max(largest, std::fabs(scale[axis]));
  }
  return std::fabs(radius_) * largest;
}

float CapsuleCollider::ScaledHeight(const Vector3& scale) const {
  return std::fabs(height_ * scale[direction_]);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  radius = ScaledRadius(scale);
  // The caps take one radius at each end: height 6 and radius 2 leave a half segment of 1. The
  // floor at zero stops a short capsule from turning its segment round.
  const float half = std::max(0.0f, ScaledHeight(scale) * 0.5f - radius);
  const Vector3 center = WorldCenter();
  const Vector3 axis = t->rotation() * Axis(direction_);
  a = center - axis * half;
  b = center + axis * half;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
  Vector3 a, b;
  float radius;
  WorldSegment(a, b, radius);
  const Vector3 ab = b - a;
  const float lengthSq = ab.sqrMagnitude();
  // A sphere has a zero-length segment, so its start is used instead of dividing by zero.
  const float along =
      lengthSq > 0.0f ? std::clamp(Vector3::Dot(position - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
  const Vector3 onSegment = a + ab * along;
  const Vector3 offset = position - onSegment;
  const float distance = offset.magnitude();
  // Also catches a distance of zero, so the division below is by a positive number.
  if (distance <= radius) return position;
  return onSegment + offset * (radius / distance);
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float radius;
  WorldSegment(a, b, radius);
  const Vector3 r(radius, radius, radius);
  Bounds out;
  out.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
  return out;
}

float CapsuleCollider::Volume() const {
  Vector3 a, b;
  float radius;
  WorldSegment(a, b, radius);
  const float cylinder = Vector3::Distance(a, b);
  // The cylinder plus the two caps, which together make one full sphere, with pi times radius
  // squared factored out.
  return Mathf::PI * radius * radius * (cylinder + 4.0f / 3.0f * radius);
}

Vector3 CapsuleCollider::WorldCenter() const {
  const Transform* t = transform();
  return t->position() + t->rotation() * Vector3::Scale(center_, t->lossyScale());
}

}  // namespace engine
