// The main-thread queue under concurrent producers: every job runs exactly once, on the main
// thread, in the order they were added; producers outliving the engine's end.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Runner.h"
#include "sdk/MainThreadQueue.h"
#include "tests/support/EngineTest.h"

namespace {

class JobQueueThreads : public kart::testing::EngineTest {};

TEST_F(JobQueueThreads, EightProducersEveryJobOnceInProducerOrder) {
  constexpr int kProducers = 8;
  constexpr int kJobsEach = 2000;
  Brix::MainThreadQueue* queue = Brix::MainThreadQueue::wkr();

  std::vector<std::vector<int>> seen(kProducers);
  std::atomic<int> offMainThread{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kJobsEach; ++i) {
        queue->AddJob([&, p, i] {
          if (!engine::IsMainThread()) ++offMainThread;
          seen[p].push_back(i);
        });
      }
      ++finished;
    });
  }
  // Drain while the producers run, then once more after they are done.
  while (finished.load() < kProducers) engine::Runner::Step();
  for (auto& t : producers) t.join();
  engine::Runner::Step();

  EXPECT_EQ(offMainThread.load(), 0);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<size_t>(kJobsEach)) << "producer " << p;
    for (int i = 0; i < kJobsEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
}

TEST_F(JobQueueThreads, AJobAddedAfterAnotherThreadsJobRunsAfterIt) {
  // Two producers take turns, each adding its job only once the other's has been added,
  // while the main thread drains: the jobs must run in the order of the turns.
  constexpr int kTurns = 4000;
  Brix::MainThreadQueue* queue = Brix::MainThreadQueue::wkr();
  std::atomic<int> turn{0};
  std::vector<int> order;
  auto takeTurns = [&](int parity) {
    for (int t = parity; t < kTurns; t += 2) {
      while (turn.load() != t) std::this_thread::yield();
      queue->AddJob([&order, t] { order.push_back(t); });
      turn.store(t + 1);
    }
  };
  std::thread even(takeTurns, 0);
  std::thread odd(takeTurns, 1);
  while (turn.load() < kTurns) engine::Runner::Step();
  even.join();
  odd.join();
  engine::Runner::Step();
  ASSERT_EQ(order.size(), static_cast<size_t>(kTurns));
  for (int t = 0; t < kTurns; ++t) ASSERT_EQ(order[t], t);
}

TEST_F(JobQueueThreads, AppendsAfterTheEngineEndsAreDroppedWithoutTouchingTheQueue) {
  Brix::MainThreadQueue* queue = Brix::MainThreadQueue::wkr();
  const engine::ObjectHandle queueHandle = queue->handle();
  std::atomic<int> ran{0};
  std::atomic<bool> primed{false};
  std::atomic<bool> ended{false};
  std::thread producer([&] {
    // Through the pointer taken while the queue lived: before the end, racing it, after it.
    for (int i = 0; i < 500; ++i) queue->AddJob([&] { ++ran; });
    primed = true;
    while (!ended.load()) queue->AddJob([&] { ++ran; });
    for (int i = 0; i < 100; ++i) queue->AddJob([&] { ++ran; });
  });
  while (!primed.load()) {
  }
  kart::testing::ResetEngine();
  ended = true;
  producer.join();
  EXPECT_EQ(engine::ObjectTable::Resolve(queueHandle), nullptr);
  EXPECT_GE(log.CountContaining("jobs dropped"), 100);

  // Jobs still waiting went with the queue; the next run's queue starts empty.
  Brix::MainThreadQueue* next = Brix::MainThreadQueue::wkr();
  bool nextRan = false;
  next->AddJob([&] { nextRan = true; });
  engine::Runner::Step();
  EXPECT_TRUE(nextRan);
  EXPECT_EQ(ran.load(), 0);
}

}  // namespace
