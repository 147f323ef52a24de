#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/core/WallClock.h"

namespace {

using engine::WallClock;

// A worker reads the clock while the main thread swaps its source: every read is one of the values
// the main thread set, and the thread sanitizer sees no race (a replaced source stays alive while
// it runs).
TEST(WallClockThreads, ReadsWhileTheSourceChanges) {
  WallClock::SetFixed(1000);
  WallClock::SetLocalOffsetMinutes(60);
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0};
  std::thread reader([&] {
    while (!stop.load()) {
      const std::int64_t now = WallClock::UnixMilliseconds();
      if (now < 1000 || now > 1000000) ++unexpected;
      (void)WallClock::Now();
    }
  });
  for (int i = 0; i < 500; ++i) {
    WallClock::SetFixed(1000 + i);
    WallClock::Advance(1);
    WallClock::SetSource([i] { return std::int64_t{500000} + i; });
  }
  stop = true;
  reader.join();
  EXPECT_EQ(unexpected.load(), 0);
  WallClock::Reset();
}

}  // namespace
