// The fingers the program puts on the HUD's named touch areas, as the input sees them frame by
// frame.

#include "app/TouchPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

class TouchPadTest : public kart::testing::EngineTest {
 protected:
  // An element outside any canvas, placed on the screen at scale 1.
  static engine::RectTransform* Area(const char* name, engine::Vector2 at) {
    auto* rect = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    return rect;
  }

  // One frame's feed, as "finger phase" words.
  std::string Frame() {
    pad.Feed();
    std::string text;
    for (const engine::Touch& t : engine::Input::touches()) {
      if (!text.empty()) text += ", ";
      text += std::to_string(t.fingerId) + " " + engine::EnumName(t.phase);
    }
    return text;
  }

  app::TouchPad pad;
};

TEST_F(TouchPadTest, PressesHoldsReleasesAndTapsReachTheInputFrameByFrame) {
  engine::RectTransform* up = Area("Up", {100, 50});
  Area("Left", {300, 50});
  pad.Press("Up");
  EXPECT_EQ(Frame(), "0 Began");
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).position.x, up->rect().center().x);
  EXPECT_EQ(engine::Input::GetTouch(0).position.y, up->rect().center().y);
  pad.Tap("Left");
  EXPECT_EQ(Frame(), "0 Stationary, 2 Began");
  EXPECT_TRUE(pad.IsHeld("Up"));
  pad.Release("Up");
  EXPECT_FALSE(pad.IsHeld("Up"));
  EXPECT_EQ(Frame(), "0 Ended, 2 Ended");
  EXPECT_EQ(Frame(), "");
  // A press while the finger still lifts goes down again in the frame after.
  pad.Tap("Left");
  EXPECT_EQ(Frame(), "2 Began");
  pad.Press("Left");
  EXPECT_EQ(Frame(), "2 Ended");
  EXPECT_EQ(Frame(), "2 Began");
  EXPECT_EQ(Frame(), "2 Stationary");
}

TEST_F(TouchPadTest, AnAreaNotOnScreenGetsItsFingerOnceItShows) {
  pad.Tap("NOS");
  pad.Press("Nowhere");  // not an area of the HUD: nothing
  EXPECT_EQ(Frame(), "");
  engine::RectTransform* nos = Area("NOS", {0, 0});
  nos->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), "");
  nos->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), "4 Began");
  EXPECT_EQ(Frame(), "4 Ended");
  // Released before it ever showed: it never comes down.
  pad.Press("Down");
  pad.Release("Down");
  Area("Down", {0, 0});
  EXPECT_EQ(Frame(), "");
}

TEST_F(TouchPadTest, AnyElementCanBeTappedWithAFingerOfItsOwn) {
  Area("Up", {0, 0});
  engine::RectTransform* close = Area("Close", {500, 500});
  pad.Press("Up");
  pad.TapElement(*close);
  EXPECT_EQ(Frame(), "0 Began, 6 Began");
  EXPECT_EQ(engine::Input::GetTouch(1).position.x, close->rect().center().x);
  EXPECT_EQ(Frame(), "0 Stationary, 6 Ended");
}

}  // namespace
