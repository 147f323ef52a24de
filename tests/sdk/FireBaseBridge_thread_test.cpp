// FireBaseBridge with a client that answers on worker threads: the answers reach the main thread
// through the queue, the fetch flag is read from other threads, and the blocking reader waits on
// a worker while the main thread's frames run the wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/TaskScheduler.h"
#include "sdk/FireBaseBridge.h"
#include "tests/sdk/FireBaseBridgeTest.h"

namespace {

using Brix::EventTable;
using Brix::FireBaseBridge;
using Brix::RemoteConfigValue;
using Parameter = services::firebase::AnalyticsParameter;

class FireBaseBridgeThreads : public kart::testing::FireBaseBridgeTest {
 protected:
  void SetUp() override {
    FireBaseBridgeTest::SetUp();
    backend->CallBackOn(Backend::CallbackThread::Worker);
    backend->ScriptFetch(UsualFetch());
    sink_ = engine::Debug::AddSink([this](engine::LogLevel, std::string_view) {
      if (!engine::IsMainThread()) offMainThreadLines_.fetch_add(1);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveSink(sink_);
    FireBaseBridgeTest::TearDown();
  }

  // Lets each worker answer, then runs a frame to drain what it posted; a bounded number of
  // rounds, each one deterministic.
  void Settle(FireBaseBridge* bridge) {
    for (int round = 0; round < 5 && !bridge->isFetchDOne(); ++round) {
      backend->JoinWorkers();
      engine::Runner::Step(0.1f);
    }
  }

  std::atomic<int> offMainThreadLines_{0};
  int sink_ = 0;
};

TEST_F(FireBaseBridgeThreads, WorkerAnswersAreCarriedOutOnTheMainThread) {
  FireBaseBridge* bridge = Bridge();
  EXPECT_FALSE(bridge->isFetchDOne());  // the answer is on its way through the queue
  bridge->LogEventWithParameterAsync("early_text", EventTable{{"a", "b"}});
  bridge->LogEventWithParameterAsync("early_typed", std::vector<Parameter>{Parameter("n", 1)});
  Settle(bridge);
  ASSERT_TRUE(bridge->isFetchDOne());
  EXPECT_EQ(FireBaseBridge::GetValueRemote("inter_player_dead").StringValue(), "false");
  EXPECT_EQ(backend->FetchCount(), 1);
  EXPECT_EQ(offMainThreadLines_.load(), 0) << "bridge work ran off the main thread";

  engine::Runner::RunFor(1.5f, 0.1f);
  EXPECT_EQ(backend->analytics().Names(), (std::vector<std::string>{"early_text", "early_typed"}));
}

TEST_F(FireBaseBridgeThreads, TheFetchFlagIsReadFromOtherThreadsWhileItIsSet) {
  FireBaseBridge* bridge = Bridge();
  std::atomic<bool> seen{false};
  std::thread watcher([&] {
    while (!bridge->isFetchDOne()) std::this_thread::yield();
    seen = true;
  });
  Settle(bridge);
  watcher.join();
  EXPECT_TRUE(seen.load());
}

TEST_F(FireBaseBridgeThreads, TheBlockingReaderWaitsOnAWorkerWhileFramesRun) {
  FireBaseBridge* bridge = Bridge();
  std::mutex mutex;
  std::vector<std::string> answers;
  std::atomic<int> finished{0};
  // One reader asks before the fetch is done, one for a key the service lacks.
  std::vector<std::thread> readers;
  for (const char* key : {"new_key", "first_time_delay"}) {
    readers.emplace_back([&, key] {
      RemoteConfigValue value = bridge->GetConfigValueRemoteAsync(key);
      std::lock_guard lock(mutex);
      answers.push_back(std::string(key) + "=" +
                        (value.IsEmpty() ? "<empty>" : value.StringValue()));
      finished.fetch_add(1);
    });
  }
  Settle(bridge);
  EXPECT_TRUE(bridge->isFetchDOne());  // no ASSERT: the readers must be joined in any case
  // The readers' jobs may reach the queue at any point; each is answered within a poll.
  for (int frame = 0; finished.load() < 2 && frame < 100000; ++frame) engine::Runner::Step(0.1f);
  for (std::thread& reader : readers) reader.join();
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"first_time_delay=<empty>", "new_key=7"}));
}

TEST_F(FireBaseBridgeThreads, ABlockedReaderGetsTheEmptyValueWhenTheEngineGoesAway) {
  backend->HoldRequests(true);
  FireBaseBridge* bridge = Bridge();
  std::atomic<bool> answered{false};
  std::atomic<bool> empty{false};
  std::thread reader([&] {
    empty = bridge->GetConfigValueRemoteAsync("new_key").IsEmpty();
    answered = true;
  });
  // Run frames until the reader's wait has started on the main thread, then reset the engine,
  // which drops the wait.
  for (int frame = 0; engine::TaskScheduler::Main().PendingCount() == 0 && frame < 1000000;
       ++frame) {
    engine::Runner::Step(0.1f);
  }
  EXPECT_EQ(engine::TaskScheduler::Main().PendingCount(), 1u);
  kart::testing::ResetEngine();
  reader.join();
  EXPECT_TRUE(answered.load());
  EXPECT_TRUE(empty.load());
}

}  // namespace
