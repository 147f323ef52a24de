#pragma once
// The controller of a kart: builds the kart's stats from its shop record, keeps the built values
// for every restore, locks the steering while the kart stands, and runs nitro, the Gravity
// booster and Fly on the kart drive model.

#include "drivemodels/KartStats.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/vehicles/Car_Controller.h"

class CarReferent_Kart;
class KartDriveModel;
class ShopItemStaticData;

class Car_Controller_Kart : public Car_Controller {
 public:
  // Below this speed the kart cannot steer.
  static constexpr float kStandstillSpeed = 0.1f;
  // The speed the kart keeps at the end of nitro: its top speed less this.
  static constexpr float kNosEndSpeedDrop = 6.0f;
  static constexpr float kGravityBoosterShare = 0.5f;

  engine::Ref<CarReferent_Kart> _carReferent_Kart;
  // The values as built, never changed later.
  KartStats baseStats;

  // The kart's stats for a shop record.
  static KartStats StatsOf(const ShopItemStaticData& shopItem);

  void Awake() override;
  void OnDestroy() override;
  void OnNosChangeToRunning() override;
  engine::Routine IENosChangeToNormal() override;
  void OnFlyStart() override;
  void OnFlyStop() override;
  void OnGravityBoosterStart() override;
  void OnGravityBoosterStop() override;

  // Nitro is running on this kart (set when it starts, cleared when its end begins).
  bool bNosRunning() const { return _bNosRunning; }

 private:
  KartDriveModel* Model() const;
  bool IsKart() const;
  void SetFlyingParts(bool flying);

  bool _bNosRunning = false;
  engine::Tween _gravityBoosterStop;
};
