// The free-car progress popup of the game canvas on the virtual clock: the fill of the progress
// car, the countdown that hands over to the level-complete popup, the fill by a rewarded ad
// (the countdown holds while it shows) and the claim at 100, free or behind a rewarded ad of the
// placeholder network, watched or not.

#include "game/ui/UI_Popup_UpdateItemProgress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "game/GM.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "sdk/FireBaseBridge.h"
#include "services/firebase/FirebaseBackend.h"
#include "tests/content/GameSceneTest.h"
#include "tests/content/PlaceholderRewardedAd.h"

namespace {

using engine::Runner;
using kart::testing::AdOnScreen;
using kart::testing::EndAd;
using kart::testing::RewardedAd;
using State = UI_Popup_UpdateItemProgress::State;
using Strings = std::vector<std::string>;

constexpr float kFrame = 0.25f;
constexpr int kFirstCar = 3;   // the first progress car of the sample catalogue
constexpr int kSecondCar = 5;  // the next one
constexpr int kFirstFill = 30;
constexpr int kLaterFill = 20;
// Opening animation, the wait before the fill and the sample fill time, with a frame to spare.
constexpr float kUntilFilled = 0.5f + 1.0f + 2 * kFrame;

class FreeCarPopup : public kart::testing::GameSceneTest {
 protected:
  // Loads the game scene with the remote values of this player; the fetch answers at once.
  void Load(bool claimBehindAd, bool interWhenTimeIsUp = false) {
    engine::Random::InitState(11);
    services::firebase::FirebaseBackend::FetchScript remote;
    remote.values = {
        {"first_free_skin_progress_fill", std::to_string(kFirstFill)},
        {"free_skin_progress_fill", std::to_string(kLaterFill)},
        {"free_skin_progress_is_reward", claimBehindAd ? "true" : "false"},
        {"inter_out_of_time_remain", interWhenTimeIsUp ? "true" : "false"},
        {"inter_player_dead", "false"},
        {"level_show_rate", "0"},
        {"offline_play_on_off", "false"},
    };
    analytics->ScriptFetch(remote);
    LoadGameScene();
    gm = GM::Instant();
    ASSERT_TRUE(Runner::RunUntil([] { return Brix::FireBaseBridge::Instant()->isFetchDOne(); },
                                 5.0f, kFrame));
    // The level-complete popup is another screen's business: a bare one stands in for it.
    engine::GameObject* levelComplete = engine::GameObject::Create("UI_Popup_LevelComplete");
    levelComplete->AddComponent<UI_Popup_LevelComplete>();
    levelComplete->SetActive(false);
    gm->ui->AddUI(levelComplete);
    gm->ui->ON_UI_OPEN += engine::Event<engine::GameObject*>::Handler::Lambda(
        [this](engine::GameObject* screen) { opened.push_back(screen->name()); });
    popup = gm->ui->GetUI<UI_Popup_UpdateItemProgress>();
    ASSERT_NE(popup, nullptr);
  }

  // As a completed world would: the flow opens the popup (the world was never beaten).
  void Complete() {
    opened.clear();
    gm->flow->TryShowUIWhenLevelCompleted();
    ASSERT_EQ(opened, Strings{"UI_Popup_UpdateItemProgress"});
    opened.clear();
  }
  void CloseAll() {
    gm->ui->CloseUI<UI_Popup_UpdateItemProgress>();
    gm->ui->CloseUI<UI_Popup_LevelComplete>();
    opened.clear();
  }

  static Data::ShopItemDataDynamic& Car(int id) {
    return *Data::UserLocalData::Instance()->GetShopItem(id);
  }
  static bool Shown(const engine::Component* piece) {
    return piece && piece->gameObject()->activeInHierarchy();
  }
  bool Showing() const { return popup->gameObject()->activeSelf(); }
  std::string TimeText() const { return popup->_tmpTimeRemain->text; }

  GM* gm = nullptr;
  UI_Popup_UpdateItemProgress* popup = nullptr;
  Strings opened;
};

TEST_F(FreeCarPopup, ACompletionAddsTheRemoteAmountToTheProgressCarAndFillsFromTheOldToTheNewFill) {
  Load(false);
  const struct {
    const char* name;
    bool firstCarUnlocked;
    int carId;
    int progressBefore;
    int progressAfter;
    float fillAfter;
    State state;
  } cases[] = {
      {"the first car gains the first amount", false, kFirstCar, 0, 30, 0.3f,
       State::CountingDown},
      // The stored sum is kept beyond 100; the fill stops at full.
      {"90 and 30 make a claimable 120", false, kFirstCar, 90, 120, 1.0f, State::Claimable},
      {"once the first car is unlocked the next gains the later amount", true, kSecondCar, 0, 20,
       0.2f, State::CountingDown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.firstCarUnlocked) Data::UserLocalData::Instance()->UnlockShopItem(kFirstCar);
    ASSERT_EQ(gm->shopItem->shopItemProgressCurrent->iShopItemId, c.carId);
    Car(c.carId).iProgress = c.progressBefore;
    Complete();
    Runner::Step(kFrame);
    // The progress is stored at once; the fill starts from the old value.
    EXPECT_EQ(Car(c.carId).iProgress, c.progressAfter);
    EXPECT_FLOAT_EQ(popup->_imgShopItemAvatarFill->fillAmount(), c.progressBefore / 100.0f);
    EXPECT_EQ(popup->_imgShopItemAvatarFill->sprite->name(),
              gm->shopItem->shopItemProgressCurrent->spriteAvatar);
    EXPECT_EQ(popup->state(), State::Filling);
    EXPECT_FALSE(Shown(popup->_btnClaim.Get()) || Shown(popup->_btnUnlockByAds.Get()));
    Runner::RunFor(kUntilFilled, kFrame);
    EXPECT_FLOAT_EQ(popup->_imgShopItemAvatarFill->fillAmount(), c.fillAfter);
    EXPECT_EQ(popup->state(), c.state);
    const bool countingDown = c.state == State::CountingDown;
    EXPECT_EQ(Shown(popup->_btnUnlockByAds.Get()), countingDown);
    EXPECT_EQ(Shown(popup->_tmpTimeRemain.Get()), countingDown);
    EXPECT_EQ(Shown(popup->_imgShopItemBGFill.Get()), countingDown);
    EXPECT_EQ(Shown(popup->_btnClaim.Get()), !countingDown);
    // The claim is free here: no ad mark and no way to decline.
    EXPECT_FALSE(Shown(popup->_imgClaimAdsIcon.Get()) || Shown(popup->_btnNoThank.Get()));
    EXPECT_FALSE(Car(c.carId).bUnlocked);
    CloseAll();
  }
}

struct CountdownCase {
  int delay;
  bool inter;
  Strings texts;
  friend void PrintTo(const CountdownCase& c, std::ostream* out) {
    *out << c.delay << " s" << (c.inter ? ", interstitial on" : "");
  }
};

class FreeCarCountdown : public FreeCarPopup, public ::testing::WithParamInterface<CountdownCase> {};

INSTANTIATE_TEST_SUITE_P(
    Delays, FreeCarCountdown,
    ::testing::Values(
        CountdownCase{3, true, {"TIME REMAINING : 3", "TIME REMAINING : 2", "TIME REMAINING : 1"}},
        CountdownCase{0, false, {}}));

TEST_P(FreeCarCountdown, ShowsEverySecondThenHandsOverToTheLevelComplete) {
  const CountdownCase& c = GetParam();
  Load(false, c.inter);
  popup->_iDelayTime = c.delay;
  Complete();
  ASSERT_TRUE(Runner::RunUntil([this] { return popup->state() != State::Filling; },
                               kUntilFilled, kFrame));
  const auto sinceFill = [start = engine::Time::realtimeAsDouble()] {
    return static_cast<float>(engine::Time::realtimeAsDouble() - start);
  };
  log.Clear();
  // Each text with the time it first showed; the ring half way through.
  Strings texts;
  std::vector<float> shownAt;
  float ringAtHalf = -1;
  while (Showing() && sinceFill() < c.delay + 2.0f) {
    if (Shown(popup->_tmpTimeRemain.Get()) && (texts.empty() || texts.back() != TimeText())) {
      texts.push_back(TimeText());
      shownAt.push_back(sinceFill());
    }
    if (ringAtHalf < 0 && sinceFill() >= c.delay / 2.0f) {
      ringAtHalf = popup->_imgShopItemBGFill->fillAmount();
    }
    Runner::Step(kFrame);
  }
  EXPECT_EQ(texts, c.texts);
  for (size_t i = 0; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i], i, kFrame);
  EXPECT_FALSE(Showing());
  EXPECT_NEAR(sinceFill(), c.delay, kFrame);
  EXPECT_EQ(opened, Strings{"UI_Popup_LevelComplete"});
  if (c.delay > 0) {
    EXPECT_NEAR(ringAtHalf, 0.5f, kFrame / c.delay);
  }
  // The interstitial is asked for only when the remote switch says so.
  EXPECT_EQ(log.CountContaining("GM_Flow -> TryShowInter") > 0, c.inter);
  EXPECT_FALSE(Car(kFirstCar).bUnlocked);
  EXPECT_EQ(Car(kFirstCar).iProgress, kFirstFill);
}

// The parameter: whether the viewer earns the reward before closing the ad.
class FreeCarRewardedAd : public FreeCarPopup, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(WatchedOrNot, FreeCarRewardedAd, ::testing::Bool());

TEST_P(FreeCarRewardedAd, TheUnlockAdHoldsTheCountdownAndAWatchedOneFillsTheCarToClaimable) {
  const bool watched = GetParam();
  Load(false);
  Complete();
  Runner::RunFor(kUntilFilled + 1.0f, kFrame);
  ASSERT_EQ(popup->state(), State::CountingDown);
  Brix::AdUnitmoduleReward_Base* ad = RewardedAd();
  ASSERT_NE(ad, nullptr);
  const int counter = popup->_iDelayCounter;
  const float ring = popup->_imgShopItemBGFill->fillAmount();

  popup->_btnUnlockByAds->OnPointerClick();
  ASSERT_TRUE(AdOnScreen(ad));
  // Long past the countdown's end, the ad still up: nothing moved.
  Runner::RunFor(20.0f, kFrame);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(popup->_iDelayCounter, counter);
  EXPECT_FLOAT_EQ(popup->_imgShopItemBGFill->fillAmount(), ring);
  EXPECT_EQ(opened, Strings{});

  EndAd(ad, watched);
  Runner::Step(kFrame);
  EXPECT_FALSE(popup->unlockAdOnScreen());
  if (!watched) {
    // The countdown goes on from where it stood and hands over; the car gained nothing more.
    EXPECT_EQ(popup->state(), State::CountingDown);
    ASSERT_TRUE(Runner::RunUntil([this] { return !Showing(); }, counter + 1.0f, kFrame));
    EXPECT_EQ(opened, Strings{"UI_Popup_LevelComplete"});
    EXPECT_EQ(Car(kFirstCar).iProgress, kFirstFill);
    EXPECT_FALSE(Car(kFirstCar).bUnlocked);
    return;
  }
  // 100 more points: the car fills from 0.3 to full and becomes claimable; the claim is free.
  EXPECT_EQ(Car(kFirstCar).iProgress, kFirstFill + 100);
  EXPECT_FLOAT_EQ(popup->_imgShopItemAvatarFill->fillAmount(), 0.3f);
  Runner::RunFor(kUntilFilled, kFrame);
  EXPECT_EQ(popup->state(), State::Claimable);
  EXPECT_FALSE(Shown(popup->_btnUnlockByAds.Get()) || Shown(popup->_tmpTimeRemain.Get()));
  Runner::RunFor(10.0f, kFrame);  // no countdown runs any more
  EXPECT_TRUE(Showing());

  popup->_btnClaim->OnPointerClick();
  Runner::RunFor(1.0f, kFrame);  // the closing animation
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(Car(kFirstCar).bUnlocked);
  EXPECT_EQ(Data::UserLocalData::Instance()->ShopItemDataDynamicCurrent()->iShopItemId,
            kFirstCar);
  EXPECT_EQ(opened, Strings{"UI_Popup_LevelComplete"});
}

TEST_P(FreeCarRewardedAd, AClaimBehindItUnlocksOnlyWhenWatchedElseTheClaimIsOfferedAgain) {
  const bool watched = GetParam();
  Load(true);
  Car(kFirstCar).iProgress = 90;
  Complete();
  Runner::RunFor(kUntilFilled, kFrame);
  ASSERT_EQ(popup->state(), State::Claimable);
  EXPECT_TRUE(popup->_bNotFree);
  EXPECT_TRUE(Shown(popup->_imgClaimAdsIcon.Get()));
  EXPECT_TRUE(Shown(popup->_btnNoThank.Get()));
  Brix::AdUnitmoduleReward_Base* ad = RewardedAd();
  ASSERT_NE(ad, nullptr);

  // The ad comes after the popup has closed itself.
  popup->_btnClaim->OnPointerClick();
  EXPECT_FALSE(AdOnScreen(ad));
  Runner::RunFor(1.0f, kFrame);
  EXPECT_FALSE(Showing());
  ASSERT_TRUE(AdOnScreen(ad));
  EndAd(ad, watched);
  Runner::StepFrames(2, kFrame);
  EXPECT_EQ(Car(kFirstCar).bUnlocked, watched);
  EXPECT_EQ(Car(kFirstCar).iProgress, 120);
  if (watched) {
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Data::UserLocalData::Instance()->ShopItemDataDynamicCurrent()->iShopItemId,
              kFirstCar);
    EXPECT_EQ(opened, Strings{"UI_Popup_LevelComplete"});
    return;
  }
  // Back in the claimable state, with no progress added; No thanks goes on, the car locked.
  EXPECT_EQ(opened, Strings{"UI_Popup_UpdateItemProgress"});
  EXPECT_TRUE(Showing());
  EXPECT_EQ(popup->state(), State::Claimable);
  EXPECT_FLOAT_EQ(popup->_imgShopItemAvatarFill->fillAmount(), 1.0f);
  EXPECT_TRUE(Shown(popup->_btnClaim.Get()) && Shown(popup->_btnNoThank.Get()));
  EXPECT_EQ(gm->ui->objPopupOpenCurrent(), popup->gameObject());
  Runner::RunFor(10.0f, kFrame);
  EXPECT_EQ(Car(kFirstCar).iProgress, 120);
  opened.clear();
  popup->_btnNoThank->OnPointerClick();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(opened, Strings{"UI_Popup_LevelComplete"});
  EXPECT_FALSE(Car(kFirstCar).bUnlocked);
}

}  // namespace
