#pragma once
// Opens the car's wings while the Fly booster runs: the animator flag "Wings" on both wings.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class CarReferent;

class Car_WingsController : public engine::Behaviour {
 public:
  static constexpr const char* kWingsFlag = "Wings";

  engine::Ref<CarReferent> carReferent;

  void OpenWings();
  void CloseWings();
  void OnPlayerUseItem(EItemType item, EItemAction action);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetWings(bool open);
  bool _subscribed = false;
};
