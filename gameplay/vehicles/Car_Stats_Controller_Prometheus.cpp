/*
 * Turns the shop record's figures into the current speed and acceleration and into the drive
 * model's limits. Base stats apply from Awake, and from Start on each nitro state change picks one
 * of the two sets. Both are computed afresh from the record, so repeated events do not add up.
 */
#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"

#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/Exceptions.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"

namespace {
using NosHandler = engine::Event<ENosState, ENosState>::Handler;
}  // namespace

void Car_Stats_Controller_Prometheus::Awake() {
  Car_Stats_Controller::Awake();
  _wheelCarDriveModel = GetComponent<WheelCarDriveModel>();
  // This needs the hub and the drive model, so it comes after both lookups.
  SetStatsToBaseStats();
}

void Car_Stats_Controller_Prometheus::Start() {
  GM::Instant()->actions->OnNosStateChange +=
      NosHandler::Of<&Car_Stats_Controller_Prometheus::OnNosStateChange>(this);
  _subscribed = true;
}

void Car_Stats_Controller_Prometheus::OnDestroy() {
  if (!_subscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive())
    actions->OnNosStateChange -=
        NosHandler::Of<&Car_Stats_Controller_Prometheus::OnNosStateChange>(this);
}

void Car_Stats_Controller_Prometheus::OnNosStateChange(ENosState /*from*/, ENosState to) {
  switch (to) {
    case ENosState::None:
    case ENosState::Full:
    case ENosState::Charging:
      SetStatsToBaseStats();
      return;
    case ENosState::Running:
      SetStatsToNOSStats();
      return;
  }
  throw engine::ArgumentOutOfRangeException("to");
}

void Car_Stats_Controller_Prometheus::SetStatsToBaseStats() {
  // Without a hub the former figures stay; without a drive model the current figures are still
  // updated.
  if (!carReferent) return;
  const ShopItemStaticData& shop = carReferent->shopItemStaticData;
  _iCurrentMaxSpeed = shop.iMaxSpeed;
  _iCurrentAcceleration = shop.iAcceleration;
  if (WheelCarDriveModel* model = _wheelCarDriveModel.Get()) {
    // A record with speed 50 and acceleration 3 gives the model 200 and 30, while the current
    // figures stay 50 and 3.
    model->maxSpeed = 4 * shop.iMaxSpeed;
    model->accelerationMultiplier = 10 * shop.iAcceleration;
    model->maxSteeringAngle = shop.iHandeAbility;
  }
}

void Car_Stats_Controller_Prometheus::SetStatsToNOSStats() {
  if (!carReferent) return;
  const ShopItemStaticData& shop = carReferent->shopItemStaticData;
  _iCurrentMaxSpeed = shop.iMaxSpeed + shop.iNOSMaxSpeedBonus;
  _iCurrentAcceleration = 2 * shop.iAcceleration;
  if (WheelCarDriveModel* model = _wheelCarDriveModel.Get()) {
    // The bonus weighs more here than the base speed: 50 with a bonus of 10 gives 4 * 50 + 5 * 10
    // = 250, while the current speed is 60. The steering angle is left at its base value.
    model->maxSpeed = 4 * shop.iMaxSpeed + 5 * shop.iNOSMaxSpeedBonus;
    model->accelerationMultiplier = 20 * shop.iAcceleration;
  }
}
