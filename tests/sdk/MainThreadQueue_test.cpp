// The SDK's main-thread job queue.

#include "sdk/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::MainThreadQueue;

// Jobs handed to AddJob from any of the tested threads wait in one queue object, which a Runner
// step drains in order on the main thread. The object is made by the first call of wkr and
// outlives scene loads, so later calls return the same pointer. The remaining tests cover a job
// that throws, a job that adds another, and a second queue component.
class JobQueue : public kart::testing::EngineTest {};

TEST_F(JobQueue, CreatedOnFirstReadAndKeptAcrossSceneLoads) {
  engine::SceneManager::Register("QueueNext", 91, [] {});
  MainThreadQueue* queue = MainThreadQueue::wkr();
  EXPECT_EQ(queue->gameObject()->name(), "MainThreadQueue");
  EXPECT_EQ(queue->gameObject()->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(log.CountContaining("MainThreadQueue"), 1);
  engine::SceneManager::LoadScene("QueueNext");
  EXPECT_EQ(MainThreadQueue::wkr(), queue);
}

TEST_F(JobQueue, JobsFromAWorkerRunOnTheMainThreadInOrderNextFrame) {
  MainThreadQueue* queue = MainThreadQueue::wkr();
  std::vector<int> ran;
  std::thread worker([&] {
    queue->AddJob([&] { ran.push_back(1); }, [&] { ran.push_back(2); }, [&] { ran.push_back(3); });
  });
  // The join comes before the check, so an empty list proves that adding a job does not run it.
  worker.join();
  EXPECT_TRUE(ran.empty());
  engine::Runner::Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(JobQueue, AThrowingJobIsLoggedAndTheNextRuns) {
  MainThreadQueue* queue = MainThreadQueue::wkr();
  bool nextRan = false;
  // The empty Job in the middle is passed over and does not keep the last one from running.
  queue->AddJob(
      [] {
        try {
          throw std::runtime_error("inner cause");
        } catch (...) {
          // Wraps one exception in another; the log is expected to show the innermost message,
          // "inner cause", and not "outer".
          std::throw_with_nested(std::logic_error("outer"));
        }
      },
      MainThreadQueue::Job{}, [&] { nextRan = true; });
  engine::Runner::Step();
  EXPECT_TRUE(nextRan);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Tovar3rdLib]==>: inner cause<=="), 1);
}

TEST_F(JobQueue, AJobAddedByAJobRunsInTheSameFrame) {
  MainThreadQueue* queue = MainThreadQueue::wkr();
  int ran = 0;
  queue->AddJob([&] {
    ++ran;
    queue->AddJob([&] { ++ran; });
  });
  engine::Runner::Step();
  // One step runs both, so a job added during a drain joins that same drain.
  EXPECT_EQ(ran, 2);
}

TEST_F(JobQueue, ASecondQueueComponentRemovesItself) {
  MainThreadQueue* queue = MainThreadQueue::wkr();
  engine::GameObject* other = engine::GameObject::Create("other");
  // A Ref turns false once its component is destroyed, where a plain pointer would dangle.
  engine::Ref<MainThreadQueue> extra(other->AddComponent<MainThreadQueue>());
  engine::Runner::Step();
  EXPECT_FALSE(extra);
  // Only the extra component goes; the object that carried it stays alive, though it has been
  // moved to the persistent scene.
  EXPECT_TRUE(engine::IsAlive(other));
  EXPECT_EQ(other->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(MainThreadQueue::wkr(), queue);
}

}  // namespace
