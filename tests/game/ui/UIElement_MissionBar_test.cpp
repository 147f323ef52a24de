// A mission's result row: its text by kind, its colour by state and its star, written two
// end-of-frames after the row shows.

#include "game/ui/UIElement_MissionBar.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "game/missions/MissionBase.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Runner;

// Builds a result row of two labels and a star, and leaves it hidden so that each test decides
// when it shows. One test formats the result text straight from a mission's values, without
// showing the row. The other shows the row, steps two frames and reads the labels and the star,
// then hides and shows it again for each further outcome.
class MissionBar : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mission = engine::GameObject::Create("Mission")->AddComponent<MissionBase>();
    mission->sDescription = "Beat the clock";
    engine::GameObject* row = engine::GameObject::Create("Row");
    name = engine::GameObject::Create("Name", row->transform())->AddComponent<engine::Text>();
    result = engine::GameObject::Create("Result", row->transform())->AddComponent<engine::Text>();
    star = engine::GameObject::Create("Star", row->transform());
    // Hidden before the bar is added, so the bar is not shown until a test activates the row, by
    // which time `mission` is set.
    row->SetActive(false);
    bar = row->AddComponent<UIElement_MissionBar>([&](UIElement_MissionBar& b) {
      b._tmpMissionName = name;
      b._tmpMissionResult = result;
      b._objStar = star;
    });
    bar->mission = mission;
  }

  MissionBase* mission = nullptr;
  UIElement_MissionBar* bar = nullptr;
  engine::Text* name = nullptr;
  engine::Text* result = nullptr;
  engine::GameObject* star = nullptr;
};

TEST_F(MissionBar, TheResultTextFloorsBothValuesWithSecondsForATimeLimit) {
  struct Case {
    EMissionName kind;
    float reached;
    float required;
    const char* text;
  };
  // Each value is floored by itself: 60.9 against 60 reads "60s/60s", although the time reached is
  // over the limit. Kinds other than the time limit here carry no "s", and 12.7 coins read as 12.
  const Case cases[] = {
      {EMissionName::TimeLimit, 60.9f, 60.0f, "60s/60s"},
      {EMissionName::TimeLimit, 61.0f, 60.5f, "61s/60s"},
      {EMissionName::Finish, 1.0f, 1.0f, "1/1"},
      {EMissionName::CollectCoin, 0.0f, 12.7f, "0/12"},
  };
  for (const Case& c : cases) {
    mission->eMissionName = c.kind;
    mission->iPointRequite = c.required;
    mission->set_iPointCompleteCurrent(c.reached);
    EXPECT_EQ(UIElement_MissionBar::ResultText(*mission), c.text);
  }
}

TEST_F(MissionBar, ARowFillsTwoEndsOfFrameAfterItShowsColouredByTheState) {
  mission->eMissionName = EMissionName::TimeLimit;
  mission->iPointRequite = 30;
  // A time of at most 30 succeeds, so below 25 gives the success colour and 45 the failure colour.
  mission->eSuccessCondition = ESuccessCondition::LessOrEqual;
  // White and a visible star are set beforehand, so the checks below can tell a colour left alone
  // from one written, and a star the bar hid from one that was never on.
  result->color = engine::Color::white();
  star->SetActive(true);
  // None keeps the label's colour and hides the star.
  bar->gameObject()->SetActive(true);
  Runner::Step();
  // One frame is not enough: the text is still empty here and is there after the second step.
  EXPECT_EQ(result->text, "");
  Runner::Step();
  EXPECT_EQ(name->text, "Beat the clock");
  EXPECT_EQ(result->text, "0s/30s");
  // No reached value has been set yet, so the row is not coloured as a success even though it
  // shows 0 of 30.
  EXPECT_EQ(result->color, engine::Color::white());
  EXPECT_FALSE(star->activeSelf());

  struct Case {
    float reached;
    engine::Color32 colour;
    bool star;
  };
  const Case cases[] = {{25.0f, bar->_colorTMPSuccess, true},
                        {45.0f, bar->_colorTMPFailure, false}};
  for (const Case& c : cases) {
    // The row fills when it is shown, so it is hidden, given the new value and shown again; the
    // two steps are then needed as before.
    bar->gameObject()->SetActive(false);
    mission->set_iPointCompleteCurrent(c.reached);
    bar->gameObject()->SetActive(true);
    Runner::Step();
    Runner::Step();
    // The label holds a float colour and the bar's fields are compared as bytes, hence the
    // conversion.
    EXPECT_EQ(engine::Color32(result->color), c.colour);
    EXPECT_EQ(star->activeSelf(), c.star);
  }
}

}  // namespace
