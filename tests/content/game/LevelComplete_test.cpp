// The end of a level in the sample game scene: a run of the loaded world reaches its last
// flag, the level-complete popup opens, its stars follow the world's missions, the coins are
// paid per star and Next loads the next world, whose missions the rows then show. And when
// the free-car progress popup comes first, the stars are counted all the same and paid when the
// level-complete popup opens after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GM_ShopItem.h"
#include "game/missions/MissionBase.h"
#include "game/ui/UIElement_MissionBar.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;

class LevelEnd : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    LoadWorld();
    if (HasFatalFailure()) return;
    Runner::RunFor(1.0f, kFrame);
    popup = gm->ui->GetUI<UI_Popup_LevelComplete>();
    world = level->worldManagerCurrent();
    worldId = Record().WorldDynamicDataCurrent()->iWorldId;
    coins = Record().PlayerCurrentCoin();
    reward = gm->levelGenerator->currentWorldData->iRewardPerStar;
    actions->OnMoneyChangeTo +=
        engine::Event<int, int>::Handler::Lambda([this](int, int) { ++coinWrites; });
    TakeOpened();
  }

  // The world runs for `seconds` of game time, then the car takes the last flag.
  void PlayToTheLastFlag(float seconds) {
    actions->OnWorldStateChange(EWorldState::Running);
    Runner::RunFor(seconds, kFrame);
    const auto& flags = world->checkPointManager->GetFlags();
    actions->OnPlayerReachCheckPoint(flags[flags.size() - 2].Get(), flags.back().Get());
  }
  // The missions of the world that succeeded, counted from the world's own list.
  int Successes() const {
    int count = 0;
    for (size_t i = 0; i < popup->_arrMissionBar.size(); ++i)
      count += world->arrMissionBase[i]->eMisionState() == EMisionState::Success ? 1 : 0;
    return count;
  }
  bool PopupShowing() const { return popup->gameObject()->activeSelf(); }

  UI_Popup_LevelComplete* popup = nullptr;
  WorldManager* world = nullptr;
  int worldId = 0;
  int coins = 0;
  int reward = 0;
  int coinWrites = 0;
};

TEST_F(LevelEnd, ACompletedWorldOpensThePopupPaysItsStarsAndNextLoadsTheNextWorld) {
  // No progress car is waiting, so the level-complete popup follows the last flag.
  gm->shopItem->shopItemProgressCurrent = nullptr;
  PlayToTheLastFlag(10.0f);
  EXPECT_EQ(opened, std::vector<std::string>{"UI_Popup_LevelComplete"});
  ASSERT_TRUE(PopupShowing());
  // Ten seconds beat both of the sample world's time limits.
  EXPECT_EQ(world->arrMissionBase[1]->iPointCompleteCurrent(), 10.0f);
  EXPECT_EQ(Successes(), 3);

  Runner::RunFor(1.25f, kFrame);
  EXPECT_EQ(Record().GetWorldData(worldId)->iStarOwned, 3);
  EXPECT_EQ(coinWrites, 3);
  EXPECT_EQ(Record().PlayerCurrentCoin(), coins + 3 * reward);
  EXPECT_EQ(popup->_tmpMoneyEarn->text, "+" + std::to_string(3 * reward));
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iWorldId, worldId + 1);
  EXPECT_EQ(
      popup->_arrMissionBar[1]->_tmpMissionResult->text,
      "10s/" + std::to_string(static_cast<int>(world->arrMissionBase[1]->iPointRequite)) + "s");

  // The completed world goes when the next loads.
  const engine::Ref<WorldManager> completed = world;
  // Next, tapped through the canvas's event system.
  const engine::Vector2 at =
      popup->_btnNext->GetComponent<engine::RectTransform>()->rect().center();
  engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
  Runner::Step(kFrame);
  engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
  Runner::Step(kFrame);
  engine::InputFeed::SetTouches({});
  EXPECT_FALSE(PopupShowing());
  ASSERT_TRUE(Runner::RunUntil(
      [&] {
        WorldManager* loaded = level->worldManagerCurrent();
        return loaded && loaded != completed.Get();
      },
      10.0f, kFrame));
  Runner::RunFor(1.0f, kFrame);
  WorldManager* next = level->worldManagerCurrent();
  EXPECT_EQ(gm->levelGenerator->currentWorldData->id, worldId + 1);
  EXPECT_EQ(next->eWorldStateCurrent, EWorldState::Prepare);
  for (size_t i = 0; i < popup->_arrMissionBar.size(); ++i) {
    EXPECT_EQ(popup->_arrMissionBar[i]->mission.Get(), next->arrMissionBase[i].Get());
    EXPECT_EQ(next->arrMissionBase[i]->eMisionState(), EMisionState::None);
  }
  // Nothing more was paid on the way.
  EXPECT_EQ(coinWrites, 3);
}

TEST_F(LevelEnd, BehindTheFreeCarPopupTheStarsAreCountedAndPaidWhenThePopupOpensAfterIt) {
  ASSERT_NE(gm->shopItem->shopItemProgressCurrent, nullptr);
  PlayToTheLastFlag(40.0f);
  EXPECT_EQ(opened, std::vector<std::string>{"UI_Popup_UpdateItemProgress"});
  Runner::RunFor(2.0f, kFrame);
  // The finish, and each time limit of 40 s or more.
  const int stars = 1 + (world->arrMissionBase[1]->iPointRequite >= 40 ? 1 : 0) +
                    (world->arrMissionBase[2]->iPointRequite >= 40 ? 1 : 0);
  EXPECT_EQ(Successes(), stars);
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iStarOwned, stars);
  EXPECT_EQ(coinWrites, 0);
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iWorldId, worldId);

  // The free-car popup hands over.
  gm->ui->CloseUI<UI_Popup_UpdateItemProgress>();
  gm->ui->OpenUI<UI_Popup_LevelComplete>();
  Runner::RunFor(1.25f, kFrame);
  EXPECT_EQ(coinWrites, stars);
  EXPECT_EQ(Record().PlayerCurrentCoin(), coins + stars * reward);
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iWorldId, worldId + 1);
}

}  // namespace
