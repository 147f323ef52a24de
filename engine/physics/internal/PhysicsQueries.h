#pragma once
// Ray, sphere-cast and overlap queries against the Bullet world, filtered by layer mask and
// trigger rule. Internal; Physics is the public face.

#include <btBulletDynamicsCommon.h>

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
struct ColliderRecord;
struct ObjectRecord;

struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = true;

  bool Accepts(const ColliderRecord& collider) const;
  // False when no collider of the object can pass (skips its narrow phase).
  bool MayAccept(const ObjectRecord& object) const;
};

class PhysicsQueries {
 public:
  // The nearest hit of a ray (radius 0) or of a swept sphere.
  static bool Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                   const QueryFilter& filter, RaycastHit& hit);
  // Every collider hit, its nearest hit each, nearest first (`out` is replaced).
  static void CastAll(const Vector3& origin, float radius, const Vector3& direction,
                      float maxDistance, const QueryFilter& filter, std::vector<RaycastHit>& out);
  // Several sphere casts, each the nearest hit Cast would give (collider null on a miss), from
  // one broadphase query for all of them; returns how many hit.
  static int SphereCasts(std::span<const SphereCastQuery> casts, const QueryFilter& filter,
                         std::span<RaycastHit> hits);
  // Colliders overlapping a shape placed at `pose` (Bullet frame), each once, in the order
  // found; stops after `limit` colliders (`out` is replaced).
  static void Overlap(const btConvexShape& shape, const btTransform& pose,
                      const QueryFilter& filter, size_t limit, std::vector<Collider*>& out);
};

}  // namespace engine
