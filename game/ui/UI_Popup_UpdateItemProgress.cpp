/*
 * Runs the free-car popup as a small state machine: an opening fills the car's progress, then
 * leads to a countdown or to a claim, and both end in HandOver. The progress routine drives
 * Filling and CountingDown, while button presses and ad answers drive the rest. Ad states arrive
 * through ShowRewardedAd and may come more than once or late, so _unlockAdOnScreen and
 * _claimAdPending decide whether an answer still counts. The claim outlives the popup's visible
 * time: it closes first, then the ad or the grant follows, and an unrewarded ad brings the popup
 * back through _reopenClaimable.
 */
#include "game/ui/UI_Popup_UpdateItemProgress.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/ads/AdManager.h"
#include "game/ads/FirebaseKeys.h"
#include "game/ads/RemoteKeyValue.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "sdk/FireBaseBridge.h"

namespace {

using Brix::AdUnitState;
using Self = engine::Ref<UI_Popup_UpdateItemProgress>;

constexpr const char* kTag = "UI_Popup_UpdateItemProgress -> ";
// Clock readings this close count as reached, as the routine waits count them.
constexpr double kTimeEpsilon = 1e-9;

// Dereferenced without a check, so the saved data must exist before this popup first runs.
Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }

// Shows or hides the object of an authored piece; a piece not authored is skipped.
void SetShown(const engine::Component* piece, bool shown) {
  if (piece) piece->gameObject()->SetActive(shown);
}

// The game manager's screen registry; its absence is logged for the caller.
GM_UI* Screens(const char* caller) {
  GM_UI* ui = GM::Instant()->ui.Get();
  if (!ui) engine::Debug::LogError(std::string(kTag) + caller + " -> no screen registry");
  return ui;
}

// A rewarded-ad state after which the ad is gone without a reward.
bool EndsUnrewarded(AdUnitState state) {
  // Watched is left to the handlers; a state in neither group changes nothing and the wait for the
  // ad goes on.
  return state == AdUnitState::None || state == AdUnitState::Closed ||
         state == AdUnitState::Interupt;
}

}  // namespace

// ---- lifecycle

void UI_Popup_UpdateItemProgress::Start() {
  AddListeners();
  // The remote answer can outlast the popup, so the callback holds a Ref and checks it instead of
  // using a bare this.
  const Self self(this);
  Brix::FireBaseBridge::Instant()->GetValueRemoteAsync(
      kNotFreeKey, [self](const Brix::RemoteConfigValue& value) {
        UI_Popup_UpdateItemProgress* popup = self.Get();
        if (!popup) return;
        popup->_bNotFree = RemoteKeyValue(kNotFreeKey, value).BooleanValue();
        // The answer came while the claim is offered: the ad mark and No thanks follow it.
        if (popup->_state == State::Claimable) popup->ShowClaimState();
      });
}

void UI_Popup_UpdateItemProgress::OnEnable() {
  Open();
  // The exchange clears the flag as it reads it, so it serves one opening. Skipping the progress
  // routine here matters: running it would add the completion's points a second time.
  if (std::exchange(_reopenClaimable, false) && _shopItemStaticData) {
    HideChoices();
    ShowCar(*_shopItemStaticData);
    SetFill(1.0f);
    ShowClaimState();
    return;
  }
  // The handle is kept so that a watched unlock ad can stop this run and start a full one.
  _progressRoutine = StartRoutine(IEUpdateProgress(false));
}

void UI_Popup_UpdateItemProgress::OnDisable() {
  // Routines stop with the object; the tweens are stopped here.
  KillProgressTweens();
  // With the flag down, a late state of the unlock ad is ignored by OnUnlockAd.
  _unlockAdOnScreen = false;
  // Claiming survives the deactivation because the claim continues after the popup has closed;
  // GrantCar or ReopenClaimable ends that state.
  if (_state != State::Claiming) _state = State::Closed;
}

void UI_Popup_UpdateItemProgress::OnDestroy() {
  BaseGUI_ScaleAnim::OnDestroy();
  KillProgressTweens();
  // Killed here and not in OnDisable, since the delayed reopen is meant to run after the object
  // has gone inactive.
  _reopenCall.Kill();
  RemoveListeners();
}

void UI_Popup_UpdateItemProgress::AddListeners() {
  // Keeps a repeated call from adding the handlers twice, which would run each click twice.
  if (_listening) return;
  _listening = true;
  using Handler = engine::Event<>::Handler;
  if (engine::Button* button = _btnUnlockByAds.Get()) {
    button->onClick += Handler::Of<&UI_Popup_UpdateItemProgress::OnClickUnlockByAds>(this);
  }
  if (engine::Button* button = _btnClaim.Get()) {
    button->onClick += Handler::Of<&UI_Popup_UpdateItemProgress::OnClickClaim>(this);
  }
  if (engine::Button* button = _btnNoThank.Get()) {
    button->onClick += Handler::Of<&UI_Popup_UpdateItemProgress::OnClickNoThank>(this);
  }
}

void UI_Popup_UpdateItemProgress::RemoveListeners() {
  if (!_listening) return;
  _listening = false;
  using Handler = engine::Event<>::Handler;
  if (engine::Button* button = _btnUnlockByAds.Get()) {
    button->onClick -= Handler::Of<&UI_Popup_UpdateItemProgress::OnClickUnlockByAds>(this);
  }
  if (engine::Button* button = _btnClaim.Get()) {
    button->onClick -= Handler::Of<&UI_Popup_UpdateItemProgress::OnClickClaim>(this);
  }
  if (engine::Button* button = _btnNoThank.Get()) {
    button->onClick -= Handler::Of<&UI_Popup_UpdateItemProgress::OnClickNoThank>(this);
  }
}

// ---- progress

int UI_Popup_UpdateItemProgress::FillAmount() {
  // The shop is used unchecked: IEUpdateProgress calls this only after it has found a car through
  // the same shop. An empty progress list counts as the first car still being locked.
  GM_ShopItem* shop = GM::Instant()->shopItem.Get();
  const auto& progressCars = shop->listShopItemUnlockByProgress();
  const bool firstUnlocked =
      !progressCars.empty() && Record().GetShopItemUnlockedState(progressCars.front()->iShopItemId);
  return firstUnlocked ? FirebaseKeys::free_skin_progress_fill().CountValue()
                       : FirebaseKeys::first_free_skin_progress_fill().CountValue();
}

// Stays in Filling until the animation ends, so presses on the buttons have no effect meanwhile.
// Without a car or a saved row there is nothing to fill, and the routine goes straight to the
// level-complete popup.
engine::Routine UI_Popup_UpdateItemProgress::IEUpdateProgress(bool forceFull) {
  _state = State::Filling;
  KillProgressTweens();
  GM_ShopItem* shop = GM::Instant()->shopItem.Get();
  _shopItemStaticData = shop ? shop->shopItemProgressCurrent : nullptr;
  HideChoices();
  if (!_shopItemStaticData) {
    engine::Debug::LogError(std::string(kTag) + "IEUpdateProgress -> no car in progress");
    co_await engine::NextFrame{};  // not from inside the activation
    HandOver();
    co_return;
  }
  const int id = _shopItemStaticData->iShopItemId;
  ShowCar(*_shopItemStaticData);

  const int amount = forceFull ? kFullProgress : FillAmount();
  const Data::ShopItemDataDynamic* row = Record().GetShopItem(id);
  if (!row) {
    engine::Debug::LogError(std::string(kTag) + "IEUpdateProgress -> no saved row of car " +
                            std::to_string(id));
    co_await engine::NextFrame{};
    HandOver();
    co_return;
  }
  // Both fills come from the points before the addition. With 40 saved and 30 added the bar runs
  // from 0.4 to 0.7; with 80 saved the sum of 110 is capped to a fill of 1.0.
  const float oldFill = static_cast<float>(row->iProgress / 100.0);
  const float newFill =
      static_cast<float>(std::min((static_cast<double>(row->iProgress) + amount) / 100.0, 1.0));
  // Saved before the animation starts, so closing the popup halfway through the fill does not lose
  // the points.
  Record().IncreateProgressShopItem(id, amount);
  SetFill(oldFill);

  co_await engine::WaitForSecondsRealtime(kFillDelaySeconds);
  _fillTween = engine::Tweens::Value(oldFill, newFill, _fFillDuration,
                                     [this](float fill) { SetFill(fill); })
                   .SetUpdate(true)
                   .SetTarget(this);
  while (_fillTween.IsActive()) co_await engine::WaitForEndOfFrame{};

  // The row is looked up again rather than kept across the waits. The choice rests on the saved
  // points, not on the drawn fill.
  const Data::ShopItemDataDynamic* saved = Record().GetShopItem(id);
  if (saved && saved->iProgress < kFullProgress) {
    co_await CountDown();
  } else {
    ShowClaimState();
  }
}

// With _iDelayTime at 5 the text shows 5, 4, 3, 2, 1 for a real second each, then the popup hands
// over. Zero or less skips the loop and hands over at once, and the ring's duration is floored at
// 0 to match.
engine::Routine UI_Popup_UpdateItemProgress::CountDown() {
  _state = State::CountingDown;
  SetShown(_btnUnlockByAds.Get(), true);
  SetShown(_tmpTimeRemain.Get(), true);
  _iDelayCounter = _iDelayTime;
  if (engine::Image* ring = _imgShopItemBGFill.Get()) {
    SetShown(ring, true);
    ring->set_fillAmount(1.0f);
    _ringTween = engine::Tweens::Value(1.0f, 0.0f, static_cast<float>(std::max(_iDelayTime, 0)),
                                       [ring](float fill) { ring->set_fillAmount(fill); })
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetTarget(ring);
  }
  while (_iDelayCounter > 0) {
    if (engine::Text* text = _tmpTimeRemain.Get()) {
      text->text = kTimeRemainingPrefix + std::to_string(_iDelayCounter);
    }
    _secondDue = engine::Time::realtimeAsDouble() + 1.0;
    co_await engine::WaitUntil([this] { return SecondPassed(); });
    --_iDelayCounter;
  }
  if (FirebaseKeys::inter_out_of_time_remain().BooleanValue()) {
    if (GM_Flow* flow = GM::Instant()->flow.Get()) flow->TryShowInter(false);
  }
  HandOver();
}

bool UI_Popup_UpdateItemProgress::SecondPassed() const {
  // The ad flag is tested as well as the clock, because _secondDue keeps its old value during the
  // ad and would soon be in the past.
  return !_unlockAdOnScreen && engine::Time::realtimeAsDouble() + kTimeEpsilon >= _secondDue;
}

// Stores the rest of the running second rather than a clock time. Paused at 11.4 with the tick due
// at 12.0, it keeps 0.6; resumed at 40.0, the tick falls due at 40.6. A tick already overdue keeps
// 0.
void UI_Popup_UpdateItemProgress::PauseCountdown() {
  _unlockAdOnScreen = true;
  _secondLeft = std::max(_secondDue - engine::Time::realtimeAsDouble(), 0.0);
  _ringTween.Pause();
}

void UI_Popup_UpdateItemProgress::ResumeCountdown() {
  _unlockAdOnScreen = false;
  _secondDue = engine::Time::realtimeAsDouble() + _secondLeft;
  _ringTween.Play();
}

// The tween callbacks hold a bare this and a bare image pointer, so they must stop before the
// popup goes. A new progress run also calls this, so an old ring or fill does not keep drawing
// over it.
void UI_Popup_UpdateItemProgress::KillProgressTweens() {
  _fillTween.Kill();
  _ringTween.Kill();
}

// ---- views

void UI_Popup_UpdateItemProgress::ShowCar(const ShopItemStaticData& car) {
  const auto avatar = std::make_shared<engine::Texture>(car.spriteAvatar);
  if (engine::Image* image = _imgShopItemAvatarBlack.Get()) image->sprite = avatar;
  if (engine::Image* image = _imgShopItemAvatarFill.Get()) image->sprite = avatar;
}

void UI_Popup_UpdateItemProgress::SetFill(float fill) {
  if (engine::Image* image = _imgShopItemAvatarFill.Get()) image->set_fillAmount(fill);
}

// Leaves the ring alone: CountDown shows it and ShowClaimState hides it.
void UI_Popup_UpdateItemProgress::HideChoices() {
  SetShown(_btnUnlockByAds.Get(), false);
  SetShown(_btnClaim.Get(), false);
  SetShown(_btnNoThank.Get(), false);
  SetShown(_tmpTimeRemain.Get(), false);
}

// May run twice in one opening, the second time when the remote answer arrives, so the ad mark and
// No thanks are set both ways. For a free claim No thanks stays hidden.
void UI_Popup_UpdateItemProgress::ShowClaimState() {
  _state = State::Claimable;
  SetShown(_btnClaim.Get(), true);
  SetShown(_imgClaimAdsIcon.Get(), _bNotFree);
  SetShown(_btnNoThank.Get(), _bNotFree);
  SetShown(_imgShopItemBGFill.Get(), false);
}

// ---- buttons

void UI_Popup_UpdateItemProgress::OnClickUnlockByAds() {
  // A second press while the ad is up would otherwise request another ad and pause again.
  if (_state != State::CountingDown || _unlockAdOnScreen) return;
  PauseCountdown();
  ShowRewardedAd(&UI_Popup_UpdateItemProgress::OnUnlockAd, kUnlockPlacement);
}

// The handler receives every state reported while the popup exists, so it must itself ignore those
// that come after the ad has been settled.
void UI_Popup_UpdateItemProgress::ShowRewardedAd(AdStateHandler handler, const char* placement) {
  const Self self(this);
  AdManager::Instant()->ShowRewardVideo(
      [self, handler](int, AdUnitState adState) {
        if (UI_Popup_UpdateItemProgress* popup = self.Get()) (popup->*handler)(adState);
      },
      true, 0, placement);
}

void UI_Popup_UpdateItemProgress::OnUnlockAd(AdUnitState adState) {
  if (!_unlockAdOnScreen) return;  // this ad already ended (or the popup went)
  if (EndsUnrewarded(adState)) {
    ResumeCountdown();
    return;
  }
  if (adState != AdUnitState::Watched) return;
  // Lowered before the restart, so a Closed that follows Watched finds the ad settled and does not
  // resume the old countdown.
  _unlockAdOnScreen = false;
  // The held countdown must stop first; with the flag down it would tick on and hand over while
  // the full fill is still running.
  StopRoutine(_progressRoutine);
  _progressRoutine = StartRoutine(IEUpdateProgress(true));
}

void UI_Popup_UpdateItemProgress::OnClickClaim() {
  if (_state != State::Claimable) return;
  // Set before closing, so another press is ignored and OnDisable leaves the claim's state alone.
  _state = State::Claiming;
  const Self self(this);
  Close([self] {
    UI_Popup_UpdateItemProgress* popup = self.Get();
    if (!popup) return;
    // Read after the closing rather than at the press, so a remote answer that arrives in between
    // still decides.
    if (popup->_bNotFree) {
      popup->StartClaimAd();
    } else {
      popup->GrantCar();
    }
  });
}

void UI_Popup_UpdateItemProgress::StartClaimAd() {
  // Raised before the request, so that an answer given during the call itself is not dropped.
  _claimAdPending = true;
  ShowRewardedAd(&UI_Popup_UpdateItemProgress::OnClaimAd, kClaimPlacement);
}

void UI_Popup_UpdateItemProgress::OnClaimAd(AdUnitState adState) {
  if (!_claimAdPending) return;  // rewarded already, or ended
  if (adState == AdUnitState::Watched) {
    // Cleared at the first deciding state: Watched followed by Closed grants the car once and does
    // not reopen the popup.
    _claimAdPending = false;
    GrantCar();
  } else if (EndsUnrewarded(adState)) {
    _claimAdPending = false;
    // The answer may come inside the closing animation's last step, before the popup's object
    // goes inactive: the reopen waits for the next frame.
    const Self self(this);
    _reopenCall = engine::Tweens::DelayedCall(0.0f, [self] {
                    if (UI_Popup_UpdateItemProgress* popup = self.Get()) popup->ReopenClaimable();
                  }).SetTarget(this);
  }
}

void UI_Popup_UpdateItemProgress::GrantCar() {
  _state = State::Closed;
  if (_shopItemStaticData) {
    const int id = _shopItemStaticData->iShopItemId;
    Record().UnlockShopItem(id);
    Record().SetCurrentShopItem(id);
  }
  HandOver();
}

void UI_Popup_UpdateItemProgress::ReopenClaimable() {
  engine::Debug::Log(std::string(kTag) + "the claim ad gave no reward: the claim is offered again");
  _state = State::Closed;
  // Must be set before OpenUI, because OnEnable reads it as the popup becomes active.
  _reopenClaimable = true;
  GM_UI* ui = Screens("ReopenClaimable");
  if (!ui) return;
  // Still the registry's current popup: closed first, so the registry shows it again.
  ui->CloseUI<UI_Popup_UpdateItemProgress>();
  ui->OpenUI<UI_Popup_UpdateItemProgress>();
}

void UI_Popup_UpdateItemProgress::OnClickNoThank() {
  if (_state != State::Claimable) return;
  HandOver();
}

// Uses no member of the popup, so it also works after a claim, when the popup's object is already
// inactive.
void UI_Popup_UpdateItemProgress::HandOver() {
  GM_UI* ui = Screens("HandOver");
  if (!ui) return;
  ui->CloseUI<UI_Popup_UpdateItemProgress>();
  ui->OpenUI<UI_Popup_LevelComplete>();
}
