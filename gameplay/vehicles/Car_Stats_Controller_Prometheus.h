#pragma once
// Stats of a wheel-collider car from its shop record: base stats, and nitro stats while nitro
// runs. They set both the drive model's limits and the controller's body push.

#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"
#include "gameplay/vehicles/Car_Stats_Controller.h"

class WheelCarDriveModel;

class Car_Stats_Controller_Prometheus : public Car_Stats_Controller {
 public:
  int iCurrentMaxSpeed() const { return _iCurrentMaxSpeed; }
  int iCurrentAcceleration() const { return _iCurrentAcceleration; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnNosStateChange(ENosState from, ENosState to);
  void SetStatsToBaseStats();
  void SetStatsToNOSStats();

  int _iCurrentMaxSpeed = 0;
  int _iCurrentAcceleration = 0;
  engine::Ref<WheelCarDriveModel> _wheelCarDriveModel;

 private:
  bool _subscribed = false;
};
