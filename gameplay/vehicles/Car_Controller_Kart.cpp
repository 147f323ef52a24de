/*
 * Applies the kart's shop record and the boosters to its drive model. Awake builds the base stats
 * once and hands them to the model; nitro and Gravity then derive their values from that base, and
 * restoring means writing it back. A stream on the physics step switches the steering as the kart
 * stops or moves off. The end of nitro is a routine that takes the model out of action while it
 * lowers the speed, with a scope guard to put it back.
 */
#include "gameplay/vehicles/Car_Controller_Kart.h"

#include <algorithm>

#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/Observable.h"
#include "engine/tween/Tweens.h"
#include "game/data/ShopItemStaticData.h"
#include "gameplay/vehicles/CarReferent_Kart.h"

namespace {

// Enables the kart model when the end-of-nitro routine ends, however it ends: finished, or
// stopped with its car's object.
class ModelEnabler {
 public:
  explicit ModelEnabler(KartDriveModel* model) : model_(model) {}
  ~ModelEnabler() {
    // The reference is resolved again here, since the model may have been destroyed while the
    // routine was waiting.
    if (KartDriveModel* model = model_.Get()) model->set_enabled(true);
  }
  // A copy would enable the model as soon as it went out of scope, before the routine ended.
  ModelEnabler(const ModelEnabler&) = delete;
  ModelEnabler& operator=(const ModelEnabler&) = delete;

 private:
  engine::Ref<KartDriveModel> model_;
};

}  // namespace

KartStats Car_Controller_Kart::StatsOf(const ShopItemStaticData& shopItem) {
  KartStats s;
  s.TopSpeed = float(shopItem.iMaxSpeed);
  s.Acceleration = float(shopItem.iAcceleration);
  s.ReverseSpeed = 10.0f;
  s.ReverseAcceleration = 5.0f;
  s.AccelerationCurve = 0.5f;
  s.Braking = 16.0f;
  s.CoastingDrag = 5.0f;
  s.Grip = 0.95f;
  // The shop's handling is on a scale ten times larger: a record of 45 gives a steer of 4.5.
  s.Steer = float(shopItem.iHandeAbility) / 10.0f;
  s.AddedGravity = 2.0f;
  return s;
}

void Car_Controller_Kart::Awake() {
  Car_Controller::Awake();
  if (!_carReferent_Kart) _carReferent_Kart = GetComponent<CarReferent_Kart>();
  if (CarReferent_Kart* hub = _carReferent_Kart.Get()) baseStats = StatsOf(hub->shopItemStaticData);
  if (KartDriveModel* model = Model()) model->SetStat(baseStats);
  // The kart cannot steer on the spot: the first step, at rest, sets the steer to 0.
  engine::Observable::EveryFixedUpdate()
      .Select([this] {
        const CarReferent_Kart* hub = _carReferent_Kart.Get();
        const engine::Rigidbody* rb = hub ? hub->rb.Get() : nullptr;
        // A missing body counts as standing, which keeps the steer at 0.
        return !rb || rb->velocity().magnitude() < kStandstillSpeed;
      })
      .DistinctUntilChanged()
      .Subscribe([this](bool standing) {
        if (KartDriveModel* model = Model()) model->SetSteer(standing ? 0.0f : baseStats.Steer);
      })
      .AddTo(this);
}

void Car_Controller_Kart::OnDestroy() {
  Car_Controller::OnDestroy();
  // The delayed call captures this controller, so it must not outlive it.
  _gravityBoosterStop.Kill();
}

KartDriveModel* Car_Controller_Kart::Model() const {
  const CarReferent_Kart* hub = _carReferent_Kart.Get();
  return hub ? hub->kartDriveModel.Get() : nullptr;
}

bool Car_Controller_Kart::IsKart() const {
  return _carReferent && _carReferent->eCarPack == ECarPack::Kart;
}

void Car_Controller_Kart::OnNosChangeToRunning() {
  if (!IsKart()) return;
  KartDriveModel* model = Model();
  if (!model || !_carReferent) return;
  const ShopItemStaticData& shopItem = _carReferent->shopItemStaticData;
  // Added to the base and not to the model's present value, so a repeated Running event does not
  // stack the bonus. A top speed of 30 with a bonus of 10 gives 40 each time.
  model->SetSpeed(baseStats.TopSpeed + float(shopItem.iNOSMaxSpeedBonus));
  model->SetAcceleration(baseStats.Acceleration + float(shopItem.iAcceleration));
  _bNosRunning = true;
}

// Acts only after nitro ran. The kart keeps its heading at a little below its top speed (never
// faster than it was going, never backwards), coasting on its own until the model may drive it.
engine::Routine Car_Controller_Kart::IENosChangeToNormal() {
  // None and Charging events also arrive when nitro never ran; without this test they would cut
  // the kart's speed.
  if (!_bNosRunning) co_return;
  _bNosRunning = false;
  KartDriveModel* model = Model();
  const CarReferent_Kart* hub = _carReferent_Kart.Get();
  engine::Ref<engine::Rigidbody> rb = hub ? hub->rb.Get() : nullptr;
  if (!model || !rb) co_return;
  const engine::Vector3 velocity = rb->velocity();
  model->SetSpeed(baseStats.TopSpeed);
  model->SetAcceleration(baseStats.Acceleration);
  model->set_enabled(false);
  const ModelEnabler enabler(model);
  const float speed = velocity.magnitude();
  // Near rest there is no usable direction, and dividing by the speed would blow up.
  const engine::Vector3 direction =
      speed < 1e-5f ? engine::Vector3::zero() : velocity * (1.0f / speed);
  // With a top speed of 20 the target is 14: a kart at 30 drops to 14, while one at 10 stays at
  // 10. A top speed under 6 gives 0 instead of a negative, reversed speed.
  rb->set_velocity(direction * std::clamp(baseStats.TopSpeed - kNosEndSpeedDrop, 0.0f, speed));
  // The body is tested on every pass because it can be destroyed during the wait.
  while (rb && rb->velocity().magnitude() > baseStats.TopSpeed) {
    co_await engine::WaitForEndOfFrame{};
  }
}

void Car_Controller_Kart::OnFlyStart() {
  Car_Controller::OnFlyStart();
  SetFlyingParts(true);
}

void Car_Controller_Kart::OnFlyStop() {
  Car_Controller::OnFlyStop();
  SetFlyingParts(false);
}

void Car_Controller_Kart::SetFlyingParts(bool flying) {
  const CarReferent_Kart* hub = _carReferent_Kart.Get();
  if (!hub) return;
  if (hub->kartDriveModel) hub->kartDriveModel->set_enabled(!flying);
  if (hub->kartAnimation) hub->kartAnimation->set_enabled(!flying);
}

void Car_Controller_Kart::OnGravityBoosterStart() {
  if (!IsKart()) return;
  // Half the base gravity: 2.0 becomes 1.0.
  if (KartDriveModel* model = Model()) model->SetGravity(baseStats.AddedGravity * kGravityBoosterShare);
  // A second booster restarts the time; otherwise the first one's call would end it early.
  _gravityBoosterStop.Kill();
  _gravityBoosterStop =
      engine::Tweens::DelayedCall(_fGravityBoosterTime, [this] { OnGravityBoosterStop(); }, true)
          .SetTarget(this);
}

// Reached from the timer as well as from the item's Stop action; since it writes the base value, a
// repeat leaves the same result.
void Car_Controller_Kart::OnGravityBoosterStop() {
  if (KartDriveModel* model = Model()) model->SetGravity(baseStats.AddedGravity);
}
