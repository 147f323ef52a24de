#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/MainThread.h"
#include "tests/support/LogCapture.h"

namespace {

// The test program's initial thread loaded the engine library, so it is the main thread even before
// the runner's SetMainThread().
TEST(MainThread, LoadingThreadIsMainBeforeAndAfterSetMainThread) {
  EXPECT_TRUE(engine::IsMainThread());
  engine::SetMainThread();
  EXPECT_TRUE(engine::IsMainThread());
}

TEST(MainThread, WorkerIsNotMainAndCannotTakeOver) {
  engine::SetMainThread();
  kart::testing::LogCapture log;
  std::atomic<bool> workerWasMain{true};
  std::atomic<bool> workerMainAfterClaim{true};
  std::thread worker([&] {
    workerWasMain = engine::IsMainThread();
    engine::SetMainThread();
    workerMainAfterClaim = engine::IsMainThread();
  });
  worker.join();
  EXPECT_FALSE(workerWasMain);
  EXPECT_FALSE(workerMainAfterClaim);
  EXPECT_TRUE(engine::IsMainThread());
  EXPECT_EQ(log.CountContaining("SetMainThread"), 1);
}

}  // namespace
