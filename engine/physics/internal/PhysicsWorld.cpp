/*
 * Runs the rigid-body simulation on a Bullet world and keeps it matched to the engine's
 * Transforms. Structural changes to colliders and bodies mark their records dirty and take the
 * objects out of Bullet; the next Flush builds them again, once, however many changes came in. A
 * step has a fixed order: detect changes, rebuild, push poses into Bullet, simulate, write poses
 * back, gather contacts. A separate phase then hands the contacts out. The one world is made on
 * first use and destroyed by the reset handler. It owns the records, to which components and
 * Bullet objects hold raw pointers.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/EngineModules.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/internal/ContactMaterials.h"
#include "engine/physics/internal/ShapeFactory.h"

namespace engine {
namespace {

std::unique_ptr<PhysicsWorld>& Instance() {
  static std::unique_ptr<PhysicsWorld> instance;
  return instance;
}

// Bullet's collision pools hold 4096 contact manifolds and 4096 pair algorithms by default,
// 4.3 MB in all. A course touches far fewer pairs at once; past these sizes Bullet takes more
// from the heap as needed.
constexpr int kManifoldPoolSize = 256;
constexpr int kAlgorithmPoolSize = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
  return info;
}

// Bullet multiplies the frictions of a pair; this gives the usual 0.6 for two default
// surfaces.
const float kFriction = std::sqrt(0.6f);

// Compares by value in spite of the name: 0.0 equals -0.0, and a NaN differs from itself, so a
// pose holding NaN counts as changed at every check.
bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Bullet damps by (1 - d)^dt per step; drag is defined as 1 / (1 + drag * dt).
float BulletDamping(float drag, float dt) {
  // Without this guard a zero dt would divide by zero in the exponent below.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d is 1 - 1.02^-50,
  // about 0.628; Bullet's 0.372^0.02 then gives 0.980, which is 1 / 1.02.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// A root has depth 0. SortWriteOrder uses this to put parents ahead of their children.
int DepthOf(const Transform* t) {
  int depth = 0;
  for (t = t->parent(); t; t = t->parent()) ++depth;
  return depth;
}

// The collider's pose relative to its body's frame, composed from local values only, so it
// does not change (not even by rounding) while the body moves. False when the collider is no
// longer below the body.
bool PoseInBody(const Transform* collider, const Transform* body, Vector3& position,
                Quaternion& rotation) {
  position = Vector3::zero();
  rotation = Quaternion::identity();
  if (collider == body) return true;
  const Transform* t = collider;
  position = t->localPosition();
  rotation = t->localRotation();
  for (t = t->parent(); t && t != body; t = t->parent()) {
    // Climbs one level: the position so far is in the frame of t's children, so it takes t's
    // scale, then its rotation, then its offset. Rotations stack on the left for the same reason.
    position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
    rotation = t->localRotation() * rotation;
  }
  // t is null here when the climb passed the root without meeting the body. The outputs then hold
  // a pose relative to the root and must not be used.
  if (t != body) return false;
  // The body's frame in Bullet has no scale, so the body's world scale goes into the offset. A
  // collider at local (1, 0, 0) under a body scaled by 2 sits at (2, 0, 0).
  position = Vector3::Scale(body->lossyScale(), position);
  return true;
}

// Takes the element at `index` out by moving the last one into its place; `moved` is told the
// moved element's new index.
template <class T, class Moved>
void SwapOut(std::vector<T>& list, size_t index, Moved moved) {
  // The last element needs no move, and moving it onto itself is avoided. The list's order is not
  // kept, so whoever stores an index must update it in `moved`. For a list of unique_ptr this call
  // also frees the element taken out.
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    moved(list[index], index);
  }
  list.pop_back();
}

// The shape's offset is given in the collider's own frame, so it is turned by the collider's
// rotation before it is added.
btTransform ShapeInBody(const ColliderRecord& c) {
  return BulletConversion::ToBullet(c.localPosition + c.localRotation * c.shapeOffset,
                                    c.localRotation);
}

}  // namespace

// ---- life --------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new PhysicsWorld());
  return *instance;
}

// Null until Get has made the world, and null again after a reset. Callers that must not create a
// world as a side effect use this one.
PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

namespace detail {

void RegisterPhysicsModule() {
  auto step = [](void*) {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Step(Time::fixedDeltaTime());
  };
  auto contacts = [](void*) {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->DispatchContacts();
  };
  auto reset = [](void*) {
    // unique_ptr::reset clears the pointer before it runs the destructor, so Existing() already
    // returns null while the world is being torn down.
    Instance().reset();
    PhysicsSettings::Get().Reset();
  };
  RuntimeModules::AddPhaseHandler(phases::kPhysicsStep, {step});
  RuntimeModules::AddPhaseHandler(phases::kPhysicsContacts, {contacts});
  RuntimeModules::AddResetHandler({reset});
}

}  // namespace detail

// The dynamics world keeps raw pointers to the dispatcher, broadphase, solver and configuration,
// so these must exist before it and outlive it.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  world_->setGravity(BulletConversion::ToBullet(PhysicsSettings::Get().gravity));
  // Only moving objects refresh their bounds each step; static colliders that move are
  // refreshed one by one.
  world_->setForceUpdateAllAabbs(false);
  CollisionFilter::InstallChildChecks();
  ContactMaterials::Install();
  // The watcher is a static function without a world argument; it finds the world through
  // Existing().
  Transform::SetPoseWatcher(&PhysicsWorld::PoseChanged);
}

PhysicsWorld::~PhysicsWorld() {
  // Taken off first, so that no transform change is reported into a world that is going away.
  Transform::SetPoseWatcher(nullptr);
  CollisionFilter::RemoveChildChecks();
  vehicles_.Forget();
  // Components still registered (none after an engine reset) forget their records.
  for (auto& body : bodies_) {
    TakeOutBody(body.get());
    // The component may already be gone, so its pointer is only compared, and is followed only
    // when the handle still resolves to that same component.
    if (ObjectTable::Resolve(body->handle) == body->rigidbody) body->rigidbody->record_ = nullptr;
  }
  for (auto& c : colliders_) {
    // Colliders that belong to a body left Bullet with it in the loop above; only the static ones
    // have an object of their own to remove.
    if (!c->body) TakeOutStatic(c.get());
    if (ObjectTable::Resolve(c->handle) == c->collider) c->collider->record_ = nullptr;
  }
}

// ---- membership --------------------------------------------------------------------------

BodyRecord* PhysicsWorld::FindOwnerBody(const Collider* collider, const BodyRecord* exclude) const {
  return FindOwnerBody(collider->transform(), exclude);
}

BodyRecord* PhysicsWorld::FindOwnerBody(const Transform* from, const BodyRecord* exclude) const {
  // The nearest body wins, starting with the collider's own object. A Rigidbody without a record
  // is not part of the world and is passed over, so the search goes on to the bodies further up.
  for (const Transform* t = from; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
      auto* body = dynamic_cast<Rigidbody*>(go->componentAt(i));
      if (body && body->record_ && body->record_ != exclude) return body->record_;
    }
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider* collider) {
  // Adding twice does nothing: record_ tells whether the collider is already a member.
  if (collider->record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = collider;
  record->handle = collider->handle();
  record->transform = collider->transform();
  record->gameObject = collider->gameObject();
  record->parent = record->transform->parent();
  ColliderRecord* raw = record.get();
  collider->record_ = raw;
  raw->listIndex = colliders_.size();
  colliders_.push_back(std::move(record));
  // Attach only files the record under its body or among the statics and marks it dirty. The shape
  // is built and enters Bullet at the next Flush.
  Attach(raw, FindOwnerBody(collider, nullptr));
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  ColliderRecord* record = collider->record_;
  if (!record) return;
  // Must come before the record is freed: it takes the objects that use this shape out of Bullet
  // and removes the record from the body's list or the static lists.
  Detach(record);
  collider->record_ = nullptr;
  // A collider may still be waiting to change its owner; a pointer left in that list would dangle.
  if (!reassign_.empty()) std::erase(reassign_, record);
  // This frees the record, so only `collider` may be used after it.
  SwapOut(colliders_, record->listIndex,
          [](std::unique_ptr<ColliderRecord>& moved, size_t index) { moved->listIndex = index; });
  // The collider is still alive here: its pairs hear their exits now.
  contacts_.ColliderLeft(collider);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (body->record_) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = body;
  record->handle = body->handle();
  // Bullet needs a shape at all times. This empty one stands in whenever the body is out of the
  // world or has no solid collider.
  record->emptyShape = std::make_unique<btCompoundShape>();
  // There is no motion state (the nullptr), so poses go in and out of Bullet by hand, in
  // SyncBodyPose and WriteBack. The inertia of 1 lasts until ApplyMass works out the real one.
  btRigidBody::btRigidBodyConstructionInfo info(body->mass_, nullptr, record->emptyShape.get(),
                                                btVector3(1, 1, 1));
  record->rb = std::make_unique<btRigidBody>(info);
  record->rb->setUserPointer(&record->solid);
  record->rb->setFriction(kFriction);
  record->rb->setRestitution(0.0f);
  record->rb->setLinearVelocity(BulletConversion::ToBullet(body->velocity_));
  record->rb->setAngularVelocity(BulletConversion::AngularToBullet(body->angularVelocity_));
  BodyRecord* raw = record.get();
  // Must be set before the loop over the child colliders: FindOwnerBody sees only bodies that have
  // a record.
  body->record_ = raw;
  raw->listIndex = bodies_.size();
  bodies_.push_back(std::move(record));
  // The new body goes to the end whatever its depth. BodyChanged below marks it for a rebuild, and
  // the Flush that rebuilds it sorts the order again.
  raw->writeIndex = writeOrder_.size();
  writeOrder_.push_back(raw);
  // Colliders below the new body that belonged to an outer body or were static join it.
  for (Collider* c : body->GetComponentsInChildren<Collider>()) {
    ColliderRecord* cr = c->record_;
    // Skips colliders that are not in the world, are already here, or have a nearer body between
    // them and this one.
    if (!cr || cr->body == raw || FindOwnerBody(c, nullptr) != raw) continue;
    Detach(cr);
    Attach(cr, raw);
  }
  BodyChanged(raw);
  vehicles_.BodyJoined();
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  BodyRecord* record = body->record_;
  if (!record) return;
  // The vehicles hear of it first, while the record and its Bullet body are still whole.
  vehicles_.BodyLeft(record);
  TakeOutBody(record);
  // The list is moved out because each collider is filed under a new owner while the loop runs.
  // TakeOutBody has already cleared the colliders' object pointers.
  const std::vector<ColliderRecord*> colliders = std::move(record->colliders);
  record->colliders.clear();
  for (ColliderRecord* c : colliders) {
    c->body = nullptr;
    // The body still has its record_ at this point, so the record is passed as the one to exclude;
    // otherwise the search would find the leaving body again.
    Attach(c, FindOwnerBody(c->collider, record));
  }
  body->record_ = nullptr;
  // The write order keeps its sorting: the hole is closed before the next step.
  writeOrder_[record->writeIndex] = nullptr;
  writeOrderHoles_ = true;
  // Frees the record, so nothing may read it after this call.
  SwapOut(bodies_, record->listIndex,
          [](std::unique_ptr<BodyRecord>& moved, size_t index) { moved->listIndex = index; });
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) { vehicles_.AddWheel(wheel); }

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) { vehicles_.RemoveWheel(wheel); }

// Puts a record that is on no list under a body, or among the statics when `body` is null. A
// record must go through Detach first, or it would end up on two lists.
void PhysicsWorld::Attach(ColliderRecord* record, BodyRecord* body) {
  record->body = body;
  record->shapeDirty = true;
  if (body) {
    body->colliders.push_back(record);
    BodyChanged(body);
  } else {
    record->staticIndex = statics_.size();
    statics_.push_back(record);
    // Only static colliders are watched. Those of a body are compared one by one in
    // DetectBodyChanges, so they need no report.
    record->transform->set_poseWatched(true);
    MarkStatic(record);
  }
}

void PhysicsWorld::Detach(ColliderRecord* record) {
  if (BodyRecord* body = record->body) {
    std::erase(body->colliders, record);
    // Takes the whole body out of Bullet at once, so that no compound goes on using the shape that
    // is leaving.
    BodyChanged(body);
    record->body = nullptr;
  } else {
    TakeOutStatic(record);
    SwapOut(statics_, record->staticIndex,
            [](ColliderRecord* moved, size_t index) { moved->staticIndex = index; });
    // poseChanged is true exactly while the record waits in changedStatics_, which spares the
    // search through that list in the usual case.
    if (record->poseChanged) {
      record->poseChanged = false;
      std::erase(changedStatics_, record);
    }
    WatchStatics(record->transform, record);
  }
  // For a collider that had a body this is the only place that clears it: the record had left the
  // body's list before TakeOutBody went through it.
  record->object = nullptr;
}

void PhysicsWorld::ShapeChanged(ColliderRecord* record) {
  record->shapeDirty = true;
  if (record->body) {
    BodyChanged(record->body);
  } else {
    MarkStatic(record);
  }
}

// The body leaves Bullet now and returns at the next Flush. Further changes before then find it
// already out and cost almost nothing.
void PhysicsWorld::BodyChanged(BodyRecord* body) {
  TakeOutBody(body);
  body->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::MarkStatic(ColliderRecord* record) {
  TakeOutStatic(record);
  record->dirty = true;
  structureDirty_ = true;
}

// Taking an object out drops its broadphase pairs, and adding it again makes them anew, so the
// filter is asked about each pair once more.
void PhysicsWorld::RefilterAll() {
  for (auto& body : bodies_) BodyChanged(body.get());
  for (ColliderRecord* c : statics_) MarkStatic(c);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  world_->setGravity(BulletConversion::ToBullet(gravity));
  for (auto& body : bodies_) {
    // Bullet passes the new value only to bodies it holds; those waiting for a rebuild get it
    // here.
    if (body->rigidbody->useGravity_ && !body->solid.inWorld) {
      body->rb->setGravity(BulletConversion::ToBullet(gravity));
    }
  }
}

// Out of the Bullet world until the next rebuild; shapes may be freed after this.
void PhysicsWorld::TakeOutBody(BodyRecord* body) {
  if (body->solid.inWorld) world_->removeRigidBody(body->rb.get());
  if (body->triggers.inWorld) world_->removeCollisionObject(body->triggerObject.get());
  body->solid.inWorld = body->triggers.inWorld = false;
  // Neither Bullet object may keep a pointer to the compounds freed below or to collider shapes
  // that a caller may replace next, so both fall back to the empty shape.
  body->rb->setCollisionShape(body->emptyShape.get());
  if (body->triggerObject) body->triggerObject->setCollisionShape(body->emptyShape.get());
  body->solid.colliders.clear();
  body->triggers.colliders.clear();
  body->solid.compound.reset();
  body->triggers.compound.reset();
  for (ColliderRecord* c : body->colliders) c->object = nullptr;
}

void PhysicsWorld::TakeOutStatic(ColliderRecord* record) {
  // Only the membership ends here. The Bullet object stays with the record, and RebuildStatic uses
  // it again.
  if (record->staticObject.inWorld) world_->removeCollisionObject(record->staticBulletObject.get());
  record->staticObject.inWorld = false;
  record->staticObject.colliders.clear();
  record->object = nullptr;
}

// ---- building ----------------------------------------------------------------------------

void PhysicsWorld::BuildShape(ColliderRecord* record, bool asHull) {
  if (asHull) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(record->collider);
    if (mesh && !mesh->convex()) {
      Debug::LogWarning("MeshCollider on " + mesh->name() +
                        ": a concave mesh cannot move with a dynamic body; its convex hull is "
                        "used.");
    }
  }
  ShapeFactory::Result built = ShapeFactory::Create(*record->collider, record->scale, asHull);
  // This drops the previous shape, so the Bullet object that used it must be out of the world by
  // now. RebuildBody and RebuildStatic see to that before they call.
  record->shape = std::move(built.shape);
  record->mesh = std::move(built.mesh);
  record->shapeOffset = built.offset;
  // The factory may return no shape. The collider then keeps its place in the lists but has no
  // part in the simulation.
  if (record->shape) record->shape->setUserPointer(record);
  record->shapeDirty = false;
  record->builtAsHull = asHull;
}

// What the world keeps of the collider's transform and object, taken when it is built.
void PhysicsWorld::Snapshot(ColliderRecord* record, const BodyRecord* body) {
  const Transform* t = record->transform;
  // DetectBodyChanges and DetectStaticChanges compare against these values later. A value missing
  // here would be seen as changed again and again, or not at all.
  record->matrix = t->localToWorldMatrix();
  record->scale = t->lossyScale();
  record->position = t->position();
  record->rotation = t->rotation();
  record->parent = t->parent();
  record->layer = record->gameObject->layer();
  if (body) {
    PoseInBody(t, body->rigidbody->transform(), record->localPosition, record->localRotation);
  }
}

void PhysicsWorld::Flush() {
  if (structureDirty_) {
    structureDirty_ = false;
    bool bodiesBuilt = false;
    for (auto& body : bodies_) {
      if (!body->dirty) continue;
      RebuildBody(body.get());
      bodiesBuilt = true;
    }
    for (ColliderRecord* c : statics_) {
      if (c->dirty) RebuildStatic(c);
    }
    // Depths are read in RebuildBody only, so the order can change only when a body was built.
    if (bodiesBuilt) SortWriteOrder();
  }
  // Outside the block above, because RemoveBody leaves a hole without itself setting
  // structureDirty_.
  CompactWriteOrder();
  // Comes last, when the bodies have their shapes, masses and poses.
  vehicles_.Rebuild(*this);
}

void PhysicsWorld::SortWriteOrder() {
  // The comparison below reads every entry, so null ones must be gone first.
  CompactWriteOrder();
  // Parents are written before children. The other way round, moving a parent would carry along a
  // child whose world pose had just been set.
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
  for (size_t i = 0; i < writeOrder_.size(); ++i) writeOrder_[i]->writeIndex = i;
}

void PhysicsWorld::CompactWriteOrder() {
  if (!writeOrderHoles_) return;
  writeOrderHoles_ = false;
  std::erase(writeOrder_, nullptr);
  for (size_t i = 0; i < writeOrder_.size(); ++i) writeOrder_[i]->writeIndex = i;
}

void PhysicsWorld::RebuildBody(BodyRecord* body) {
  TakeOutBody(body);
  Rigidbody* component = body->rigidbody;
  const bool dynamic = !component->isKinematic_;
  std::vector<ColliderRecord*> solids, triggers;
  for (ColliderRecord* c : body->colliders) {
    Snapshot(c, body);
    // Dynamic bodies get hulls, kinematic ones keep the real mesh. Switching isKinematic_
    // therefore rebuilds the shapes even when nothing else about them changed.
    if (c->shapeDirty || c->builtAsHull != dynamic) BuildShape(c, dynamic);
    if (!c->shape) continue;
    (c->collider->isTrigger() ? triggers : solids).push_back(c);
  }
  const Transform* t = component->transform();
  body->position = t->position();
  body->rotation = t->rotation();
  body->depth = DepthOf(t);
  BuildSolidPart(body, solids);
  BuildTriggerPart(body, triggers);
  // Lets WriteBack place the triggers straight from the Bullet body's pose. With the solid part at
  // (0, 1, 0) and the triggers at (0, 3, 0) in the body, both unturned, this is an offset of (0,
  // 2, 0).
  body->solidToTriggers = body->bodyToSolid.inverse() * body->bodyToTriggers;
  body->dirty = false;
}

void PhysicsWorld::BuildSolidPart(BodyRecord* body, const std::vector<ColliderRecord*>& solids) {
  Rigidbody* component = body->rigidbody;
  btRigidBody* rb = body->rb.get();
  const bool kinematic = component->isKinematic_;
  btCollisionShape* shape = body->emptyShape.get();
  // Bullet takes the origin of a body's shape as its centre of mass. bodyToSolid records where
  // that origin lies in the Rigidbody's frame, and all later conversions go through it. A centre
  // set by hand rules out the short way, since the shape must then sit off the origin, inside a
  // compound.
  if (solids.size() == 1 && !component->centerOfMassSet_) {
    // One collider: the body turns about the shape's own centre, no compound needed.
    body->bodyToSolid = ShapeInBody(*solids.front());
    body->centerOfMass = BulletConversion::ToEngine(body->bodyToSolid.getOrigin());
    shape = solids.front()->shape.get();
  } else {
    Vector3 center = component->centerOfMass_;
    if (!component->centerOfMassSet_) {
      // The centre is the mean of the shape centres weighted by volume. Volumes 1 at x = 0 and 3
      // at x = 4 give 12 / 4 = 3.
      float volume = 0.0f;
      Vector3 weighted = Vector3::zero();
      for (const ColliderRecord* c : solids) {
        // The floor keeps colliders without volume in the sum. If all of them are flat, the result
        // is their plain average instead of 0 / 0.
        const float v = std::max(c->collider->Volume(), 1e-9f);
        volume += v;
        weighted += (c->localPosition + c->localRotation * c->shapeOffset) * v;
      }
      center = volume > 0.0f ? weighted / volume : Vector3::zero();
    }
    body->centerOfMass = center;
    body->bodyToSolid =
        btTransform(btQuaternion::getIdentity(), BulletConversion::ToBullet(center));
    if (!solids.empty()) {
      body->solid.compound =
          std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
      // The children are placed relative to the centre of mass, so that the compound's origin
      // falls on it.
      const btTransform toCenter = body->bodyToSolid.inverse();
      for (ColliderRecord* c : solids) {
        body->solid.compound->addChildShape(toCenter * ShapeInBody(*c), c->shape.get());
      }
      shape = body->solid.compound.get();
    }
  }
  rb->setCollisionShape(shape);
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(ContactMaterials::FlagsFor(solids, flags));
  body->solid.colliders = solids;
  // Needs the collision shape, solid.colliders and bodyToSolid, which are all set above.
  ApplyMass(*body);
  // A rebuilt body starts at rest where it is (for a kinematic body Bullet would otherwise read
  // a move from its previous pose).
  const btTransform pose =
      BulletConversion::ToBullet(body->position, body->rotation) * body->bodyToSolid;
  rb->setCenterOfMassTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  // solid.inWorld is still false here, so this call leaves the activation state alone; it is set
  // after the body has been added.
  ApplyBodySettings(*body);

  body->solid.kind = ObjectRecord::Kind::BodySolid;
  body->solid.body = body;
  body->solid.object = rb;
  body->solid.trigger = false;
  for (size_t i = 0; i < solids.size(); ++i) solids[i]->object = &body->solid;
  // A kinematic body with triggers only (a car's trigger box) has nothing for Bullet to do:
  // its trigger part is enough.
  if (kinematic && solids.empty()) return;
  // Adding a body makes its broadphase pairs at once and asks the filter about them, so the object
  // record is filled in before this call.
  world_->addRigidBody(rb);
  body->solid.inWorld = true;
  // The forced form is needed: Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so
  // a body that was once kinematic could never sleep again.
  if (kinematic || component->sleepThreshold_ <= 0.0f) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  }
  if (!component->useGravity_) rb->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::BuildTriggerPart(BodyRecord* body,
                                    const std::vector<ColliderRecord*>& triggers) {
  // Set even when there are no triggers, because RebuildBody computes solidToTriggers from it
  // either way.
  body->bodyToTriggers = btTransform::getIdentity();
  if (triggers.empty()) return;
  if (!body->triggerObject) {
    body->triggerObject = std::make_unique<btCollisionObject>();
    body->triggerObject->setUserPointer(&body->triggers);
    body->triggerObject->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btCollisionShape* shape;
  if (triggers.size() == 1) {
    body->bodyToTriggers = ShapeInBody(*triggers.front());
    shape = triggers.front()->shape.get();
  } else {
    // Unlike the solid compound, this one is built around the body's own origin: triggers have no
    // mass, so no centre has to be matched.
    body->triggers.compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(triggers.size()));
    for (ColliderRecord* c : triggers) {
      body->triggers.compound->addChildShape(ShapeInBody(*c), c->shape.get());
    }
    shape = body->triggers.compound.get();
  }
  btCollisionObject* object = body->triggerObject.get();
  object->setCollisionShape(shape);
  object->setWorldTransform(BulletConversion::ToBullet(body->position, body->rotation) *
                            body->bodyToTriggers);
  body->triggers.kind = ObjectRecord::Kind::BodyTriggers;
  body->triggers.body = body;
  body->triggers.object = object;
  body->triggers.trigger = true;
  body->triggers.colliders = triggers;
  for (ColliderRecord* c : triggers) c->object = &body->triggers;
  world_->addCollisionObject(object);
  object->forceActivationState(DISABLE_DEACTIVATION);
  body->triggers.inWorld = true;
}

void PhysicsWorld::RebuildStatic(ColliderRecord* record) {
  TakeOutStatic(record);
  record->dirty = false;
  Snapshot(record, nullptr);
  // A shape built as a hull for a dynamic body is built again from the real mesh once the collider
  // is static.
  if (record->shapeDirty || record->builtAsHull) BuildShape(record, false);
  // dirty is already cleared, so a collider without a shape is not tried again until something
  // marks it.
  if (!record->shape) return;
  if (!record->staticBulletObject) {
    record->staticBulletObject = std::make_unique<btCollisionObject>();
    record->staticBulletObject->setUserPointer(&record->staticObject);
    record->staticBulletObject->setFriction(kFriction);
  }
  btCollisionObject* object = record->staticBulletObject.get();
  const bool trigger = record->collider->isTrigger();
  object->setCollisionShape(record->shape.get());
  object->setCollisionFlags(ContactMaterials::FlagsFor(
      {&record, 1}, btCollisionObject::CF_STATIC_OBJECT |
                        (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0)));
  object->setWorldTransform(BulletConversion::ToBullet(
      record->position + record->rotation * record->shapeOffset, record->rotation));
  ObjectRecord& o = record->staticObject;
  o.kind = ObjectRecord::Kind::StaticCollider;
  o.body = nullptr;
  o.object = object;
  o.trigger = trigger;
  o.colliders.assign(1, record);
  record->object = &o;
  world_->addCollisionObject(object);
  // Static colliders count as asleep, so Bullet skips their pairs with sleeping bodies.
  object->forceActivationState(ISLAND_SLEEPING);
  o.inWorld = true;
}

// Mass and inertia (taken from the solid shapes; a body without any gets unit inertia). A
// kinematic body has neither, for Bullet.
void PhysicsWorld::ApplyMass(BodyRecord& record) {
  const Rigidbody* c = record.rigidbody;
  btRigidBody* rb = record.rb.get();
  if (c->isKinematic_) {
    rb->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(1, 1, 1);
    if (!record.solid.colliders.empty()) {
      rb->getCollisionShape()->calculateLocalInertia(c->mass_, inertia);
    }
    rb->setMassProps(c->mass_, inertia);
    // Must follow setMassProps, which overwrites the inverse inertia that this call narrows.
    NarrowInertia(record);
  }
  // Brings the world-space inertia tensor in line with the local values just set.
  rb->updateInertiaTensor();
}

namespace {

struct OwnAxis {
  RigidbodyConstraints flag;
  Vector3 axis;
};
constexpr OwnAxis kOwnAxes[] = {{RigidbodyConstraints::FreezeRotationX, Vector3::right()},
                                {RigidbodyConstraints::FreezeRotationY, Vector3::up()},
                                {RigidbodyConstraints::FreezeRotationZ, Vector3::forward()}};

// True when rotation is frozen about the body's own axes. Freezing about world axes is left to
// Bullet's angular factor in ApplyBodySettings, and kinematic bodies need neither.
bool LocksOwnAxes(const Rigidbody& c) {
  return c.rotationLockSpace() == Space::Self && !c.isKinematic() &&
         (c.constraints() & RigidbodyConstraints::FreezeRotation) != RigidbodyConstraints::None;
}

}  // namespace

// An own axis that is a principal axis of the Bullet body (its colliders are not turned within
// the body, or it carries a compound) gets no inverse inertia: no torque or impulse turns the
// body about it. Another axis is held by LockOwnAxes alone, from step to step.
void PhysicsWorld::NarrowInertia(BodyRecord& record) {
  const Rigidbody* c = record.rigidbody;
  if (!LocksOwnAxes(*c)) return;
  btRigidBody& rb = *record.rb;
  btVector3 inverse = rb.getInvInertiaDiagLocal();
  // The transpose of a rotation is its inverse, so this turns directions from the body's frame
  // into that of the Bullet body.
  const btMatrix3x3 toSolid = record.bodyToSolid.getBasis().transpose();
  for (const OwnAxis& own : kOwnAxes) {
    if (!HasConstraint(c->constraints_, own.flag)) continue;
    const btVector3 local = toSolid * BulletConversion::AngularToBullet(own.axis);
    const int axis = local.absolute().maxAxis();
    // Accepts an axis within about 0.8 degrees of a principal one, in either direction. For a
    // collider turned by 90 degrees about Y, the frozen X axis lands on local Z, and that entry is
    // zeroed. At 45 degrees the largest component is 0.707 and nothing changes.
    if (std::fabs(local[axis]) > 0.9999f) inverse[axis] = 0.0f;
  }
  rb.setInvInertiaDiagLocal(inverse);
}

void PhysicsWorld::LockOwnAxes(BodyRecord& record) {
  const Rigidbody* c = record.rigidbody;
  if (!LocksOwnAxes(*c)) return;
  btRigidBody& rb = *record.rb;
  btVector3 spin = rb.getAngularVelocity();
  for (const OwnAxis& own : kOwnAxes) {
    if (!HasConstraint(c->constraints_, own.flag)) continue;
    const btVector3 a = BulletConversion::AngularToBullet(record.rotation * own.axis).normalized();
    // Removes the part of the spin about this axis and keeps the rest: (3, 5, 0) with the axis (0,
    // 1, 0) becomes (3, 0, 0). The own axes are at right angles, so their order does not matter.
    spin -= a * a.dot(spin);
  }
  rb.setAngularVelocity(spin);
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& record) {
  Rigidbody* c = record.rigidbody;
  btRigidBody* rb = record.rb.get();
  const auto frozen = [&](RigidbodyConstraints flag) {
    return HasConstraint(c->constraints_, flag) ? 0.0f : 1.0f;
  };
  rb->setLinearFactor(BulletConversion::MagnitudesToBullet(
      {frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
       frozen(RigidbodyConstraints::FreezePositionZ)}));
  if (c->rotationLockSpace_ == Space::World) {
    rb->setAngularFactor(
        BulletConversion::MagnitudesToBullet({frozen(RigidbodyConstraints::FreezeRotationX),
                                              frozen(RigidbodyConstraints::FreezeRotationY),
                                              frozen(RigidbodyConstraints::FreezeRotationZ)}));
  } else {
    rb->setAngularFactor(1.0f);  // the own axes are locked before every step
  }
  const float dt = Time::fixedDeltaTime();
  rb->setDamping(BulletDamping(c->drag_, dt), BulletDamping(c->angularDrag_, dt));
  // The damping holds for this dt only. PrepareBodies compares the value and applies the settings
  // again when the step length differs.
  record.dampingStep = dt;
  // The threshold is read as v * v / 2, energy per unit of mass, and turned back into a speed:
  // 0.005 gives 0.1. The same number limits the angular speed.
  const float speed = std::sqrt(2.0f * std::max(0.0f, c->sleepThreshold_));
  rb->setSleepingThresholds(speed, speed);
  if (record.solid.inWorld && !c->isKinematic_) {
    const bool neverSleeps = c->sleepThreshold_ <= 0.0f;
    // Changes the state only when the body switches between sleeping allowed and not allowed, so a
    // new drag or constraint does not wake a sleeping body.
    if (neverSleeps != (rb->getActivationState() == DISABLE_DEACTIVATION)) {
      rb->forceActivationState(neverSleeps ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
  }
  int flags = rb->getFlags();
  if (c->useGravity_) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  } else {
    flags |= BT_DISABLE_WORLD_GRAVITY;
  }
  rb->setFlags(flags);
  // The flag above only stops the world from setting gravity on the body. The value the body
  // already holds must be set or cleared here.
  rb->setGravity(c->useGravity_ ? BulletConversion::ToBullet(PhysicsSettings::Get().gravity)
                                : btVector3(0, 0, 0));
  const bool continuous = c->collisionDetectionMode_ != CollisionDetectionMode::Discrete;
  btVector3 center;
  btScalar radius = 0;
  rb->getCollisionShape()->getBoundingSphere(center, radius);
  // With a bounding radius of 1, Bullet sweeps a sphere of radius 0.2 whenever the body moves more
  // than 0.5 in a step. Zero turns the sweep off.
  rb->setCcdMotionThreshold(continuous ? radius * 0.5f : 0.0f);
  rb->setCcdSweptSphereRadius(continuous ? radius * 0.2f : 0.0f);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // The order matters: detection marks what must be rebuilt, Flush builds it, and only then do the
  // bodies have the offsets that SyncPoses needs.
  DetectChanges();
  Flush();
  SyncPoses();
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0.0f) return;
  SyncTransforms();
  PrepareBodies(dt);
  vehicles_.Step(*this, dt);
  // A fixed step equal to dt, with at most one substep, makes Bullet advance exactly once per call
  // and not interpolate.
  world_->stepSimulation(dt, 1, dt);
  WriteBack();
  GatherContacts();
}

// Step stops at gathering; what it gathered goes out from here, in the contacts phase.
void PhysicsWorld::DispatchContacts() { contacts_.Dispatch(); }

void PhysicsWorld::DetectChanges() {
  for (auto& body : bodies_) DetectBodyChanges(body.get());
  // Layers are not announced: each static's is compared. Moves, scales and parents are.
  for (ColliderRecord* c : statics_) {
    if (!c->dirty && c->gameObject->layer() != c->layer) MarkStatic(c);
  }
  for (ColliderRecord* c : changedStatics_) {
    c->poseChanged = false;
    DetectStaticChanges(c);
  }
  changedStatics_.clear();
  // Owners are changed only now, after the loops above, because Detach and Attach edit the very
  // lists those loops walk.
  if (reassign_.empty()) return;
  for (size_t i = 0; i < reassign_.size(); ++i) {
    ColliderRecord* c = reassign_[i];
    BodyRecord* owner = FindOwnerBody(c->collider, nullptr);
    if (owner == c->body) {
      if (owner) BodyChanged(owner);
      continue;
    }
    Detach(c);
    Attach(c, owner);
  }
  reassign_.clear();
}

// Membership is checked even on a body waiting to be rebuilt (a collider may have moved away
// before it was ever built); the rest only on built bodies.
void PhysicsWorld::DetectBodyChanges(BodyRecord* body) {
  const Transform* bodyTransform = body->rigidbody->transform();
  bool changed = false;
  for (ColliderRecord* c : body->colliders) {
    const Transform* t = c->transform;
    Vector3 position;
    Quaternion rotation;
    if (!PoseInBody(t, bodyTransform, position, rotation)) {
      reassign_.push_back(c);
      continue;
    }
    // A body waiting for its rebuild takes a new snapshot then, so comparing with the old one is
    // pointless.
    if (body->dirty) continue;
    if (c->gameObject->layer() != c->layer) changed = true;
    // Scale is built into the shape, so the shape itself must be made again. A new layer or local
    // pose only needs the body put together anew from the shapes it has.
    if (!SameBits(t->lossyScale(), c->scale)) {
      c->shapeDirty = true;
      changed = true;
    }
    if (!SameBits(position, c->localPosition) || !SameBits(rotation, c->localRotation)) {
      changed = true;
    }
  }
  if (changed) BodyChanged(body);
}

// A static collider whose parent changed may now be below a body. One compare of the world
// matrix tells whether it moved or was scaled at all; a move is applied at once.
void PhysicsWorld::DetectStaticChanges(ColliderRecord* record) {
  const Transform* t = record->transform;
  if (t->parent() != record->parent) {
    record->parent = t->parent();
    reassign_.push_back(record);
    return;
  }
  // The coming rebuild reads the pose, scale and layer afresh.
  if (record->dirty) return;
  if (record->gameObject->layer() != record->layer) {
    MarkStatic(record);
    return;
  }
  const Matrix4x4& matrix = t->localToWorldMatrix();
  if (std::memcmp(matrix.m, record->matrix.m, sizeof matrix.m) == 0) return;
  // Stored before either way out, so the next compare is against the pose handled here.
  record->matrix = matrix;
  if (!SameBits(t->lossyScale(), record->scale)) {
    record->shapeDirty = true;
    MarkStatic(record);
    return;
  }
  MoveStatic(record);
}

void PhysicsWorld::PoseChanged(Transform& changed) {
  PhysicsWorld* world = Existing();
  if (!world) return;
  const GameObject* go = changed.gameObject();
  for (size_t i = 0; i < go->componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider*>(go->componentAt(i));
    ColliderRecord* record = collider ? collider->record_ : nullptr;
    // Colliders of a body are checked in DetectBodyChanges. The flag queues a static collider
    // once, however often it moves between two steps.
    if (!record || record->body || record->poseChanged) continue;
    record->poseChanged = true;
    world->changedStatics_.push_back(record);
  }
}

// A transform stays watched while a static collider of the world is on it.
void PhysicsWorld::WatchStatics(Transform* t, const ColliderRecord* leaving) {
  const GameObject* go = t->gameObject();
  for (size_t i = 0; i < go->componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider*>(go->componentAt(i));
    const ColliderRecord* record = collider ? collider->record_ : nullptr;
    // Another static collider on the same object still needs the reports. The leaving one has its
    // record_ and no body at this moment, so it would count as well if it were not excluded.
    if (record && record != leaving && !record->body) return;
  }
  t->set_poseWatched(false);
}

void PhysicsWorld::SyncPoses() {
  for (auto& body : bodies_) SyncBodyPose(body.get());
  if (staticsMoved_) {
    staticsMoved_ = false;
    WakeAroundMovedStatics();
  }
}

void PhysicsWorld::SyncBodyPose(BodyRecord* body) {
  const Transform* t = body->rigidbody->transform();
  btRigidBody* rb = body->rb.get();
  const bool kinematic = body->rigidbody->isKinematic_;
  // A requested move takes precedence over the Transform, separately for position and rotation:
  // with only a position requested, the rotation still comes from the Transform.
  Vector3 position = body->movePosition.value_or(t->position());
  Quaternion rotation = body->moveRotation.value_or(t->rotation());
  // A dynamic body uses up its request here. A kinematic one keeps it until WriteBack, which takes
  // it as the sign that the Transform must be written.
  if (!kinematic) {
    body->movePosition.reset();
    body->moveRotation.reset();
  }
  // An untouched body is left alone, so Bullet's pose is not rounded through a conversion and a
  // sleeping body stays asleep.
  if (SameBits(position, body->position) && SameBits(rotation, body->rotation)) return;
  body->position = position;
  body->rotation = rotation;
  const btTransform pose = BulletConversion::ToBullet(position, rotation);
  if (kinematic) {
    // Bullet derives the kinematic velocity from the last pose to this one.
    rb->setWorldTransform(pose * body->bodyToSolid);
  } else {
    rb->setCenterOfMassTransform(pose * body->bodyToSolid);
    rb->activate(true);
  }
  if (body->triggers.inWorld) body->triggerObject->setWorldTransform(pose * body->bodyToTriggers);
}

// For callers that need a new pose to count before the next step: it also refreshes the bounds at
// once.
void PhysicsWorld::PlaceBody(BodyRecord& body) {
  SyncBodyPose(&body);
  if (body.solid.inWorld) world_->updateSingleAabb(body.rb.get());
  if (body.triggers.inWorld) world_->updateSingleAabb(body.triggerObject.get());
}

void PhysicsWorld::MoveStatic(ColliderRecord* record) {
  // Without a Bullet object in the world there is nothing to move, as for a collider that got no
  // shape.
  if (!record->staticObject.inWorld) return;
  const Transform* t = record->transform;
  record->position = t->position();
  record->rotation = t->rotation();
  btCollisionObject* object = record->staticBulletObject.get();
  object->setWorldTransform(BulletConversion::ToBullet(
      record->position + record->rotation * record->shapeOffset, record->rotation));
  world_->updateSingleAabb(object);
  record->staticObject.moved = true;
  movedStatics_.push_back(record);
  staticsMoved_ = true;
}

// Sleeping bodies do not collide with static colliders (neither side is active), so a static
// collider moved onto or away from one wakes it: every body whose bounds overlap the moved
// collider's, before or after the move (moving a proxy adds its new pairs at once and drops
// the old ones only at the next step).
void PhysicsWorld::WakeAroundMovedStatics() {
  btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<ObjectRecord*>(
        static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserPointer());
    auto* o1 = static_cast<ObjectRecord*>(
        static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserPointer());
    if (!o0 || !o1) continue;
    // The flag marks the moved static side, and a body on the other side is woken. A body's
    // trigger part carries the body too, so an overlap with the triggers alone also wakes it.
    if (o0->moved && o1->body) o1->body->rb->activate(true);
    if (o1->moved && o0->body) o0->body->rb->activate(true);
  }
  // Cleared only after the whole pass, since one moved collider can appear in many pairs.
  for (ColliderRecord* c : movedStatics_) c->staticObject.moved = false;
  movedStatics_.clear();
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (auto& body : bodies_) {
    if (body->dampingStep != dt) ApplyBodySettings(*body);
    LockOwnAxes(*body);
    // The solver changes velocities during the step. GatherContacts needs those from before the
    // impact.
    body->preStepVelocity = BulletConversion::ToEngine(body->rb->getLinearVelocity());
    // A body may fall asleep during the step in which it last moved; this flag gets that final
    // pose written back.
    body->activeBeforeStep = body->rb->isActive();
  }
}

void PhysicsWorld::BodyPoseOf(const BodyRecord& record, Vector3& position, Quaternion& rotation) {
  // SyncBodyPose sets the Bullet pose to body * bodyToSolid, so multiplying by the inverse on the
  // right gives the body's pose again.
  BulletConversion::ToEngine(record.rb->getWorldTransform() * record.bodyToSolid.inverse(),
                             position, rotation);
}

void PhysicsWorld::WriteBack() {
  for (BodyRecord* body : writeOrder_) {
    if (!body || body->dirty) continue;
    btRigidBody* rb = body->rb.get();
    Transform* t = body->rigidbody->transform();
    if (body->rigidbody->isKinematic_) {
      // Without a requested move the Transform was the source of the pose and already holds it.
      if (!body->movePosition && !body->moveRotation) continue;
      t->SetPositionAndRotation(body->position, body->rotation);
      body->movePosition.reset();
      body->moveRotation.reset();
    } else {
      if (!body->activeBeforeStep && !rb->isActive()) continue;
      const float maxSpeed = body->rigidbody->maxAngularVelocity_;
      const btVector3 spin = rb->getAngularVelocity();
      // Compares squares to avoid the root. Past this test the spin is longer than zero, so the
      // division is sound: a limit of 7 and a spin of 14 scale it by 0.5.
      if (spin.length2() > maxSpeed * maxSpeed) {
        rb->setAngularVelocity(spin * (maxSpeed / spin.length()));
      }
      Vector3 position;
      Quaternion rotation;
      BodyPoseOf(*body, position, rotation);
      t->SetPositionAndRotation(position, rotation);
    }
    // Read back from the Transform, not copied from what was written: passing through the parents
    // can round the values, and SyncBodyPose would take the difference for a move by the user.
    body->position = t->position();
    body->rotation = t->rotation();
    // The axes have turned with the body during the step, so the spin is cleared about their new
    // directions.
    LockOwnAxes(*body);
    // Bullet's bounds are those from before it moved the body; only bodies written back moved.
    if (body->solid.inWorld) world_->updateSingleAabb(rb);
    if (body->triggers.inWorld) {
      body->triggerObject->setWorldTransform(rb->getWorldTransform() * body->solidToTriggers);
      world_->updateSingleAabb(body->triggerObject.get());
    }
  }
}

void PhysicsWorld::GatherContacts() {
  contacts_.BeginGather();
  const PhysicsSettings& settings = PhysicsSettings::Get();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    // Bullet keeps a manifold while the bounds of two objects overlap, even when they do not
    // touch.
    if (count == 0) continue;
    const auto* o0 = static_cast<const ObjectRecord*>(manifold->getBody0()->getUserPointer());
    const auto* o1 = static_cast<const ObjectRecord*>(manifold->getBody1()->getUserPointer());
    if (!o0 || !o1 || (!o0->body && !o1->body)) continue;
    const bool trigger = o0->trigger || o1->trigger;
    // Solid pairs need a dynamic side. Triggers also report kinematic bodies and, since one side
    // must have a body, static colliders against them.
    if (!trigger && !o0->IsDynamic() && !o1->IsDynamic()) continue;
    const Vector3 v0 = o0->body ? o0->body->preStepVelocity : Vector3::zero();
    const Vector3 v1 = o1->body ? o1->body->preStepVelocity : Vector3::zero();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // A positive distance is a gap, a negative one a penetration. Bullet keeps points of
      // surfaces slightly apart, and those beyond the offset are not counted as contact.
      if (point.getDistance() > kContactOffset) continue;
      const ColliderRecord* c0 = o0->ColliderAt(point.m_index0);
      const ColliderRecord* c1 = o1->ColliderAt(point.m_index1);
      // One Bullet object can hold colliders on different layers, so the layers are checked for
      // each point and not once for the pair.
      if (!c0 || !c1 || !settings.LayersCollide(c0->layer, c1->layer)) continue;
      contacts_.AddPoint(c0->collider, c1->collider, trigger,
                         BulletConversion::ToEngine(point.m_normalWorldOnB),
                         BulletConversion::ToEngine(
                             (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                         point.getDistance(), point.getAppliedImpulse(), v0, v1);
    }
  }
  contacts_.EndGather();
}

}  // namespace engine
