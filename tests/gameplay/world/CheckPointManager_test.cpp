// The flag list: its queries, the progress measure raised every physics step, where the measure
// finds the car, and the authoring tools that collect and number the flags.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"

namespace {

using engine::Runner;
using engine::Vector3;

// Places flags and a car at known positions, runs physics steps, and compares the progress rate
// the flag list raises with one worked out by hand. The rate is the path length up to the list's
// current flag plus the straight distance from that flag to the car, divided by the whole course
// length. Taking a flag moves the current flag; a step then finds the car and raises the rate,
// which the tests read from `rates`. Tests clear `rates` just before the steps they measure, since
// earlier frames may have added to it.
class CheckPointManagerTest : public kart::testing::WorldRuntimeTest {
 protected:
  // One frame holding exactly one physics step.
  void OneStep() { Runner::Step(engine::Time::fixedDeltaTime()); }

  // Takes the flag through the hub as a flag trigger does.
  void Take(const TestWorld& world, int index) {
    engine::Collider* probe = Probe();
    world.flags[static_cast<size_t>(index)]->OnTriggerEnter(probe);
    // If it stayed, the list's lookup by tag could pick the probe and measure it in place of the
    // car.
    engine::DestroyImmediate(probe->gameObject());  // it is tagged "Player" too
  }
};

TEST_F(CheckPointManagerTest, TheRateIsThePathUpToTheCurrentFlagPlusTheWayToTheCar) {
  struct Case {
    const char* what;
    std::vector<Vector3> flags;
    int taken;  // the flag taken, -1: none
    Vector3 car;
    float rate;
  };
  const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
  // 3-4-5 corners: segments of 5, 10 and 5, a path of 20 with a straight span of 18.
  const std::vector<Vector3> zigzag = {{0, 0, 0}, {3, 0, 4}, {-3, 0, 12}, {0, 0, 16}};
  // On the line with flag 1 taken, a car at z = 15 gives 10 + 5 = 15 of 30, or 0.5; at z = 5 the
  // distance is again 5, so the rate is the same. On the zigzag, flag 2 lies 5 + 10 = 15 along the
  // path, and a car 4 beside flag 1 gives 5 + 4 = 9 of 20.
  for (const Case& c : {
           Case{"on the first flag, none taken", line, -1, {0, 0, 0}, 0.0f},
           Case{"5 past the flag taken at 1", line, 1, {0, 0, 15}, 0.5f},
           Case{"on the last flag after taking it", line, 3, {0, 0, 30}, 1.0f},
           Case{"beyond the last flag: not clamped", line, 3, {0, 0, 36}, 1.2f},
           Case{"behind the flag taken: still counts away from it", line, 1, {0, 0, 5}, 0.5f},
           Case{"the path, not the straight span", zigzag, 2, {-3, 0, 12}, 15.0f / 20.0f},
           Case{"sideways off the last flag taken", zigzag, 1, {3, 0, 8}, 9.0f / 20.0f},
       }) {
    SCOPED_TRACE(c.what);
    // The row is shared by all passes of the loop, so it is put back to the first flag before each
    // world is built.
    row->iCheckPointCurrent = 0;
    TestWorld world = StartedWorld(c.flags);
    if (c.taken >= 0) Take(world, c.taken);
    engine::GameObject* car = Car(c.car);
    rates.clear();
    OneStep();
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_NEAR(rates[0], c.rate, 1e-5f);
    EXPECT_NEAR(world.flagList->rate(), c.rate, 1e-5f);
    // The world and the car go before the next pass; a car left over could be found by tag instead
    // of the new one.
    engine::DestroyImmediate(world.root);
    engine::DestroyImmediate(car);
  }
}

TEST_F(CheckPointManagerTest, TheCourseIsMeasuredWhenTheListIsCreated) {
  TestWorld world = BuildWorld({{0, 0, 0}, {3, 0, 4}, {3, 0, 14}, {3, 12, 14}});
  // The last segment rises 12 in y alone, so height counts towards the length: 5 + 10 + 12 = 27.
  // No frame has run, so this is the state right after creation.
  EXPECT_EQ(world.flagList->flagSpaces(), (std::vector<float>{5, 10, 12}));
  EXPECT_FLOAT_EQ(world.flagList->totalLevelLength(), 27);
  EXPECT_EQ(world.flagList->checkPointCurrent(), world.flags[0]);
  EXPECT_EQ(world.flagList->playerCheckPointDistance(), 0);
}

TEST_F(CheckPointManagerTest, TheRateIsRaisedEveryPhysicsStepChangedOrNot) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  Car({0, 0, 6});
  rates.clear();
  Runner::Step(5 * engine::Time::fixedDeltaTime());  // one frame, five physics steps
  EXPECT_EQ(rates.size(), 5u);
  // No flag is taken, so the car is measured from the first flag: 6 of 30 is 0.2.
  for (float r : rates) EXPECT_NEAR(r, 0.2f, 1e-5f);
  // Every world state.
  hub->OnWorldStateChange(EWorldState::Completed);
  rates.clear();
  OneStep();
  EXPECT_EQ(rates.size(), 1u);
}

TEST_F(CheckPointManagerTest, AWorldEnteredAtALaterFlagMeasuresFromTheFirstUntilAFlagIsTaken) {
  row->iCheckPointCurrent = 2;
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  // This is the world manager's current flag, which follows the saved index. The flag list keeps
  // its own current flag, and that one moves when a flag is taken.
  ASSERT_EQ(world.manager->checkPointCurrent(), world.flags[2]);
  Car({0, 0, 20});
  rates.clear();
  OneStep();
  EXPECT_NEAR(rates.back(), 20.0f / 30.0f, 1e-5f);

  Take(world, 3);
  EXPECT_EQ(world.flagList->checkPointCurrent(), world.flags[3]);
  // All three segments up to flag 3 count, 10 + 10 + 10, although flags 1 and 2 were never taken
  // in this test.
  EXPECT_FLOAT_EQ(world.flagList->playerCheckPointDistance(), 30);
}

TEST_F(CheckPointManagerTest, ThePathUpToTheNewFlagIsMeasuredFromTheFlagsCurrentPositions) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  world.flags[1]->transform()->set_position({0, 0, 4});
  Take(world, 2);
  EXPECT_FLOAT_EQ(world.flagList->playerCheckPointDistance(), 20);  // 4 + 16
  EXPECT_FLOAT_EQ(world.flagList->totalLevelLength(), 30);          // measured once, at creation
}

TEST_F(CheckPointManagerTest, NothingIsRaisedWithoutACarOrWithoutAGameManager) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}});
  rates.clear();
  OneStep();
  EXPECT_TRUE(rates.empty());  // no car

  Car({0, 0, 5});
  // The manager is fetched while it still exists. After it is destroyed there is a car to measure
  // but no hub to raise the rate on.
  engine::GameObject* gm = GM::Instant()->gameObject();
  engine::DestroyImmediate(gm);
  OneStep();
  EXPECT_TRUE(rates.empty());
  EXPECT_EQ(log.CountContaining("Singleton doesnt exist"), 0);  // no game manager was created
}

// The car is looked up by tag only until one is found; that one is measured, whatever its tag
// becomes, until it is deactivated or destroyed.
TEST_F(CheckPointManagerTest, TheCarFoundIsKeptUntilItGoes) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}});
  engine::GameObject* first = Car({0, 0, 5});
  OneStep();
  first->set_tag("Untagged");
  // This is now the only object tagged "Player", so a fresh lookup would give 0.8 instead of the
  // 0.5 expected below.
  engine::GameObject* second = Car({0, 0, 8});
  rates.clear();
  OneStep();
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_NEAR(rates.back(), 0.5f, 1e-5f);

  // Deactivating the kept car forces a new lookup, which finds the second one at 8 of 10.
  first->SetActive(false);
  OneStep();
  EXPECT_NEAR(rates.back(), 0.8f, 1e-5f);
  // With the second car destroyed and the first inactive and untagged, no car is left and the step
  // raises nothing.
  engine::DestroyImmediate(second);
  rates.clear();
  OneStep();
  EXPECT_TRUE(rates.empty());
}

TEST_F(CheckPointManagerTest, TheCarManagerCanTellWhereTheCarIs) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}});
  Car({0, 0, 0});  // tagged, but not the car the provider names
  // Static storage lets the provider below read the pointer without capturing anything.
  static engine::Transform* carRoot = nullptr;
  carRoot = engine::GameObject::Create("SpawnedCar")->transform();
  carRoot->set_position({0, 0, 8});
  CheckPointManager::SetCarRootProvider([] { return carRoot; });
  rates.clear();
  OneStep();
  EXPECT_NEAR(rates.back(), 0.8f, 1e-5f);

  // The provider is set on the class and not on one list, so it has to be cleared here rather than
  // left pointing at this test's car.
  CheckPointManager::SetCarRootProvider(nullptr);  // back to the object tagged "Player"
  OneStep();
  EXPECT_NEAR(rates.back(), 0.0f, 1e-5f);
}

TEST_F(CheckPointManagerTest, ACourseWithoutLengthHasARateOfZero) {
  // No flags, one flag, and two flags on the same spot: each course has a total length of zero.
  for (const std::vector<Vector3>& flags : {std::vector<Vector3>{}, std::vector<Vector3>{{0, 0, 0}},
                                            std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}}}) {
    SCOPED_TRACE(flags.size());
    TestWorld world = BuildWorld(flags);
    engine::GameObject* car = Car({0, 0, 5});
    rates.clear();
    OneStep();
    // The rate is still raised for such a course. The car stands away from the flags, so dividing
    // by the zero length would not give the exact 0 expected.
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0], 0.0f);
    engine::DestroyImmediate(world.root);
    engine::DestroyImmediate(car);
  }
}

TEST_F(CheckPointManagerTest, QueriesAnswerFromTheListInOrder) {
  TestWorld world = BuildWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  world.flags[2]->roundId = 1;  // an authoring slip: two flags numbered 1
  CheckPointManager& list = *world.flagList;
  EXPECT_EQ(list.GetTotalFlagNum(), 3);
  EXPECT_EQ(list.GetFlags().size(), 3u);
  EXPECT_EQ(list.GetCheckPointByID(1), world.flags[1]);  // the first in list order
  EXPECT_EQ(list.GetCheckPointByID(0), world.flags[0]);
  EXPECT_EQ(list.GetCheckPointByID(7), nullptr);
  // Flag 2 now shares number 1 with flag 1, yet only flag 2 counts as last, so the answer depends
  // on the place in the list and not on roundId.
  EXPECT_TRUE(list.IsLastestCP(world.flags[2]));
  EXPECT_FALSE(list.IsLastestCP(world.flags[1]));
  EXPECT_FALSE(list.IsLastestCP(nullptr));
}

TEST_F(CheckPointManagerTest, AFlagOfAnotherListLeavesTheMeasureAlone) {
  TestWorld world = StartedWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  // It carries number 1, like a flag of this world, so a match by number would wrongly accept it.
  CheckPoint* stranger = MakeFlag(*elsewhere, 1, {50, 0, 50});
  world.flagList->OnPlayerReachCheckPoint(nullptr, stranger);
  EXPECT_EQ(world.flagList->checkPointCurrent(), world.flags[0]);
  EXPECT_EQ(world.flagList->playerCheckPointDistance(), 0);
  EXPECT_EQ(log.CountContaining("the checkpoint is not in this world"), 1);
}

// The flags are made out of z order, at two depths of the hierarchy, all numbered 9. The z values
// -3, 12 and 40 must then yield 0, 1 and 2.
TEST_F(CheckPointManagerTest, AuthoringCollectsTheActiveFlagsByZAndNumbersThem) {
  TestWorld world = BuildWorld({});
  engine::GameObject* course = engine::GameObject::Create("Course", world.root->transform());
  CheckPoint* far = MakeFlag(*course, 9, {0, 0, 40});
  CheckPoint* near = MakeFlag(*course, 9, {5, 0, -3});
  CheckPoint* hidden = MakeFlag(*course, 9, {0, 0, 10});
  CheckPoint* middle = MakeFlag(*world.root, 9, {0, 0, 12});
  hidden->gameObject()->SetActive(false);
  // Collecting comes first, because the numbering works on the flags the list holds.
  world.flagList->FindAllCheckPoint();
  world.flagList->SoftCheckPointId();
  ASSERT_EQ(world.flagList->GetTotalFlagNum(), 3);
  EXPECT_EQ(world.flagList->GetFlags()[0], near);
  EXPECT_EQ(world.flagList->GetFlags()[1], middle);
  EXPECT_EQ(world.flagList->GetFlags()[2], far);
  EXPECT_EQ(near->roundId, 0);
  EXPECT_EQ(middle->roundId, 1);
  EXPECT_EQ(far->roundId, 2);
  // At z = 10 it would have come between near and middle; keeping its 9 shows that an inactive
  // flag is neither listed nor renumbered.
  EXPECT_EQ(hidden->roundId, 9);
  EXPECT_EQ(log.Count("fount checkpoint"), 1);
  EXPECT_EQ(log.Count("sorted checkpoint"), 1);
}

}  // namespace
