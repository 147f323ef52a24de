// The world root: its start-up frames, the saved flag it starts from, the world states with the
// play time they count, focus changes, and a car driven through a course by the physics engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"

namespace {

using engine::Runner;
using engine::Vector3;

// Runs a whole world of four flags, ten units apart, and checks its start-up, its states, the play
// time it counts and the flags it takes. Events go in through the hub, or through physics in the
// last test, and results are read from the manager, the saved row and the fixture's recorded
// lists. BuildWorld leaves the start-up frames to the test, while StartedWorld returns a world
// that already has its current flag. Play time grows only while the state is Running, so the order
// of state changes and steps decides the expected numbers.
const std::vector<Vector3> kLine = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};

// Adds nothing of its own: row, hub and the recorded states, missions, reaches and rates come from
// the base fixture.
class WorldManagerTest : public kart::testing::WorldRuntimeTest {};

TEST_F(WorldManagerTest, StartUpAnnouncesPrepareAfterOneFrameAndTakesTheSavedFlagAfterTwo) {
  row->iCheckPointCurrent = 2;
  // Clearing the active scene first means the later match with the world's scene must be the
  // manager's doing.
  engine::SceneManager::SetActiveScene(engine::Scene());  // the world's scene is not active yet
  TestWorld world = BuildWorld(kLine);
  const engine::Scene worldScene = world.root->scene();

  Runner::Step();
  EXPECT_EQ(log.Count(engine::Format("WorldManager -> Start -> += OnPlayerReachCheckPoint {0}",
                                     world.manager->GetInstanceID())),
            1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), worldScene);
  EXPECT_EQ(states,
            std::vector<EWorldState>{EWorldState::Prepare});  // at the end of the first frame
  EXPECT_EQ(world.manager->eWorldStateCurrent, EWorldState::Prepare);
  // The flag is still null when Prepare is announced, so a listener to Prepare cannot rely on it.
  EXPECT_EQ(world.manager->checkPointCurrent(), nullptr);

  Runner::Step();
  EXPECT_EQ(world.manager->checkPointCurrent(), world.flags[2]);
  // The second frame sets the flag without announcing another state.
  EXPECT_EQ(states.size(), 1u);
}

TEST_F(WorldManagerTest, ASavedFlagOutsideTheWorldStartsFromTheFirstFlag) {
  // Four flags have indexes 0 to 3: -1 is below the range, 4 is the first value past it and 99 is
  // far outside.
  for (int saved : {-1, 4, 99}) {
    SCOPED_TRACE(saved);
    row->iCheckPointCurrent = saved;
    log.Clear();
    TestWorld world = StartedWorld(kLine);
    EXPECT_EQ(world.manager->checkPointCurrent(), world.flags[0]);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  engine::Format("WorldManager -> IEStart -> saved checkpoint {0} is outside the 4 "
                                 "checkpoints of the world, starting from checkpoint 0",
                                 saved)),
        1);
    EXPECT_EQ(row->iCheckPointCurrent, saved);  // the record itself is left as it was
    // Takes the old world's listeners off the shared hub before the next round builds another
    // world.
    engine::DestroyImmediate(world.root);
  }
}

TEST_F(WorldManagerTest, CompletionAddsTheRunningTimeReportsItAndMarksTheWorldBeaten) {
  row->fTimePlayed = 100.0f;
  TestWorld world = StartedWorld(kLine);
  // Starts as true, so the false expected below also proves that the listener ran.
  bool beatenWhenReported = true;
  hub->OnMissionCompleted += engine::Event<EMissionName, float>::Handler::Lambda(
      [&](EMissionName, float) { beatenWhenReported = row->bBeated; });

  Runner::RunFor(1.0f, 0.25f);  // Prepare: not counted
  hub->OnWorldStateChange(EWorldState::Running);
  const float start = engine::Time::time();
  EXPECT_FLOAT_EQ(world.manager->fTimeStart, start);
  Runner::RunFor(2.0f, 0.25f);
  hub->OnWorldStateChange(EWorldState::Completed);

  EXPECT_EQ(world.manager->eWorldStateCurrent, EWorldState::Completed);
  EXPECT_FLOAT_EQ(world.manager->fTimeEnd, start + 2.0f);
  // 100 saved plus 2 spent running; the second spent in Prepare is left out.
  EXPECT_FLOAT_EQ(row->fTimePlayed, 102.0f);
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(missions[0].first, EMissionName::TimeLimit);
  // The report carries the total play time, not the 2 seconds of this run.
  EXPECT_FLOAT_EQ(missions[0].second, 102.0f);
  // The report goes out before the row is marked, so a listener can still tell a first completion
  // from a repeat.
  EXPECT_FALSE(beatenWhenReported);
  EXPECT_TRUE(row->bBeated);
}

// A flag trigger completes the level from inside a physics step.
struct CompleteInPhysicsStep : engine::Behaviour {
  GM_Action* hub = nullptr;
  float seen = -1;
  void FixedUpdate() override {
    // A frame can hold several physics steps, and only the first may complete the level.
    if (seen >= 0) return;
    // Read just before completing, so it can be compared with the end time the manager takes in
    // the same step.
    seen = Gameplay::Elements::Gate::WorldManager::GameClock();
    hub->OnWorldStateChange(Gameplay::Elements::Gate::EWorldState::Completed);
  }
};

TEST_F(WorldManagerTest, TheGameClockIsTheFrameTimeAlsoInsideAPhysicsStep) {
  TestWorld world = StartedWorld(kLine);
  Runner::Step(0.03f);
  hub->OnWorldStateChange(EWorldState::Running);
  const float running = engine::Time::time();
  auto* completer =
      engine::GameObject::Create("Completer")
          ->AddComponent<CompleteInPhysicsStep>([&](CompleteInPhysicsStep& c) { c.hub = hub; });
  // The component was added between frames, so its first FixedUpdate runs inside this step.
  Runner::Step(0.025f);
  // The premise: this frame's physics step ran on a fixed clock behind the frame's clock.
  ASSERT_NE(engine::Time::fixedTime(), engine::Time::time());
  EXPECT_FLOAT_EQ(completer->seen, engine::Time::time());
  EXPECT_FLOAT_EQ(world.manager->fTimeEnd, engine::Time::time());
  // The time played is one frame, about 0.025 s; a fixed clock lagging behind the frame would give
  // another number.
  EXPECT_NEAR(row->fTimePlayed, engine::Time::time() - running, 1e-6f);
}

TEST_F(WorldManagerTest, AStateOutsideTheEnumerationIsStoredThenRejected) {
  TestWorld world = StartedWorld(kLine);
  const auto bogus = static_cast<EWorldState>(7);
  try {
    // Called on the manager itself, not through the hub, so the exception arrives at this catch.
    world.manager->OnWorldStateChange(bogus);
    ADD_FAILURE() << "no error";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "state");
  }
  // The state is stored before it is checked, so the rejected value remains after the throw.
  EXPECT_EQ(world.manager->eWorldStateCurrent, bogus);
}

TEST_F(WorldManagerTest, EveryFocusChangeAndQuitCountsTheTimeSinceTheLastCount) {
  TestWorld world = StartedWorld(kLine);
  hub->OnWorldStateChange(EWorldState::Running);
  const float base = row->fTimePlayed;
  const float start = world.manager->fTimeStart;

  Runner::RunFor(3.0f, 0.25f);
  Runner::SetApplicationFocus(false);
  // Losing focus counts the 3 seconds so far and moves fTimeStart up to now.
  EXPECT_FLOAT_EQ(row->fTimePlayed - base, 3.0f);
  Runner::RunFor(1.5f, 0.25f);
  Runner::SetApplicationFocus(true);
  // Gaining focus counts as well, so the 1.5 seconds without focus are included: 3 + 1.5 = 4.5.
  EXPECT_FLOAT_EQ(row->fTimePlayed - base, 4.5f);
  Runner::RunFor(0.5f, 0.25f);
  Runner::Quit();
  EXPECT_FLOAT_EQ(row->fTimePlayed - base, 5.0f);
  // fTimeStart moved to start + 3, + 4.5 and + 5 with the three counts, which keeps a stretch of
  // time from being added twice.
  EXPECT_FLOAT_EQ(world.manager->fTimeStart, start + 5.0f);
}

// Play time belongs to the run: waiting for the first tap, and the time after completion (the
// run already counted), add nothing, whatever focus changes happen then.
TEST_F(WorldManagerTest, FocusChangesOutsideRunningCountNoPlayTime) {
  TestWorld world = StartedWorld(kLine);
  Runner::RunFor(4.0f, 0.25f);  // waiting for the first tap
  Runner::SetApplicationFocus(false);
  Runner::SetApplicationFocus(true);
  EXPECT_FLOAT_EQ(row->fTimePlayed, 0.0f);

  hub->OnWorldStateChange(EWorldState::Running);
  Runner::RunFor(2.0f, 0.25f);
  hub->OnWorldStateChange(EWorldState::Completed);
  // Only the 2 seconds of Running; the 4 seconds of waiting were not carried into the run.
  EXPECT_FLOAT_EQ(row->fTimePlayed, 2.0f);

  Runner::RunFor(3.0f, 0.25f);  // the completion popup
  Runner::SetApplicationFocus(false);
  Runner::SetApplicationFocus(true);
  Runner::Quit();
  EXPECT_FLOAT_EQ(row->fTimePlayed, 2.0f);
}

TEST_F(WorldManagerTest, ReachingTheCurrentFlagAgainSendsNoLevels) {
  row->iCheckPointCurrent = 1;
  TestWorld world = StartedWorld(kLine);
  // Flag 1 is already current from the saved row, so reaching it ends no level.
  hub->OnPlayerReachCheckPoint(world.flags[0], world.flags[1]);
  EXPECT_TRUE(LevelEvents().empty());
  // Reaching flag n ends level n and starts level n + 1, here 2 and 3.
  hub->OnPlayerReachCheckPoint(world.flags[1], world.flags[2]);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_end level=2 world_id=3",
                                                     "level_start level=3 world_id=3"}));
}

TEST_F(WorldManagerTest, ADestroyedWorldNoLongerListens) {
  TestWorld world = StartedWorld(kLine);
  // Counted while the world lives, since the fixture may have listeners of its own on the hub;
  // only the difference matters.
  const size_t stateListeners = hub->OnWorldStateChange.Count();
  const size_t flagListeners = hub->OnPlayerReachCheckPoint.Count();
  engine::DestroyImmediate(world.root);
  EXPECT_EQ(hub->OnWorldStateChange.Count(), stateListeners - 1);
  EXPECT_EQ(hub->OnPlayerReachCheckPoint.Count(),
            flagListeners - 2);  // the world and its flag list
  // A listener left behind would mark the row as beaten here.
  hub->OnWorldStateChange(EWorldState::Completed);
  EXPECT_FALSE(row->bBeated);
}

TEST_F(WorldManagerTest, ACarDrivenThroughTheCourseTakesEveryFlagInOrder) {
  TestWorld world = StartedWorld(kLine);
  engine::GameObject* car = Car({0, 0, -2});
  // Kinematic, so gravity does not pull the car off the line and only Translate moves it.
  car->AddComponent<engine::Rigidbody>([](engine::Rigidbody& body) { body.set_isKinematic(true); });
  car->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.set_size({1, 1, 2}); });

  // 12 m/s along +z until the car stands past the last flag.
  while (car->transform()->position().z < 32.0f) {
    // Each move is a tenth of the collider's length of 2, so the car overlaps every flag for
    // several frames and cannot jump over one.
    car->transform()->Translate(Vector3(0, 0, 0.2f), engine::Space::World);
    Runner::Step(1.0f / 60.0f);
  }
  Runner::Step();

  // Four flags but three reaches: the first is current from the start, so driving through it is
  // not a reach.
  ASSERT_EQ(reaches.size(), 3u);
  EXPECT_EQ(reaches[0], (Reach{world.flags[0], world.flags[1]}));
  EXPECT_EQ(reaches[1], (Reach{world.flags[1], world.flags[2]}));
  EXPECT_EQ(reaches[2], (Reach{world.flags[2], world.flags[3]}));
  // The last flag ends level 3 and starts none, as no flag follows it.
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{
                               "level_end level=1 world_id=3", "level_start level=2 world_id=3",
                               "level_end level=2 world_id=3", "level_start level=3 world_id=3",
                               "level_end level=3 world_id=3"}));
  EXPECT_EQ(row->iCheckPointCurrent, 3);
  EXPECT_EQ(Data::UserLocalData::Instance()->iCPCompletedCount, 3);
  ASSERT_FALSE(rates.empty());
  // The rate is the distance driven over the 30 units of the course and is not capped at 1: 32 /
  // 30 is about 1.067. The tolerance of 0.02 is 0.6 units, or three moves.
  EXPECT_NEAR(rates.back(), 32.0f / 30.0f, 0.02f);
}

}  // namespace
