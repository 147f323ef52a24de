// The autopilot's choice of line: each death on a stretch moves it to the next line there, and
// only there.

#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Autopilot, EachDeathOnAStretchTakesTheNextLineThereAndOnlyThere) {
  app::TouchPad pad;
  app::Autopilot pilot(pad);
  std::vector<float> lines;
  for (int death = 0; death < 4; ++death) {
    lines.push_back(pilot.LineOffset(1, 2));
    pilot.OnDeath(1, 2);
  }
  EXPECT_EQ(lines, (std::vector<float>{3.0f, -3.0f, 0.0f, 3.0f}));
  // Another stretch of the same world, and the same stretch of another world, keep the first.
  EXPECT_EQ(pilot.LineOffset(1, 1), 3.0f);
  EXPECT_EQ(pilot.LineOffset(2, 2), 3.0f);
  // In a world with obstacles the centre comes first; the deaths counted so far still count.
  pilot.SetObstacleWorld(true);
  EXPECT_EQ(pilot.LineOffset(2, 2), 0.0f);
  EXPECT_EQ(pilot.LineOffset(1, 2), 3.0f);
}

}  // namespace
