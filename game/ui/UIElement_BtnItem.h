#pragma once
// A booster button of the in-game screen (Skip, Gravity or Fly). A click in Ready spends one
// from the saved stock and uses the booster; with an empty stock it offers a rewarded ad that
// either uses the booster at once (DirectUse) or adds one to the stock (Plus). A use cools the
// button down for _fCoolDown seconds of game time, its two shades draining from full to empty.
// The screen calls StartRegister once when it first shows.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameEnums.h"
#include "game/ui/IStartRegisterAction.h"
#include "sdk/AdEnums.h"

class UIElement_BtnItem : public engine::Behaviour, public IStartRegisterAction {
 public:
  // ---- authored

  EAfterAdsType _eAfterAdsType = EAfterAdsType::DirectUse;
  // Seconds of game time.
  float _fCoolDown = 5.0f;
  EItemType _eItemType = EItemType::Skip;
  // Placement of the button's rewarded ad.
  std::string _sRVPlacement;
  engine::Ref<engine::Button> _btn;
  // Shown while the stock is empty.
  engine::Ref<engine::Image> _imgAdsIcon;
  // Cooldown shade over the ad mark (its fill).
  engine::Ref<engine::Image> _imgAdsBlackFade;
  engine::Ref<engine::Image> _imgUseAmountBG;
  // The stock, as "x" and the number.
  engine::Ref<engine::Text> _tmpUseAmount;
  // Cooldown shade over the button (its fill).
  engine::Ref<engine::Image> _imgBlackBG;

  // ---- state

  EItemState eItemState() const { return _eItemStateValue; }
  // Stores a changed state and enters it; an equal state changes nothing.
  void set_eItemState(EItemState state);

  // ---- operations

  // Wires the click and the stock listener, enters Ready and refreshes the stock display.
  void StartRegister() override;
  // The stock of the button's kind is above 0.
  bool UseTimeAmountAvailable() const;
  // Label "x<stock>"; with stock the label and its background show, else the ad mark.
  void UpdateUseAmountStatus();
  // Spends one from the stock and cools down.
  void DecreateUseTime();
  void OnRVWatched_DirectUse();
  void OnRVWatched_Plus();
  // Only in Ready: uses a booster from the stock, or asks for the rewarded ad.
  void OnClickBtn();
  // A stock change of the button's kind, before the new value `to` is stored.
  void OnBoosterItemUseAmountChange(EItemType type, int from, int to);

  void EnterStateCoolDown();
  void EnterStateReady();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RaiseUse();
  void OnRewardedAd(Brix::AdUnitState state);
  void SetFills(float fill);

  EItemState _eItemStateValue = EItemState::None;
  engine::Tween _coolDown;
  bool _bRegistered = false;
};
