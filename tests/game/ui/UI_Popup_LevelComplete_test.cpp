// The level-complete popup in the sample game scene: stars counted after a completion, coins
// paid per star when it opens, the world advanced once per opening, buttons that wait for the
// payment, Next to the next world, Restart back to the completed one, Garage only reported.

#include "game/ui/UI_Popup_LevelComplete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GM_ShopItem.h"
#include "game/missions/MissionBase.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "game/ui/UIElement_MissionBar.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Garage.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using Gameplay::Elements::Gate::EWorldState;
using Strings = std::vector<std::string>;

class LevelCompletePopup : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    LoadWorld();
    if (HasFatalFailure()) return;
    // The world root wakes and its missions start.
    Runner::RunFor(1.0f, kFrame);
    popup = gm->ui->GetUI<UI_Popup_LevelComplete>();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->gameObject()->activeSelf()) << "the popup closes itself when it starts";
    world = level->worldManagerCurrent();
    ASSERT_GE(world->arrMissionBase.size(), popup->_arrMissionBar.size());
    row = Record().WorldDynamicDataCurrent();
    worldId = row->iWorldId;
    levelFake = Record().iLevelFake;
    reward = gm->levelGenerator->currentWorldData->iRewardPerStar;
    ASSERT_GT(reward, 0);
    // No progress car: the level-complete popup follows the completion at once.
    gm->shopItem->shopItemProgressCurrent = nullptr;
    coinSteps.clear();
    actions->OnMoneyChangeTo += engine::Event<int, int>::Handler::Lambda(
        [this](int from, int to) { coinSteps.push_back(to - from); });
    TakeOpened();
  }

  // A completion as the level bookkeeping and the world root report it: the finish (when the
  // run reached it), the popup, then Completed with the run's total play time.
  void Complete(float timePlayed, bool finished = true) {
    row->fTimePlayed = timePlayed;
    // The run being counted adds nothing more to the total.
    world->fTimeStart = Gameplay::Elements::Gate::WorldManager::GameClock();
    if (finished) actions->OnMissionCompleted(EMissionName::Finish, 1.0f);
    flow->TryShowUIWhenLevelCompleted();
    actions->OnWorldStateChange(EWorldState::Completed);
  }
  float Required(size_t mission) const { return world->arrMissionBase[mission]->iPointRequite; }
  int ShownStars() const {
    int shown = 0;
    for (const auto& star : popup->_arrObjStar) shown += star->activeSelf() ? 1 : 0;
    return shown;
  }
  std::string Earned() const { return popup->_tmpMoneyEarn->text; }
  int CurrentWorld() const { return Record().WorldDynamicDataCurrent()->iWorldId; }
  int LoadingWorld() const { return gm->levelGenerator->currentWorldData->id; }
  bool Showing() const { return popup->gameObject()->activeSelf(); }
  // A finger down and up on the button, through the canvas's event system (two frames).
  static void Tap(const engine::Ref<engine::Button>& button) {
    const engine::Vector2 at = button->GetComponent<engine::RectTransform>()->rect().center();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({});
  }
  Strings CompletedEvents() {
    analytics->JoinWorkers();
    Runner::Step(kFrame);
    Strings texts;
    for (const auto& event :
         analytics->analytics().EventsNamed(UI_Popup_LevelComplete::kCompletedEvent))
      texts.push_back(event.ToText());
    return texts;
  }

  UI_Popup_LevelComplete* popup = nullptr;
  Gameplay::Elements::Gate::WorldManager* world = nullptr;
  Data::WorldDataDynamic* row = nullptr;
  int worldId = 0;
  int levelFake = 0;
  int reward = 0;
  std::vector<int> coinSteps;
};

TEST_F(LevelCompletePopup, StarsFollowTheMissionsAndArePaidOneCoinWritePerStarAfterASecond) {
  struct Case {
    const char* what;
    bool finished;
    float timePlayed;  // in seconds past the second time limit
    int stars;
  };
  // The sample missions: finish, a time limit, a tighter time limit.
  const float loose = Required(1);
  const float tight = Required(2);
  const Case cases[] = {
      {"all three", true, tight - 0.5f, 3},
      {"the tight limit's whole second", true, tight + 0.9f, 3},
      {"over the tight limit", true, tight + 1.0f, 2},
      {"over both limits", true, loose + 1.0f, 1},
      {"no finish, over both", false, loose + 5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != cases) {  // a fresh scene and record for every case after the first
      TearDown();
      SetUp();
      if (HasFatalFailure()) return;
    }
    Complete(c.timePlayed, c.finished);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(row->bBeated, true);
    Runner::Step(kFrame);  // the stars come 0.1 s after Completed
    EXPECT_EQ(ShownStars(), c.stars);
    EXPECT_EQ(row->iStarOwned, c.stars);
    EXPECT_TRUE(coinSteps.empty());
    EXPECT_EQ(CurrentWorld(), worldId);
    EXPECT_FALSE(popup->bPaid());

    Runner::RunFor(1.0f, kFrame);
    EXPECT_EQ(coinSteps, std::vector<int>(c.stars, reward));
    EXPECT_EQ(Earned(), engine::Format("+{0}", c.stars * reward));
    EXPECT_EQ(Record().iLevelFake, levelFake + 1);
    EXPECT_EQ(CurrentWorld(), worldId + 1);
    EXPECT_TRUE(popup->bPaid());
    EXPECT_TRUE(popup->_btnNext->interactable);
  }
}

TEST_F(LevelCompletePopup, TheRowsShowEachMissionsNameAndResult) {
  Complete(Required(1) + 1.0f);
  Runner::RunFor(1.0f, kFrame);
  const UIElement_MissionBar* finish = popup->_arrMissionBar[0].Get();
  const UIElement_MissionBar* loose = popup->_arrMissionBar[1].Get();
  EXPECT_EQ(finish->_tmpMissionName->text, world->arrMissionBase[0]->sDescription);
  EXPECT_EQ(finish->_tmpMissionResult->text, "1/1");
  EXPECT_TRUE(finish->_objStar->activeSelf());
  const int limit = static_cast<int>(Required(1));
  EXPECT_EQ(loose->_tmpMissionResult->text, engine::Format("{0}s/{1}s", limit + 1, limit));
  EXPECT_EQ(engine::Color32(loose->_tmpMissionResult->color).r, loose->_colorTMPFailure.r);
  EXPECT_FALSE(loose->_objStar->activeSelf());
}

TEST_F(LevelCompletePopup, ButtonsPressedBeforeThePaymentDoNothing) {
  Complete(Required(2) - 1.0f);
  EXPECT_FALSE(popup->_btnNext->interactable);
  // A tap on Next (half a second), and presses of every button raised directly (the popup's
  // own garage handler: the garage button beside it opens the garage only on a real tap, which
  // the non-interactable button refuses).
  Tap(popup->_btnNext);
  popup->OnClickShop();
  popup->_btnNext->onClick.Invoke();
  popup->_btnRestart->onClick.Invoke();
  EXPECT_TRUE(Showing());
  EXPECT_EQ(CurrentWorld(), worldId);
  EXPECT_EQ(LoadingWorld(), worldId);
  EXPECT_EQ(Record().iLevelFake, levelFake);
  EXPECT_TRUE(CompletedEvents().empty());

  // The payment runs once, as if nothing had been pressed.
  Runner::RunFor(0.5f, kFrame);
  EXPECT_EQ(coinSteps, std::vector<int>(3, reward));
  EXPECT_EQ(CurrentWorld(), worldId + 1);
  EXPECT_EQ(Record().iLevelFake, levelFake + 1);
  EXPECT_TRUE(popup->_btnNext->interactable);
  EXPECT_TRUE(popup->_btnRestart->interactable);
  EXPECT_TRUE(popup->_btnShop->interactable);
}

TEST_F(LevelCompletePopup, NextLoadsTheNextWorldBehindTheFadeAndTheRowsFollowIt) {
  Remote("inter_completed_next", "true");
  Complete(Required(2) - 1.0f);
  Runner::RunFor(1.25f, kFrame);
  // The completed world goes when the next loads.
  const engine::Ref<Gameplay::Elements::Gate::WorldManager> completed = world;
  log.Clear();
  Tap(popup->_btnNext);
  EXPECT_EQ(CompletedEvents(), Strings{"user_trigger_on_completed(next=1)"});
  EXPECT_EQ(log.CountContaining("GM_Flow -> TryShowInter"), 1);
  EXPECT_EQ(LoadingWorld(), worldId + 1);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(gm->ui->GetUI<UIBlackFadeLoading>()->gameObject()->activeSelf());
  EXPECT_TRUE(gm->ui->GetUI<UI_GamePlay>()->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_btnNext->interactable);

  ASSERT_TRUE(Runner::RunUntil(
      [&] {
        auto* loaded = level->worldManagerCurrent();
        return loaded && loaded != completed.Get();
      },
      10.0f, kFrame));
  auto* next = level->worldManagerCurrent();
  for (size_t i = 0; i < popup->_arrMissionBar.size(); ++i)
    EXPECT_EQ(popup->_arrMissionBar[i]->mission.Get(), next->arrMissionBase[i].Get());
  EXPECT_EQ(CurrentWorld(), worldId + 1);
  EXPECT_EQ(Record().iLevelFake, levelFake + 1);
}

TEST_F(LevelCompletePopup, RestartReturnsToTheCompletedWorldWithItsRunCleared) {
  row->iCheckPointCurrent = 3;
  row->fProgressCurrent = 0.5f;
  Complete(Required(2) - 1.0f);
  Runner::RunFor(1.25f, kFrame);
  ASSERT_EQ(CurrentWorld(), worldId + 1);
  Tap(popup->_btnRestart);
  EXPECT_EQ(CompletedEvents(), Strings{"user_trigger_on_completed(restart=1)"});
  EXPECT_EQ(CurrentWorld(), worldId);
  EXPECT_EQ(LoadingWorld(), worldId);
  EXPECT_EQ(Record().iLevelFake, levelFake);
  EXPECT_EQ(row->fTimePlayed, 0.0f);
  EXPECT_EQ(row->iCheckPointCurrent, 0);
  EXPECT_EQ(row->fProgressCurrent, 0.0f);
  // The stars and the beaten mark stay.
  EXPECT_EQ(row->iStarOwned, 3);
  EXPECT_TRUE(row->bBeated);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(gm->ui->GetUI<UIBlackFadeLoading>()->gameObject()->activeSelf());
}

// The popup only reports the press; the garage button on the same object leaves for the
// garage, and the world is not reloaded until the garage is left.
TEST_F(LevelCompletePopup, GarageIsReportedAndTheGarageOpens) {
  Complete(Required(2) - 1.0f);
  Runner::RunFor(1.25f, kFrame);
  Tap(popup->_btnShop);
  EXPECT_EQ(CompletedEvents(), Strings{"user_trigger_on_completed(garage=1)"});
  EXPECT_FALSE(Showing());
  UI_Garage* garage = gm->ui->GetUI<UI_Garage>();
  ASSERT_NE(garage, nullptr);
  EXPECT_TRUE(garage->gameObject()->activeInHierarchy());
  EXPECT_EQ(CurrentWorld(), worldId + 1);
  EXPECT_EQ(LoadingWorld(), worldId);
}

}  // namespace
