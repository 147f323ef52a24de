#pragma once
// Which Bullet objects and compound children may touch, decided by the engine's rules in
// place of Bullet's filter groups:
// - a body never touches itself (its solid and trigger parts);
// - two static colliders never touch;
// - a solid pair needs a dynamic body on one side (kinematic and static colliders pass through
//   each other silently), while a trigger pair needs any body (kinematic included) on one side;
// - the layer collision matrix applies to every collider pair, compound children included.
// Internal.

#include <btBulletDynamicsCommon.h>

namespace engine {

struct ObjectRecord;

class CollisionFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  static bool ObjectsMayTouch(const ObjectRecord& a, const ObjectRecord& b);
  // Installs and removes the compound-child checks (process-wide hooks of Bullet).
  static void InstallChildChecks();
  static void RemoveChildChecks();

 private:
  static bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
};

}  // namespace engine
