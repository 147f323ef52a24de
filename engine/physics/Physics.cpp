/*
 * Turns static calls into settings changes or world queries. A query first brings the world up to
 * date through QueryWorld, then packs the layer mask and trigger choice into a QueryFilter, and
 * hands both geometry and filter to PhysicsQueries. The allocating forms return fresh vectors,
 * while the NonAlloc and Check forms share static scratch vectors, so they must not run at the
 * same time. Setters write to PhysicsSettings, and the ones for gravity and layer collisions also
 * notify a world that already exists.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/internal/PhysicsQueries.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// Queries work on the world as built; transforms are read too when asked to.
PhysicsWorld& QueryWorld() {
  // PhysicsQueries takes no world argument, so callers use this for its effect and drop the
  // returned reference. It has to run before the query, or colliders waiting to be built would be
  // missed.
  PhysicsWorld& world = PhysicsWorld::Get();
  if (PhysicsSettings::Get().autoSyncTransforms) {
    world.SyncTransforms();
  } else {
    world.Flush();
  }
  return world;
}

QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
  QueryFilter filter;
  filter.layerMask = layerMask;
  switch (triggers) {
    case QueryTriggerInteraction::Ignore:
      filter.hitTriggers = false;
      break;
    case QueryTriggerInteraction::Collide:
      filter.hitTriggers = true;
      break;
    case QueryTriggerInteraction::UseGlobal:
      // Read at each call, so a change to the global setting takes effect with the next query.
      filter.hitTriggers = PhysicsSettings::Get().queriesHitTriggers;
      break;
  }
  return filter;
}

bool CheckLayers(int a, int b) {
  // Both layers must pass; if both are bad, one error is still logged.
  if (PhysicsSettings::ValidLayer(a) && PhysicsSettings::ValidLayer(b)) return true;
  Debug::LogError("Layer numbers must be between 0 and 31.");
  return false;
}

int CopyOut(const std::vector<Collider*>& found, std::span<Collider*> results) {
  // The smaller size wins: 5 found with room for 3 writes 3 and returns 3, and an empty span
  // returns 0.
  const size_t count = std::min(found.size(), results.size());
  std::copy_n(found.begin(), count, results.begin());
  return static_cast<int>(count);
}

// Reused between calls of the non-allocating queries (main thread only).
std::vector<Collider*>& ColliderScratch() {
  // Keeps its capacity, so repeated queries stop allocating once it has grown. Its contents last
  // until the next query that borrows it, which is why callers copy out or test it at once.
  static std::vector<Collider*> scratch;
  return scratch;
}

std::vector<RaycastHit>& HitScratch() {
  // Kept apart from the collider scratch because the element type differs; the same
  // one-borrower-at-a-time rule applies.
  static std::vector<RaycastHit> scratch;
  return scratch;
}

void OverlapSphereInto(const Vector3& position, float radius, int layerMask,
                       QueryTriggerInteraction triggers, size_t limit,
                       std::vector<Collider*>& out) {
  QueryWorld();
  // A sphere of no size still tests the point.
  const btSphereShape sphere(std::max(radius, 1e-5f));
  PhysicsQueries::Overlap(
      sphere, btTransform(btQuaternion::getIdentity(), BulletConversion::ToBullet(position)),
      Filter(layerMask, triggers), limit, out);
}

void OverlapBoxInto(const Vector3& center, const Vector3& halfExtents,
                    const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers,
                    size_t limit, std::vector<Collider*>& out) {
  QueryWorld();
  // The sign of an extent carries no meaning here: (-1, 2, 3) describes the same box as (1, 2, 3).
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  const btBoxShape box(BulletConversion::MagnitudesToBullet(half));
  // Normalizing accepts a rotation that has drifted from unit length, which would otherwise
  // distort the box's transform.
  PhysicsQueries::Overlap(box, BulletConversion::ToBullet(center, orientation.normalized()),
                          Filter(layerMask, triggers), limit, out);
}

}  // namespace

// ---- settings ----------------------------------------------------------------------------

Vector3 Physics::gravity() { return PhysicsSettings::Get().gravity; }

void Physics::set_gravity(const Vector3& value) {
  // Stored whether or not a world exists, so the getter agrees with the last value set.
  PhysicsSettings::Get().gravity = value;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SetGravity(value);
}

bool Physics::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }

void Physics::set_queriesHitTriggers(bool value) {
  PhysicsSettings::Get().queriesHitTriggers = value;
}

bool Physics::autoSyncTransforms() { return PhysicsSettings::Get().autoSyncTransforms; }

void Physics::set_autoSyncTransforms(bool value) {
  // Turning this on syncs nothing by itself; QueryWorld reads it at the start of the next query.
  PhysicsSettings::Get().autoSyncTransforms = value;
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The check must come first, since the settings index a 32-entry table and shift by the layer
  // number without testing either.
  if (!CheckLayers(layer1, layer2)) return;
  PhysicsSettings& settings = PhysicsSettings::Get();
  // Leaves early when the pair is already in the wanted state: with ignore true and the layers not
  // colliding, both sides are false. This avoids refiltering the whole world for nothing.
  if (settings.LayersCollide(layer1, layer2) == !ignore) return;
  settings.SetIgnored(layer1, layer2, ignore);
  // Runs after the table has changed, so the world refilters against the new values.
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!CheckLayers(layer1, layer2)) return false;
  return !PhysicsSettings::Get().LayersCollide(layer1, layer2);
}

// ---- rays and casts ----------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // The hit is thrown away; sharing the other overload keeps both answers the same.
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  QueryWorld();
  // A radius of 0 makes the cast a plain ray.
  return PhysicsQueries::Cast(origin, 0.0f, direction, maxDistance, Filter(layerMask, triggers),
                              hitInfo);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
  const Vector3 along = end - start;
  // The unnormalized difference serves as direction and its length as the limit: from (1, 0, 0) to
  // (4, 4, 0) the direction is (3, 4, 0) and the distance 5. Equal end points give a zero
  // direction and a zero distance.
  return Raycast(start, along, hitInfo, along.magnitude(), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  QueryWorld();
  std::vector<RaycastHit> hits;
  PhysicsQueries::CastAll(origin, 0.0f, direction, maxDistance, Filter(layerMask, triggers), hits);
  return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  QueryWorld();
  std::vector<RaycastHit>& hits = HitScratch();
  // All hits are gathered before trimming, so a short span receives the first ones in CastAll's
  // order. A small span limits what is written, not the work done.
  PhysicsQueries::CastAll(origin, 0.0f, direction, maxDistance, Filter(layerMask, triggers), hits);
  const size_t count = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), count, results.begin());
  return static_cast<int>(count);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  QueryWorld();
  // The floor keeps a zero or negative radius a sphere cast, because 0 is the value that Raycast
  // passes for a ray.
  return PhysicsQueries::Cast(origin, std::max(radius, 1e-4f), direction, maxDistance,
                              Filter(layerMask, triggers), hitInfo);
}

int Physics::SphereCasts(std::span<const SphereCastQuery> casts, std::span<RaycastHit> hits,
                         int layerMask, QueryTriggerInteraction triggers) {
  // One update serves the whole batch, so every cast sees the same world.
  QueryWorld();
  return PhysicsQueries::SphereCasts(casts, Filter(layerMask, triggers), hits);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
  QueryWorld();
  std::vector<RaycastHit> hits;
  // Uses the same radius floor as SphereCast, so the two agree on tiny spheres.
  PhysicsQueries::CastAll(origin, std::max(radius, 1e-4f), direction, maxDistance,
                          Filter(layerMask, triggers), hits);
  return hits;
}

// ---- overlaps ----------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  // SIZE_MAX means no limit on how many colliders are collected.
  OverlapSphereInto(position, radius, layerMask, triggers, SIZE_MAX, found);
  return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius,
                                   std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*>& found = ColliderScratch();
  // The span's size is also the search limit, so nothing is collected that could not be copied. A
  // return value equal to that size can mean that more colliders overlap.
  OverlapSphereInto(position, radius, layerMask, triggers, results.size(), found);
  return CopyOut(found, results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  // Unlike the NonAlloc form, this fills a vector owned by the caller, which later queries cannot
  // overwrite.
  OverlapBoxInto(center, halfExtents, orientation, layerMask, triggers, SIZE_MAX, found);
  return found;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*>& found = ColliderScratch();
  // The limit again matches the room in the span, so a full result may be a partial one.
  OverlapBoxInto(center, halfExtents, orientation, layerMask, triggers, results.size(), found);
  return CopyOut(found, results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  std::vector<Collider*>& found = ColliderScratch();
  // One collider settles the answer, so the limit of 1 lets the search end early.
  OverlapSphereInto(position, radius, layerMask, triggers, 1, found);
  return !found.empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
  std::vector<Collider*>& found = ColliderScratch();
  // As in CheckSphere, a single overlap is enough, and the collider itself is not reported.
  OverlapBoxInto(center, halfExtents, orientation, layerMask, triggers, 1, found);
  return !found.empty();
}

}  // namespace engine
