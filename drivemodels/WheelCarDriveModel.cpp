/*
 * Drives a car by writing motor torque, brake torque and steer angle to its wheel colliders.
 * Update measures speed first, because GoForward and GoReverse choose between braking and pulling
 * from it, then turns touch or keyboard state into one HeldControls record for ApplyControls, and
 * last copies the wheel poses to the meshes. Slowing down with no pedal held runs apart from
 * Update, as a repeating invoke of DecelerateCar that the pedals and the handbrake cancel. The
 * flag deceleratingCar keeps ApplyControls from starting that invoke again every frame.
 */
#include "drivemodels/WheelCarDriveModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSpring.h"

namespace {

constexpr char kDecelerateCar[] = "DecelerateCar";
constexpr float kDecelerateRate = 0.1f;
constexpr float kStopSpeed = 0.25f;
constexpr float kThrottleSnap = 0.15f;

}  // namespace

WheelCarDriveModel::SuspensionSpringSource WheelCarDriveModel::suspensionSpringSource_ = nullptr;

// Shared by all cars and read only in Start and OnDestroy, so it has to be set before a car starts
// for that car to subscribe.
void WheelCarDriveModel::SetSuspensionSpringSource(SuspensionSpringSource source) {
  suspensionSpringSource_ = source;
}

void WheelCarDriveModel::Awake() {
  // InvokeRepeating and CancelInvoke refer to the method by this name, so it is bound before any
  // control can run.
  RegisterInvocable(kDecelerateCar, [this] { DecelerateCar(); });
}

void WheelCarDriveModel::Start() {
  if (suspensionSpringSource_) {
    if (SpringEvent* event = suspensionSpringSource_()) {
      *event += SpringEvent::Handler::Of<&WheelCarDriveModel::OnSuspensionSpring>(this);
      subscribed_ = true;
    }
  }
  carRigidbody_ = GetComponent<engine::Rigidbody>();
  adapter_ = GetComponent<WheelCarAdapter>();
  // WheelCarAdapter is not a component type, so the same object is also kept as a component Ref.
  // AdapterGrounded wants both; an adapter that is no component counts as not grounded.
  adapterComponent_ = dynamic_cast<engine::Component*>(adapter_);
}

void WheelCarDriveModel::OnDestroy() {
  if (!subscribed_ || !suspensionSpringSource_) return;
  // Asks the source again instead of keeping the pointer from Start, since the event may be gone
  // by now. The handler holds this car, so it must not stay subscribed.
  if (SpringEvent* event = suspensionSpringSource_()) {
    *event -= SpringEvent::Handler::Of<&WheelCarDriveModel::OnSuspensionSpring>(this);
  }
  subscribed_ = false;
}

void WheelCarDriveModel::Update() {
  RefreshSpeed();
  if (touchControls.configured) {
    TouchInput();
  } else if (enableKeyBoardInput) {
    KeyboardInput();
  }
  AnimateWheelMeshes();
}

std::array<engine::WheelCollider*, 4> WheelCarDriveModel::Wheels() const {
  return {frontLeftCollider.Get(), frontRightCollider.Get(), rearLeftCollider.Get(),
          rearRightCollider.Get()};
}

void WheelCarDriveModel::SetMotorTorque(float torque) {
  for (engine::WheelCollider* wheel : Wheels()) {
    if (wheel) wheel->set_motorTorque(torque);
  }
}

void WheelCarDriveModel::SetBrakeTorque(float torque) {
  for (engine::WheelCollider* wheel : Wheels()) {
    if (wheel) wheel->set_brakeTorque(torque);
  }
}

// Blends both front wheels toward the steering input's angle, front-left first.
void WheelCarDriveModel::SteerFrontWheels() {
  const float target = steeringAxis * static_cast<float>(maxSteeringAngle);
  // The share of the remaining gap closed per call, capped at 1 so the angle cannot overshoot. At
  // 0.5 with a target of 27, the angle goes 0, 13.5, 20.25.
  const float blend = std::clamp(steeringSpeed, 0.0f, 1.0f);
  for (engine::WheelCollider* wheel : {frontLeftCollider.Get(), frontRightCollider.Get()}) {
    if (!wheel) continue;
    const float current = wheel->steerAngle();
    wheel->set_steerAngle(current + (target - current) * blend);
  }
}

// Without an adapter the answer is false, so DecelerateCar and TouchInput then do nothing.
bool WheelCarDriveModel::AdapterGrounded() const {
  return adapter_ && adapterComponent_ && adapter_->bIsGrounded();
}

void WheelCarDriveModel::GoForward() {
  // A deceleration tick left running would set the motor torque back to 0 between frames.
  CancelInvokeDecelerateCar();
  deceleratingCar = false;
  throttleAxis = std::min(throttleAxis + 3.0f * engine::Time::deltaTime(), 1.0f);
  // Still rolling backwards faster than 1 unit per second: brake on all wheels first, and pull
  // only in a later call.
  if (localVelocityZ < -1.0f) {
    SetBrakeTorque(static_cast<float>(brakeForce));
    return;
  }
  // nearbyint rounds halves to even under the default rounding mode.
  if (std::nearbyint(carSpeed) < static_cast<float>(maxSpeed)) {
    SetBrakeTorque(0.0f);
    // With the multiplier at 2, full throttle gives 2 x 50 x 1 = 100 on each wheel.
    SetMotorTorque(static_cast<float>(accelerationMultiplier) * 50.0f * throttleAxis);
  } else {
    SetMotorTorque(0.0f);
  }
}

void WheelCarDriveModel::GoReverse() {
  CancelInvokeDecelerateCar();
  deceleratingCar = false;
  throttleAxis = std::max(throttleAxis - 3.0f * engine::Time::deltaTime(), -1.0f);
  if (localVelocityZ > 1.0f) {
    SetBrakeTorque(static_cast<float>(brakeForce));
    return;
  }
  // carSpeed is negative in reverse, hence the absolute value. With a limit of 45, a speed of
  // -44.6 rounds to -45 and the pull ends.
  if (std::abs(std::nearbyint(carSpeed)) < static_cast<float>(maxReverseSpeed)) {
    SetBrakeTorque(0.0f);
    SetMotorTorque(static_cast<float>(accelerationMultiplier) * 50.0f * throttleAxis);
  } else {
    SetMotorTorque(0.0f);
  }
}

void WheelCarDriveModel::TurnLeft() {
  // At steeringSpeed 0.5 the axis moves 5 per second, so centre to full left takes 0.2 s.
  steeringAxis = std::max(steeringAxis - 10.0f * engine::Time::deltaTime() * steeringSpeed, -1.0f);
  SteerFrontWheels();
}

void WheelCarDriveModel::TurnRight() {
  steeringAxis = std::min(steeringAxis + 10.0f * engine::Time::deltaTime() * steeringSpeed, 1.0f);
  SteerFrontWheels();
}

void WheelCarDriveModel::ThrottleOff() { SetMotorTorque(0.0f); }

void WheelCarDriveModel::ResetSteeringAngle() {
  const float step = 10.0f * engine::Time::deltaTime() * steeringSpeed;
  if (steeringAxis < 0.0f) {
    steeringAxis += step;
  } else if (steeringAxis > 0.0f) {
    steeringAxis -= step;
  }
  engine::WheelCollider* frontLeft = frontLeftCollider.Get();
  // A step can carry the axis past 0 and back again, so it is set to exactly 0 once the front-left
  // wheel is within 1 degree. That also ends the calls from ApplyControls.
  if (frontLeft && std::abs(frontLeft->steerAngle()) < 1.0f) steeringAxis = 0.0f;
  SteerFrontWheels();
}

void WheelCarDriveModel::InvokeDecelerateCar() {
  InvokeRepeating(kDecelerateCar, 0.0f, kDecelerateRate);
}

void WheelCarDriveModel::CancelInvokeDecelerateCar() { CancelInvoke(kDecelerateCar); }

void WheelCarDriveModel::DecelerateCar() {
  // In the air the tick is skipped but the invoke keeps repeating, so slowing resumes on landing.
  if (!AdapterGrounded()) return;
  if (throttleAxis != 0.0f) {
    const float step = 10.0f * engine::Time::deltaTime();
    throttleAxis = throttleAxis > 0.0f ? std::max(throttleAxis - step, 0.0f)
                                       : std::min(throttleAxis + step, 0.0f);
    if (std::abs(throttleAxis) < kThrottleSnap) throttleAxis = 0.0f;
  }
  SetMotorTorque(0.0f);
  engine::Rigidbody* body = carRigidbody_.Get();
  if (!body) return;
  // With the multiplier at 2 the factor is 1 / 1.05, about 0.952 per tick; ten ticks leave about
  // 61% of the speed.
  const float factor = 1.0f / (1.0f + 0.025f * static_cast<float>(decelerationMultiplier));
  body->set_velocity(body->velocity() * factor);
  // Scaling alone would never reach 0, so a slow body is stopped outright and the invoke cancels
  // itself. deceleratingCar stays true, which keeps ApplyControls from restarting it while the car
  // idles.
  if (body->velocity().magnitude() < kStopSpeed) {
    body->set_velocity(engine::Vector3::zero());
    CancelInvokeDecelerateCar();
  }
}

void WheelCarDriveModel::OnSuspensionSpring(float spring, float damper, float targetPosition) {
  const engine::JointSpring value{spring, damper, targetPosition};
  for (engine::WheelCollider* wheel : Wheels()) {
    if (wheel) wheel->set_suspensionSpring(value);
  }
}

void WheelCarDriveModel::Handbrake() {
  for (engine::WheelCollider* wheel : {rearLeftCollider.Get(), rearRightCollider.Get()}) {
    if (wheel) wheel->set_brakeTorque(static_cast<float>(brakeForce));
  }
}

void WheelCarDriveModel::RecoverTraction() {
  for (engine::WheelCollider* wheel : {rearLeftCollider.Get(), rearRightCollider.Get()}) {
    if (wheel) wheel->set_brakeTorque(0.0f);
  }
}

void WheelCarDriveModel::RefreshSpeed() {
  if (engine::WheelCollider* frontLeft = frontLeftCollider.Get()) {
    // Circumference times turns per minute, scaled to thousands of units per hour: km/h when a
    // unit is a metre. Radius 0.35 at 500 rpm gives about 66. Without a front-left wheel the last
    // value stays.
    carSpeed =
        2.0f * std::numbers::pi_v<float> * frontLeft->radius() * frontLeft->rpm() * 60.0f / 1000.0f;
  }
  engine::Rigidbody* body = carRigidbody_.Get();
  if (!body) return;
  const engine::Vector3 velocity = body->velocity();
  engine::Transform* root = transform();
  // Projections on the car's own axes, in units per second unlike carSpeed; Z is positive when
  // moving forward.
  localVelocityX = engine::Vector3::Dot(velocity, root->right());
  localVelocityZ = engine::Vector3::Dot(velocity, root->forward());
}

void WheelCarDriveModel::KeyboardInput() {
  using engine::Input;
  using engine::KeyCode;
  ApplyControls({Input::GetKey(KeyCode::W), Input::GetKey(KeyCode::S), Input::GetKey(KeyCode::A),
                 Input::GetKey(KeyCode::D), Input::GetKey(KeyCode::Space),
                 Input::GetKeyUp(KeyCode::Space)});
}

void WheelCarDriveModel::TouchInput() {
  // Leaving before touchHandbrakeHeld_ is updated means a handbrake let go in the air is still
  // noticed as released on landing.
  if (!AdapterGrounded()) return;
  const bool handbrake = touchControls.handbrakePressed;
  const bool released = touchHandbrakeHeld_ && !handbrake;
  touchHandbrakeHeld_ = handbrake;
  ApplyControls({touchControls.throttlePressed, touchControls.reversePressed,
                 touchControls.turnLeftPressed, touchControls.turnRightPressed, handbrake,
                 released});
}

// One frame of held controls: drive, steer, handbrake, then the idle throttle, deceleration
// and steering return.
void WheelCarDriveModel::ApplyControls(const HeldControls& held) {
  if (held.forward) GoForward();
  if (held.reverse) GoReverse();
  if (held.left) TurnLeft();
  if (held.right) TurnRight();
  // Comes after the pedals, because GoForward and GoReverse can write 0 brake torque to all wheels
  // and would undo the rear lock.
  if (held.handbrake) {
    CancelInvokeDecelerateCar();
    deceleratingCar = false;
    Handbrake();
  }
  if (held.handbrakeReleased) RecoverTraction();
  if (!held.forward && !held.reverse) ThrottleOff();
  if (!held.forward && !held.reverse && !held.handbrake && !deceleratingCar) {
    InvokeDecelerateCar();
    deceleratingCar = true;
  }
  if (!held.left && !held.right && steeringAxis != 0.0f) ResetSteeringAngle();
}

void WheelCarDriveModel::AnimateWheelMeshes() {
  const std::array<engine::WheelCollider*, 4> wheels = Wheels();
  // Same order as Wheels(), because the loop pairs collider and mesh by index.
  const std::array<engine::GameObject*, 4> meshes{frontLeftMesh.Get(), frontRightMesh.Get(),
                                                  rearLeftMesh.Get(), rearRightMesh.Get()};
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i] || !meshes[i]) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheels[i]->GetWorldPose(position, rotation);
    meshes[i]->transform()->set_position(position);
    meshes[i]->transform()->set_rotation(rotation);
  }
}
