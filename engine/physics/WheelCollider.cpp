/*
 * Holds one wheel's settings and reports its simulated state, which the vehicle rig fills in.
 * Enabling registers the wheel with the physics world; disabling unregisters it and resets it to
 * an airborne state. Most setters also wake the rig, so that a resting car reacts to the new
 * value.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/VehicleRig.h"

namespace engine {
namespace {

// Radius and mass stay positive: the wheel's spin divides by both.
constexpr float kMinimumRadius = 1e-3f;
constexpr float kMinimumMass = 1e-3f;

}  // namespace

WheelCollider::~WheelCollider() {
  // OnDisable has normally taken the wheel out already.
  if (registered_) {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveWheel(this);
  }
}

void WheelCollider::set_radius(float value) {
  radius_ = std::max(value, kMinimumRadius);
  WakeBody();
}

void WheelCollider::set_mass(float value) { mass_ = std::max(value, kMinimumMass); }

void WheelCollider::set_motorTorque(float value) {
  // Skipping equal values lets a script assign the same torque every frame without waking the car
  // each time.
  if (motorTorque_ == value) return;
  motorTorque_ = value;
  WakeBody();
}

void WheelCollider::set_brakeTorque(float value) {
  value = std::max(value, 0.0f);
  if (brakeTorque_ == value) return;
  brakeTorque_ = value;
  WakeBody();
}

void WheelCollider::set_steerAngle(float value) {
  if (steerAngle_ == value) return;
  steerAngle_ = value;
  WakeBody();
}

void WheelCollider::set_suspensionDistance(float value) {
  suspensionDistance_ = std::max(value, 0.0f);
  WakeBody();
}

void WheelCollider::set_suspensionSpring(const JointSpring& value) {
  suspensionSpring_ = value;
  // The target is a fraction of the suspension distance, so the clamp keeps the rest position
  // within the wheel's travel.
  suspensionSpring_.targetPosition = std::clamp(value.targetPosition, 0.0f, 1.0f);
  WakeBody();
}

void WheelCollider::set_center(const Vector3& value) {
  center_ = value;
  WakeBody();
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  const Quaternion frame = t->rotation();
  const float travel = grounded_ ? travel_ : RestTravel();
  position = t->TransformPoint(center_) + frame * Vector3::down() * travel;
  // The rightmost rotation applies first: spin about the axle, then steering, then the object's
  // rotation, so the axle itself turns with the steering.
  rotation = frame * Quaternion::Euler(0.0f, steerAngle_, 0.0f) *
             Quaternion::Euler(spinAngle_, 0.0f, 0.0f);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(this); }

void WheelCollider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveWheel(this);
  // Covers a wheel that had no rig or no world, which RemoveWheel would not have lifted.
  Lift();
}

float WheelCollider::Scale() const { return std::fabs(transform()->lossyScale().y); }

// With the default 0.5 target and 0.3 distance, a Y scale of 2 gives 0.5 * 0.3 * 2 = 0.3 metres.
float WheelCollider::RestTravel() const {
  return suspensionSpring_.targetPosition * suspensionDistance_ * Scale();
}

// The spin speed, spin angle and rpm are left as they are.
void WheelCollider::Lift() {
  grounded_ = false;
  hit_ = WheelHit{};
  travel_ = RestTravel();
}

void WheelCollider::WakeBody() const {
  // Before the first rebuild, or without a body, there is no rig; the setter's value is simply
  // stored.
  if (rig_) rig_->Wake();
}

}  // namespace engine
