// The vibration service client on its in-process device.

#include "services/vibration/VibrationService.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/Runner.h"
#include "services/vibration/VibrationBackend.h"
#include "tests/support/EngineTest.h"

namespace {

using services::VibrationBackend;
using services::VibrationService;

// The device is shared by the process, so isolation between tests comes from the engine reset in
// the base fixture and not from a new object.
class VibrationServiceTest : public kart::testing::EngineTest {
 protected:
  VibrationBackend& device = VibrationBackend::Get();
};

TEST_F(VibrationServiceTest, RecordsEachVibrationInOrderWithItsLengthAndTime) {
  VibrationService::Init();
  EXPECT_TRUE(VibrationService::isInitialized());
  VibrationService::Vibrate(50);
  // Moves the virtual clock from 0 to 0.5 seconds. Half a second is exact in binary, so the
  // recorded times can be compared for equality.
  engine::Runner::Step(0.5f);
  VibrationService::Vibrate(100);
  ASSERT_EQ(device.requests().size(), 2u);
  EXPECT_EQ(device.requests()[0].milliseconds, 50);
  EXPECT_EQ(device.requests()[0].time, 0.0f);
  EXPECT_EQ(device.requests()[1].milliseconds, 100);
  EXPECT_EQ(device.requests()[1].time, 0.5f);
  EXPECT_EQ(device.initCount(), 1);
}

// Zero and negative lengths are ignored with a log line. A valid length on a device with no
// vibrator is ignored silently, which is why the ignored count reaches 3 while the log count stays
// at 2.
TEST_F(VibrationServiceTest, RequestsTheDeviceCannotPerformAreIgnored) {
  VibrationService::Vibrate(0);
  VibrationService::Vibrate(-5);
  EXPECT_EQ(log.CountContaining("Vibration ignored"), 2);
  device.set_hasVibrator(false);
  EXPECT_FALSE(VibrationService::HasVibrator());
  VibrationService::Vibrate(50);
  EXPECT_TRUE(device.requests().empty());
  EXPECT_EQ(device.ignoredCount(), 3);
  EXPECT_EQ(log.CountContaining("Vibration ignored"), 2);  // no vibrator is not an error
}

// The device keeps the latest requests, in order, and counts all of them.
TEST_F(VibrationServiceTest, TheDeviceKeepsTheLatestRequestsWithinItsCapacity) {
  constexpr std::size_t kSent = 3 * VibrationBackend::kCapacity + 5;
  // Each request gets its own length, 1 up to kSent, so a kept length tells which request it was.
  for (std::size_t i = 0; i < kSent; ++i)
    VibrationService::Vibrate(static_cast<std::int64_t>(i + 1));
  const auto& kept = device.requests();
  ASSERT_LE(kept.size(), VibrationBackend::kCapacity);
  // The lower bound leaves room for old requests to be dropped in batches instead of one at a
  // time.
  ASSERT_GE(kept.size(), VibrationBackend::kCapacity / 2);
  EXPECT_EQ(device.totalRequests(), kSent);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The kept requests must be the newest in a row. If 35 were sent and 10 kept, index 0 would
    // hold 26 and index 9 would hold 35.
    ASSERT_EQ(kept[i].milliseconds, static_cast<std::int64_t>(kSent - kept.size() + i + 1));
  }
}

TEST_F(VibrationServiceTest, AnEngineResetGivesAFreshDevice) {
  VibrationService::Init();
  VibrationService::Vibrate(50);
  device.set_hasVibrator(false);
  // The reference taken before the reset stays usable: the same device object is cleared and gets
  // its vibrator back.
  engine::Runner::Reset();
  EXPECT_FALSE(VibrationService::isInitialized());
  EXPECT_TRUE(device.requests().empty());
  EXPECT_TRUE(device.hasVibrator());
}

}  // namespace
