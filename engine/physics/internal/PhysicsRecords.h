#pragma once
// The physics world's bookkeeping for each collider, body and Bullet collision object.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct BodyRecord;
struct ColliderRecord;

// One Bullet collision object and the colliders whose shapes it carries: a static collider's
// own object, a body's solid part (its btRigidBody) or a body's trigger part. A body keeps its
// trigger colliders apart from its solid ones because Bullet decides contact response per
// object.
struct ObjectRecord {
  enum class Kind { StaticCollider, BodySolid, BodyTriggers };

  Kind kind = Kind::StaticCollider;
  BodyRecord* body = nullptr;  // null for a static collider
  btCollisionObject* object = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // when the object carries several shapes
  std::vector<ColliderRecord*> colliders;     // in compound child order
  bool trigger = false;
  bool inWorld = false;
  bool moved = false;  // a static collider moved since the last step

  // The collider behind a contact or query result: `index` is the compound child (ignored
  // when the object carries a single collider).
  ColliderRecord* ColliderAt(int index) const {
    if (colliders.size() == 1) return colliders.front();
    if (index < 0 || index >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(index)];
  }
  bool IsDynamic() const;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  ObjectHandle handle;
  BodyRecord* body = nullptr;      // owner, or null when static
  ObjectRecord* object = nullptr;  // which Bullet object carries the shape (once built)
  ObjectRecord staticObject;       // used while static
  std::unique_ptr<btCollisionObject> staticBulletObject;

  // The shape, sized with the scale it was built for, and its pose in the collider's frame.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btStridingMeshInterface> mesh;  // triangle storage of a concave mesh
  Vector3 shapeOffset = Vector3::zero();
  bool shapeDirty = true;
  bool builtAsHull = false;
  bool dirty = true;  // a static collider waiting to be (re)built

  // What the world last saw of the collider's transform and object.
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  Matrix4x4 matrix;  // the transform's local-to-world matrix (pose and scale in one compare)
  Vector3 scale = Vector3::one();
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 localPosition = Vector3::zero();  // relative to the owning body (engine frame)
  Quaternion localRotation = Quaternion::identity();
  Transform* parent = nullptr;
  int layer = 0;

  // Where the world's lists hold the record, so that leaving them costs constant time.
  size_t listIndex = 0;
  size_t staticIndex = 0;    // while static
  bool poseChanged = false;  // a static collider whose transform changed, waiting for the step
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  ObjectHandle handle;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> emptyShape;  // carried while the body has no solid collider
  ObjectRecord solid;
  ObjectRecord triggers;
  std::unique_ptr<btCollisionObject> triggerObject;
  std::vector<ColliderRecord*> colliders;  // in the order they joined

  // From the body's frame (its transform's position and rotation) to the Bullet frames of the
  // solid and trigger parts. A single solid collider is carried directly and the body turns
  // about its centre; otherwise the solid part is a compound around the centre of mass.
  btTransform bodyToSolid = btTransform::getIdentity();
  btTransform bodyToTriggers = btTransform::getIdentity();
  btTransform solidToTriggers = btTransform::getIdentity();
  Vector3 centerOfMass = Vector3::zero();  // body frame, engine axes

  // The body pose the world last gave Bullet or wrote to the transform.
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  int depth = 0;  // in the hierarchy: parents write their pose before their children

  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  Vector3 preStepVelocity = Vector3::zero();
  bool activeBeforeStep = false;
  float dampingStep = -1.0f;  // the step the Bullet damping values were computed for
  bool dirty = true;

  // Where the world's lists hold the record, so that leaving them costs constant time.
  size_t listIndex = 0;
  size_t writeIndex = 0;
};

inline bool ObjectRecord::IsDynamic() const {
  return kind == Kind::BodySolid && object && !object->isStaticOrKinematicObject();
}

}  // namespace engine
