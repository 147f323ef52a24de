// The popup base: the open and close scale timings on unscaled time, a close cutting an open
// short, the callback before the popup goes inactive, and a popup without a panel.

#include "game/ui/BaseGUI_ScaleAnim.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Runner;

// Opens when it becomes active, as the game's popups do.
class SamplePopup : public BaseGUI_ScaleAnim {
 public:
  void OnEnable() override { Open(); }
};

class ScaleAnim : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_timeScale(0.0f);  // a paused game: only unscaled time passes
    object = engine::GameObject::Create("Popup");
    object->SetActive(false);
    panel = engine::GameObject::Create("Panel", object->transform())->transform();
    popup = object->AddComponent<SamplePopup>([this](SamplePopup& p) {
      p.TableOfContent = panel;
      p.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    });
  }
  float Scale() const { return panel->localScale().x; }
  // Steps one frame of dt seconds and gives the panel's scale.
  float After(float dt) {
    Runner::Step(dt);
    return Scale();
  }

  engine::GameObject* object = nullptr;
  engine::Transform* panel = nullptr;
  SamplePopup* popup = nullptr;
};

TEST_F(ScaleAnim, OpensToTheOvershootAndSettlesThenClosesThroughItToStartScale) {
  object->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(
      engine::Tweens::IsTweening("OpenPopupOwnItemUI" + std::to_string(popup->GetInstanceID())));
  // Each tween is stepped from the frame after the one that started it.
  const struct {
    float dt, scale;
  } open[] = {{0.15f, 0.65f}, {0.15f, 1.3f}, {0.075f, 1.15f}, {0.075f, 1.0f}, {0.1f, 1.0f}};
  for (const auto& step : open) EXPECT_NEAR(After(step.dt), step.scale, 1e-4f) << step.dt;

  std::vector<bool> activeAtCallback;
  popup->Close([&] { activeAtCallback.push_back(object->activeSelf()); });
  const struct {
    float dt, scale;
  } close[] = {{0.15f, 1.15f}, {0.15f, 1.3f}, {0.075f, 0.65f}, {0.075f, 0.0f}};
  for (const auto& step : close) EXPECT_NEAR(After(step.dt), step.scale, 1e-4f) << step.dt;
  EXPECT_EQ(activeAtCallback, std::vector<bool>{true});  // called, then the popup goes
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(ScaleAnim, AClosePartWayThroughTheOpenStopsItAndStartsFromWhereThePanelIs) {
  object->SetActive(true);
  EXPECT_NEAR(After(0.15f), 0.65f, 1e-4f);
  popup->Close();
  EXPECT_NEAR(After(0.15f), 0.975f, 1e-4f);  // 0.65 to 1.3, halfway
  EXPECT_NEAR(After(0.15f), 1.3f, 1e-4f);    // the open's settle never ran
  Runner::Step(0.075f);
  Runner::Step(0.075f);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(object->activeSelf());
  // Reopened: from startScale again.
  object->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_NEAR(After(0.3f), 1.3f, 1e-4f);
}

// A close cut short by another close or by an opening drops its callback; a callback may close
// the popup again, and that close's callback runs when its own animation ends.
TEST_F(ScaleAnim, OnlyTheCloseThatEndsCallsItsCallbackOnce) {
  std::vector<std::string> calls;
  const auto Call = [&calls](const char* name) {
    return [&calls, name] { calls.emplace_back(name); };
  };
  const struct {
    const char* how;
    std::function<void()> interrupt;
    std::vector<std::string> calls;
  } cases[] = {
      {"closed again", [&] { popup->Close(Call("second")); }, {"second"}},
      {"opened, then closed without a callback",
       [&] {
         popup->Open();
         Runner::StepFrames(3, 0.2f);
         popup->Close();
       },
       {}},
      {"closed again from the callback",
       [&] {
         popup->Close([&] {
           calls.emplace_back("outer");
           popup->Close(Call("inner"));
         });
       },
       {"outer", "inner"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    calls.clear();
    object->SetActive(true);
    Runner::StepFrames(3, 0.2f);  // settled open
    popup->Close(Call("first"));
    Runner::Step(0.1f);
    c.interrupt();
    Runner::StepFrames(10, 0.2f);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  }
}

TEST_F(ScaleAnim, WithoutAPanelTheOpenLogsAndTheCloseStillEnds) {
  popup->TableOfContent = nullptr;
  object->SetActive(true);
  bool called = false;
  popup->Close([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "BaseGUI_ScaleAnim -> Open -> no panel on Popup"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "BaseGUI_ScaleAnim -> Close -> no panel on Popup"),
            1);
}

}  // namespace
