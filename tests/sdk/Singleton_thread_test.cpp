// The SDK singleton read from worker threads while the main thread keeps creating objects.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdk/Singleton.h"
#include "tests/support/EngineTest.h"

namespace Brix {
class ThreadReadManager : public Singleton<ThreadReadManager> {};
}  // namespace Brix

namespace {

using Brix::ThreadReadManager;

class SingletonThreads : public kart::testing::EngineTest {};

TEST_F(SingletonThreads, WorkersReadInstantWhileTheObjectTableGrows) {
  ThreadReadManager* manager = ThreadReadManager::Instant();
  constexpr int kReaders = 4;
  std::atomic<bool> creating{true};
  std::atomic<int> started{0};
  std::atomic<int> wrongReads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&] {
      ++started;
      do {
        if (ThreadReadManager::Instant() != manager) ++wrongReads;
      } while (creating.load(std::memory_order_acquire));
    });
  }
  while (started.load() < kReaders) {
  }
  // Enough objects for a fresh table to add room several times while the readers run (a fixed
  // size, so that repeated runs in one process, whose table keeps its room, stay short).
  constexpr size_t kRoom = 16384;
  while (engine::ObjectTable::Capacity() < kRoom) engine::GameObject::Create("filler");
  creating.store(false, std::memory_order_release);
  for (auto& t : readers) t.join();

  EXPECT_EQ(wrongReads.load(), 0);
  EXPECT_EQ(ThreadReadManager::Instant(), manager);
}

}  // namespace
