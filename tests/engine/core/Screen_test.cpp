// The screen's size: settable, never empty, back to the default after an engine reset.

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using engine::Screen;

class ScreenTest : public kart::testing::EngineTest {};

TEST_F(ScreenTest, SetResolutionHoldsUntilTheResetAndNeverGoesBelowOnePixel) {
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  Screen::SetResolution(640, 480);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
  Screen::SetResolution(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  kart::testing::ResetEngine();
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}

}  // namespace
