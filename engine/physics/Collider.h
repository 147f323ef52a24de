#pragma once
// Collider: the shape of an object for the physics world. Every enabled collider on an active
// object takes part; the colliders of a body (on the body's object or its children) move with
// it as one compound, and colliders without a body are static. A trigger collider reports
// overlaps (OnTriggerEnter / Stay / Exit) instead of pushing back.
//
// Scale: the object's lossy scale sizes the shape (boxes per axis; spheres by the largest axis;
// capsules by their axis and the larger of the other two).

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);

  // The surface's friction and bounce, shared with every collider given the same material;
  // null: the defaults (PhysicMaterial).
  const PhysicMaterialPtr& sharedMaterial() const { return material_; }
  void set_sharedMaterial(PhysicMaterialPtr material);

  // The body this collider moves with: the nearest Rigidbody on its object or an ancestor.
  Rigidbody* attachedRigidbody() const;

  // The point of the collider closest to `position` (world space): `position` itself when it
  // lies inside.
  virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
  // World-space box around the collider.
  virtual Bounds bounds() const = 0;

  // The volume and its centre in world space; a body's centre of mass weighs its colliders by
  // volume.
  virtual float Volume() const = 0;
  virtual Vector3 WorldCenter() const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // Subclasses call this when a value that shapes the collider changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;
  bool isTrigger_ = false;
  PhysicMaterialPtr material_;
};

}  // namespace engine
