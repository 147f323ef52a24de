// Missions: the six comparisons on whole numbers, scoring only on a change, the reports of the
// hub filtered by kind, and a condition outside the six.

#include "game/missions/MissionBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

// The game manager is made first because missions listen to its actions hub. Add only creates a
// mission; it hears the hub after a frame has started it, while the setter and the direct verdict
// work at once.
class Missions : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gm = kart::testing::CreateGameManager();
  }

  MissionBase* Add(EMissionName name, float required, ESuccessCondition condition) {
    // The lambda fills in the fields as part of AddComponent, so the returned mission is ready for
    // scoring.
    return engine::GameObject::Create("Mission")->AddComponent<MissionBase>([&](MissionBase& m) {
      m.eMissionName = name;
      m.iPointRequite = required;
      m.eSuccessCondition = condition;
    });
  }

  GM* gm = nullptr;
};

TEST_F(Missions, TheConditionsCompareTheFloorsOfTheReachedAndTheRequiredValue) {
  struct Case {
    ESuccessCondition condition;
    float reached;
    float required;
    EMisionState state;
  };
  const std::vector<Case> cases = {
      {ESuccessCondition::Greater, 11.0f, 10.9f, EMisionState::Success},
      {ESuccessCondition::Greater, 10.9f, 10.0f, EMisionState::Failed},
      {ESuccessCondition::GreaterOrEqual, 10.2f, 10.9f, EMisionState::Success},
      {ESuccessCondition::GreaterOrEqual, 9.99f, 10.0f, EMisionState::Failed},
      {ESuccessCondition::Equal, 3.7f, 3.1f, EMisionState::Success},
      {ESuccessCondition::Equal, 4.0f, 3.9f, EMisionState::Failed},
      {ESuccessCondition::Less, 9.9f, 10.5f, EMisionState::Success},
      {ESuccessCondition::Less, 10.9f, 10.0f, EMisionState::Failed},
      {ESuccessCondition::LessOrEqual, 60.9f, 60.0f, EMisionState::Success},
      {ESuccessCondition::LessOrEqual, 61.0f, 60.0f, EMisionState::Failed},
      {ESuccessCondition::NotEqual, 2.0f, 1.9f, EMisionState::Success},
      {ESuccessCondition::NotEqual, 1.5f, 1.0f, EMisionState::Failed},
  };
  for (const Case& c : cases) {
    MissionBase* mission = Add(EMissionName::TimeLimit, c.required, c.condition);
    // No row reaches 0, the value a fresh mission holds; such a row would count as no change and
    // leave the state at None.
    mission->set_iPointCompleteCurrent(c.reached);
    EXPECT_EQ(mission->eMisionState(), c.state)
        << engine::EnumName(c.condition) << " " << c.reached << " vs " << c.required;
    // The rounding is for the comparison only: the stored value keeps its fraction.
    EXPECT_EQ(mission->iPointCompleteCurrent(), c.reached);
  }
}

TEST_F(Missions, ScoringHappensOnlyOnAChangeOfTheReachedValue) {
  // A fresh mission holds 0: a report of 0 changes nothing, though 0 <= 60 would succeed.
  MissionBase* mission = Add(EMissionName::TimeLimit, 60, ESuccessCondition::LessOrEqual);
  mission->set_iPointCompleteCurrent(0.0f);
  EXPECT_EQ(mission->eMisionState(), EMisionState::None);
  mission->set_iPointCompleteCurrent(70.0f);
  EXPECT_EQ(mission->eMisionState(), EMisionState::Failed);
  // A direct verdict is overruled only by a new value.
  mission->SetMissionCompleteState(true);
  // 70 is the value already held, so the verdict given by hand stands, although 70 <= 60 would
  // fail.
  mission->set_iPointCompleteCurrent(70.0f);
  EXPECT_EQ(mission->eMisionState(), EMisionState::Success);
  mission->set_iPointCompleteCurrent(12.0f);
  EXPECT_EQ(mission->eMisionState(), EMisionState::Success);
  // A direct verdict works both ways and needs no new value: it turns the success scored from 12
  // into a failure.
  mission->SetMissionCompleteState(false);
  EXPECT_EQ(mission->eMisionState(), EMisionState::Failed);
}

TEST_F(Missions, AStartedMissionScoresTheReportsOfItsOwnKindOnly) {
  MissionBase* finish = Add(EMissionName::Finish, 1, ESuccessCondition::GreaterOrEqual);
  MissionBase* time = Add(EMissionName::TimeLimit, 30, ESuccessCondition::LessOrEqual);
  MissionBase* coins = Add(EMissionName::CollectCoin, 10, ESuccessCondition::GreaterOrEqual);
  // Lets the missions start; the reports below reach them only after that.
  engine::Runner::Step();
  gm->actions->OnMissionCompleted(EMissionName::Finish, 1.0f);
  // 42.5 counts as 42, which is over the limit of 30, so the time mission fails while the finish
  // mission keeps its own result.
  gm->actions->OnMissionCompleted(EMissionName::TimeLimit, 42.5f);
  EXPECT_EQ(finish->eMisionState(), EMisionState::Success);
  EXPECT_EQ(finish->iPointCompleteCurrent(), 1.0f);
  EXPECT_EQ(time->eMisionState(), EMisionState::Failed);
  EXPECT_EQ(time->iPointCompleteCurrent(), 42.5f);
  // Nothing reports coins.
  EXPECT_EQ(coins->eMisionState(), EMisionState::None);
  EXPECT_EQ(coins->iPointCompleteCurrent(), 0.0f);
  // A destroyed mission hears nothing more.
  engine::DestroyImmediate(time->gameObject());
  gm->actions->OnMissionCompleted(EMissionName::TimeLimit, 20.0f);
  EXPECT_EQ(finish->eMisionState(), EMisionState::Success);
}

TEST_F(Missions, AConditionOutsideTheSixThrowsAfterStoringTheValueAndKeepsTheState) {
  // The cast makes a value that matches none of the six conditions.
  MissionBase* mission = Add(EMissionName::Finish, 1, static_cast<ESuccessCondition>(6));
  EXPECT_THROW(mission->set_iPointCompleteCurrent(1.0f), engine::ArgumentOutOfRangeException);
  // The value is stored before it is scored, so it survives the exception. Setting 1 again would
  // then be no change and would not reach the comparison.
  EXPECT_EQ(mission->iPointCompleteCurrent(), 1.0f);
  EXPECT_EQ(mission->eMisionState(), EMisionState::None);
}

}  // namespace
