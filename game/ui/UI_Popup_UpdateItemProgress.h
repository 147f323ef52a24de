#pragma once
// The free-car progress popup, shown after the first completion of a world while a car earned by
// progress is still locked. Each time it becomes active it adds the remote amount of percentage
// points to that car's saved progress and animates the fill; then it either counts down to the
// level-complete popup (offering to fill the car at once behind a rewarded ad) or, at 100 points,
// offers to claim the car (free, or behind a rewarded ad when the remote switch says so).
//
// While the unlock-by-ad ad is on screen the countdown and its ring hold, so a late Watched
// always finds the popup. A claim behind an ad that is not watched reopens the popup in its
// claimable state (the car stays locked; No thanks goes on to the level-complete popup).

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ShopItemStaticData.h"
#include "game/ui/BaseGUI_ScaleAnim.h"
#include "sdk/AdEnums.h"

class UI_Popup_UpdateItemProgress : public BaseGUI_ScaleAnim {
 public:
  enum class State : int32_t { Closed, Filling, CountingDown, Claimable, Claiming };

  static constexpr const char* kUnlockPlacement = "car_skin_unlocked_on_completed";
  static constexpr const char* kClaimPlacement = "free_skin_progress_is_reward";
  static constexpr const char* kNotFreeKey = "free_skin_progress_is_reward";
  static constexpr const char* kTimeRemainingPrefix = "TIME REMAINING : ";
  static constexpr float kFillDelaySeconds = 0.5f;
  static constexpr int kFullProgress = 100;

  // ---- authored

  int _iDelayTime = 5;
  int _iDelayCounter = 0;
  float _fFillDuration = 1.0f;
  engine::Ref<engine::Text> _tmpTimeRemain;
  engine::Ref<engine::Image> _imgShopItemAvatarBlack;
  engine::Ref<engine::Image> _imgShopItemAvatarFill;
  engine::Ref<engine::Button> _btnUnlockByAds;
  engine::Ref<engine::Image> _imgShopItemBGFill;
  engine::Ref<engine::Button> _btnClaim;
  engine::Ref<engine::Image> _imgClaimAdsIcon;
  engine::Ref<engine::Button> _btnNoThank;

  // ---- state

  // The car in progress (a catalogue record), null until the progress routine ran.
  const ShopItemStaticData* _shopItemStaticData = nullptr;
  // Claiming needs a watched rewarded ad; false until the remote answer arrives.
  bool _bNotFree = false;

  State state() const { return _state; }
  // The unlock-by-ad ad was asked for and has not ended: the countdown holds.
  bool unlockAdOnScreen() const { return _unlockAdOnScreen; }

  // ---- handlers

  void OnClickUnlockByAds();
  void OnClickClaim();
  void OnClickNoThank();

  // Adds the progress (100 points with forceFull), animates the fill, then counts down or
  // offers the claim.
  engine::Routine IEUpdateProgress(bool forceFull);

  // ---- lifecycle

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine CountDown();
  // Points a completion adds: the first progress car's amount while it is locked, else the
  // later cars' amount.
  static int FillAmount();
  void ShowCar(const ShopItemStaticData& car);
  void SetFill(float fill);
  void HideChoices();
  void ShowClaimState();
  void PauseCountdown();
  void ResumeCountdown();
  bool SecondPassed() const;
  void KillProgressTweens();

  using AdStateHandler = void (UI_Popup_UpdateItemProgress::*)(Brix::AdUnitState);
  // A rewarded ad of unit 0 with the no-ad notice on; its states go to the handler while this
  // popup exists.
  void ShowRewardedAd(AdStateHandler handler, const char* placement);
  void OnUnlockAd(Brix::AdUnitState adState);
  void StartClaimAd();
  void OnClaimAd(Brix::AdUnitState adState);
  // Unlocks the car, makes it current and hands over.
  void GrantCar();
  // Back in the claimable state after a claim ad that gave no reward.
  void ReopenClaimable();
  // Closes this popup and opens the level-complete popup.
  static void HandOver();

  void AddListeners();
  void RemoveListeners();

  State _state = State::Closed;
  engine::RoutineHandle _progressRoutine;
  engine::Tween _fillTween;
  engine::Tween _ringTween;
  engine::Tween _reopenCall;
  bool _unlockAdOnScreen = false;
  bool _claimAdPending = false;
  bool _reopenClaimable = false;
  bool _listening = false;
  // The countdown's next tick on the real-time clock, and what was left of it at a pause.
  double _secondDue = 0;
  double _secondLeft = 0;
};
