#include "engine/physics/internal/VehicleRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/BulletConversion.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine {
namespace {

constexpr float kMinimumRadius = 1e-3f;
// Tyre grip: the most the wheel's ground forces may reach, as a multiple of its load.
constexpr float kGrip = 1.0f;
// Bullet caps each wheel's suspension force; this cap (per kilogram of the body, about a
// thousand times its weight) is there only to stop a numeric blow-up.
constexpr float kForceCapPerKilogram = 1e4f;
// Below this the wheel's bottom counts as level with the centre of mass.
constexpr float kMinimumLever = 1e-3f;

btRigidBody* DynamicBodyOf(const ColliderRecord* ground) {
  if (!ground || !ground->body || !ground->body->solid.inWorld) return nullptr;
  btRigidBody* rb = ground->body->rb.get();
  return rb->getInvMass() > 0.0f ? rb : nullptr;
}

// The part of `v` along the ground, as a unit vector (zero when `v` stands on the ground).
Vector3 AlongGround(const Vector3& v, const Vector3& normal) {
  return (v - normal * Vector3::Dot(v, normal)).normalized();
}

// Without ground a wheel spins up under its motor and slows under its brake (a solid disc).
void SpinInAir(WheelCollider& wheel, float radius, float dt, float& spin) {
  const float inertia = 0.5f * wheel.mass() * radius * radius;
  spin += wheel.motorTorque() / inertia * dt;
  const float brake = wheel.brakeTorque() / inertia * dt;
  spin = std::fabs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
}

}  // namespace

VehicleRig::VehicleRig(btCollisionWorld& world, BodyRecord& body,
                       std::vector<WheelCollider*> wheels)
    : body_(&body),
      wheels_(std::move(wheels)),
      sizes_(wheels_.size()),
      rays_(wheels_.size()),
      raycaster_(world, body, rays_) {
  const btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body.rb.get(), &raycaster_);
  // Only the basis of Bullet's own wheel transforms reads these; every wheel brings its own
  // direction and axle.
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (size_t i = 0; i < wheels_.size(); ++i) {
    vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(1, 0, 0), 0.0f, 0.5f,
                       tuning, i < 2);
  }
  raycaster_.Bind(*vehicle_);
  // A car that changed its wheels settles anew.
  Wake();
}

VehicleRig::~VehicleRig() = default;

bool VehicleRig::WheelsBelowBody() const {
  const Transform* car = body_->rigidbody->transform();
  for (const WheelCollider* wheel : wheels_) {
    if (!wheel->transform()->IsChildOf(car)) return false;
  }
  return true;
}

void VehicleRig::Wake() const { body_->rigidbody->WakeUp(); }

void VehicleRig::Step(float dt) {
  btRigidBody* rb = body_->rb.get();
  if (body_->dirty || !body_->solid.inWorld || rb->getInvMass() <= 0.0f) {
    Detach(dt);
    return;
  }
  attached_ = true;
  // A sleeping body keeps its wheels as they were; changing a wheel's input wakes it.
  if (!rb->isActive()) return;
  Configure(dt);
  vehicle_->updateVehicle(dt);
  ReadBack(dt);
}

void VehicleRig::Configure(float dt) {
  btRigidBody* rb = body_->rb.get();
  const btTransform toChassis = rb->getCenterOfMassTransform().inverse();
  const btVector3 centerOfMass = rb->getCenterOfMassPosition();
  const float mass = 1.0f / rb->getInvMass();
  const float dampingLimit = 1.0f / (static_cast<float>(wheels_.size()) * dt);
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& wheel = *wheels_[i];
    btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    const Transform* t = wheel.transform();
    const float scale = wheel.Scale();
    Sizes& sizes = sizes_[i];
    sizes.radius = std::max(wheel.radius_ * scale, kMinimumRadius);
    sizes.distance = wheel.suspensionDistance_ * scale;
    sizes.rest = wheel.suspensionSpring_.targetPosition * sizes.distance;

    const Quaternion frame = t->rotation();
    const btVector3 hardPoint = BulletConversion::ToBullet(t->TransformPoint(wheel.center_));
    const btVector3 down = BulletConversion::ToBullet(frame * Vector3::down());
    info.m_chassisConnectionPointCS = toChassis(hardPoint);
    info.m_wheelDirectionCS = toChassis.getBasis() * down;
    info.m_wheelAxleCS =
        toChassis.getBasis() * BulletConversion::ToBullet(frame * Vector3::right());
    info.m_wheelsRadius = sizes.radius;
    info.m_suspensionRestLength1 = sizes.rest;
    // Bullet clamps the travel to rest +- this; the wheel's own range [-radius, distance] is
    // always inside.
    info.m_maxSuspensionTravelCm = (sizes.distance + sizes.radius) * 200.0f;
    info.m_suspensionStiffness = wheel.suspensionSpring_.spring / mass;
    // Bullet damps explicitly: past one step's worth of the body's speed shared among the
    // wheels, a damper would overshoot and shake a light body apart, so it is held there.
    info.m_wheelsDampingCompression = std::min(wheel.suspensionSpring_.damper / mass, dampingLimit);
    info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
    info.m_maxSuspensionForce = mass * kForceCapPerKilogram;
    info.m_frictionSlip = kGrip;
    info.m_steering = -wheel.steerAngle_ * Mathf::Deg2Rad;  // Bullet turns the other way

    // Bullet lowers the sideways push's lever by its roll influence: 1 pushes at the ground.
    const float travel = wheel.grounded_ ? wheel.travel_ : sizes.rest;
    const btVector3 bottom = hardPoint + down * (travel + sizes.radius);
    const float lever = (centerOfMass - bottom).dot(-down);
    info.m_rollInfluence =
        lever > kMinimumLever ? (lever - wheel.forceAppPointDistance_) / lever : 1.0f;

    WheelRaycaster::Ray& ray = rays_[i];
    ray.length = sizes.distance + sizes.radius;
    ray.bulletLength = sizes.rest + sizes.radius;
    ray.layer = wheel.gameObject()->layer();
    ray.hit = nullptr;
    Drive(wheel, info, sizes.radius, dt);
  }
}

// Motor torque becomes force at the ground (torque / radius); brake torque becomes Bullet's
// brake, the most impulse per step it spends to stop the wheel rolling.
void VehicleRig::Drive(WheelCollider& wheel, btWheelInfo& info, float radius, float dt) {
  const float force = wheel.motorTorque_ / radius;
  if (wheel.brakeTorque_ <= 0.0f) {
    info.m_engineForce = force;
    info.m_brake = 0.0f;
    return;
  }
  info.m_engineForce = 0.0f;
  info.m_brake = wheel.brakeTorque_ / radius * dt;
  if (force == 0.0f || !wheel.grounded_) return;
  btRigidBody* rb = body_->rb.get();
  rb->applyImpulse(BulletConversion::ToBullet(wheel.hit_.forwardDir) * (force * dt),
                   BulletConversion::ToBullet(wheel.hit_.point) - rb->getCenterOfMassPosition());
}

void VehicleRig::ReadBack(float dt) {
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& wheel = *wheels_[i];
    const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    if (info.m_raycastInfo.m_isInContact) {
      ReadContact(wheel, info, sizes_[i], rays_[i], dt);
    } else {
      wheel.Lift();
      SpinInAir(wheel, sizes_[i].radius, dt, wheel.spinSpeed_);
    }
    Turn(wheel, dt);
  }
}

void VehicleRig::Turn(WheelCollider& wheel, float dt) {
  wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + wheel.spinSpeed_ * dt * Mathf::Rad2Deg, 360.0f);
  if (wheel.spinAngle_ < 0.0f) wheel.spinAngle_ += 360.0f;
  wheel.rpm_ = wheel.spinSpeed_ * 60.0f / (2.0f * Mathf::PI);
}

void VehicleRig::ReadContact(WheelCollider& wheel, const btWheelInfo& info, const Sizes& sizes,
                             const WheelRaycaster::Ray& ray, float dt) {
  const btWheelInfo::RaycastInfo& cast = info.m_raycastInfo;
  btRigidBody* rb = body_->rb.get();
  WheelHit& hit = wheel.hit_;
  hit.point = BulletConversion::ToEngine(cast.m_contactPointWS);
  hit.normal = BulletConversion::ToEngine(cast.m_contactNormalWS).normalized();
  const Quaternion heading =
      wheel.transform()->rotation() * Quaternion::Euler(0.0f, wheel.steerAngle_, 0.0f);
  hit.forwardDir = AlongGround(heading * Vector3::forward(), hit.normal);
  hit.sidewaysDir = Vector3::Cross(hit.normal, hit.forwardDir);
  hit.force = std::max(info.m_wheelsSuspensionForce, 0.0f);
  hit.collider = ray.hit ? ray.hit->collider : nullptr;
  wheel.grounded_ = true;
  wheel.travel_ = std::clamp(cast.m_suspensionLength, 0.0f, sizes.distance);

  // The wheel rolls with the ground speed under it, measured against the ground's own motion.
  btVector3 speed =
      rb->getVelocityInLocalPoint(cast.m_contactPointWS - rb->getCenterOfMassPosition());
  if (btRigidBody* ground = DynamicBodyOf(ray.hit)) {
    const btVector3 arm = cast.m_contactPointWS - ground->getCenterOfMassPosition();
    speed -= ground->getVelocityInLocalPoint(arm);
    // Bullet leaves the ground alone: it carries the wheel's load.
    ground->activate(true);
    ground->applyImpulse(-cast.m_contactNormalWS * (hit.force * dt), arm);
  }
  wheel.spinSpeed_ = Vector3::Dot(BulletConversion::ToEngine(speed), hit.forwardDir) / sizes.radius;
}

// The body went kinematic or left the world: the wheels leave the ground and Bullet keeps
// nothing of them for when the body comes back.
void VehicleRig::Detach(float dt) {
  if (attached_) {
    attached_ = false;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      btWheelInfo& info = vehicle_->getWheelInfo(i);
      info.m_raycastInfo.m_isInContact = false;
      info.m_wheelsSuspensionForce = 0.0f;
      info.m_engineForce = 0.0f;
      info.m_brake = 0.0f;
    }
  }
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& wheel = *wheels_[i];
    wheel.Lift();
    const float radius = std::max(wheel.radius_ * wheel.Scale(), kMinimumRadius);
    SpinInAir(wheel, radius, dt, wheel.spinSpeed_);
    Turn(wheel, dt);
  }
}

}  // namespace engine
