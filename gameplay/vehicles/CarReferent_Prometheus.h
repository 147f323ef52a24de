#pragma once
// The hub of a wheel-collider car: the drive model and the object that holds the wheels.

#include "gameplay/vehicles/CarReferent.h"

class WheelCarDriveModel;

class CarReferent_Prometheus : public CarReferent {
 public:
  engine::Ref<WheelCarDriveModel> wheelCarDriveModel;
  engine::Ref<engine::GameObject> objWheelsParent;

  void TryFillReferences() override;
};
