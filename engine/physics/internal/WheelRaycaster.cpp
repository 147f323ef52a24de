/*
 * Finds the ground under a vehicle's wheel by casting one ray against the collision world. Bullet
 * calls castRay with a wheel's start point; the wheel's index, recovered from that point, selects
 * the Ray entry that supplies length and layer and receives the collider hit. CastGround gathers
 * candidates and feeds hits to a GroundCallback, which filters whole objects first and single
 * colliders later, keeping the nearest. The wheel entries must be filled in before the vehicle
 * casts, and without a bound vehicle a ray runs at Bullet's length on layer 0.
 */
#include "engine/physics/internal/WheelRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/ShapeSweeps.h"

namespace engine {
namespace {

// The cast is unchecked, so a user pointer on an object in this world must be null or point to an
// ObjectRecord.
const ObjectRecord* RecordOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
}

// The nearest collider a wheel can stand on.
struct GroundCallback final : btCollisionWorld::RayResultCallback {
  GroundCallback(const BodyRecord& car, int wheelLayer)
      : car(car), carTransform(car.rigidbody->transform()), layer(wheelLayer) {
    // Bullet's default ray against convex shapes strays by millimetres on large boxes; a
    // wheel resting on the ground needs the exact distance.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // The hierarchy test also refuses colliders below the car that belong to another body, which the
  // body comparison in needsCollision lets through.
  bool Accepts(const ColliderRecord& c) const {
    return !c.collider->isTrigger() && PhysicsSettings::Get().LayersCollide(layer, c.layer) &&
           !c.transform->IsChildOf(carTransform);
  }

  // One acceptable collider is enough to let the whole object through, so its other colliders must
  // be tested again in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRecord* record =
        RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!record || record->trigger || record->body == &car) return false;
    for (const ColliderRecord* c : record->colliders) {
      if (Accepts(*c)) return true;
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const ObjectRecord* record = RecordOf(r.m_collisionObject);
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* collider = record ? record->ColliderAt(index) : nullptr;
    // Returning the current fraction leaves the ray as long as it was, so a refused collider
    // cannot hide ground behind it.
    if (!collider || !Accepts(*collider)) return m_closestHitFraction;
    hit = collider;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    // Stored without comparing: callers must pass only hits nearer than the current one.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  const BodyRecord& car;
  const Transform* carTransform;
  int layer;
  const ColliderRecord* hit = nullptr;
  btVector3 normal{0, 1, 0};
};

}  // namespace

// The world, body and rays are held by reference and must outlive this object; rays are indexed
// like the vehicle's wheels.
WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const BodyRecord& body,
                               std::vector<Ray>& rays)
    : world_(world), body_(body), rays_(rays) {}

// What the ray may reach comes from one broadphase query; boxes, spheres and capsules are hit
// in closed form, other shapes by Bullet's own ray.
template <class Callback>
void WheelRaycaster::CastGround(const btVector3& from, const btVector3& to, Callback& callback) {
  btVector3 min = from, max = from;
  min.setMin(to);
  max.setMax(to);
  ShapeSweeps::Candidates(
      world_, min, max,
      [&](const btBroadphaseProxy* proxy) {
        return callback.needsCollision(const_cast<btBroadphaseProxy*>(proxy));
      },
      candidates_);
  const btVector3 way = to - from;
  const float length = way.length();
  // A zero-length ray has no direction to divide out; it ends as a miss.
  if (length <= 0.0f) return;
  const btVector3 along = way / length;
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  for (btCollisionObject* object : candidates_) {
    const bool closed = ShapeSweeps::SweepObject(
        *object, from, along, length, 0.0f, [&](int child, const SweepHit& hit) {
          const float fraction = hit.distance / length;
          if (fraction >= callback.m_closestHitFraction) return;
          // Bullet reports a compound's child in the triangle index, so the closed-form hit does
          // the same and addSingleResult reads both alike.
          btCollisionWorld::LocalShapeInfo info{-1, child};
          btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, hit.normal,
                                                  fraction);
          callback.addSingleResult(result, true);
        });
    if (closed) continue;
    btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
}

int WheelRaycaster::WheelCasting(const btVector3& from) const {
  if (!vehicle_) return -1;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btVector3& hardPoint = vehicle_->getWheelInfo(i).m_raycastInfo.m_hardPointWS;
    // The address matches when Bullet passes the wheel's own hard point; the value comparison
    // covers a copy.
    if (&from == &hardPoint || from == hardPoint) return i;
  }
  return -1;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  const int wheel = WheelCasting(from);
  Ray* ray = wheel >= 0 && wheel < static_cast<int>(rays_.size()) ? &rays_[wheel] : nullptr;
  btVector3 end = to;
  float scale = 1.0f;  // from the cast's fractions to Bullet's
  // With length 0.8 and bulletLength 0.5 the scale is 1.6: a hit at 0.75 of the long ray lies 0.6
  // along it and is reported as 1.2.
  if (ray && ray->bulletLength > 0.0f && ray->length > ray->bulletLength) {
    scale = ray->length / ray->bulletLength;
    end = from + (to - from) * scale;
  }
  GroundCallback callback(body_, ray ? ray->layer : 0);
  CastGround(from, end, callback);
  // Written on a miss too, so the collider from an earlier cast does not linger.
  if (ray) ray->hit = callback.hit;
  if (!callback.hasHit()) return nullptr;
  // Uses the unscaled fraction, because `end` is already the lengthened end.
  result.m_hitPointInWorld = from.lerp(end, callback.m_closestHitFraction);
  result.m_hitNormalInWorld = callback.normal.normalized();
  result.m_distFraction = callback.m_closestHitFraction * scale;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace engine
