/*
 * Drives a kart by rewriting its rigidbody's velocity in the physics step instead of applying
 * forces. FixedUpdate first reads the chosen input source into input_ and wantsToDrift_, then
 * Drive uses them: on the ground it computes a new forward speed, sideways slide and yaw, in the
 * air it just adds gravity. Awake must have filed the sources and Start must have fetched the
 * body, or the step finds no input or nothing to move.
 */
#include "drivemodels/KartDriveModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

// Files the input sources on the object by type; the last of each type wins.
void KartDriveModel::Awake() {
  for (KartInputSource* source : gameObject()->GetComponents<KartInputSource>()) {
    if (source->eInputType == EInputType::Keyboard) keyboardSource_ = source;
    if (source->eInputType == EInputType::Mobile) mobileSource_ = source;
  }
}

void KartDriveModel::Start() {
  eInputType = EInputType::Mobile;
  body_ = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* rb = body_.Get();
  if (rb && centerOfMass)
    rb->set_centerOfMass(transform()->InverseTransformPoint(centerOfMass->position()));
}

void KartDriveModel::FixedUpdate() {
  ReadInput();
  engine::Rigidbody* rb = body_.Get();
  // A kinematic body is not driven, but the input has been read by now, so input_ stays current.
  if (!rb || rb->isKinematic()) return;
  Drive(*rb, engine::Time::deltaTime());
}

KartInputSource* KartDriveModel::CurrentSource() const {
  switch (eInputType) {
    case EInputType::Mobile:
      return mobileSource_.Get();
    case EInputType::Keyboard:
      return keyboardSource_.Get();
  }
  return nullptr;
}

void KartDriveModel::ReadInput() {
  input_ = {};
  wantsToDrift_ = false;
  KartInputSource* source = CurrentSource();
  if (!source) return;
  input_ = source->GenerateInput();
  engine::Rigidbody* rb = body_.Get();
  const float forwardSpeed = rb ? Vector3::Dot(rb->velocity(), transform()->forward()) : 0.0f;
  wantsToDrift_ = input_.brake && forwardSpeed > 0.0f;
}

bool KartDriveModel::AnyWheelGrounded() const {
  for (engine::WheelCollider* wheel : {frontLeftWheel.Get(), frontRightWheel.Get(),
                                       rearLeftWheel.Get(), rearRightWheel.Get()}) {
    if (wheel && wheel->isGrounded()) return true;
  }
  return false;
}

// The forward speed after one step of the current input.
float KartDriveModel::NextForwardSpeed(float speed, float dt) const {
  const KartStats& s = baseStats;
  // Both pedals together cancel to 0, and the kart coasts as if neither were pressed.
  const int drive = int(input_.accelerate) - int(input_.brake);
  if (drive > 0) {
    if (speed < 0.0f) return std::min(speed + s.Braking * dt, 0.0f);
    // Above top speed the excess bleeds off through drag rather than being cut at once.
    if (speed >= s.TopSpeed) return std::max(s.TopSpeed, speed - s.CoastingDrag * dt);
    const float share = s.TopSpeed > 0.0f ? std::clamp(speed / s.TopSpeed, 0.0f, 1.0f) : 1.0f;
    // Pull fades linearly towards top speed: with AccelerationCurve 0.5 and half of TopSpeed
    // reached, 1 - 0.5 * 0.5 leaves 75% of Acceleration.
    const float pull = s.Acceleration * (1.0f - (1.0f - s.AccelerationCurve) * share);
    return std::min(speed + pull * dt, s.TopSpeed);
  }
  if (drive < 0) {
    if (speed > 0.0f) return std::max(speed - s.Braking * dt, 0.0f);
    if (-speed >= s.ReverseSpeed) return std::min(-s.ReverseSpeed, speed + s.CoastingDrag * dt);
    return std::max(speed - s.ReverseAcceleration * dt, -s.ReverseSpeed);
  }
  if (speed > 0.0f) return std::max(speed - s.CoastingDrag * dt, 0.0f);
  return std::min(speed + s.CoastingDrag * dt, 0.0f);
}

// Yaw in radians per second: full only from kFullSteerSpeed on, mirrored when reversing.
float KartDriveModel::YawRate(float forwardSpeed) const {
  // At half of kFullSteerSpeed the kart gets half its yaw, at a standstill none.
  const float scale = std::min(std::abs(forwardSpeed) / kFullSteerSpeed, 1.0f);
  const float direction = forwardSpeed < 0.0f ? -1.0f : 1.0f;
  return input_.turn * baseStats.Steer * kYawRatePerSteer * scale * direction;
}

void KartDriveModel::Drive(engine::Rigidbody& rb, float dt) {
  grounded_ = AnyWheelGrounded();
  const Vector3 velocity = rb.velocity();
  if (!grounded_) {
    rb.set_velocity(velocity + engine::Physics::gravity() * (baseStats.AddedGravity * dt));
    return;
  }
  engine::Transform* root = transform();
  const Vector3 forward = root->forward(), right = root->right(), up = root->up();
  const float forwardSpeed = NextForwardSpeed(Vector3::Dot(velocity, forward), dt);
  const float grip =
      std::clamp(baseStats.Grip, 0.0f, 1.0f) * (wantsToDrift_ ? kDriftGripShare : 1.0f);
  // The exponent makes the slide's decay independent of the step length: grip 0.5 keeps 0.5 of it
  // over one kGripStep and 0.25 over two.
  const float slideKept = std::pow(1.0f - grip, dt / kGripStep);
  const float slide = Vector3::Dot(velocity, right) * slideKept;
  rb.set_velocity(forward * forwardSpeed + right * slide + up * Vector3::Dot(velocity, up));
  // Only the turn about the up axis is replaced; the pitch and roll rates stay as physics left
  // them.
  const Vector3 spin = rb.angularVelocity();
  rb.set_angularVelocity(spin - up * Vector3::Dot(spin, up) + up * YawRate(forwardSpeed));
}
