/*
 * Collects a star rating and acts on it. A tap on a star sets rateStar and repaints the row, and
 * the rate button compares that number with kStoreRating to decide whether the store page is
 * tried. Both buttons end in CloseCurrentPopupAndOpenWinPopup, which closes the screen through
 * GM_UI, then runs CallBack, then the base Close.
 */
#include "game/ui/PopupRateUs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_GamePlay.h"
#include "sdk/FireBaseBridge.h"

namespace {

using ClickHandler = engine::Event<>::Handler;

// The star images lit when the popup starts; the fifth keeps its authored sprite.
constexpr size_t kStarsLitAtStart = 4;

void LogEvent(const char* name) { Brix::FireBaseBridge::Instant()->LogEventWithOneParam(name); }

}  // namespace

void PopupRateUs::Start() {
  if (engine::Button* rate = rateBtn.Get()) {
    rate->onClick += ClickHandler::Of<&PopupRateUs::OnRate>(this);
  }
  if (engine::Button* notNow = notNowBtn.Get()) {
    notNow->onClick += ClickHandler::Of<&PopupRateUs::OnNotNow>(this);
  }
  for (size_t i = 0; i < starListBtn.size(); ++i) {
    if (i < kStarsLitAtStart && i < starListImg.size() && starListImg[i]) {
      starListImg[i]->sprite = starActiveSpt;
    }
    engine::Button* star = starListBtn[i].Get();
    if (!star) continue;
    // Each handler keeps its own copy of the index: the third star passes 2, which gives a rating
    // of 3.
    const int amount = static_cast<int>(i);
    star->onClick.Add(this, ClickHandler::Lambda([this, amount] { SetRateStar(amount); }));
  }
  rateStar = kStartRating;
}

void PopupRateUs::OnEnable() { Open(); }

void PopupRateUs::OnDisable() {
  // Going with its scene is no hide: nothing opens then.
  GM* gm = GM::IfAlive();
  if (!gm || gameObject()->IsDestroyRequested()) return;
  if (GM_UI* ui = gm->ui.Get()) ui->OpenUI<UI_GamePlay>();
}

void PopupRateUs::SetRateStar(int amount) {
  rateStar = amount + 1;
  for (size_t i = 0; i < starListImg.size(); ++i) {
    if (engine::Image* star = starListImg[i].Get()) {
      // With amount 2, images 0 to 2 get the active sprite and the later ones the inactive sprite.
      star->sprite = static_cast<int>(i) <= amount ? starActiveSpt : starDeActiveSpt;
    }
  }
}

void PopupRateUs::OnRate() {
  // A rating of 3 ends here and leaves bRated as it was; 4 and 5 go on.
  if (rateStar < kStoreRating) {
    LogEvent(kClosedEvent);
    CloseCurrentPopupAndOpenWinPopup();
    return;
  }
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    Rate();
  }
  LogEvent(kRatedEvent);
  CloseCurrentPopupAndOpenWinPopup();
  // This writes to the user record and not to a member, so it still works if closing has destroyed
  // the popup.
  Data::UserLocalData::Instance()->bRated = true;
}

void PopupRateUs::OnNotNow() {
  LogEvent(kClosedEvent);
  CloseCurrentPopupAndOpenWinPopup();
}

void PopupRateUs::Rate() { engine::Application::OpenURL(kStoreUrl); }

void PopupRateUs::OpenContainer() {
  if (engine::GameObject* content = container.Get()) content->SetActive(true);
}

void PopupRateUs::CloseCurrentPopupAndOpenWinPopup() {
  // Closing the screen or running CallBack may destroy this popup, so self is tested after each of
  // them before a member is used.
  const engine::Ref<PopupRateUs> self(this);
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->CloseUI<PopupRateUs>();
  } else {
    engine::Debug::LogError("PopupRateUs -> close -> no screen registry");
  }
  if (!self) return;
  if (CallBack) CallBack();
  if (self) Close();
}
