/*
 * Runs a booster button as a small state machine over the saved stock. StartRegister attaches the
 * listeners and enters Ready; a click then either spends stock or asks for a rewarded ad. A use
 * enters CoolDown, whose tween drains the shades and sets Ready again on completion. The label and
 * ad mark are refreshed from the stock after each change made here, and by an event when the stock
 * changes elsewhere.
 */
#include "game/ui/UIElement_BtnItem.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/data/BoosterStock.h"

namespace {

using ClickHandler = engine::Event<>::Handler;
using AmountHandler = engine::Event<EItemType, int, int>::Handler;

void SetShown(const engine::Component* piece, bool shown) {
  if (piece) piece->gameObject()->SetActive(shown);
}

}  // namespace

// ---- state

void UIElement_BtnItem::set_eItemState(EItemState state) {
  // Setting CoolDown again during a cooldown returns here, so the running tween is not restarted.
  if (state == _eItemStateValue) return;
  switch (state) {
    case EItemState::None:
      _eItemStateValue = state;
      return;
    case EItemState::CoolDown:
      _eItemStateValue = state;
      EnterStateCoolDown();
      return;
    case EItemState::Ready:
      _eItemStateValue = state;
      EnterStateReady();
      return;
  }
  // A value outside the enum throws and leaves the stored state as it was.
  throw engine::ArgumentOutOfRangeException("value");
}

void UIElement_BtnItem::EnterStateCoolDown() {
  // One tween at most may drive the fills; a second would also set Ready at its own time.
  _coolDown.Kill();
  SetFills(1.0f);
  _coolDown = engine::Tweens::Value(1.0f, 0.0f, _fCoolDown, [this](float fill) { SetFills(fill); })
                  .SetTarget(this)
                  .OnComplete([this] { set_eItemState(EItemState::Ready); });
}

void UIElement_BtnItem::EnterStateReady() { SetFills(0.0f); }

// ---- operations

void UIElement_BtnItem::StartRegister() {
  // The flag keeps a repeated call from attaching the handlers twice, which would make one click
  // count as two.
  if (!_bRegistered) {
    if (engine::Button* button = _btn.Get()) {
      button->onClick += ClickHandler::Of<&UIElement_BtnItem::OnClickBtn>(this);
    } else {
      engine::Debug::LogError("UIElement_BtnItem -> StartRegister -> no button on " +
                              gameObject()->name());
    }
    if (GM_Action* actions = GM::Instant()->actions.Get()) {
      actions->OnBoosterItemUseAmountChange +=
          AmountHandler::Of<&UIElement_BtnItem::OnBoosterItemUseAmountChange>(this);
    }
    _bRegistered = true;
  }
  set_eItemState(EItemState::Ready);
  UpdateUseAmountStatus();
}

bool UIElement_BtnItem::UseTimeAmountAvailable() const {
  return Data::BoosterAmount(_eItemType, "_eItemType") > 0;
}

void UIElement_BtnItem::UpdateUseAmountStatus() {
  // Read afresh from the saved stock: 3 shows "x3" with its background, 0 hides both and shows the
  // ad mark.
  const int amount = Data::BoosterAmount(_eItemType, "_eItemType");
  if (engine::Text* label = _tmpUseAmount.Get()) label->text = "x" + std::to_string(amount);
  const bool inStock = amount > 0;
  SetShown(_imgAdsIcon.Get(), !inStock);
  SetShown(_imgUseAmountBG.Get(), inStock);
  SetShown(_tmpUseAmount.Get(), inStock);
}

void UIElement_BtnItem::DecreateUseTime() {
  Data::AddBoosterAmount(_eItemType, -1, "_eItemType");
  set_eItemState(EItemState::CoolDown);
  UpdateUseAmountStatus();
}

void UIElement_BtnItem::OnRVWatched_DirectUse() {
  // The ad pays for this use, so the stock is not touched: it stays at 0 and the next click after
  // the cooldown offers an ad again.
  set_eItemState(EItemState::CoolDown);
  RaiseUse();
}

void UIElement_BtnItem::OnRVWatched_Plus() {
  // No use and no cooldown here: a stock of 0 becomes 1, and the button, if Ready, spends it on
  // the next click.
  Data::AddBoosterAmount(_eItemType, 1, "_eItemType");
  UpdateUseAmountStatus();
}

void UIElement_BtnItem::OnClickBtn() {
  if (_eItemStateValue != EItemState::Ready) return;
  if (UseTimeAmountAvailable()) {
    // With a stock of 1, the use is raised while the state is still Ready, then the stock drops to
    // 0, the cooldown starts and the ad mark appears.
    RaiseUse();
    DecreateUseTime();
    return;
  }
  // The button can be destroyed while the ad runs; the callback then finds self empty and drops
  // the result.
  const engine::Ref<UIElement_BtnItem> self(this);
  AdManager::Instant()->ShowRewardVideo(
      [self](int, Brix::AdUnitState state) {
        if (UIElement_BtnItem* button = self.Get()) button->OnRewardedAd(state);
      },
      true, 0, _sRVPlacement);
}

void UIElement_BtnItem::OnRewardedAd(Brix::AdUnitState state) {
  // An ad not watched to its reward changes neither stock nor state, so the player can click
  // again.
  if (state != Brix::AdUnitState::Watched) return;
  switch (_eAfterAdsType) {
    case EAfterAdsType::DirectUse:
      OnRVWatched_DirectUse();
      return;
    case EAfterAdsType::Plus:
      OnRVWatched_Plus();
      return;
  }
  throw engine::ArgumentOutOfRangeException("_eAfterAdsType");
}

void UIElement_BtnItem::OnBoosterItemUseAmountChange(EItemType type, int /*from*/, int to) {
  if (type != _eItemType) return;
  // Uses the passed value, since the saved stock still holds the old one during this event.
  if (engine::Text* label = _tmpUseAmount.Get()) label->text = "x" + std::to_string(to);
  SetShown(_imgBlackBG.Get(), to != 0);
  SetShown(_tmpUseAmount.Get(), to != 0);
  SetShown(_imgAdsIcon.Get(), to == 0);
}

// ---- lifecycle

void UIElement_BtnItem::OnEnable() { UpdateUseAmountStatus(); }

void UIElement_BtnItem::OnDestroy() {
  // The tween's callbacks hold a plain pointer to this button, so it is stopped even if
  // StartRegister never ran.
  _coolDown.Kill();
  if (!_bRegistered) return;
  if (engine::Button* button = _btn.Get()) {
    button->onClick -= ClickHandler::Of<&UIElement_BtnItem::OnClickBtn>(this);
  }
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnBoosterItemUseAmountChange -=
        AmountHandler::Of<&UIElement_BtnItem::OnBoosterItemUseAmountChange>(this);
  }
}

// ---- helpers

void UIElement_BtnItem::RaiseUse() {
  // Only announces the use; carrying out the booster's effect is left to the event's listeners.
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnPlayerUseItem.Invoke(_eItemType, EItemAction::Start);
  }
}

void UIElement_BtnItem::SetFills(float fill) {
  // Either shade may be left unset; the cooldown is timed by the tween and not by the images.
  if (engine::Image* shade = _imgAdsBlackFade.Get()) shade->set_fillAmount(fill);
  if (engine::Image* shade = _imgBlackBG.Get()) shade->set_fillAmount(fill);
}
