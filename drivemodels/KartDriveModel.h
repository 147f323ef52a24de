#pragma once
// KartDriveModel: an arcade kart. Every physics step it reads its stats record afresh and one
// input record from the input source of its current type, then sets the body's velocity
// directly: acceleration along a curve up to the top speed, braking and reversing, coasting drag,
// grip against sideways sliding, a yaw rate for steering and extra gravity in the air. Four
// wheel colliders carry the body on their springs and tell whether it is on the ground.
//
// While the model is disabled it reads no input and moves nothing.

#include <array>
#include <vector>

#include "drivemodels/KartInputSource.h"
#include "drivemodels/KartStats.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

// The model's tunables as one plain record (no references, no lists): what an authoring tool
// copies from one kart to another.
struct KartDriveSettings {
  // The record in use, read every physics step.
  KartStats baseStats;
  EInputType eInputType = EInputType::Mobile;
};

class KartDriveModel : public engine::Behaviour, public KartDriveSettings {
 public:
  using Settings = KartDriveSettings;

  // Below this forward speed (units per second) steering is scaled down to nothing at rest.
  static constexpr float kFullSteerSpeed = 4.0f;
  static constexpr float kYawRatePerSteer = 0.3f;
  // The step length grip is stated for.
  static constexpr float kGripStep = 0.02f;
  // Grip left while the driver brakes at speed (the drift wish).
  static constexpr float kDriftGripShare = 0.6f;

  // Template wiring.
  engine::Ref<engine::Transform> centerOfMass;
  std::vector<engine::Ref<engine::GameObject>> nozzles;
  engine::Ref<engine::WheelCollider> frontLeftWheel;
  engine::Ref<engine::WheelCollider> frontRightWheel;
  engine::Ref<engine::WheelCollider> rearLeftWheel;
  engine::Ref<engine::WheelCollider> rearRightWheel;

  const Settings& settings() const { return *this; }
  void set_settings(const Settings& value) { static_cast<Settings&>(*this) = value; }

  void SetStat(const KartStats& stats) { baseStats = stats; }
  void SetSpeed(float value) { baseStats.TopSpeed = value; }
  void SetAcceleration(float value) { baseStats.Acceleration = value; }
  void SetGravity(float value) { baseStats.AddedGravity = value; }
  void SetSteer(float value) { baseStats.Steer = value; }

  // The last physics step's input record and drift wish.
  const KartInput& input() const { return input_; }
  bool wantsToDrift() const { return wantsToDrift_; }
  bool isGrounded() const { return grounded_; }
  KartInputSource* keyboardSource() const { return keyboardSource_.Get(); }
  KartInputSource* mobileSource() const { return mobileSource_.Get(); }
  engine::Rigidbody* body() const { return body_.Get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  KartInputSource* CurrentSource() const;
  void ReadInput();
  bool AnyWheelGrounded() const;
  float NextForwardSpeed(float forwardSpeed, float dt) const;
  float YawRate(float forwardSpeed) const;
  void Drive(engine::Rigidbody& rb, float dt);

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<KartInputSource> keyboardSource_;
  engine::Ref<KartInputSource> mobileSource_;
  KartInput input_;
  bool wantsToDrift_ = false;
  bool grounded_ = false;
};
