/*
 * Offers boosters in return for a rewarded ad and holds back the refusal button for a while. Each
 * activation restarts the delay that reveals that button. A claim waits for the ad's result and
 * grants the stock only when it was watched; claim and refusal then share CloseThroughRegistry.
 */
#include "game/ui/PopupSpecialOffer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/ads/AdManager.h"
#include "game/data/BoosterStock.h"
#include "game/ui/GM_UI.h"

namespace {

using ClickHandler = engine::Event<>::Handler;

void SetShown(const engine::Component* piece, bool shown) {
  if (piece) piece->gameObject()->SetActive(shown);
}

}  // namespace

void PopupSpecialOffer::Start() {
  if (engine::Button* claim = _btnClaim.Get()) {
    claim->onClick += ClickHandler::Of<&PopupSpecialOffer::OnClickClaim>(this);
  }
  if (engine::Button* noThank = _btnNoThank.Get()) {
    noThank->onClick += ClickHandler::Of<&PopupSpecialOffer::OnClickNoThank>(this);
  }
}

void PopupSpecialOffer::OnEnable() {
  Open();
  // A call left from an earlier activation would reveal the button too soon, so it is dropped
  // before a new one starts.
  _noThankCall.Kill();
  SetShown(_btnNoThank.Get(), false);
  _noThankCall = engine::Tweens::DelayedCall(_fNoThankDelay, [this] {
                   SetShown(_btnNoThank.Get(), true);
                 }).SetTarget(this);
}

void PopupSpecialOffer::OnDestroy() {
  // The delayed call holds a plain pointer to this popup and must not outlive it.
  _noThankCall.Kill();
  BaseGUI_ScaleAnim::OnDestroy();
}

void PopupSpecialOffer::OnClickClaim() {
  const engine::Ref<PopupSpecialOffer> self(this);
  AdManager::Instant()->ShowRewardVideo(
      [self](int, Brix::AdUnitState state) {
        if (PopupSpecialOffer* popup = self.Get()) popup->OnClaimAd(state);
      },
      true, 0, kClaimPlacement);
}

void PopupSpecialOffer::OnClaimAd(Brix::AdUnitState state) {
  // Any other result grants nothing and leaves the popup open for another try.
  if (state != Brix::AdUnitState::Watched) return;
  Data::AddBoosterAmount(EItemType::Skip, _iBonus);
  Data::AddBoosterAmount(EItemType::Gravity, _iBonus);
  Data::AddBoosterAmount(EItemType::Fly, _iBonus);
  CloseThroughRegistry();
}

void PopupSpecialOffer::OnClickNoThank() { CloseThroughRegistry(); }

void PopupSpecialOffer::CloseThroughRegistry() {
  Close([] {
    if (GM_UI* ui = GM::Instant()->ui.Get()) {
      ui->CloseUI<PopupSpecialOffer>();
    } else {
      engine::Debug::LogError("PopupSpecialOffer -> close -> no screen registry");
    }
  });
}
