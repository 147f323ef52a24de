#include "engine/physics/Collider.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  // OnDisable has normally taken the collider out already.
  if (record_) {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(this);
  }
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::set_sharedMaterial(PhysicMaterialPtr material) {
  if (material_ == material) return;
  const bool had = material_ != nullptr;
  material_ = std::move(material);
  // Bullet asks for custom surfaces per object: the objects that carry this one are rebuilt.
  if (had != (material_ != nullptr)) ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (record_) return record_->body ? record_->body->rigidbody : nullptr;
  return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(this);
}

void Collider::ShapeChanged() {
  if (!record_) return;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ShapeChanged(record_);
}

}  // namespace engine
