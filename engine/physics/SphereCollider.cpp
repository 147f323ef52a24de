/*
 * Answers closest-point, bounds and volume queries for a sphere in world space, working out the
 * scaled radius and centre from the transform on each call instead of caching them.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::fabs(radius_) * largest;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
  const Vector3 center = WorldCenter();
  const float radius = ScaledRadius(transform()->lossyScale());
  const Vector3 offset = position - center;
  const float distance = offset.magnitude();
  // Points inside come back unchanged. This also catches the centre itself, where distance is 0
  // and the division below would break.
  if (distance <= radius) return position;
  return center + offset * (radius / distance);
}

Bounds SphereCollider::bounds() const {
  const float radius = ScaledRadius(transform()->lossyScale());
  Bounds b;
  b.center = WorldCenter();
  b.extents = Vector3(radius, radius, radius);
  return b;
}

float SphereCollider::Volume() const {
  const float radius = ScaledRadius(transform()->lossyScale());
  return 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
}

Vector3 SphereCollider::WorldCenter() const {
  const Transform* t = transform();
  return t->position() + t->rotation() * Vector3::Scale(center_, t->lossyScale());
}

}  // namespace engine
