/*
 * Gates a booster button by the player's level and announces its unlock once. Start finds the
 * booster's row, takes the unlock level from it, sets the visibility and subscribes to new worlds.
 * Each new world repeats the visibility check and may then open PopupGetItem with the stored row.
 */
#include "game/ui/UIElementComponent_ItemUnlockByLevel.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupGetItem.h"

namespace {

using WorldHandler = engine::Event<Gameplay::Elements::Gate::WorldManager*>::Handler;

int LevelFake() { return Data::UserLocalData::Instance()->iLevelFake; }

}  // namespace

std::string UIElementComponent_ItemUnlockByLevel::PopupShowedKey(EItemType type) {
  return engine::EnumName(type) + "PopupShowed";
}

bool UIElementComponent_ItemUnlockByLevel::BPopupShowed() {
  // The preference decides; the field only mirrors the last read or write.
  _bPopupShowed = engine::PlayerPrefs::GetInt(PopupShowedKey(_eItemType), 0) == 1;
  return _bPopupShowed;
}

void UIElementComponent_ItemUnlockByLevel::set_BPopupShowed(bool showed) {
  _bPopupShowed = showed;
  engine::PlayerPrefs::SetInt(PopupShowedKey(_eItemType), showed ? 1 : 0);
}

void UIElementComponent_ItemUnlockByLevel::Start() {
  GM* gm = GM::Instant();
  for (const BoosterStaticData& row : gm->_arrBoosterStaticData) {
    if (row.eItemType != _eItemType) continue;
    _boosterStaticData = row;
    _bHasRow = true;
    // Only the first matching row counts, so later duplicates are ignored.
    break;
  }
  if (_bHasRow) {
    _iLevelCondition = _boosterStaticData.iLevelUnlock;
  } else {
    // Without a row the level condition keeps its earlier value, 0 by default, and the popup never
    // opens.
    engine::Debug::LogError("UIElementComponent_ItemUnlockByLevel -> Start -> no booster row for " +
                            engine::EnumName(_eItemType));
  }
  ShowByLevel();
  if (GM_Action* actions = gm->actions.Get()) {
    actions->OnNewWorldLoaded +=
        WorldHandler::Of<&UIElementComponent_ItemUnlockByLevel::OnNewWorldLoaded>(this);
    // The subscription lasts until OnDestroy, not just while the object is active, because
    // ShowByLevel hides this very object and a later world must be able to show it again.
    _bSubscribed = true;
  }
}

void UIElementComponent_ItemUnlockByLevel::OnNewWorldLoaded(
    Gameplay::Elements::Gate::WorldManager* /*world*/) {
  ShowByLevel();
  // With an unlock level of 5, a world at level 5 can open the popup, while one at level 6 only
  // keeps the button visible.
  if (!_bHasRow || LevelFake() != _iLevelCondition) return;
  if (!_boosterStaticData.bShowPopupWhenUnlock || BPopupShowed()) return;
  // Stored before the popup opens, so a further world at the same level finds the mark and stops
  // above.
  set_BPopupShowed(true);
  GM_UI* ui = GM::Instant()->ui.Get();
  PopupGetItem* popup = ui ? ui->GetAndOpenUI<PopupGetItem>() : nullptr;
  if (!popup) {
    engine::Debug::LogError("UIElementComponent_ItemUnlockByLevel -> no unlock popup for " +
                            engine::EnumName(_eItemType));
    return;
  }
  popup->SetupItem(_boosterStaticData);
}

void UIElementComponent_ItemUnlockByLevel::OnDestroy() {
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnNewWorldLoaded -=
        WorldHandler::Of<&UIElementComponent_ItemUnlockByLevel::OnNewWorldLoaded>(this);
  }
}

void UIElementComponent_ItemUnlockByLevel::ShowByLevel() {
  gameObject()->SetActive(LevelFake() >= _iLevelCondition);
}
