/*
 * Stores the held directions as they arrive and acts on them in FixedUpdate, where the forward
 * speed and the ground contact decide which drive model calls go through. The button handlers also
 * switch the controller's forward and backward pushes, and a released pedal starts the model's
 * deceleration.
 */
#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"

#include <cmath>

#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_Controller_Prometheus.h"

void Car_MobileInput_Prometheus::Awake() {
  _prometheusCarController = GetComponent<WheelCarDriveModel>();
  _carControllerPrometheus = GetComponent<Car_Controller_Prometheus>();
  _carReferentPrometheus = GetComponent<CarReferent_Prometheus>();
}

void Car_MobileInput_Prometheus::OnDirUp(bool holding) {
  _bUp = holding;
  if (Car_Controller_Prometheus* controller = _carControllerPrometheus.Get()) {
    controller->bApplyForceForward = holding;
    // Each pedal event clears the opposite push, so these handlers never leave both switched on.
    controller->bApplyForceBackward = false;
  }
  if (!holding) StartDeceleration();
}

void Car_MobileInput_Prometheus::OnDirDown(bool holding) {
  _bDown = holding;
  if (Car_Controller_Prometheus* controller = _carControllerPrometheus.Get()) {
    controller->bApplyForceBackward = holding;
    controller->bApplyForceForward = false;
  }
  if (!holding) StartDeceleration();
}

void Car_MobileInput_Prometheus::OnDirLeft(bool holding) { _bLeft = holding; }
void Car_MobileInput_Prometheus::OnDirRight(bool holding) { _bRight = holding; }

void Car_MobileInput_Prometheus::OnPlayerDie() {
  // Death is handled as a release of every button, which also ends the pushes and starts the
  // deceleration.
  OnDirUp(false);
  OnDirDown(false);
  OnDirLeft(false);
  OnDirRight(false);
}

void Car_MobileInput_Prometheus::StartDeceleration() {
  if (WheelCarDriveModel* model = _prometheusCarController.Get()) {
    model->InvokeDecelerateCar();
    model->deceleratingCar = true;
  }
}

void Car_MobileInput_Prometheus::FixedUpdate() {
  WheelCarDriveModel* model = _prometheusCarController.Get();
  Car_Controller_Prometheus* controller = _carControllerPrometheus.Get();
  CarReferent_Prometheus* hub = _carReferentPrometheus.Get();
  if (!model || !controller || !hub || !hub->rb) return;

  // The speed is refreshed before the ground check, so it stays current in the air while the drive
  // calls below are skipped.
  _fSpeed = std::trunc(engine::Vector3::Dot(hub->rb->velocity(), hub->transform()->forward()));
  if (!controller->bIsGrounded()) return;
  // Because of the truncation, a backward roll of -1.9 counts as -1 and Up already drives, while
  // at -2 it does not yet.
  if (_bUp && _fSpeed >= kForwardFromSpeed) model->GoForward();
  // The mirror case: at 1.9 forward Down may reverse, at 2 it has to wait.
  if (_bDown && _fSpeed <= kReverseUpToSpeed) model->GoReverse();
  if (_bLeft) model->TurnLeft();
  if (_bRight) model->TurnRight();
  if (!_bUp && !_bDown) model->ThrottleOff();
  // Once the steering axis is back at zero there is nothing left to reset.
  if (!_bLeft && !_bRight && model->steeringAxis != 0.0f) model->ResetSteeringAngle();
}
