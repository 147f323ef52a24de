#include "engine/physics/internal/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// An overlap test counts shapes that touch within this distance.
constexpr float kOverlapTolerance = 1e-4f;
// A sphere cast with no radius is a ray; Bullet's sweep needs some size.
constexpr float kMinimumSweepRadius = 1e-4f;

const ObjectRecord* RecordOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
}

const ObjectRecord* RecordOf(const btBroadphaseProxy* proxy) {
  return RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool IsConcaveMesh(const ColliderRecord& c) {
  const auto* mesh = dynamic_cast<const MeshCollider*>(c.collider);
  return mesh && !c.builtAsHull && !mesh->convex();
}

// How far along the ray it leaves the world's bounds (plus a metre), so that unbounded rays
// keep their precision; negative when it misses them.
float DistanceToLeaveWorld(const btVector3& from, const btVector3& direction) {
  btVector3 lo, hi;
  PhysicsWorld::Get().dynamics().getBroadphase()->getBroadphaseAabb(lo, hi);
  float enter = 0.0f, leave = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = direction[axis];
    if (std::fabs(d) < 1e-12f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return -1.0f;
      continue;
    }
    float t0 = (lo[axis] - from[axis]) / d, t1 = (hi[axis] - from[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave ? leave + 1.0f : -1.0f;
}

struct Hit {
  const ColliderRecord* collider = nullptr;
  float fraction = 1.0f;
  btVector3 point;
  btVector3 normal;
  int triangle = -1;
};

void Keep(std::vector<Hit>* all, Hit& nearest, const Hit& hit) {
  if (!all) {
    nearest = hit;
    return;
  }
  for (Hit& seen : *all) {
    if (seen.collider == hit.collider) {
      if (hit.fraction < seen.fraction) seen = hit;
      return;
    }
  }
  all->push_back(hit);
}

// Fills `hit` from a Bullet result on `object` (the point aside) when the result names a collider
// the filter accepts; false otherwise.
bool AcceptHit(const QueryFilter& filter, const btCollisionObject* object,
               const btCollisionWorld::LocalShapeInfo* shapeInfo, btScalar fraction,
               const btVector3& normal, bool normalInWorld, Hit& hit) {
  const ObjectRecord* record = RecordOf(object);
  const int index = shapeInfo ? shapeInfo->m_triangleIndex : -1;
  const ColliderRecord* collider = record ? record->ColliderAt(index) : nullptr;
  if (!collider || !filter.Accepts(*collider)) return false;
  hit.collider = collider;
  hit.fraction = fraction;
  hit.normal = normalInWorld ? normal : object->getWorldTransform().getBasis() * normal;
  hit.triangle = IsConcaveMesh(*collider) ? index : -1;
  return true;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const QueryFilter& f, const btVector3& a, const btVector3& b, std::vector<Hit>* all_)
      : filter(f), from(a), to(b), all(all_) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* record = RecordOf(proxy);
    return record && filter.MayAccept(*record);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Hit hit;
    if (!AcceptHit(filter, r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction,
                   r.m_hitNormalLocal, normalInWorld, hit)) {
      return m_closestHitFraction;
    }
    hit.point = from.lerp(to, r.m_hitFraction);
    Keep(all, nearest, hit);
    if (all) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  const QueryFilter& filter;
  btVector3 from, to;
  std::vector<Hit>* all;
  Hit nearest;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryFilter& f, std::vector<Hit>* all_) : filter(f), all(all_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* record = RecordOf(proxy);
    return record && filter.MayAccept(*record);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // A sphere that starts overlapping a collider does not report it.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    Hit hit;
    if (!AcceptHit(filter, r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction,
                   r.m_hitNormalLocal, normalInWorld, hit)) {
      return m_closestHitFraction;
    }
    hit.point = r.m_hitPointLocal;
    Keep(all, nearest, hit);
    if (all) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    return r.m_hitFraction;
  }
  const QueryFilter& filter;
  std::vector<Hit>* all;
  Hit nearest;
  bool found = false;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryFilter& f, const btCollisionObject* self_, size_t limit_,
                  std::vector<Collider*>& out_)
      : filter(f), self(self_), limit(limit_), out(out_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* record = RecordOf(proxy);
    return out.size() < limit && record && filter.MayAccept(*record);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    if (point.getDistance() > kOverlapTolerance || out.size() >= limit) return 0;
    const bool selfFirst = w0->getCollisionObject() == self;
    const ObjectRecord* record =
        RecordOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    const ColliderRecord* collider =
        record ? record->ColliderAt(selfFirst ? index1 : index0) : nullptr;
    if (!collider || !filter.Accepts(*collider)) return 0;
    if (std::find(out.begin(), out.end(), collider->collider) == out.end()) {
      out.push_back(collider->collider);
    }
    return 0;
  }
  const QueryFilter& filter;
  const btCollisionObject* self;
  size_t limit;
  std::vector<Collider*>& out;
};

RaycastHit ToRaycastHit(const Hit& hit, float length) {
  RaycastHit out;
  out.point = BulletConversion::ToEngine(hit.point);
  out.normal = BulletConversion::ToEngine(hit.normal).normalized();
  out.distance = hit.fraction * length;
  out.collider = hit.collider->collider;
  out.triangleIndex = hit.triangle;
  return out;
}

// Runs one ray or sweep; `all` null asks for the nearest hit only.
bool RunCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
             const QueryFilter& filter, std::vector<Hit>* all, Hit& nearest, float& length) {
  const Vector3 unit = direction.normalized();
  if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  PhysicsWorld& world = PhysicsWorld::Get();
  const btVector3 from = BulletConversion::ToBullet(origin);
  const btVector3 along = BulletConversion::ToBullet(unit);
  const float leave = DistanceToLeaveWorld(from, along);
  if (leave < 0.0f) return false;
  length = std::min(maxDistance, leave + radius);
  const btVector3 to = from + along * length;
  if (radius <= 0.0f) {
    RayCallback callback(filter, from, to, all);
    world.dynamics().rayTest(from, to, callback);
    nearest = callback.nearest;
    return callback.hasHit();
  }
  btSphereShape sphere(std::max(radius, kMinimumSweepRadius));
  SweepCallback callback(filter, all);
  world.dynamics().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), callback);
  nearest = callback.nearest;
  return callback.found;
}

}  // namespace

bool QueryFilter::Accepts(const ColliderRecord& c) const {
  if (!hitTriggers && c.collider->isTrigger()) return false;
  return (layerMask >> c.layer) & 1;
}

bool QueryFilter::MayAccept(const ObjectRecord& object) const {
  for (const ColliderRecord* c : object.colliders) {
    if (Accepts(*c)) return true;
  }
  return false;
}

bool PhysicsQueries::Cast(const Vector3& origin, float radius, const Vector3& direction,
                          float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
  Hit nearest;
  float length = 0;
  if (!RunCast(origin, radius, direction, maxDistance, filter, nullptr, nearest, length)) {
    return false;
  }
  hit = ToRaycastHit(nearest, length);
  return true;
}

void PhysicsQueries::CastAll(const Vector3& origin, float radius, const Vector3& direction,
                             float maxDistance, const QueryFilter& filter,
                             std::vector<RaycastHit>& out) {
  out.clear();
  std::vector<Hit> hits;
  Hit nearest;
  float length = 0;
  RunCast(origin, radius, direction, maxDistance, filter, &hits, nearest, length);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(ToRaycastHit(h, length));
}

void PhysicsQueries::Overlap(const btConvexShape& shape, const btTransform& pose,
                             const QueryFilter& filter, size_t limit, std::vector<Collider*>& out) {
  out.clear();
  if (limit == 0) return;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCallback callback(filter, &probe, limit, out);
  PhysicsWorld::Get().dynamics().contactTest(&probe, callback);
}

}  // namespace engine
