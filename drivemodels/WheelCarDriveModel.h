#pragma once
// WheelCarDriveModel: a wheel-collider car. Four wheels (front-left, front-right, rear-left,
// rear-right) get motor, brake and steer values; every frame the model refreshes its speed
// estimate, runs its keyboard path when allowed, and places the wheel meshes. The game's
// adapter drives it from the HUD through the public operations and lets it decelerate only
// while a wheel touches the ground.
//
// The model lives below the game, so it reaches the game through two seams:
// - the adapter on the same object implements WheelCarAdapter (taken when the model starts);
// - the game hands in where the suspension-spring cheat event lives, once, through
//   SetSuspensionSpringSource from its library's registration function (the source answers
//   nullptr while the game's hub is gone).

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

// What the model needs from the car's adapter.
class WheelCarAdapter {
 public:
  virtual ~WheelCarAdapter() = default;
  // At least one wheel touches the ground.
  virtual bool bIsGrounded() = 0;
};

class WheelCarDriveModel : public engine::Behaviour {
 public:
  using SpringEvent = engine::Event<float, float, float>;
  // Answers the game's suspension-spring event, or nullptr while it does not exist.
  using SuspensionSpringSource = SpringEvent* (*)();
  static void SetSuspensionSpringSource(SuspensionSpringSource source);

  // Tuning, written by the template and the stats part.
  int maxSpeed = 90;
  int maxReverseSpeed = 45;
  int accelerationMultiplier = 2;
  int maxSteeringAngle = 27;
  float steeringSpeed = 0.5f;
  int brakeForce = 350;
  int decelerationMultiplier = 2;

  // Driving state.
  float steeringAxis = 0.0f;
  float throttleAxis = 0.0f;
  bool deceleratingCar = false;
  // Refreshed every frame.
  float carSpeed = 0.0f;
  float localVelocityX = 0.0f;
  float localVelocityZ = 0.0f;

  bool enableKeyBoardInput = false;

  // The model's own on-screen buttons, for scenes without the game's adapter input. When
  // configured, this path replaces the keyboard and runs only while the car is grounded.
  struct TouchControls {
    bool configured = false;
    bool throttlePressed = false;
    bool reversePressed = false;
    bool turnLeftPressed = false;
    bool turnRightPressed = false;
    bool handbrakePressed = false;
  };
  TouchControls touchControls;

  // Template wiring: wheels and, optionally, the meshes that follow them.
  engine::Ref<engine::WheelCollider> frontLeftCollider;
  engine::Ref<engine::WheelCollider> frontRightCollider;
  engine::Ref<engine::WheelCollider> rearLeftCollider;
  engine::Ref<engine::WheelCollider> rearRightCollider;
  engine::Ref<engine::GameObject> frontLeftMesh;
  engine::Ref<engine::GameObject> frontRightMesh;
  engine::Ref<engine::GameObject> rearLeftMesh;
  engine::Ref<engine::GameObject> rearRightMesh;

  void GoForward();
  void GoReverse();
  void TurnLeft();
  void TurnRight();
  void ThrottleOff();
  void ResetSteeringAngle();
  void InvokeDecelerateCar();
  void CancelInvokeDecelerateCar();
  void DecelerateCar();
  void OnSuspensionSpring(float spring, float damper, float targetPosition);
  // Keyboard Space: locks the rear wheels; releasing it frees them again.
  void Handbrake();
  void RecoverTraction();

  // Taken at start.
  engine::Rigidbody* carRigidbody() const { return carRigidbody_.Get(); }
  WheelCarAdapter* adapter() const { return adapter_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::array<engine::WheelCollider*, 4> Wheels() const;
  void SetMotorTorque(float torque);
  void SetBrakeTorque(float torque);
  void SteerFrontWheels();
  bool AdapterGrounded() const;
  void RefreshSpeed();
  struct HeldControls {
    bool forward, reverse, left, right, handbrake, handbrakeReleased;
  };
  void KeyboardInput();
  void TouchInput();
  void ApplyControls(const HeldControls& held);
  void AnimateWheelMeshes();

  static SuspensionSpringSource suspensionSpringSource_;

  engine::Ref<engine::Rigidbody> carRigidbody_;
  WheelCarAdapter* adapter_ = nullptr;
  engine::Ref<engine::Component> adapterComponent_;
  bool subscribed_ = false;
  bool touchHandbrakeHeld_ = false;
};
