// The suspension cheat: strict number fields, sent on the hub only when all three are numbers,
// and only in a development build.

#include "game/ui/UIElement_Cheat_Spring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using engine::GameObject;

// Parses a table of texts directly, then works the real panel through its Apply button. The
// fixture builds a game manager and a panel with three input fields, and its listener on the hub
// puts each set of three numbers it hears into `sent`. A test types into the fields, clicks Apply
// and compares `sent` and the error log, so the fixture's frame must have run before the click.
TEST(SpringField, TheWholeTextMustBeAFiniteNumber) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // A refused text gives an empty optional, which keeps it apart from "0", a valid 0.0f. Spaces on
  // either side, a decimal comma, hexadecimal and the words for NaN and infinity are all refused,
  // and so is 1e999, which is too large for a float.
  const Case cases[] = {
      {"35000", 35000.0f}, {"-2.5", -2.5f}, {"+4", 4.0f}, {".5", 0.5f},      {"1e3", 1000.0f},
      {"0", 0.0f},         {"", {}},        {" 1", {}},   {"1 ", {}},        {"1,5", {}},
      {"1.5x", {}},        {"abc", {}},     {"+", {}},    {"+-1", {}},       {"--1", {}},
      {"0x10", {}},        {"nan", {}},     {"inf", {}},  {"-Infinity", {}}, {"1e999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIElement_Cheat_Spring::ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

class SpringCheat : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before each test, because one test switches the flag off.
    engine::Application::set_isDevelopmentBuild(true);
    GM_Action* actions = kart::testing::CreateGameManager()->actions.Get();
    actions->OnSuspensionSpringChange += engine::Event<float, float, float>::Handler::Lambda(
        [this](float spring, float damper, float target) {
          sent.push_back({spring, damper, target});
        });
    GameObject* panel = GameObject::Create("CheatSpring");
    apply = GameObject::Create("Apply", panel->transform())->AddComponent<engine::Button>();
    spring = Field("Spring", *panel);
    damper = Field("Damper", *panel);
    target = Field("Target", *panel);
    panel->AddComponent<UIElement_Cheat_Spring>([this](UIElement_Cheat_Spring& s) {
      s._btnApply = apply;
      s._ifSpring = spring;
      s._ifDamper = damper;
      s._iftargetPos = target;
    });
    // Runs a frame with the button and fields already wired, so the panel has started when a test
    // clicks.
    engine::Runner::Step();
  }
  static engine::InputField* Field(const char* name, GameObject& panel) {
    return GameObject::Create(name, panel.transform())->AddComponent<engine::InputField>();
  }
  // Only fills the fields; nothing goes out until Apply is clicked.
  void Type(const char* s, const char* d, const char* t) {
    spring->set_text(s);
    damper->set_text(d);
    target->set_text(t);
  }

  engine::Button* apply = nullptr;
  engine::InputField* spring = nullptr;
  engine::InputField* damper = nullptr;
  engine::InputField* target = nullptr;
  std::vector<std::vector<float>> sent;
};

TEST_F(SpringCheat, ApplySendsTheThreeNumbersInOrder) {
  Type("35000", "4500", "0.5");
  apply->OnPointerClick();
  EXPECT_EQ(sent, (std::vector<std::vector<float>>{{35000.0f, 4500.0f, 0.5f}}));
}

TEST_F(SpringCheat, AFieldThatIsNotANumberIsLoggedAndNothingIsSent) {
  // The damper text ends in two letters O, not zeros: its leading 45 must not be taken as the
  // value. The other two fields are valid, so one bad field alone holds back all three.
  Type("35000", "45OO", "0.5");
  apply->OnPointerClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "UIElement_Cheat_Spring -> OnClickApply -> the damper field holds \"45OO\", "
                      "not a number; nothing is sent"),
            1);
}

TEST_F(SpringCheat, OutsideADevelopmentBuildNothingIsSent) {
  engine::Application::set_isDevelopmentBuild(false);
  // All three texts are valid numbers, so only the build flag can stop the sending.
  Type("35000", "4500", "0.5");
  apply->OnPointerClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(log.CountContaining("UIElement_Cheat_Spring -> OnClickApply -> works only in a "
                                "development build"),
            1);
}

}  // namespace
