/*
 * Runs rays, sphere sweeps and overlap tests in Bullet's frame and returns the results in engine
 * terms. A cast is first cut to the world's bounds, then goes either to Bullet's ray test or to a
 * sweep over objects gathered from the broadphase. Callbacks map each Bullet result to a collider
 * record, apply the filter and keep either the nearest hit or one hit per collider. Hits are
 * stored as fractions of the cut length, so that length must travel with them until they are
 * converted. Sweeps share one static candidate list, so one must finish before another gathers.
 */
#include "engine/physics/internal/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/ShapeSweeps.h"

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

// True when the collider's shape is a triangle mesh, the case in which a hit can name a triangle.
// A mesh that was built as a hull has no triangles to report, even if it is not marked convex.
bool IsConcaveMesh(const ColliderRecord& c) {
  const auto* mesh = dynamic_cast<const MeshCollider*>(c.collider);
  return mesh && !c.builtAsHull && !mesh->convex();
}

// How far along the ray it leaves the world's bounds (plus a metre), so that unbounded rays
// keep their precision; negative when it misses them.
float DistanceToLeaveWorld(const btVector3& from, const btVector3& direction) {
  // Intersects the ray with the box one axis at a time. The direction has unit length, so the
  // values are metres: from the centre of a box reaching 10 m each way, a ray along X leaves at 10
  // and the result is 11.
  btVector3 lo, hi;
  PhysicsWorld::Get().dynamics().getBroadphase()->getBroadphaseAabb(lo, hi);
  float enter = 0.0f, leave = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = direction[axis];
    // A ray parallel to this axis never crosses its two planes, so it either misses the box
    // outright or is not limited by this axis. Dividing by such a small number would give useless
    // distances.
    if (std::fabs(d) < 1e-12f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return -1.0f;
      continue;
    }
    float t0 = (lo[axis] - from[axis]) / d, t1 = (hi[axis] - from[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  // Since enter starts at 0, a box wholly behind the origin has leave below enter and counts as a
  // miss.
  return enter <= leave ? leave + 1.0f : -1.0f;
}

struct Hit {
  const ColliderRecord* collider = nullptr;
  float fraction = 1.0f;
  btVector3 point;
  btVector3 normal;
  int triangle = -1;
};

// With a list, each collider has one entry, which a nearer hit replaces; a mesh or a compound may
// report the same collider several times. Without a list the new hit simply wins, because the
// callbacks' shrinking closest fraction has already ruled out farther ones.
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
  // For a compound the index is the child number. An object with a single collider ignores it, so
  // triangle 57 of a lone mesh still finds its collider.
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
    // Rays pass through triangles seen from behind, so a ray that starts inside a closed mesh
    // leaves it without a hit on that mesh.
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
      // Returning the unchanged fraction leaves the search range as it was, so a filtered collider
      // does not hide the ones behind it.
      return m_closestHitFraction;
    }
    hit.point = from.lerp(to, r.m_hitFraction);
    Keep(all, nearest, hit);
    // When collecting all hits the range must stay at full length; shortening it would make Bullet
    // drop the colliders farther along.
    if (all) return m_closestHitFraction;
    // hasHit() tests this pointer, so RunCast would report a miss if it were not set.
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
  // A closed-form hit on `object` (child -1: its only shape), as Bullet's cast reports one.
  void Offer(const btCollisionObject* object, int child, const SweepHit& sweep, float length) {
    // Bullet's callbacks work in fractions of the sweep: a hit at 3 m on a 12 m sweep is 0.25.
    // Dividing by the same length that ToRaycastHit multiplies by gives the 3 m back.
    const float fraction = sweep.distance / length;
    // On a tie the earlier hit stays.
    if (fraction >= m_closestHitFraction) return;
    // The child number goes in the triangle field, where AcceptHit looks for it. For child -1 no
    // info is passed, and AcceptHit falls back to -1.
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalConvexResult result(object, child >= 0 ? &info : nullptr, sweep.normal,
                                               sweep.point, fraction);
    addSingleResult(result, true);
  }
  const QueryFilter& filter;
  std::vector<Hit>* all;
  Hit nearest;
  bool found = false;
};

// Reused between sweeps (main thread only).
std::vector<btCollisionObject*>& CandidateScratch() {
  static std::vector<btCollisionObject*> scratch;
  return scratch;
}

void SweptBounds(const btVector3& from, const btVector3& to, float radius, btVector3& min,
                 btVector3& max) {
  // The box around both end spheres: a sweep from (0, 0, 0) to (10, 0, 0) with radius 0.5 spans
  // (-0.5, -0.5, -0.5) to (10.5, 0.5, 0.5).
  const btVector3 grow(radius, radius, radius);
  min = from;
  min.setMin(to);
  max = from;
  max.setMax(to);
  min -= grow;
  max += grow;
}

// One sphere sweep against the candidates: closed forms where the shape allows, Bullet's cast
// for the rest.
void SweepCandidates(const std::vector<btCollisionObject*>& candidates, const btVector3& from,
                     const btVector3& along, float length, float radius, SweepCallback& callback) {
  btVector3 min, max;
  SweptBounds(from, from + along * length, radius, min, max);
  const btSphereShape sphere(radius);
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), from + along * length);
  // Bullet's cast is asked for the touching distance itself (no penetration allowed), as the
  // closed forms give it.
  constexpr float kNoPenetration = 0.0f;
  for (btCollisionObject* object : candidates) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // The candidates may have been gathered for several sweeps at once, so each sweep drops those
    // outside its own box. The proxy is read without a null test: candidates must still be in the
    // broadphase.
    if (!TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    const bool closed = ShapeSweeps::SweepObject(
        *object, from, along, length, radius,
        [&](int child, const SweepHit& hit) { callback.Offer(object, child, hit, length); });
    // When SweepObject returns false, the whole object goes to Bullet's cast below. Both routes
    // report to the same callback, so the nearest hit is found across them.
    if (closed) continue;
    btCollisionWorld::objectQuerySingle(&sphere, start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback, kNoPenetration);
  }
}

// The objects any of the sweeps may reach, from one broadphase query over all of them.
void GatherCandidates(std::span<const btVector3> from, std::span<const btVector3> to, float radius,
                      const QueryFilter& filter, std::vector<btCollisionObject*>& out) {
  btVector3 min, max;
  // Reads the first sweep unconditionally, so the spans must not be empty. The one radius has to
  // be the largest of all the sweeps, or the joint box could miss objects.
  SweptBounds(from[0], to[0], radius, min, max);
  for (size_t i = 1; i < from.size(); ++i) {
    btVector3 lo, hi;
    SweptBounds(from[i], to[i], radius, lo, hi);
    min.setMin(lo);
    max.setMax(hi);
  }
  // The filter is applied here because objectQuerySingle, unlike Bullet's own world sweep, does
  // not ask the callback's needsCollision. A compound with one acceptable collider gets through,
  // and AcceptHit then checks the collider that was hit.
  ShapeSweeps::Candidates(
      PhysicsWorld::Get().dynamics(), min, max,
      [&](const btBroadphaseProxy* proxy) {
        const ObjectRecord* record = RecordOf(proxy);
        return record && filter.MayAccept(*record);
      },
      out);
}

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryFilter& f, const btCollisionObject* self_, size_t limit_,
                  std::vector<Collider*>& out_)
      : filter(f), self(self_), limit(limit_), out(out_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* record = RecordOf(proxy);
    // Once the limit is reached, the remaining objects are refused before their narrow phase. The
    // same test in addSingleResult stops further colliders of an object already being tested.
    return out.size() < limit && record && filter.MayAccept(*record);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    if (point.getDistance() > kOverlapTolerance || out.size() >= limit) return 0;
    // Bullet may hand over the pair in either order, so the probe is recognised by its address and
    // the record and child index are taken from the other side.
    const bool selfFirst = w0->getCollisionObject() == self;
    const ObjectRecord* record =
        RecordOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    const ColliderRecord* collider =
        record ? record->ColliderAt(selfFirst ? index1 : index0) : nullptr;
    if (!collider || !filter.Accepts(*collider)) return 0;
    // One collider can produce several contact points but is listed once.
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
  // Fractions and distances rely on a unit direction. A zero direction is refused, and the negated
  // comparison also refuses a NaN distance along with zero and negative ones.
  const Vector3 unit = direction.normalized();
  if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  PhysicsWorld& world = PhysicsWorld::Get();
  const btVector3 from = BulletConversion::ToBullet(origin);
  const btVector3 along = BulletConversion::ToBullet(unit);
  const float leave = DistanceToLeaveWorld(from, along);
  if (leave < 0.0f) return false;
  // An infinite maxDistance would leave no usable end point or fractions. With leave at 11 and
  // radius 0.5, an unlimited cast becomes 11.5 m long.
  length = std::min(maxDistance, leave + radius);
  const btVector3 to = from + along * length;
  if (radius <= 0.0f) {
    RayCallback callback(filter, from, to, all);
    world.dynamics().rayTest(from, to, callback);
    nearest = callback.nearest;
    // Meaningful only for a nearest-hit cast: when collecting all hits neither callback marks a
    // success, and the list itself is the result.
    return callback.hasHit();
  }
  const float sweepRadius = std::max(radius, kMinimumSweepRadius);
  std::vector<btCollisionObject*>& candidates = CandidateScratch();
  GatherCandidates({&from, 1}, {&to, 1}, sweepRadius, filter, candidates);
  SweepCallback callback(filter, all);
  SweepCandidates(candidates, from, along, length, sweepRadius, callback);
  nearest = callback.nearest;
  return callback.found;
}

}  // namespace

bool QueryFilter::Accepts(const ColliderRecord& c) const {
  if (!hitTriggers && c.collider->isTrigger()) return false;
  // Bit n of the mask stands for layer n: a mask of 6 (binary 110) accepts layers 1 and 2 and
  // rejects layer 0.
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
  // On a miss the caller's hit is left as it was.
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
  // Hits arrive in the order the objects were tested, not by distance. The stable sort keeps that
  // order for equal fractions.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(ToRaycastHit(h, length));
}

int PhysicsQueries::SphereCasts(std::span<const SphereCastQuery> casts, const QueryFilter& filter,
                                std::span<RaycastHit> hits) {
  const size_t count = std::min(casts.size(), hits.size());
  if (count == 0) return 0;
  // Each sweep as Cast would run it; the lengths are found first so that one broadphase
  // query covers them all.
  constexpr size_t kMost = 16;
  btVector3 from[kMost], to[kMost], along[kMost];
  float length[kMost], radius = 0.0f;
  int hitCount = 0;
  // Works in batches of up to 16 that fit the stack arrays, with one broadphase query each: 40
  // casts run as 16, 16 and 8.
  for (size_t first = 0; first < count; first += kMost) {
    const size_t n = std::min(kMost, count - first);
    size_t live = 0;
    size_t index[kMost];
    for (size_t k = 0; k < n; ++k) {
      const SphereCastQuery& cast = casts[first + k];
      // Reset before any early exit, so that a cast which is skipped or misses leaves a null
      // collider. Entries past count are not touched.
      hits[first + k] = RaycastHit{};
      const Vector3 unit = cast.direction.normalized();
      if (unit.sqrMagnitude() == 0.0f || !(cast.maxDistance > 0.0f)) continue;
      const btVector3 start = BulletConversion::ToBullet(cast.origin);
      const btVector3 way = BulletConversion::ToBullet(unit);
      const float leave = DistanceToLeaveWorld(start, way);
      if (leave < 0.0f) continue;
      const float r = std::max(cast.radius, kMinimumSweepRadius);
      from[live] = start;
      along[live] = way;
      length[live] = std::min(cast.maxDistance, leave + r);
      to[live] = start + way * length[live];
      // Unusable casts are left out of the packed arrays, and index leads back to the caller's
      // slot: if the second of three casts has no direction, live ends at 2 and index holds 0 and
      // 2.
      index[live] = first + k;
      radius = std::max(radius, r);
      ++live;
    }
    if (live == 0) continue;
    std::vector<btCollisionObject*>& candidates = CandidateScratch();
    GatherCandidates({from, live}, {to, live}, radius, filter, candidates);
    for (size_t k = 0; k < live; ++k) {
      // The sweep uses its own radius, not the batch's largest, which served only to widen the
      // query. The lower limit matches the one used for its length above.
      const float r = std::max(casts[index[k]].radius, kMinimumSweepRadius);
      SweepCallback callback(filter, nullptr);
      SweepCandidates(candidates, from[k], along[k], length[k], r, callback);
      if (!callback.found) continue;
      hits[index[k]] = ToRaycastHit(callback.nearest, length[k]);
      ++hitCount;
    }
  }
  return hitCount;
}

void PhysicsQueries::Overlap(const btConvexShape& shape, const btTransform& pose,
                             const QueryFilter& filter, size_t limit, std::vector<Collider*>& out) {
  out.clear();
  if (limit == 0) return;
  // The probe is a temporary that never joins the world and only borrows the shape for this call.
  // Bullet's setter takes a non-const pointer, hence the cast.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCallback callback(filter, &probe, limit, out);
  PhysicsWorld::Get().dynamics().contactTest(&probe, callback);
}

}  // namespace engine
