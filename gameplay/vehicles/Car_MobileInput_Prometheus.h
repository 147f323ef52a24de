#pragma once
// Touch input of a wheel-collider car: the held direction buttons become drive model calls every
// physics step, but only while a wheel touches the ground, and set the controller's body pushes.

#include "engine/core/Ref.h"
#include "gameplay/vehicles/Car_MobieInput.h"

class WheelCarDriveModel;
class Car_Controller_Prometheus;
class CarReferent_Prometheus;

class Car_MobileInput_Prometheus : public Car_MobieInput {
 public:
  // Forward speeds (whole units) up to which Up may still drive forward / Down reverse.
  static constexpr float kForwardFromSpeed = -1.0f;
  static constexpr float kReverseUpToSpeed = 1.0f;

  engine::Ref<WheelCarDriveModel> _prometheusCarController;
  engine::Ref<Car_Controller_Prometheus> _carControllerPrometheus;
  engine::Ref<CarReferent_Prometheus> _carReferentPrometheus;
  bool _bUp = false;
  bool _bDown = false;
  bool _bLeft = false;
  bool _bRight = false;
  float _fSpeed = 0.0f;

  void Awake() override;
  void FixedUpdate() override;

  void OnPlayerDie() override;
  void OnDirUp(bool holding) override;
  void OnDirDown(bool holding) override;
  void OnDirLeft(bool holding) override;
  void OnDirRight(bool holding) override;

 private:
  void StartDeceleration();
};
