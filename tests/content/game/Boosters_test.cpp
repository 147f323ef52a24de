// The boosters in the sample game scene on the virtual clock: a booster button used from stock
// (the car manager skips or flies, the stock drops, the shades drain over the cooldown and the
// button is Ready again) and after a rewarded ad of the placeholder network (DirectUse and
// Plus, watched or not); the special offer after repeated deaths on one flag and its claim;
// the unlock popup once per booster kind; and the black fade closing on a new world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/BoosterContent.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/BoosterStock.h"
#include "game/data/GM_ShopItem.h"
#include "game/flow/GM_Flow_UI.h"
#include "game/ui/PopupGetItem.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "game/ui/UIElementComponent_ItemUnlockByLevel.h"
#include "game/ui/UIElement_BtnItem.h"
#include "game/ui/UI_GamePlay.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/ads/PlaceholderRewardedAd.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using Use = std::pair<EItemType, EItemAction>;
using Strings = std::vector<std::string>;

// Fixture that loads the scene and its world, then records what the boosters report. Tests act
// through button clicks or through events raised on `actions`, and read the result from the
// buttons, the stock in `Data` and the lists filled here. Each test starts from cleared
// preferences and a list of opened screens that holds nothing from loading.
class Boosters : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    // The marks of unlock popups already shown live in the preferences, so they go before the
    // world loads. A mark left behind would suppress a popup and its bonus.
    engine::PlayerPrefs::DeleteAll();
    LoadWorld();
    // A fatal assertion inside LoadWorld returns only from LoadWorld itself, so SetUp has to stop
    // here before it uses a world that may not exist.
    if (HasFatalFailure()) return;
    Runner::RunFor(1.0f, kFrame);
    TakeOpened();
    world = level->worldManagerCurrent();
    // Starts and Stops are both recorded, in the order they are raised; a test that counts from a
    // certain moment clears `uses` first.
    actions->OnPlayerUseItem += engine::Event<EItemType, EItemAction>::Handler::Lambda(
        [this](EItemType type, EItemAction action) { uses.emplace_back(type, action); });
  }

  // The HUD's booster button of `type`.
  UIElement_BtnItem* Button(EItemType type) const {
    // Buttons are matched by their current `_eItemType`. A missing one gives a non-fatal failure
    // and null, so a test needs its own ASSERT_NE before it follows the pointer.
    for (const auto& object : gm->ui->GetUI<UI_GamePlay>()->_arrObjSkillItem) {
      auto* button = object->GetComponent<UIElement_BtnItem>();
      if (button && button->_eItemType == type) return button;
    }
    ADD_FAILURE() << "no booster button " << engine::EnumName(type);
    return nullptr;
  }
  static bool Shown(const engine::Component* piece) { return piece->gameObject()->activeSelf(); }
  static float BlackBG(const UIElement_BtnItem& b) { return b._imgBlackBG->fillAmount(); }
  static float AdsFade(const UIElement_BtnItem& b) { return b._imgAdsBlackFade->fillAmount(); }
  // Reads the saved record of the current world, not the position of the car.
  int SavedFlag() const { return Record().WorldDynamicDataCurrent()->iCheckPointCurrent; }
  // Only a Start counts; a Stop of the same kind does not make this true.
  bool Uses(EItemType type) const {
    for (const Use& use : uses)
      if (use == Use{type, EItemAction::Start}) return true;
    return false;
  }
  static bool Showing(const engine::Behaviour* screen) {
    return screen->gameObject()->activeSelf();
  }

  // Set once in SetUp and not updated when a later world loads.
  Gameplay::Elements::Gate::WorldManager* world = nullptr;
  std::vector<Use> uses;
  // Stays empty unless the test itself subscribes to the stock changes.
  std::vector<EItemType> changes;
};

// ---- used from stock

TEST_F(Boosters, AButtonUsedFromStockSkipsOrFliesSpendsOneAndCoolsDownBackToReady) {
  // Both kinds run in the same scene, so each pass has to leave its button Ready and its stock
  // empty.
  for (EItemType type : {EItemType::Skip, EItemType::Fly}) {
    SCOPED_TRACE(engine::EnumName(type));
    UIElement_BtnItem* button = Button(type);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->eItemState(), EItemState::Ready);
    Data::SetBoosterAmount(type, 1);
    // The explicit refresh brings the stock background up to date as well, which a stock change
    // alone leaves as it was.
    button->UpdateUseAmountStatus();
    EXPECT_EQ(button->_tmpUseAmount->text, "x1");
    EXPECT_TRUE(Shown(button->_tmpUseAmount.Get()));
    EXPECT_FALSE(Shown(button->_imgAdsIcon.Get()));
    const int flag = SavedFlag();
    uses.clear();

    button->_btn->onClick.Invoke();
    // The first event has to be the Start; for Fly a Stop follows later in the same list.
    EXPECT_EQ(uses.front(), (Use{type, EItemAction::Start}));
    EXPECT_EQ(Data::BoosterAmount(type), 0);
    EXPECT_EQ(button->eItemState(), EItemState::CoolDown);
    EXPECT_FALSE(Shown(button->_tmpUseAmount.Get()));
    EXPECT_FALSE(Shown(button->_imgUseAmountBG.Get()));
    EXPECT_TRUE(Shown(button->_imgAdsIcon.Get()));
    // A fill of 1 is a full shade. Over the cooldown both shades go from 1, through a value
    // between, to 0.
    EXPECT_EQ(BlackBG(*button), 1.0f);
    EXPECT_EQ(AdsFade(*button), 1.0f);
    // No frame has run since the click, so the skip must have moved the saved flag within the
    // click itself, for example from 0 to 1.
    if (type == EItemType::Skip) {
      EXPECT_EQ(SavedFlag(), flag + 1);
    }

    // Half way the shades have drained some, both alike; a click then does nothing.
    Runner::RunFor(button->_fCoolDown / 2, kFrame);
    const float half = BlackBG(*button);
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_EQ(AdsFade(*button), half);
    // With one in stock, only the cooldown can be the reason the click is refused; the amount
    // still being 1 shows that nothing was spent.
    Data::SetBoosterAmount(type, 1);
    const size_t before = uses.size();
    button->OnClickBtn();
    EXPECT_EQ(uses.size(), before);
    EXPECT_EQ(Data::BoosterAmount(type), 1);

    // The extra frame covers the rounding of the frame steps, so the cooldown is surely over when
    // the state is read.
    Runner::RunFor(button->_fCoolDown / 2 + kFrame, kFrame);
    EXPECT_EQ(button->eItemState(), EItemState::Ready);
    EXPECT_EQ(BlackBG(*button), 0.0f);
    EXPECT_EQ(AdsFade(*button), 0.0f);
    if (type == EItemType::Fly) {
      // The car manager's flight, longer than the cooldown, lands and ends.
      EXPECT_TRUE(Runner::RunUntil(
          [this] {
            return std::find(uses.begin(), uses.end(), Use{EItemType::Fly, EItemAction::Stop}) !=
                   uses.end();
          },
          5.0f, kFrame));
    }
    // The one added during the cooldown was never spent, so it is taken out again.
    Data::SetBoosterAmount(type, 0);
  }
}

// ---- after a rewarded ad

struct AdCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  EItemType type;  // Skip is a DirectUse button, Gravity a Plus one
  bool watched;
  // Whether the end of the ad starts the booster by itself, without a second click.
  bool used;
  // A value other than 0 also makes the test go on to a second click that spends the stock.
  int stockAfter;
  EItemState stateAfter;
};

class BoosterAd : public Boosters, public ::testing::WithParamInterface<AdCase> {};

// A watched DirectUse ad starts the booster and leaves the stock at 0. A watched Plus ad takes the
// stock from 0 to 1 with the button still Ready, and the second click takes it back to 0 and into
// CoolDown.
TEST_P(BoosterAd, AnEmptyStockOffersTheAdThatUsesOrAddsOnlyWhenWatched) {
  const AdCase& c = GetParam();
  UIElement_BtnItem* button = Button(c.type);
  ASSERT_NE(button, nullptr);
  Data::SetBoosterAmount(c.type, 0);
  Brix::AdUnitmoduleReward_Base* ad = kart::testing::PlaceholderRewardedAd(kFrame);
  ASSERT_NE(ad, nullptr);
  uses.clear();
  button->_btn->onClick.Invoke();
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  // The click only brings up the ad; the booster must not start before the ad has ended.
  EXPECT_TRUE(uses.empty());
  kart::testing::EndAd(ad, c.watched);
  EXPECT_EQ(Uses(c.type), c.used);
  EXPECT_EQ(Data::BoosterAmount(c.type), c.stockAfter);
  EXPECT_EQ(button->eItemState(), c.stateAfter);
  if (c.stockAfter == 0) return;
  // A Plus reward is in the stock: the next click uses it without an ad.
  EXPECT_EQ(button->_tmpUseAmount->text, "x1");
  EXPECT_TRUE(Shown(button->_tmpUseAmount.Get()));
  EXPECT_FALSE(Shown(button->_imgAdsIcon.Get()));
  button->_btn->onClick.Invoke();
  EXPECT_FALSE(kart::testing::AdOnScreen(ad));
  EXPECT_TRUE(Uses(c.type));
  EXPECT_EQ(Data::BoosterAmount(c.type), 0);
  EXPECT_EQ(button->eItemState(), EItemState::CoolDown);
}

INSTANTIATE_TEST_SUITE_P(
    WatchedOrNot, BoosterAd,
    ::testing::Values(
        AdCase{"DirectUseWatched", EItemType::Skip, true, true, 0, EItemState::CoolDown},
        AdCase{"DirectUseNotWatched", EItemType::Skip, false, false, 0, EItemState::Ready},
        AdCase{"PlusWatched", EItemType::Gravity, true, false, 1, EItemState::Ready},
        AdCase{"PlusNotWatched", EItemType::Gravity, false, false, 0, EItemState::Ready}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boosters, AStockChangeOfItsOwnKindTogglesTheShadeTheLabelAndTheAdMarkOthersAreIgnored) {
  UIElement_BtnItem* button = Button(EItemType::Gravity);
  ASSERT_NE(button, nullptr);
  // The rows build on each other: after Gravity is set to 3, setting Skip to 0 must still leave
  // "x3" on the Gravity button.
  const struct {
    EItemType type;
    int to;
    const char* label;
    bool blackBG;
    bool adMark;
  } cases[] = {
      {EItemType::Gravity, 3, "x3", true, false}, {EItemType::Skip, 0, "x3", true, false},
      {EItemType::Gravity, 0, "x0", false, true}, {EItemType::Fly, 5, "x0", false, true},
      {EItemType::Gravity, 1, "x1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type) + " to " + std::to_string(c.to));
    Data::SetBoosterAmount(c.type, c.to);
    EXPECT_EQ(button->_tmpUseAmount->text, c.label);
    // The label and the black shade are shown together, so one column serves for both. At 0 the
    // label is hidden, yet its text still becomes "x0".
    EXPECT_EQ(Shown(button->_tmpUseAmount.Get()), c.blackBG);
    EXPECT_EQ(Shown(button->_imgBlackBG.Get()), c.blackBG);
    EXPECT_EQ(Shown(button->_imgAdsIcon.Get()), c.adMark);
  }
  // The stock background follows the refresh, not the change.
  Data::SetBoosterAmount(EItemType::Gravity, 0);
  // Compared with its own earlier state, because the rule is that a change leaves the background
  // alone, whichever way it was.
  const bool backgroundBefore = Shown(button->_imgUseAmountBG.Get());
  Data::SetBoosterAmount(EItemType::Gravity, 2);
  EXPECT_EQ(Shown(button->_imgUseAmountBG.Get()), backgroundBefore);
  button->UpdateUseAmountStatus();
  EXPECT_TRUE(Shown(button->_imgUseAmountBG.Get()));
}

TEST_F(Boosters, StatesOutsideTheEnumerationAndKindsWithoutStockAreRefused) {
  UIElement_BtnItem* button = Button(EItemType::Skip);
  ASSERT_NE(button, nullptr);
  EXPECT_THROW(button->set_eItemState(static_cast<EItemState>(7)),
               engine::ArgumentOutOfRangeException);
  // The refused value must not have been stored before the exception.
  EXPECT_EQ(button->eItemState(), EItemState::Ready);
  button->_eItemType = EItemType::NOS;
  EXPECT_THROW(button->UseTimeAmountAvailable(), engine::ArgumentOutOfRangeException);
  // The button is still part of the scene, so it gets its own kind back.
  button->_eItemType = EItemType::Skip;
}

// ---- special offer

TEST_F(Boosters, RepeatedDeathsOnOneFlagOpenTheOfferAtTheThresholdsFromTheFirstShowLevel) {
  // D a death, F a new flag, W a new world; '+' marks the death that opens an offer.
  const struct {
    const char* name;
    // Set against the first-show level of 2: at 1 deaths are not counted, at 2 they are.
    int levelFake;
    std::string script;
  } cases[] = {
      {"below the first-show level nothing counts", 1, "DDDDDDDDDD"},
      {"third, then fifth further death; no third offer", 2, "DDD+DDDDD+DDDDDDDDDD"},
      {"a new flag restarts the count", 2, "DDFDDD+"},
      {"a new world restarts the count", 2, "DDWDDD+"},
  };
  const auto flags = world->checkPointManager->GetFlags();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GM_Flow_UI& flowUI = *gm->flow_UI;
    // The scripts are written for exactly these settings, so a change to the scene stops the test
    // here instead of giving puzzling mismatches.
    ASSERT_EQ(flowUI.iFirstShowCondition, 2);
    ASSERT_EQ(flowUI.arrIntShowWhenDieSameCP, (std::vector<int32_t>{3, 5}));
    // The cases share one flow object; without the reset, a case would start with the deaths and
    // offers of the one before.
    flowUI._iDeadCountContinue = 0;
    flowUI._iPopupShowCount = 0;
    Record().iLevelFake = c.levelFake;
    std::string expected;
    std::string seen;
    for (char step : c.script) {
      if (step == '+') {
        // A '+' is no step of its own but replaces the death before it: "DDD+" becomes "DD+",
        // which is also what `seen` collects for two plain deaths and one that opens the offer.
        expected.back() = '+';
        continue;
      }
      expected += step;
      opened.clear();
      if (step == 'D') actions->OnPlayerDie();
      if (step == 'F') actions->OnPlayerReachCheckPoint(flags[0].Get(), flags[1].Get());
      // Called directly on the flow, so this step does not reach the other listeners of the
      // new-world event.
      if (step == 'W') flowUI.OnNewWorldLoaded(world);
      // The match is exact: another screen opened by the same step, or the offer opened twice,
      // does not count as an offer.
      const bool offer = opened == Strings{"PopupSpecialOffer"};
      seen += offer ? '+' : step;
      if (offer) gm->ui->CloseUI<PopupSpecialOffer>();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(log.Count(GM_Flow_UI::kOpenOfferLog),
              static_cast<int>(std::count(expected.begin(), expected.end(), '+')));
    log.Clear();
    Runner::RunFor(3.0f, kFrame);
  }
}

TEST_F(Boosters, TheOfferClaimGrantsEveryStockOnlyWhenWatchedAndNoThanksWaitsInRealTime) {
  actions->OnBoosterItemUseAmountChange += engine::Event<EItemType, int, int>::Handler::Lambda(
      [this](EItemType type, int, int) { changes.push_back(type); });
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "not watched");
    auto* offer = gm->ui->GetAndOpenUI<PopupSpecialOffer>();
    ASSERT_NE(offer, nullptr);
    // A known bonus gives a known result: 1 in stock plus 2 makes 3.
    offer->_iBonus = 2;
    // The game is paused: the No-thanks delay runs on real time all the same.
    engine::Time::set_timeScale(0.0f);
    EXPECT_FALSE(Shown(offer->_btnNoThank.Get()));
    // The two runs bracket the delay: one frame before its end the button is still hidden, one
    // frame after it the button shows.
    Runner::RunFor(offer->_fNoThankDelay - kFrame, kFrame);
    EXPECT_FALSE(Shown(offer->_btnNoThank.Get()));
    Runner::RunFor(2 * kFrame, kFrame);
    EXPECT_TRUE(Shown(offer->_btnNoThank.Get()));
    engine::Time::set_timeScale(1.0f);

    for (EItemType type : {EItemType::Skip, EItemType::Gravity, EItemType::Fly})
      Data::SetBoosterAmount(type, 1);
    // Setting the stocks above raised changes too; they are dropped so that only those of the
    // claim remain.
    changes.clear();
    Brix::AdUnitmoduleReward_Base* ad = kart::testing::PlaceholderRewardedAd(kFrame);
    ASSERT_NE(ad, nullptr);
    offer->_btnClaim->onClick.Invoke();
    ASSERT_TRUE(kart::testing::AdOnScreen(ad));
    kart::testing::EndAd(ad, watched);
    Runner::RunFor(1.0f, kFrame);
    const int stock = watched ? 3 : 1;
    EXPECT_EQ(Data::BoosterAmount(EItemType::Skip), stock);
    EXPECT_EQ(Data::BoosterAmount(EItemType::Gravity), stock);
    EXPECT_EQ(Data::BoosterAmount(EItemType::Fly), stock);
    if (watched) {
      // One change per kind, in the order the claim grants them.
      EXPECT_EQ(changes,
                (std::vector<EItemType>{EItemType::Skip, EItemType::Gravity, EItemType::Fly}));
    } else {
      EXPECT_TRUE(changes.empty());
    }
    EXPECT_EQ(Showing(offer), !watched);
    if (!watched) {
      // No thanks closes it.
      offer->_btnNoThank->onClick.Invoke();
      Runner::RunFor(1.0f, kFrame);
      EXPECT_FALSE(Showing(offer));
    }
  }
}

// ---- unlock by level

TEST_F(Boosters, TheUnlockPopupGrantsItsBonusOncePerKindAndTheButtonShowsFromItsLevel) {
  UIElement_BtnItem* skip = Button(EItemType::Skip);
  UIElement_BtnItem* gravity = Button(EItemType::Gravity);
  ASSERT_NE(skip, nullptr);
  ASSERT_NE(gravity, nullptr);
  // A fresh player's first world: no booster yet.
  ASSERT_EQ(Record().iLevelFake, 0);
  EXPECT_FALSE(Shown(skip));
  EXPECT_FALSE(Shown(gravity));
  // The key is stored in the player's preferences, so with a different text the popups already
  // shown would be forgotten and the bonus granted again.
  const std::string key = UIElementComponent_ItemUnlockByLevel::PopupShowedKey(EItemType::Skip);
  EXPECT_EQ(key, "SkipPopupShowed");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));

  Data::SetBoosterAmount(EItemType::Skip, 0);
  // The level must be in the record before the event is raised; the same world is passed each
  // time, and only the record's level differs.
  Record().iLevelFake = content::kSkipUnlockLevel;
  actions->OnNewWorldLoaded(world);
  EXPECT_TRUE(Shown(skip));
  EXPECT_FALSE(Shown(gravity));
  auto* popup = gm->ui->GetUI<PopupGetItem>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(opened, Strings{"PopupGetItem"});
  EXPECT_EQ(popup->_itemType, EItemType::Skip);
  EXPECT_EQ(popup->_iAmount, content::kUnlockBonus);
  EXPECT_EQ(popup->_tmpAmount->text, std::to_string(content::kUnlockBonus));
  EXPECT_EQ(popup->_tmpDescription->text, gm->_arrBoosterStaticData[0].sItemDescription);
  EXPECT_EQ(popup->_imgIcon->sprite, gm->_arrBoosterStaticData[0].spriteAvatar);
  // Granted before any Claim.
  EXPECT_EQ(Data::BoosterAmount(EItemType::Skip), content::kUnlockBonus);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 1);
  Runner::RunFor(1.0f, kFrame);
  popup->_btnClaim->onClick.Invoke();
  Runner::RunFor(1.0f, kFrame);
  EXPECT_FALSE(Showing(popup));
  // Claim closes the popup without granting a second time.
  EXPECT_EQ(Data::BoosterAmount(EItemType::Skip), content::kUnlockBonus);

  // The same level again (a restart): no second popup, no second bonus.
  opened.clear();
  actions->OnNewWorldLoaded(world);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Data::BoosterAmount(EItemType::Skip), content::kUnlockBonus);
  // A level past it shows the button without a popup; the next kind meets its own popup.
  Record().iLevelFake = content::kGravityUnlockLevel;
  actions->OnNewWorldLoaded(world);
  EXPECT_TRUE(Shown(skip));
  EXPECT_TRUE(Shown(gravity));
  EXPECT_EQ(opened, Strings{"PopupGetItem"});
  // The same popup object is reused and now carries the content of the other kind.
  EXPECT_EQ(popup->_itemType, EItemType::Gravity);
}

TEST_F(Boosters, CompletingTheWorldBeforeTheUnlockLevelShowsTheUnlockOnceTheBlackFadeHasGone) {
  gm->shopItem->shopItemProgressCurrent = nullptr;
  // One level short, so that completing this world raises the record to the unlock level.
  Record().iLevelFake = content::kSkipUnlockLevel - 1;
  actions->OnWorldStateChange(Gameplay::Elements::Gate::EWorldState::Running);
  Runner::RunFor(5.0f, kFrame);
  const auto& flags = world->checkPointManager->GetFlags();
  actions->OnPlayerReachCheckPoint(flags[flags.size() - 2].Get(), flags.back().Get());
  Runner::RunFor(1.25f, kFrame);
  ASSERT_EQ(Record().iLevelFake, content::kSkipUnlockLevel);
  // Read before Next is pressed, since the bonus is checked as a difference.
  const int stock = Data::BoosterAmount(EItemType::Skip);
  const engine::Ref<Gameplay::Elements::Gate::WorldManager> completed = world;
  opened.clear();
  gm->ui->GetUI<UI_Popup_LevelComplete>()->_btnNext->onClick.Invoke();
  ASSERT_TRUE(Runner::RunUntil(
      [&] {
        auto* loaded = level->worldManagerCurrent();
        // During the change the current world may be null or still the completed one, so the wait
        // has to rule out both.
        return loaded && loaded != completed.Get();
      },
      10.0f, kFrame));
  Runner::RunFor(1.0f, kFrame);
  EXPECT_FALSE(Showing(gm->ui->GetUI<UIBlackFadeLoading>()));
  // The unlock popup waited behind the fade and showed when it closed.
  ASSERT_GE(opened.size(), 2u);
  // Only the last two screens are compared, as others may open earlier; their order shows that the
  // popup came after the fade.
  EXPECT_EQ(Strings(opened.end() - 2, opened.end()),
            (Strings{"UIBlackFadeLoading", "PopupGetItem"}));
  EXPECT_TRUE(Showing(gm->ui->GetUI<PopupGetItem>()));
  EXPECT_TRUE(Shown(Button(EItemType::Skip)));
  EXPECT_EQ(Data::BoosterAmount(EItemType::Skip), stock + content::kUnlockBonus);
}

// ---- black fade

TEST_F(Boosters, TheBlackFadeClosesOnTheNewWorldOrAGroundedCarAndNotOnAnUngroundedOne) {
  const struct {
    const char* name;
    int event;  // 0 nothing, 1 grounded false, 2 grounded true, 3 new world
    bool closes;
  } cases[] = {
      {"nothing", 0, false},
      {"not grounded", 1, false},
      {"grounded", 2, true},
      {"new world, no grounded report", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gm->ui->OpenUI<UIBlackFadeLoading>();
    auto* fade = gm->ui->GetUI<UIBlackFadeLoading>();
    ASSERT_TRUE(Showing(fade));
    if (c.event == 1) actions->OnCarGroundedChange(false);
    if (c.event == 2) actions->OnCarGroundedChange(true);
    if (c.event == 3) actions->OnNewWorldLoaded(world);
    // Runs past the fade's whole duration, so a fade still showing was not merely in the middle of
    // closing.
    Runner::RunFor(fade->_fDuration + 2 * kFrame, kFrame);
    EXPECT_EQ(Showing(fade), !c.closes);
    // The cases that leave the fade open need this, so that the next one starts with a fresh
    // opening.
    gm->ui->CloseUI<UIBlackFadeLoading>();
  }
}

}  // namespace
