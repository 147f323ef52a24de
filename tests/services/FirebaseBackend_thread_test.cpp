// The stand-in service answering on worker threads: completions come off the calling thread
// with the request's effects visible, and the sink takes events from many threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/firebase/FirebaseBackend.h"

namespace {

using services::firebase::AnalyticsParameter;
using services::firebase::FetchStatus;
using services::firebase::FirebaseBackend;
using services::firebase::RequestOutcome;

// The flags are atomic because the completion writes them on a worker while the test owns them on
// the calling thread.
TEST(FirebaseBackendThreads, WorkerCompletionsComeOffTheCallingThreadAfterTheirEffects) {
  FirebaseBackend backend;
  backend.CallBackOn(FirebaseBackend::CallbackThread::Worker);
  FirebaseBackend::FetchScript script;
  script.values = {{"k", "v"}};
  backend.ScriptFetch(script);

  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> offCaller{false};
  std::atomic<bool> sawSuccess{false};
  backend.Fetch(engine::TimeSpan::FromMilliseconds(0), [&](RequestOutcome) {
    offCaller = std::this_thread::get_id() != caller;
    // Reads the status inside the completion, which shows the fetch result was stored before the
    // callback ran and not merely by the time of the join.
    sawSuccess = backend.LastFetch().status == FetchStatus::Success;
  });
  // Joining must come before the flags are read, and before the locals captured by reference go
  // out of scope.
  backend.JoinWorkers();
  EXPECT_TRUE(offCaller.load());
  EXPECT_TRUE(sawSuccess.load());

  // Held, then released onto a worker.
  backend.HoldRequests(true);
  std::atomic<bool> activated{false};
  // Reading the value in the callback shows that activation took effect first. Nothing is
  // delivered until the release below, which again needs a join.
  backend.Activate([&](RequestOutcome) { activated = backend.ActiveValue("k") == "v"; });
  backend.ReleaseHeld();
  backend.JoinWorkers();
  EXPECT_TRUE(activated.load());
}

TEST(FirebaseBackendThreads, TheSinkTakesEventsFromManyThreads) {
  FirebaseBackend backend;
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  std::atomic<int> heard{0};
  backend.analytics().SetListener([&](const auto&) { heard.fetch_add(1); });
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      // The thread number t is captured by value, since the loop changes it while earlier threads
      // are running.
      for (int i = 0; i < kEach; ++i) backend.LogEvent("e", {AnalyticsParameter("t", t)});
    });
  }
  for (std::thread& sender : senders) sender.join();
  // 8 threads times 500 events gives 4000. The total is checked, not the kept count, which is
  // bounded by the sink's capacity.
  EXPECT_EQ(backend.analytics().TotalCount(), static_cast<size_t>(kThreads * kEach));
  EXPECT_EQ(heard.load(), kThreads * kEach);
}

}  // namespace
