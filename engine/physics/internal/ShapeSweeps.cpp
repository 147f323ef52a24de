#include "engine/physics/internal/ShapeSweeps.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kParallel = 1e-12f;

// The first distance >= 0 at which the ray enters the sphere; the origin is outside it.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& center,
               float radius, float& t) {
  const btVector3 m = origin - center;
  const float b = m.dot(direction);
  const float c = m.length2() - radius * radius;
  if (c <= 0.0f || b > 0.0f) return false;
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = std::max(-b - std::sqrt(disc), 0.0f);
  return true;
}

// The first distance at which the ray enters the capsule around the segment a-b; the origin is
// outside it. The capsule is its open cylinder and the two end spheres.
bool RayCapsule(const btVector3& origin, const btVector3& direction, const btVector3& a,
                const btVector3& b, float radius, float& t) {
  bool found = false;
  float best = 0.0f;
  const auto keep = [&](float candidate) {
    if (!found || candidate < best) best = candidate;
    found = true;
  };
  const btVector3 ab = b - a;
  const float segment = ab.length();
  if (segment > 0.0f) {
    const btVector3 u = ab / segment;
    const btVector3 m = origin - a;
    const btVector3 mPerp = m - u * m.dot(u);
    const btVector3 dPerp = direction - u * direction.dot(u);
    const float qa = dPerp.length2();
    if (qa > kParallel) {
      const float qb = mPerp.dot(dPerp);
      const float qc = mPerp.length2() - radius * radius;
      const float disc = qb * qb - qa * qc;
      if (disc >= 0.0f && qc > 0.0f && qb < 0.0f) {
        const float enter = (-qb - std::sqrt(disc)) / qa;
        const float along = (m + direction * enter).dot(u);
        if (along >= 0.0f && along <= segment) keep(enter);
      }
    }
  }
  float end = 0.0f;
  if (RaySphere(origin, direction, a, radius, end)) keep(end);
  if (segment > 0.0f && RaySphere(origin, direction, b, radius, end)) keep(end);
  t = best;
  return found;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const float l2 = ab.length2();
  if (l2 <= 0.0f) return a;
  return a + ab * std::clamp((p - a).dot(ab) / l2, 0.0f, 1.0f);
}

btVector3 ClosestOnBox(const btVector3& p, const btVector3& half) {
  return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
          std::clamp(p.z(), -half.z(), half.z())};
}

// The sphere's centre at the hit is `center`; `surface` the nearest point of the shape to it.
void FinishHit(const btVector3& center, const btVector3& surface, const btVector3& fallbackNormal,
               float distance, SweepHit& hit) {
  const btVector3 away = center - surface;
  const float gap = away.length();
  hit.distance = distance;
  hit.normal = gap > 1e-6f ? away / gap : fallbackNormal;
  hit.point = surface;
}

}  // namespace

bool ShapeSweeps::Handles(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
         type == CAPSULE_SHAPE_PROXYTYPE;
}

bool ShapeSweeps::Sweep(const btVector3& from, const btVector3& direction, float length,
                        float radius, const btCollisionShape& shape, const btTransform& pose,
                        SweepHit& hit) {
  const btVector3 localFrom = pose.invXform(from);
  const btVector3 localDirection = pose.getBasis().transpose() * direction;
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = SweepBox(localFrom, localDirection, length, radius,
                       static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), hit);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      found = SweepSphere(localFrom, localDirection, length, radius,
                          static_cast<const btSphereShape&>(shape).getRadius(), hit);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      found = SweepCapsule(localFrom, localDirection, length, radius, capsule.getUpAxis(),
                           capsule.getHalfHeight(), capsule.getRadius(), hit);
      break;
    }
    default:
      return false;
  }
  if (!found) return false;
  hit.normal = pose.getBasis() * hit.normal;
  hit.point = pose * hit.point;
  return true;
}

bool ShapeSweeps::SweepSphere(const btVector3& from, const btVector3& direction, float length,
                              float radius, float sphereRadius, SweepHit& hit) {
  const btVector3 center(0, 0, 0);
  float t = 0.0f;
  if (!RaySphere(from, direction, center, sphereRadius + radius, t) || t > length) return false;
  const btVector3 at = from + direction * t;
  FinishHit(at, at.normalized() * sphereRadius, -direction, t, hit);
  return true;
}

bool ShapeSweeps::SweepCapsule(const btVector3& from, const btVector3& direction, float length,
                               float radius, int axis, float halfHeight, float capsuleRadius,
                               SweepHit& hit) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[axis] = -halfHeight;
  b[axis] = halfHeight;
  const float grown = capsuleRadius + radius;
  if ((from - ClosestOnSegment(from, a, b)).length2() <= grown * grown) return false;
  float t = 0.0f;
  if (!RayCapsule(from, direction, a, b, grown, t) || t > length) return false;
  const btVector3 at = from + direction * t;
  const btVector3 core = ClosestOnSegment(at, a, b);
  const btVector3 out = (at - core).normalized();
  FinishHit(at, core + out * capsuleRadius, -direction, t, hit);
  return true;
}

bool ShapeSweeps::SweepBox(const btVector3& from, const btVector3& direction, float length,
                           float radius, const btVector3& half, SweepHit& hit) {
  if ((from - ClosestOnBox(from, half)).length2() <= radius * radius) {
    // Inside the box or touching it (a ray, radius 0, only when inside or on it).
    if (radius > 0.0f) return false;
    const btVector3 q = from.absolute();
    if (q.x() <= half.x() && q.y() <= half.y() && q.z() <= half.z()) return false;
  }
  // The box grown by the radius on every face, entered at `enter` through the face `axis`.
  float enter = 0.0f, leave = length;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float e = half[i] + radius;
    const float d = direction[i];
    if (std::fabs(d) < kParallel) {
      if (from[i] < -e || from[i] > e) return false;
      continue;
    }
    float t0 = (-e - from[i]) / d, t1 = (e - from[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  btVector3 faceNormal(0, 0, 0);
  if (enterAxis >= 0) faceNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
  const btVector3 entry = from + direction * enter;
  // Which of the box's own slabs the entry point lies outside of: one (or none) is a face of
  // the rounded box, two an edge's cylinder, three a corner.
  int outside = 0;
  btVector3 corner(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    if (entry[i] > half[i]) {
      corner[i] = half[i];
      ++outside;
    } else if (entry[i] < -half[i]) {
      corner[i] = -half[i];
      ++outside;
    }
  }
  float t = enter;
  if (outside >= 2 && radius > 0.0f) {
    bool found = false;
    for (int k = 0; k < 3; ++k) {
      // The edges through the corner region: along every axis the entry is within (an edge
      // region has one such axis, a corner region tests all three edges meeting there).
      if (outside == 2 && corner[k] != 0.0f) continue;
      btVector3 a = corner, b = corner;
      if (outside == 2) {
        a[k] = -half[k];
        b[k] = half[k];
      } else {
        b[k] = -corner[k];
      }
      float edgeT = 0.0f;
      if (RayCapsule(from, direction, a, b, radius, edgeT) && (!found || edgeT < t)) {
        t = edgeT;
        found = true;
      }
    }
    if (!found) return false;
  }
  if (t > length) return false;
  const btVector3 at = from + direction * t;
  FinishHit(at, ClosestOnBox(at, half), faceNormal, t, hit);
  return true;
}

}  // namespace engine
