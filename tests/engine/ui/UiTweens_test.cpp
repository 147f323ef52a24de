// UI tweens: a graphic's colour and alpha, a canvas group's alpha and a slider's value follow
// their ease to the end; a destroyed component stops its tween without a write.

#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Runner;
using engine::Tween;
using engine::UiTweens;

// Starts tweens on UI components, advances them with explicit frame steps and reads the components
// back. The first test runs a table of cases one after another on a single shared widget, putting
// its values back before each case. The second looks at the returned handle to learn whether a
// tween is still running.
class UiTweensTest : public kart::testing::EngineTest {};

TEST_F(UiTweensTest, EachTweenReachesHalfwayAndThenItsEnd) {
  GameObject* object = GameObject::Create("widget");
  auto* image = object->AddComponent<engine::Image>([](auto& i) { i.color = {1, 0.5f, 0, 1}; });
  auto* group = object->AddComponent<engine::CanvasGroup>();
  // The range must reach 10, the tween's target, or the value would be clamped on the way.
  auto* slider = object->AddComponent<engine::Slider>([](auto& s) { s.set_maxValue(10.0f); });
  std::vector<float> sliderChanges;
  slider->onValueChanged +=
      engine::Event<float>::Handler::Lambda([&](float v) { sliderChanges.push_back(v); });
  const Color to{0, 0.5f, 1, 0};
  // Start and read are stored as functions, so a tween is created only in its own case, after the
  // values have been put back.
  const struct {
    const char* what;
    std::function<Tween()> start;
    std::function<float()> read;
    float half, end;
  } cases[] = {
      {"colour red", [&] { return UiTweens::GraphicColor(image, to, 1.0f); },
       [&] { return image->color.r; }, 0.5f, 0.0f},
      {"colour blue", [&] { return UiTweens::GraphicColor(image, to, 1.0f); },
       [&] { return image->color.b; }, 0.5f, 1.0f},
      {"image alpha", [&] { return UiTweens::GraphicAlpha(image, 0.0f, 1.0f); },
       [&] { return image->color.a; }, 0.5f, 0.0f},
      {"group alpha", [&] { return UiTweens::GroupAlpha(group, 0.0f, 1.0f); },
       [&] { return group->alpha; }, 0.5f, 0.0f},
      {"slider", [&] { return UiTweens::SliderValue(slider, 10.0f, 1.0f); },
       [&] { return slider->value(); }, 5.0f, 10.0f},
  };
  for (const auto& c : cases) {
    image->color = {1, 0.5f, 0, 1};
    group->alpha = 1.0f;
    // Put back silently, so that the recorded changes come from the tween alone.
    slider->SetValueWithoutNotify(0.0f);
    // A linear ease makes half of the one-second duration land on half of the change, such as 5 on
    // the way from 0 to 10.
    c.start().SetEase(Ease::Linear).SetUpdate(true);
    Runner::Step(0.5f);
    EXPECT_NEAR(c.read(), c.half, 1e-4f) << c.what;
    Runner::Step(0.5f);
    EXPECT_FLOAT_EQ(c.read(), c.end) << c.what;
  }
  // The alpha tween leaves the colour channels alone; the slider raised each step's change.
  EXPECT_EQ(image->color.g, 0.5f);
  // One event per step of the slider's own case; the other cases add none.
  EXPECT_EQ(sliderChanges, (std::vector<float>{5.0f, 10.0f}));
  // Finished tweens have left the active set without being stopped by hand.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(UiTweensTest, ADestroyedComponentStopsItsTweenAndANullOneGivesNone) {
  auto* image = GameObject::Create("image")->AddComponent<engine::Image>();
  Tween fade = UiTweens::GraphicAlpha(image, 0.0f, 1.0f);
  Runner::Step();
  engine::DestroyImmediate(image->gameObject());
  // The tween still had time to run; this step is where it meets the destroyed image, and it must
  // end without touching it.
  Runner::Step();
  EXPECT_FALSE(fade.IsActive());
  // A null component yields a handle that can be queried and is simply inactive.
  EXPECT_FALSE(UiTweens::GroupAlpha(nullptr, 0.0f, 1.0f).IsActive());
  EXPECT_FALSE(UiTweens::SliderValue(nullptr, 0.0f, 1.0f).IsActive());
}

}  // namespace
