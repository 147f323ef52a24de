/*
 * Bullet asks this code about a pair at two levels. Broadphase pairs are judged as whole objects,
 * through the engine records in their user pointers, and pass once one pairing of their colliders
 * is allowed. The child shapes of compounds are then judged pair by pair on their layers, which
 * keeps disallowed children of an admitted object apart. That second check works through Bullet's
 * global callback pointers, so it applies only between the install and remove calls.
 */
#include "engine/physics/internal/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine {
namespace {

const ObjectRecord* RecordOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
}

}  // namespace

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
  const ObjectRecord* a = RecordOf(proxy0);
  const ObjectRecord* b = RecordOf(proxy1);
  // A side without a record rejects the pair, as it has no colliders or layers to judge.
  return a && b && ObjectsMayTouch(*a, *b);
}

bool CollisionFilter::ObjectsMayTouch(const ObjectRecord& a, const ObjectRecord& b) {
  if (a.colliders.empty() || b.colliders.empty()) return false;
  if (!a.body && !b.body) return false;
  if (a.body && a.body == b.body) return false;
  if (!a.trigger && !b.trigger && !a.IsDynamic() && !b.IsDynamic()) return false;
  const PhysicsSettings& settings = PhysicsSettings::Get();
  for (const ColliderRecord* ca : a.colliders) {
    for (const ColliderRecord* cb : b.colliders) {
      // Layers {1, 2} against {3} pass here when 2 and 3 collide, even if 1 and 3 do not.
      if (settings.LayersCollide(ca->layer, cb->layer)) return true;
    }
  }
  return false;
}

bool CollisionFilter::ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  // A child shape's user pointer holds a ColliderRecord, while a collision object's holds an
  // ObjectRecord.
  const auto* ca = static_cast<const ColliderRecord*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderRecord*>(b->getUserPointer());
  // Shapes of queries carry no record.
  if (!ca || !cb) return true;
  return PhysicsSettings::Get().LayersCollide(ca->layer, cb->layer);
}

void CollisionFilter::InstallChildChecks() {
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

void CollisionFilter::RemoveChildChecks() {
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
}

}  // namespace engine
