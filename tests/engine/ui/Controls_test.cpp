// Sliders, toggles and input fields: values kept in range, change events only on real changes
// (from code too), toggle groups keeping one on, text limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// Drives the controls directly, through setters and click handlers, and records what their change
// events deliver. The recorded lists are compared whole, so a missing, extra or misordered event
// fails a test just as a wrong value does. Setters that stay silent are used to prepare a value
// without adding to the record.
class ControlsTest : public kart::testing::EngineTest {
 protected:
  // Kept as a member because the click handler needs an event object to refer to; the tests leave
  // its fields at their defaults.
  engine::PointerEventData tap;
};

TEST_F(ControlsTest, SliderClampsRoundsAndRaisesOnlyOnARealChange) {
  auto* slider = GameObject::Create("slider")->AddComponent<engine::Slider>();
  std::vector<float> changes;
  slider->onValueChanged +=
      engine::Event<float>::Handler::Lambda([&](float v) { changes.push_back(v); });
  slider->set_maxValue(10.0f);
  const struct {
    float set, value;
  } steps[] = {{4.5f, 4.5f}, {4.5f, 4.5f}, {20.0f, 10.0f}, {11.0f, 10.0f}, {-3.0f, 0.0f}};
  // Five sets give three events: the second 4.5 repeats the value, and 11 clamps to the 10 already
  // held after 20.
  for (const auto& step : steps) {
    slider->set_value(step.set);
    EXPECT_FLOAT_EQ(slider->value(), step.value) << step.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{4.5f, 10.0f, 0.0f}));

  changes.clear();
  // Puts 7.3 in silently, so that the first recorded event is the one from switching to whole
  // numbers.
  slider->SetValueWithoutNotify(7.3f);
  slider->set_wholeNumbers(true);  // re-fits 7.3 to 7
  slider->set_value(7.4f);         // rounds to 7: no change
  slider->set_maxValue(5.0f);      // the value moves down with the bound
  EXPECT_EQ(changes, (std::vector<float>{7.0f, 5.0f}));
  // The value sits on the new upper bound: 5 / 5 = 1.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndClicksRespectInteractable) {
  auto* group = GameObject::Create("group")->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> changes;
  for (const char* name : {"a", "b", "c"}) {
    auto* toggle = GameObject::Create(name)->AddComponent<engine::Toggle>();
    toggle->set_group(group);
    // The name is captured by value because the loop variable changes with each pass, while the
    // list is shared by reference.
    toggle->onValueChanged += engine::Event<bool>::Handler::Lambda(
        [&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
    toggles.push_back(toggle);
  }
  toggles[0]->set_isOn(true);
  toggles[1]->OnPointerClick(tap);
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"a+", "a-", "b+"}));
  toggles[1]->OnPointerClick(tap);  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  group->allowSwitchOff = true;
  toggles[1]->OnPointerClick(tap);
  EXPECT_FALSE(group->AnyTogglesOn());

  toggles[2]->interactable = false;
  toggles[2]->OnPointerClick(tap);
  EXPECT_FALSE(toggles[2]->isOn());
  engine::DestroyImmediate(toggles[0]->gameObject());  // leaves the group safely
  // Setting from code works although this toggle is not interactable; that flag only stops clicks.
  toggles[2]->set_isOn(true);
  EXPECT_EQ(changes.back(), "c+");
  engine::DestroyImmediate(group->gameObject());
  // The toggle outlives its group and must not keep a pointer to it.
  EXPECT_EQ(toggles[1]->group(), nullptr);
}

TEST_F(ControlsTest, InputFieldRaisesOnChangesAndCutsAtTheLimitOnACharacterBoundary) {
  auto* field = GameObject::Create("field")->AddComponent<engine::InputField>();
  std::vector<std::string> changes, ends;
  using Handler = engine::Event<const std::string&>::Handler;
  field->onValueChanged += Handler::Lambda([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit += Handler::Lambda([&](const std::string& t) { ends.push_back(t); });
  field->set_text("kart");
  field->set_text("kart");
  field->SetTextWithoutNotify("quiet");
  field->characterLimit = 4;
  // The text is six bytes, and four would end after the first byte of the é. The cut moves back to
  // three bytes, which leaves "caf".
  field->set_text("caf\xC3\xA9!");  // the limit falls inside the two-byte é
  field->EndEdit();
  EXPECT_EQ(changes, (std::vector<std::string>{"kart", "caf"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"caf"}));
}

}  // namespace
