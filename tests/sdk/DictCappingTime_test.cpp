// The capping stamps: registration with or without a running clock, restarts of registered
// pairs only, and elapsed time on the engine's real-time clock whatever the device clock does.

#include "sdk/DictCappingTime.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Runner.h"
#include "engine/core/WallClock.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::AD_TYPE;
using Brix::DictCappingTime;

class CappingStamps : public kart::testing::EngineTest {
 protected:
  // Whole frames, so elapsed times are exact enough to compare to the millisecond.
  static void Wait(float seconds) { engine::Runner::RunFor(seconds, 0.125f); }
  static void ExpectElapsed(std::optional<double> actual, double expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(*actual, expected, 1e-3);
  }
};

TEST_F(CappingStamps, ARunningClockCountsFromRegistrationAShowStartOneFromItsFirstRestart) {
  DictCappingTime stamps;
  stamps.Register(AD_TYPE::Inter, 0, false);
  stamps.Register(AD_TYPE::Aoa, 0, true);
  Wait(10);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Inter, 0), 10);
  EXPECT_EQ(stamps.Elapsed(AD_TYPE::Aoa, 0), std::nullopt);
  EXPECT_TRUE(stamps.Restart(AD_TYPE::Aoa, 0));
  EXPECT_TRUE(stamps.Restart(AD_TYPE::Inter, 0));
  Wait(2);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Aoa, 0), 2);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Inter, 0), 2);
  // Registering again replaces the stamp.
  stamps.Register(AD_TYPE::Inter, 0, true);
  EXPECT_EQ(stamps.Elapsed(AD_TYPE::Inter, 0), std::nullopt);
}

TEST_F(CappingStamps, OnlyRegisteredPairsRestartAndOtherIdsOfAFormatAreKept) {
  DictCappingTime stamps;
  stamps.Register(AD_TYPE::Banner, 0, false);
  Wait(5);
  stamps.Register(AD_TYPE::Banner, 1, false);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Banner, 0), 5);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Banner, 1), 0);
  struct Case {
    AD_TYPE format;
    int id;
  };
  for (const Case& c :
       {Case{AD_TYPE::Banner, 2}, Case{AD_TYPE::Reward, 0}, Case{AD_TYPE::Banner, -1}}) {
    EXPECT_FALSE(stamps.Restart(c.format, c.id)) << engine::ToString(c.format) << " " << c.id;
    EXPECT_EQ(stamps.Elapsed(c.format, c.id), std::nullopt);
  }
  EXPECT_FALSE(stamps.ContainsKey(AD_TYPE::Reward));
  EXPECT_EQ(stamps[AD_TYPE::Banner].size(), 2u);
}

TEST_F(CappingStamps, SettingTheDeviceClockNeitherSkipsNorStretchesAPeriod) {
  DictCappingTime stamps;
  stamps.Register(AD_TYPE::Inter, 0, false);
  Wait(3);
  engine::WallClock::Advance(3'600'000);  // an hour ahead
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Inter, 0), 3);
  engine::WallClock::Advance(-7'200'000);  // an hour behind where it was
  Wait(1);
  ExpectElapsed(stamps.Elapsed(AD_TYPE::Inter, 0), 4);
}

}  // namespace
