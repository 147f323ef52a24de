#pragma once
// The controller of a wheel-collider car. On top of the drive model it adds, every physics step:
// extra gravity while not all wheels are down, a direct push toward the shop speed, a pitch
// balance torque in the air and a roll balance torque when the car rests on one side; and it
// raises the car's grounded changes. The drive model reads its grounded state.

#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "gameplay/vehicles/Car_Controller.h"

class CarReferent_Prometheus;
class Car_Stats_Controller_Prometheus;
class Car_MobileInput_Prometheus;
class Car_GroundedCheck;

namespace engine {
class Rigidbody;
}  // namespace engine

class Car_Controller_Prometheus : public Car_Controller, public WheelCarAdapter {
 public:
  static constexpr float kPitchLimit = 20.0f;
  static constexpr float kRollLimit = 10.0f;
  static constexpr float kPushDivisor = 200.0f;
  static constexpr float kBackwardSpeedLimit = 10.0f;

  bool _bForceBalance = false;
  float _fBalanceForceX = 0.0f;
  bool _bForcingX = false;
  float _fBalanceForceZ = 0.0f;
  bool _bForcingZ = false;
  float _fDelayBalanceZ = 0.0f;
  float _fDelayBalanceZCounter = 0.0f;
  float _fGravityScale = 0.0f;
  bool _bIsGroundedValue = false;
  bool bApplyForceForward = false;
  bool bApplyForceBackward = false;
  engine::Event<bool> OnGroundedChangeTo;
  engine::Vector3 _v3LocalEulerAngle;
  engine::Vector3 _v3BodyMassCurrent;
  engine::Ref<CarReferent_Prometheus> _carReferentPrometheus;
  engine::Ref<Car_Stats_Controller_Prometheus> _stats;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<WheelCarDriveModel> _prometheus;
  engine::Ref<Car_MobileInput_Prometheus> _mobileInputPrometheus;
  engine::Ref<Car_GroundedCheck> _carGroundedCheck;

  // Any of the four probes touches the ground (the value is also kept in _bIsGroundedValue).
  bool bIsGrounded() override;
  int iWheelGroundedCount() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnFlyStart() override;
  void OnFlyStop() override;

  // Grounded: the body is free; airborne: it may not turn about its own Z (roll) axis.
  void OnGroundedChangeToAction(bool grounded);

 private:
  void PushBody();
  void BalancePitch(bool anyProbeHits);
  void BalanceRoll(bool tiltedOrAirborne);
  void SetFlyingParts(bool flying);

  bool _groundedHandlerAttached = false;
};
