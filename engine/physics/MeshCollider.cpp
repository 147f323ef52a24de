/*
 * Answers geometric questions about a triangle mesh in world space: the nearest point to a
 * position, the enclosing box, and a volume and centre taken from that box. Vertices stay in local
 * space; queries apply the transform's current scale, rotation and position when called, so no
 * world-space copy is cached. ClosestPoint moves the query into the mesh's frame and then takes a
 * hull path or a per-triangle path depending on the convex flag. The setters store their data
 * first and call ShapeChanged last.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletConversion.h"

namespace engine {
namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  // Vertex regions are tested before edges, and edges before the face. This test also catches a
  // triangle collapsed to one point, where every dot product is 0, before any division.
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // Edge ab: with a at x=0, b at x=4 and p level with x=1, d1 is 4 and d3 is -12, so the fraction
  // is 4/16 and the result lies at x=1.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // Here p projects inside the face; the three areas, divided by their sum, become weights that
  // add up to 1.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

void MeshCollider::set_convex(bool value) {
  if (convex_ == value) return;
  convex_ = value;
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
  if (vertices_.empty()) return position;
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rotation = t->rotation();
  // Scaled local frame: the object's position and rotation, the scale baked into vertices.
  const Vector3 local = Quaternion::Inverse(rotation) * (position - t->position());
  if (convex_) {
    btConvexHullShape hull;
    for (const Vector3& v : vertices_) {
      // Passing false postpones the box update, which recalcLocalAabb then does once for the whole
      // hull.
      hull.addPoint(BulletConversion::ToBullet(Vector3::Scale(v, scale)), false);
    }
    hull.recalcLocalAabb();
    // A margin left on the hull would push the witness point outward and shorten the distance.
    hull.setMargin(0.0f);
    btGjkEpaSolver2::sResults results;
    const btScalar distance = btGjkEpaSolver2::SignedDistance(
        BulletConversion::ToBullet(local), 0.0f, &hull, btTransform::getIdentity(), results);
    if (distance <= 0.0f) return position;
    return t->position() + rotation * BulletConversion::ToEngine(results.witnesses[0]);
  }
  Vector3 best = position;
  float bestDistance = std::numeric_limits<float>::infinity();
  const size_t count = vertices_.size();
  // Leftover indices are ignored: 7 indices give two triangles. If no triangle is usable, the
  // query position comes back unchanged.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int i0 = triangles_[i], i1 = triangles_[i + 1], i2 = triangles_[i + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<size_t>(std::max({i0, i1, i2})) >= count) {
      continue;
    }
    const Vector3 on =
        ClosestOnTriangle(local, Vector3::Scale(vertices_[static_cast<size_t>(i0)], scale),
                          Vector3::Scale(vertices_[static_cast<size_t>(i1)], scale),
                          Vector3::Scale(vertices_[static_cast<size_t>(i2)], scale));
    // Rotation and translation keep lengths, so the nearest point in this frame is also nearest in
    // the world.
    const float d = (on - local).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = t->position() + rotation * on;
    }
  }
  return best;
}

Bounds MeshCollider::bounds() const {
  Bounds b;
  if (vertices_.empty()) {
    b.center = transform()->position();
    return b;
  }
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rotation = t->rotation();
  const Vector3 origin = t->position();
  // The inverted infinite range lets the first vertex set both corners.
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  for (const Vector3& v : vertices_) {
    const Vector3 w = origin + rotation * Vector3::Scale(v, scale);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  b.SetMinMax(lo, hi);
  return b;
}

// The box follows the world axes, so the value changes with rotation: a 2x2x2 cube gives 8
// upright, but about 16 when turned 45 degrees about one axis.
float MeshCollider::Volume() const {
  const Vector3 size = bounds().size();
  return size.x * size.y * size.z;
}

Vector3 MeshCollider::WorldCenter() const { return bounds().center; }

}  // namespace engine
