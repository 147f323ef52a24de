#pragma once
// The special offer after repeated deaths: _iBonus more of every booster for a rewarded ad.
// No thanks shows only _fNoThankDelay real-time seconds after the popup becomes active.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseGUI_ScaleAnim.h"
#include "sdk/AdEnums.h"

class PopupSpecialOffer : public BaseGUI_ScaleAnim {
 public:
  static constexpr const char* kClaimPlacement = "claim_special_offer";

  // ---- authored

  // Boosters of each kind a claim grants.
  int32_t _iBonus = 1;
  // Unscaled seconds before No thanks shows.
  float _fNoThankDelay = 2.0f;
  engine::Ref<engine::Button> _btnClaim;
  engine::Ref<engine::Button> _btnNoThank;

  void OnClickClaim();
  void OnClickNoThank();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnClaimAd(Brix::AdUnitState state);
  void CloseThroughRegistry();

  engine::Tween _noThankCall;
};
