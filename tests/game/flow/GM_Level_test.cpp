// The level part in the sample game scene: flags saved as they are taken, and the completion on
// the world's last flag, in its order and once per run of a world.

#include "game/flow/GM_Level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/data/GM_ShopItem.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::EWorldState;
using Strings = std::vector<std::string>;

// Every test begins in a loaded world with the saved flag at 0 and no popup waiting to be taken.
// The tests then raise the hub's events themselves instead of driving a car over the flags.
class LevelScene : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    LoadWorld();
    // A fatal failure inside LoadWorld only leaves that function. Without this return the lines
    // below would go on and use a world that may not be there.
    if (HasFatalFailure()) return;
    row = Record().WorldDynamicDataCurrent();
    // Points at the manager's list and copies nothing, so it is good only as long as that world
    // stays loaded.
    flags = &level->worldManagerCurrent()->checkPointManager->GetFlags();
    // With three flags, the step from flag 0 to flag 1 is surely not the completing one.
    ASSERT_GE(flags->size(), 3u);
    row->iCheckPointCurrent = 0;
    TakeOpened();
  }

  bool NextWorldUnlocked() const { return Record().GetWorldUnlockedState(row->iWorldId + 1); }
  CheckPoint* Flag(size_t index) const { return (*flags)[index].Get(); }
  CheckPoint* LastFlag() const { return flags->back().Get(); }
  int Victories() const { return gm->sound->timesPlayed(EAudioSound::SFX_Victory); }

  Data::WorldDataDynamic* row = nullptr;
  const std::vector<engine::Ref<CheckPoint>>* flags = nullptr;
};

TEST_F(LevelScene, AFlagBeforeTheLastIsOnlySaved) {
  // The first argument is the flag left behind and the second the one reached; the saved value
  // follows the second.
  actions->OnPlayerReachCheckPoint(Flag(0), Flag(1));
  EXPECT_EQ(row->iCheckPointCurrent, 1);
  EXPECT_FALSE(level->levelCompleted());
  EXPECT_TRUE(TakeOpened().empty());
  EXPECT_FALSE(NextWorldUnlocked());
}

TEST_F(LevelScene, TheLastFlagCompletesInOrderMissionPopupUnlockStateThenTheVictorySound) {
  // All three handlers write to this one list, which is what makes the order across different
  // events visible. Each also notes the unlock state at its moment: still locked when the popup
  // opens, unlocked when the state changes.
  Strings timeline;
  actions->OnMissionCompleted +=
      engine::Event<EMissionName, float>::Handler::Lambda([&](EMissionName mission, float value) {
        if (mission == EMissionName::Finish) {
          timeline.push_back(engine::Format("mission {0} {1}", mission, value));
        }
      });
  gm->ui->ON_UI_OPEN +=
      engine::Event<engine::GameObject*>::Handler::Lambda([&](engine::GameObject* screen) {
        timeline.push_back(
            engine::Format("open {0} unlocked {1}", screen->name(), NextWorldUnlocked()));
      });
  actions->OnWorldStateChange += engine::Event<EWorldState>::Handler::Lambda([&](EWorldState s) {
    timeline.push_back(engine::Format("state {0} unlocked {1} victories {2}", s,
                                      NextWorldUnlocked(), Victories()));
  });
  // Without a progress car the completion opens UI_Popup_LevelComplete and not the free car popup.
  gm->shopItem->shopItemProgressCurrent = nullptr;
  const int victoriesBefore = Victories();

  actions->OnPlayerReachCheckPoint(Flag(flags->size() - 2), LastFlag());
  EXPECT_EQ(
      timeline,
      (Strings{"mission Finish 1", "open UI_Popup_LevelComplete unlocked False",
               engine::Format("state Completed unlocked True victories {0}", victoriesBefore)}));
  // The state entry still held the old count, so the sound comes after the state event.
  EXPECT_EQ(Victories(), victoriesBefore + 1);
  EXPECT_EQ(row->iCheckPointCurrent, LastFlag()->roundId);
}

TEST_F(LevelScene, ALevelCompletesOncePerRunOfAWorld) {
  actions->OnPlayerReachCheckPoint(Flag(flags->size() - 2), LastFlag());
  ASSERT_TRUE(level->levelCompleted());
  ASSERT_EQ(TakeOpened().size(), 1u);
  const int victories = Victories();
  // Kept for an exact comparison: a second completion must not touch the played time at all.
  const float timePlayed = row->fTimePlayed;

  // The last flag again (a respawn onto it, a skip from the flag before) and a respawn's own
  // completion run nothing.
  actions->OnPlayerReachCheckPoint(LastFlag(), LastFlag());
  actions->OnPlayerReachCheckPoint(Flag(flags->size() - 2), LastFlag());
  EXPECT_FALSE(level->CompleteLevelOnce());
  EXPECT_TRUE(TakeOpened().empty());
  EXPECT_EQ(Victories(), victories);
  EXPECT_EQ(row->fTimePlayed, timePlayed);

  // A newly loaded world may complete again; the shared completion plays no sound.
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  // The new world's event is what clears the completed mark. CompleteLevelOnce then returns true
  // and opens its popup, but the victory count stays, so the sound belongs to the path of the
  // reached flag.
  EXPECT_FALSE(level->levelCompleted());
  EXPECT_TRUE(level->CompleteLevelOnce());
  EXPECT_EQ(TakeOpened().size(), 1u);
  EXPECT_EQ(Victories(), victories);
}

}  // namespace
