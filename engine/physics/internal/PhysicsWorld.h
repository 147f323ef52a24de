#pragma once
// The physics world behind the components: one Bullet dynamics world, the records of every
// collider and body in it, and the fixed step. Created on first use; it installs the frame
// hooks (the step and the contact calls of every fixed step) and a reset handler that drops
// it with all physics state. Internal to engine/physics; main thread only.
//
// Structural changes (a collider or body joining or leaving, a shape, trigger flag, layer or
// kinematic flag changing) take the affected Bullet objects out of the world at once and
// rebuild them lazily, before the next step or query.
//
// One fixed step:
// 1. Notice what changed on the transforms and objects: layers, scales, parents, colliders
//    moved within their body (static colliders hear their transforms' changes rather than
//    poll them). Rebuild what changed.
// 2. Kinematic bodies take the pose of their transform (or of MovePosition / MoveRotation); a
//    dynamic body whose transform was set by hand is teleported there; moved static colliders
//    are moved.
// 3. The vehicles cast their wheels' rays and push their bodies (VehicleSet).
// 4. Bullet steps once by exactly the fixed step.
// 5. Dynamic bodies write their pose to their transforms, parents before children, and
//    refresh their bounds for the queries until the next step.
// 6. The touching collider pairs are collected; the contact hook compares them with the
//    previous step's and delivers the calls.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/VehicleSet.h"
#include "engine/physics/internal/CollisionFilter.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;

class PhysicsWorld {
 public:
  // Touching points further apart than this do not count as contact.
  static constexpr float kContactOffset = 0.01f;

  // The world, created on first use (the physics module's phase handlers step it).
  static PhysicsWorld& Get();
  // The world if it exists; hooks and queries that find none have nothing to do.
  static PhysicsWorld* Existing();

  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Components joining and leaving (from their OnEnable / OnDisable).
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddWheel(WheelCollider* wheel);
  void RemoveWheel(WheelCollider* wheel);
  // A collider's shape or trigger flag changed; a body's kind, mass or centre of mass did.
  void ShapeChanged(ColliderRecord* record);
  void BodyChanged(BodyRecord* record);
  // Re-applies a body's drag, constraints, gravity and sleep settings; its mass and inertia.
  void ApplyBodySettings(BodyRecord& record);
  void ApplyMass(BodyRecord& record);
  // Rotation freezes about the body's own axes: the inertia about them (with the mass), the
  // spin about them (before and after every step).
  void NarrowInertia(BodyRecord& record);
  void LockOwnAxes(BodyRecord& record);
  // The layer matrix changed: every object is filtered anew.
  void RefilterAll();
  void SetGravity(const Vector3& gravity);

  // Rebuilds what structural changes left out of the world.
  void Flush();
  // Flush, then brings kinematic bodies, teleports and static colliders up to their
  // transforms.
  void SyncTransforms();
  // Brings one body to its transform's pose now (its pose set by hand): what it reports, the
  // frame of its relative forces and its bounds for queries.
  void PlaceBody(BodyRecord& body);
  // One fixed step of `dt` seconds, ending with the touching pairs collected.
  void Step(float dt);
  // Delivers the enter / stay / exit calls of the last step.
  void DispatchContacts();

  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  ContactTracker& contacts() { return contacts_; }

  // The body that moves `t`: the nearest Rigidbody in the world on its object or an ancestor.
  BodyRecord* BodyAbove(const Transform* t) const { return FindOwnerBody(t, nullptr); }

  // A dynamic body's pose from its Bullet transform.
  static void BodyPoseOf(const BodyRecord& record, Vector3& position, Quaternion& rotation);

 private:
  PhysicsWorld();

  BodyRecord* FindOwnerBody(const Collider* collider, const BodyRecord* exclude) const;
  BodyRecord* FindOwnerBody(const Transform* t, const BodyRecord* exclude) const;
  void Attach(ColliderRecord* record, BodyRecord* body);
  void Detach(ColliderRecord* record);
  void TakeOutBody(BodyRecord* body);
  void TakeOutStatic(ColliderRecord* record);
  void MarkStatic(ColliderRecord* record);
  void BuildShape(ColliderRecord* record, bool asHull);
  void Snapshot(ColliderRecord* record, const BodyRecord* body);
  void RebuildBody(BodyRecord* body);
  void BuildSolidPart(BodyRecord* body, const std::vector<ColliderRecord*>& solids);
  void BuildTriggerPart(BodyRecord* body, const std::vector<ColliderRecord*>& triggers);
  void RebuildStatic(ColliderRecord* record);
  void SortWriteOrder();
  void CompactWriteOrder();

  void DetectChanges();
  void DetectBodyChanges(BodyRecord* body);
  void DetectStaticChanges(ColliderRecord* record);
  // Static colliders hear their transforms' changes instead of polling them.
  static void PoseChanged(Transform& changed);
  void WatchStatics(Transform* t, const ColliderRecord* leaving);
  void SyncPoses();
  void SyncBodyPose(BodyRecord* body);
  void MoveStatic(ColliderRecord* record);
  void PrepareBodies(float dt);
  void WriteBack();
  void GatherContacts();
  void WakeAroundMovedStatics();

  CollisionFilter filter_;  // outlives the Bullet world that calls it
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyRecord>> bodies_;  // in joining order
  std::vector<BodyRecord*> writeOrder_;  // parents before children; null: a body that left
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // in joining order
  std::vector<ColliderRecord*> statics_;                    // colliders without a body
  std::vector<ColliderRecord*> reassign_;        // colliders whose owning body may have changed
  std::vector<ColliderRecord*> changedStatics_;  // static colliders whose transform changed
  std::vector<ColliderRecord*> movedStatics_;    // static colliders moved this step
  bool structureDirty_ = false;
  bool writeOrderHoles_ = false;
  bool staticsMoved_ = false;
  ContactTracker contacts_;
  VehicleSet vehicles_;  // its rigs hold on to bodies and the world: it goes first
};

}  // namespace engine
