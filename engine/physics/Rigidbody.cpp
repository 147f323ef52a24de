/*
 * Keeps a body's settings and passes them to its Bullet counterpart, reached through record_.
 * Without a record, setters store values and the pose comes from the transform; with one,
 * velocities and pose are read from the record and its Bullet body. Enabling adds the body to the
 * world, and disabling removes it. A dirty record awaits a rebuild by Flush, so code that needs
 * current mass, inertia or centre of mass either flushes first or leaves the update to that
 * rebuild. Force calls do nothing without a record or on a kinematic body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// Keeps the mass above zero, since Bullet treats a mass of 0 as a body that cannot move.
constexpr float kMinimumMass = 1e-7f;

// The world-space inertia tensor applied to a vector (Bullet frame); axes the body cannot turn
// about contribute nothing.
btVector3 InertiaTimes(const btRigidBody& rb, const btVector3& v) {
  const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
  const btVector3 local = basis.transpose() * v;
  const btVector3 inverse = rb.getInvInertiaDiagLocal();
  // Bullet stores inverse inertia, so dividing by it multiplies by the inertia: an inverse of 0.5
  // turns 3 into 6. An inverse of 0 marks a locked axis and would divide by zero.
  const btVector3 scaled(inverse.x() > 0 ? local.x() / inverse.x() : 0,
                         inverse.y() > 0 ? local.y() / inverse.y() : 0,
                         inverse.z() > 0 ? local.z() / inverse.z() : 0);
  return basis * scaled;
}

Vector3 Masked(const Vector3& v, float fx, float fy, float fz) {
  return {v.x * fx, v.y * fy, v.z * fz};
}

// Forces read the body's mass and inertia: bring a body whose colliders changed up to date.
btRigidBody& Current(BodyRecord& record) {
  // The flush comes before rb is read, so the reference returned is the one that holds after the
  // rebuild.
  if (record.dirty) PhysicsWorld::Get().Flush();
  return *record.rb;
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) {
    // Uses Existing rather than Get, because the world may already be gone when the body is
    // destroyed.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(this);
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(this);
  // Clears the stored motion so that it does not carry over to the next enable.
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
}

// ---- mass and drag -----------------------------------------------------------------------

void Rigidbody::set_mass(float value) {
  mass_ = std::max(value, kMinimumMass);
  // A dirty body gets its mass at the rebuild, so applying it now would be wasted.
  if (!record_ || record_->dirty) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.ApplyMass(*record_);
  world.ApplyBodySettings(*record_);  // gravity is a force scaled by the mass
}

void Rigidbody::set_drag(float value) {
  drag_ = std::max(value, 0.0f);
  if (record_) PhysicsWorld::Get().ApplyBodySettings(*record_);
}

void Rigidbody::set_angularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  if (record_) PhysicsWorld::Get().ApplyBodySettings(*record_);
}

void Rigidbody::set_useGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  if (!record_) return;
  PhysicsWorld::Get().ApplyBodySettings(*record_);
  // A sleeping body would otherwise hang where it is after gravity comes back on.
  if (value) record_->rb->activate(true);
}

void Rigidbody::set_isKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  // Motion is dropped on a switch in either direction, before the world is told of the change.
  set_velocity(Vector3::zero());
  set_angularVelocity(Vector3::zero());
  if (record_) PhysicsWorld::Get().BodyChanged(record_);
}

// ---- velocities --------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  // velocity_ holds the last value set, not what the simulation has made of it since, so it serves
  // only while there is no record.
  if (!record_) return velocity_;
  return BulletConversion::ToEngine(record_->rb->getLinearVelocity());
}

void Rigidbody::set_velocity(const Vector3& value) {
  auto free = [&](RigidbodyConstraints axis) {
    return HasConstraint(constraints_, axis) ? 0.f : 1.f;
  };
  // Frozen axes get a factor of 0: with Y frozen, (3, 5, 0) becomes (3, 0, 0).
  velocity_ = Masked(value, free(RigidbodyConstraints::FreezePositionX),
                     free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
  if (!record_) return;
  record_->rb->setLinearVelocity(BulletConversion::ToBullet(velocity_));
  // Setting zero does not wake a sleeping body.
  if (velocity_.sqrMagnitude() > 0.0f) record_->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!record_) return angularVelocity_;
  return BulletConversion::AngularToEngine(record_->rb->getAngularVelocity());
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
  auto free = [&](RigidbodyConstraints axis) {
    return HasConstraint(constraints_, axis) ? 0.f : 1.f;
  };
  // Own-axis freezes mask the spin in the body's frame.
  const bool own = rotationLockSpace_ == Space::Self;
  // For own-axis locks the spin is turned into the body's frame, masked there and turned back; for
  // world locks the identity makes both turns do nothing.
  const Quaternion frame = own ? rotation() : Quaternion::identity();
  const Vector3 masked = Masked(
      own ? Quaternion::Inverse(frame) * value : value, free(RigidbodyConstraints::FreezeRotationX),
      free(RigidbodyConstraints::FreezeRotationY), free(RigidbodyConstraints::FreezeRotationZ));
  // Clamps the length and keeps the axis: with a limit of 7, (6, 8, 0) has length 10 and becomes
  // (4.2, 5.6, 0). Masking first stops a frozen axis from using up part of the limit.
  angularVelocity_ = Vector3::ClampMagnitude(frame * masked, maxAngularVelocity_);
  if (!record_) return;
  record_->rb->setAngularVelocity(BulletConversion::AngularToBullet(angularVelocity_));
  if (angularVelocity_.sqrMagnitude() > 0.0f) record_->rb->activate(true);
}

// Takes effect at the next set_angularVelocity; the present spin is not clamped here.
void Rigidbody::set_maxAngularVelocity(float value) { maxAngularVelocity_ = std::max(value, 0.0f); }

void Rigidbody::set_constraints(RigidbodyConstraints value) {
  // Stored first because both velocity setters below read it; passing each velocity through its
  // own setter removes the frozen parts.
  constraints_ = value;
  // Frozen axes stop at once.
  set_velocity(velocity());
  set_angularVelocity(angularVelocity());
  ApplyLocks();
}

// Freezes about world axes are Bullet's per-axis factors; about the body's own axes they narrow
// its inertia too.
void Rigidbody::ApplyLocks() {
  if (!record_) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.ApplyBodySettings(*record_);
  if (!record_->dirty) world.ApplyMass(*record_);
}

void Rigidbody::set_rotationLockSpace(Space value) {
  rotationLockSpace_ = value;
  // The same spin can be masked differently in the new space, so it goes through the setter again.
  set_angularVelocity(angularVelocity());
  ApplyLocks();
}

// ---- centre of mass ----------------------------------------------------------------------

Vector3 Rigidbody::centerOfMass() const {
  if (!record_) return centerOfMassSet_ ? centerOfMass_ : Vector3::zero();
  // The centre depends on the colliders, so a pending rebuild has to finish before it is read.
  if (record_->dirty) PhysicsWorld::Get().Flush();
  return record_->centerOfMass;
}

void Rigidbody::set_centerOfMass(const Vector3& value) {
  centerOfMass_ = value;
  // The flag tells a centre set to (0, 0, 0) apart from one never set.
  centerOfMassSet_ = true;
  if (record_) PhysicsWorld::Get().BodyChanged(record_);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMassSet_ = false;
  centerOfMass_ = Vector3::zero();
  if (record_) PhysicsWorld::Get().BodyChanged(record_);
}

// The centre is an offset in the body's frame: at position (10, 0, 0), turned 180 degrees about Y,
// a centre of (1, 0, 0) lands at (9, 0, 0). Scale is not applied here.
Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

// ---- sleeping ----------------------------------------------------------------------------

void Rigidbody::set_sleepThreshold(float value) {
  sleepThreshold_ = std::max(value, 0.0f);
  if (record_) PhysicsWorld::Get().ApplyBodySettings(*record_);
}

void Rigidbody::Sleep() {
  if (!record_ || isKinematic_ || record_->dirty) return;
  record_->rb->setLinearVelocity(btVector3(0, 0, 0));
  record_->rb->setAngularVelocity(btVector3(0, 0, 0));
  // The forced form is needed because setActivationState leaves a body marked DISABLE_DEACTIVATION
  // unchanged.
  record_->rb->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!record_ || isKinematic_) return;
  // A body that is barred from sleeping keeps that mark; overwriting it with ACTIVE_TAG would let
  // it fall asleep later.
  if (record_->rb->getActivationState() != DISABLE_DEACTIVATION) {
    record_->rb->forceActivationState(ACTIVE_TAG);
  }
  // Restarts the rest timer, so the body does not drop back to sleep on time it had already
  // gathered.
  record_->rb->setDeactivationTime(0);
}

bool Rigidbody::IsSleeping() const {
  return record_ && record_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode value) {
  collisionDetectionMode_ = value;
  if (record_) PhysicsWorld::Get().ApplyBodySettings(*record_);
}

// ---- pose --------------------------------------------------------------------------------

// A body not built yet (or waiting for a rebuild) is where its transform is.
Vector3 Rigidbody::position() const {
  if (!record_) return transform()->position();
  // A pending MovePosition target outranks both the transform and the record, so position()
  // returns the target as soon as it is set.
  if (record_->dirty && !record_->movePosition) return transform()->position();
  if (record_->movePosition) return *record_->movePosition;
  return record_->position;
}

void Rigidbody::set_position(const Vector3& value) {
  transform()->set_position(value);
  if (!record_) return;
  // Drops any earlier MovePosition target, which would otherwise still be reported by position()
  // and override this placement.
  record_->movePosition.reset();
  PhysicsWorld::Get().PlaceBody(*record_);
}

Quaternion Rigidbody::rotation() const {
  if (!record_) return transform()->rotation();
  if (record_->dirty && !record_->moveRotation) return transform()->rotation();
  // Same order as position(): pending target, then transform if dirty, then the record.
  if (record_->moveRotation) return *record_->moveRotation;
  return record_->rotation;
}

void Rigidbody::set_rotation(const Quaternion& value) {
  transform()->set_rotation(value);
  if (!record_) return;
  record_->moveRotation.reset();
  PhysicsWorld::Get().PlaceBody(*record_);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!record_) {
    transform()->set_position(position);
    return;
  }
  // The transform is not touched here; the target waits in the record, and a second call replaces
  // the first.
  record_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!record_) {
    transform()->set_rotation(rotation);
    return;
  }
  // Normalized on storing because rotation() hands this value out directly and other methods
  // rotate vectors with it.
  record_->moveRotation = rotation.normalized();
}

// ---- forces ------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  btRigidBody& rb = Current(*record_);
  const btVector3 f = BulletConversion::ToBullet(force);
  // Forces build up until the next step, while impulses change the velocity at once. The modes
  // that ignore mass multiply by it to cancel Bullet's division: with mass 2, a VelocityChange of
  // 3 becomes an impulse of 6, which adds 3.
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.applyCentralImpulse(f * mass_);
      break;
  }
  // Bullet does not move sleeping bodies, so without this the push would have no visible effect.
  rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // Uses rotation(), so a pending MoveRotation target already steers the force.
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  btRigidBody& rb = Current(*record_);
  const btVector3 t = BulletConversion::AngularToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Rotation needs the full inertia where AddForce uses the mass: torque equals inertia times
      // the wanted angular acceleration, and locked axes drop out.
      rb.applyTorque(InertiaTimes(rb, t));
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.applyTorqueImpulse(InertiaTimes(rb, t));
      break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  btRigidBody& rb = Current(*record_);
  const btVector3 f = BulletConversion::ToBullet(force);
  // The arm runs from the centre of mass in world axes, so a force aimed through that centre adds
  // no spin. It is computed after Current, since a rebuild can move the centre.
  const btVector3 arm = BulletConversion::ToBullet(position) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      // The mass scales the force before the arm is applied, so the resulting torque grows with it
      // too.
      rb.applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      rb.applyImpulse(f * mass_, arm);
      break;
  }
  rb.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Without a Bullet body, the same sum is made from the stored velocities: linear velocity plus
  // spin crossed with the arm.
  if (!record_)
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  const btRigidBody& rb = *record_->rb;
  // For pure spin of 2 rad/s about Y, a point 1 unit out along X moves at speed 2; at the centre
  // of mass the arm is zero and the linear velocity remains.
  const btVector3 arm = BulletConversion::ToBullet(worldPoint) - rb.getCenterOfMassPosition();
  return BulletConversion::ToEngine(rb.getVelocityInLocalPoint(arm));
}

}  // namespace engine
