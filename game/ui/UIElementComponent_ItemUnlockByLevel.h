#pragma once
// Shows its own object (a booster button) from the booster's unlock level on, checked when it
// starts and on every new world. The first time a new world arrives exactly at that level, and
// the booster's row asks for it, the unlock popup opens and grants the row's starting stock;
// once per booster kind per install (the preference "<kind>PopupShowed").

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/data/BoosterStaticData.h"
#include "game/data/GameEnums.h"

namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class UIElementComponent_ItemUnlockByLevel : public engine::Behaviour {
 public:
  // ---- authored

  EItemType _eItemType = EItemType::Skip;

  // ---- state

  bool _bPopupShowed = false;
  // Copied from the row.
  int32_t _iLevelCondition = 0;
  // The first row of the game manager's booster table of this kind (a copy), or none.
  const BoosterStaticData* boosterStaticData() const {
    return _bHasRow ? &_boosterStaticData : nullptr;
  }

  // "<kind>PopupShowed" of the preference store holds 1.
  bool BPopupShowed();
  // Stores the field and the preference (1 for true, 0 for false) at once.
  void set_BPopupShowed(bool showed);
  // The preference key of `type`: its member name and "PopupShowed".
  static std::string PopupShowedKey(EItemType type);

  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowByLevel();

  BoosterStaticData _boosterStaticData;
  bool _bHasRow = false;
  bool _bSubscribed = false;
};
