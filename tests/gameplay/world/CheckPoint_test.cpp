// Flags: which entries take a flag, the feedback and the events of a take, the analytics levels
// that follow, and the display state read from the saved flag index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/math/Quaternion.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Runner;
using engine::Vector3;
using kart::testing::SignalCounter;
using Scripts::Event::ReachFlagSignal;

// Sends tagged colliders into flags and checks everything a take sets off: the reach event with
// the previous and the new flag, the analytics levels, sound, vibration, effect and the flag's
// display. The saved index in `row` is set before a world is built, because the flags read it to
// decide whether they count as taken. A started world also gets its current flag from that index,
// and this becomes the previous flag of the next take. Level numbers in the analytics are the
// flag's index plus one.
const std::vector<Vector3> kFiveFlags = {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {0, 0, 60}, {0, 0, 80}};

class CheckPointTest : public kart::testing::WorldRuntimeTest {};

TEST_F(CheckPointTest, TakingAFlagAheadOfTheSavedOneSkipsTheFlagsBetween) {
  row->iCheckPointCurrent = 1;
  TestWorld world = StartedWorld(kFiveFlags);
  ASSERT_EQ(world.manager->checkPointCurrent(), world.flags[1]);
  // Created after the world has started, so it counts only signals sent by the take.
  SignalCounter<ReachFlagSignal> signals;

  world.flags[3]->OnTriggerEnter(Probe());

  EXPECT_EQ(reaches, (std::vector<Reach>{{world.flags[1], world.flags[3]}}));
  // The level that ends belongs to the flag being left, 1 + 1 = 2, and the one that starts to the
  // flag taken, 3 + 1 = 4. Nothing is logged for the skipped flag 2.
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_end level=2 world_id=3",
                                                     "level_start level=4 world_id=3"}));
  EXPECT_EQ(log.Count("WorldManager -> OnPlayerReachCheckPoint LogLevelEnd : 2 / 3"), 1);
  EXPECT_EQ(log.Count("WorldManager -> OnPlayerReachCheckPoint LogLevelStart : 4 / 3"), 1);
  // One take counts as one completed flag, even though the index moved on by two.
  EXPECT_EQ(Data::UserLocalData::Instance()->iCPCompletedCount, 1);
  EXPECT_EQ(signals.count, 1);
  EXPECT_EQ(FlagSoundsPlayed(), 2);  // two plays in the same frame
  EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{CheckPoint::kVibrationStrength});
  EXPECT_EQ(world.flags[3]->checkPointEffect->playCount(), 1);
  EXPECT_TRUE(world.flags[3]->isGreen());
  EXPECT_EQ(world.manager->checkPointCurrent(), world.flags[3]);
  // The skipped flag and the flag beyond stay as they were.
  for (CheckPoint* untouched : {world.flags[2], world.flags[4]}) {
    EXPECT_FALSE(untouched->isGreen());
    EXPECT_TRUE(untouched->redFlag->activeSelf());
    EXPECT_EQ(untouched->checkPointEffect->playCount(), 0);
  }
}

TEST_F(CheckPointTest, TheDisplayObjectsTurnHalfAboutTheirOwnYAxisThenHide) {
  TestWorld world = StartedWorld(kFiveFlags);
  CheckPoint* flag = world.flags[1];
  // A tilted display shows that the turn is about its own axis, added to where it stands.
  const engine::Quaternion tilt = engine::Quaternion::Euler(30, 0, 0);
  flag->redFlag->transform()->set_localRotation(tilt);

  flag->OnTriggerEnter(Probe());
  EXPECT_TRUE(flag->redFlag->activeSelf());
  EXPECT_TRUE(flag->greenFlag->activeSelf());

  // A quarter of a second is about halfway through the turn, so about 90 degrees are expected. The
  // 6 degree tolerance allows for frames that do not land exactly on the halfway point.
  Runner::RunFor(0.25f);
  // With the tilt on the left, the added turn is about the object's own y axis; the reverse order
  // would turn it about the parent's.
  EXPECT_TRUE(kart::testing::SameRotation(flag->redFlag->transform()->localRotation(),
                                          tilt * engine::Quaternion::Euler(0, 90, 0), 6.0f));
  EXPECT_TRUE(flag->redFlag->activeSelf());

  // In total 0.55 seconds have now passed, enough for the turn to have ended, so the angle is
  // checked closely at 180 degrees.
  Runner::RunFor(0.3f);
  EXPECT_TRUE(kart::testing::SameRotation(flag->redFlag->transform()->localRotation(),
                                          tilt * engine::Quaternion::Euler(0, 180, 0), 0.01f));
  EXPECT_TRUE(kart::testing::SameRotation(flag->greenFlag->transform()->localRotation(),
                                          engine::Quaternion::Euler(0, 180, 0), 0.01f));
  // Both objects are hidden at the end, so whether a flag is taken has to be read from isGreen and
  // not from what is visible.
  EXPECT_FALSE(flag->redFlag->activeSelf());
  EXPECT_FALSE(flag->greenFlag->activeSelf());
  EXPECT_TRUE(flag->isGreen());
}

TEST_F(CheckPointTest, EntriesThatDoNotTakeTheFlagChangeNothing) {
  struct Case {
    const char* what;
    const char* tag;
    int flag;
    bool alreadyGreen;
  };
  // Each case breaks one condition for a take, with the saved flag at 1.
  for (const Case& c :
       {Case{"not the player", "Untagged", 2, false}, Case{"the saved flag", "Player", 1, false},
        Case{"a flag behind the saved one", "Player", 0, false},
        Case{"a flag already green", "Player", 2, true}}) {
    SCOPED_TRACE(c.what);
    row->iCheckPointCurrent = 1;
    TestWorld world = StartedWorld(kFiveFlags);
    // For the saved flag and the one behind it this clears the green state that the saved index
    // gave them, so the refusal must come from their index alone.
    world.flags[c.flag]->set_isGreen(c.alreadyGreen);
    SignalCounter<ReachFlagSignal> signals;

    world.flags[c.flag]->OnTriggerEnter(Probe(c.tag));

    EXPECT_TRUE(reaches.empty());
    EXPECT_TRUE(LevelEvents().empty());
    EXPECT_EQ(Data::UserLocalData::Instance()->iCPCompletedCount, 0);
    EXPECT_EQ(signals.count, 0);
    EXPECT_EQ(FlagSoundsPlayed(), 0);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_EQ(world.flags[c.flag]->checkPointEffect->playCount(), 0);
    EXPECT_EQ(world.manager->checkPointCurrent(), world.flags[1]);
    // The fixture is torn down only after the whole loop, so each pass removes its own world.
    engine::DestroyImmediate(world.root);
  }
}

TEST_F(CheckPointTest, TheLastFlagOnlyEndsTheStretchOfThePreviousFlag) {
  row->iCheckPointCurrent = 2;
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});

  world.flags[3]->OnTriggerEnter(Probe());

  EXPECT_EQ(reaches, (std::vector<Reach>{{world.flags[2], world.flags[3]}}));
  // Level 3 is that of flag 2, the one being left. No stretch follows the last flag, so no level
  // starts.
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"level_end level=3 world_id=3"});
  EXPECT_EQ(log.CountContaining("LogLevelStart"), 0);
  EXPECT_EQ(world.manager->checkPointCurrent(), world.flags[3]);
}

TEST_F(CheckPointTest, AFlagTakenBeforeTheWorldKnowsItsCurrentFlagOnlyStartsALevel) {
  TestWorld world = BuildWorld(kFiveFlags);
  Runner::Step();  // started and prepared; the saved flag becomes current only after the next frame
  ASSERT_EQ(world.manager->checkPointCurrent(), nullptr);

  world.flags[1]->OnTriggerEnter(Probe());

  // Without a previous flag there is no level to end, so only the start for flag 1, level 2, is
  // logged.
  EXPECT_EQ(reaches, (std::vector<Reach>{{nullptr, world.flags[1]}}));
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"level_start level=2 world_id=3"});
}

TEST_F(CheckPointTest, WhileTheLoaderStillNamesARemovedWorldThereIsNoPreviousFlag) {
  TestWorld world = StartedWorld(kFiveFlags);
  // The order matters: this world has to be built after the first for the loader to name it, and
  // destroyed before the flag is taken.
  TestWorld removed = BuildWorld(kFiveFlags);  // the loader now names this one
  engine::DestroyImmediate(removed.root);

  world.flags[1]->OnTriggerEnter(Probe());

  // The flag's own world is still there and started, yet the previous flag is null: it is looked
  // up through the world the loader names.
  EXPECT_EQ(reaches, (std::vector<Reach>{{nullptr, world.flags[1]}}));
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"level_start level=2 world_id=3"});
}

TEST_F(CheckPointTest, TheSavedFlagIndexDecidesWhichFlagsShowAndCountAsTaken) {
  row->iCheckPointCurrent = 1;
  TestWorld world = BuildWorld(kFiveFlags);
  for (CheckPoint* flag : world.flags) {
    SCOPED_TRACE(flag->roundId);
    // With 1 saved, flags 0 and 1 count as taken and flags 2 to 4 are ahead. A flag ahead has both
    // display objects active, a taken one neither.
    const bool ahead = flag->roundId > 1;
    EXPECT_EQ(flag->redFlag->activeSelf(), ahead);
    EXPECT_EQ(flag->greenFlag->activeSelf(), ahead);
    EXPECT_EQ(flag->isGreen(), !ahead);
    EXPECT_FALSE(flag->tfArrowDirection()->gameObject()->activeSelf());
  }

  // Put back at the first flag (a respawn at an earlier saved flag): the flags ahead show again
  // and can be taken again.
  row->iCheckPointCurrent = 0;
  // The new index is read again by two routes: a direct call on flag 1 and the reset signal's
  // handler on flag 2.
  world.flags[1]->ValidateIfFlagComplete();
  world.flags[2]->OnResetLevelDataSignal({});
  EXPECT_TRUE(world.flags[1]->redFlag->activeSelf());
  EXPECT_FALSE(world.flags[1]->isGreen());
  EXPECT_FALSE(world.flags[2]->isGreen());
  // Flag 1 is now ahead of the saved index 0 and no longer green, so this entry takes it.
  world.flags[1]->OnTriggerEnter(Probe());
  EXPECT_EQ(reaches.size(), 1u);
}

TEST_F(CheckPointTest, ChangeFlagColorShowsOneDisplayObject) {
  TestWorld world = BuildWorld(kFiveFlags);
  CheckPoint* flag = world.flags[2];
  // Both objects are active to begin with, so the first pass must hide the red one; the second
  // must bring it back and hide the green one.
  for (bool green : {true, false}) {
    flag->ChangeFlagColor(green);
    EXPECT_EQ(flag->redFlag->activeSelf(), !green);
    EXPECT_EQ(flag->greenFlag->activeSelf(), green);
  }
}

}  // namespace
