#include "sdk/MainThreadQueue.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "sdk/CONSTANT.h"

namespace Brix {
namespace {

struct Entry {
  uint64_t number = 0;
  MainThreadQueue::Job job;
};

// One producing thread's jobs in the order it added them. Its lock is shared only with the
// drain's swap, once per frame.
struct Buffer {
  std::mutex mutex;
  std::vector<Entry> entries;
  bool orphaned = false;  // its thread has ended; dropped once drained
};

// The numbers' top bit says no queue is live, so an append learns it from the one
// read-modify-write it needs anyway.
constexpr uint64_t kClosed = uint64_t{1} << 63;

struct Jobs {
  std::atomic<uint64_t> numbers{kClosed};
  std::mutex registryMutex;
  std::vector<std::shared_ptr<Buffer>> buffers;
  // Main thread only, kept between frames for their room: the entries taken this round (one
  // run per buffer, then the held-back run), the next entry of each run, and the entries held
  // back for the next round.
  std::vector<std::vector<Entry>> taken;
  std::vector<size_t> next;
  std::vector<Entry> held;
};

// Never destroyed: producer threads may outlive the process's static objects.
Jobs& TheJobs() {
  static Jobs* jobs = new Jobs;
  return *jobs;
}

struct ThreadBuffer {
  std::shared_ptr<Buffer> buffer;
  ~ThreadBuffer() {
    if (!buffer) return;
    std::lock_guard lock(buffer->mutex);
    buffer->orphaned = true;
  }
};

Buffer& OwnBuffer() {
  thread_local ThreadBuffer own;
  if (!own.buffer) {
    own.buffer = std::make_shared<Buffer>();
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.registryMutex);
    jobs.buffers.push_back(own.buffer);
  }
  return *own.buffer;
}

// Swaps every buffer's entries out, giving it back an empty vector that keeps its room, and
// puts the held-back entries after them. Returns the number of runs taken.
size_t TakeBuffers(Jobs& jobs) {
  std::lock_guard registry(jobs.registryMutex);
  const size_t runs = jobs.buffers.size() + 1;
  if (jobs.taken.size() < runs) jobs.taken.resize(runs);
  if (jobs.next.size() < runs) jobs.next.resize(runs);
  size_t kept = 0;
  for (size_t i = 0; i < jobs.buffers.size(); ++i) {
    Buffer& buffer = *jobs.buffers[i];
    bool gone;
    {
      std::lock_guard lock(buffer.mutex);
      jobs.taken[i].swap(buffer.entries);
      gone = buffer.orphaned;
    }
    if (!gone) std::swap(jobs.buffers[kept++], jobs.buffers[i]);
  }
  jobs.buffers.resize(kept);
  jobs.taken[runs - 1].swap(jobs.held);
  return runs;
}

}  // namespace

MainThreadQueue* MainThreadQueue::wkr() {
  if (!engine::IsMainThread()) return shared_.load(std::memory_order_acquire);
  if (MainThreadQueue* live = _wkr.Get()) return live;
  engine::Debug::LogWarning(std::string(CONSTANT::Prefix) + "==> Create MainThreadQueue <==");
  engine::GameObject* go = engine::GameObject::Create("MainThreadQueue");
  MainThreadQueue* queue = go->AddComponent<MainThreadQueue>();
  _wkr = queue;
  shared_.store(queue, std::memory_order_release);
  Open();
  go->set_name("MainThreadQueue");
  engine::DontDestroyOnLoad(go);
  return queue;
}

void MainThreadQueue::Awake() {
  MainThreadQueue* registered = _wkr.Get();
  if (registered && registered->GetInstanceID() != GetInstanceID()) {
    engine::Destroy(this);
    engine::DontDestroyOnLoad(gameObject());
    return;
  }
  _wkr = gameObject()->GetComponent<MainThreadQueue>();
  shared_.store(_wkr.Get(), std::memory_order_release);
  Open();
  engine::DontDestroyOnLoad(gameObject());
}

void MainThreadQueue::OnDestroy() {
  MainThreadQueue* expected = this;
  if (shared_.compare_exchange_strong(expected, nullptr)) Close();
}

void MainThreadQueue::Append(Job* batch, size_t count) {
  Jobs& jobs = TheJobs();
  Buffer& own = OwnBuffer();
  {
    std::lock_guard lock(own.mutex);
    // Numbers drawn under the buffer's lock: a drain that has seen them finds the jobs.
    const uint64_t first = jobs.numbers.fetch_add(count, std::memory_order_acq_rel);
    if (!(first & kClosed)) {
      for (size_t i = 0; i < count; ++i) own.entries.push_back({first + i, std::move(batch[i])});
      return;
    }
  }
  engine::Debug::LogWarning(std::string(CONSTANT::Prefix) +
                            "==> No MainThreadQueue: jobs dropped <==");
}

// Each round takes every buffer, then runs in number order the jobs numbered below the count
// read before the take. A job numbered later may sit in a buffer taken before its thread added
// it while a job numbered earlier is still being added: holding those back for the next round
// keeps every job after all jobs added before it began.
void MainThreadQueue::Update() {
  if (shared_.load(std::memory_order_relaxed) != this) return;
  Jobs& jobs = TheJobs();
  for (;;) {
    const uint64_t issued = jobs.numbers.load(std::memory_order_acquire) & ~kClosed;
    const size_t runs = TakeBuffers(jobs);
    std::vector<std::vector<Entry>>& taken = jobs.taken;
    std::vector<size_t>& next = jobs.next;
    std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(runs), size_t{0});
    bool ranAny = false;
    for (;;) {
      size_t pick = runs;
      for (size_t i = 0; i < runs; ++i) {
        if (next[i] == taken[i].size()) continue;
        if (pick == runs || taken[i][next[i]].number < taken[pick][next[pick]].number) pick = i;
      }
      if (pick == runs || taken[pick][next[pick]].number >= issued) break;
      currentInvoke = std::move(taken[pick][next[pick]++].job);
      ranAny = true;
      if (!currentInvoke) continue;
      try {
        currentInvoke();
      } catch (...) {
        engine::Debug::LogError(
            std::string(CONSTANT::Prefix) +
            engine::Format("==>: {0}<==",
                           engine::InnermostExceptionText(std::current_exception())));
      }
    }
    for (size_t i = 0; i < runs; ++i) {
      for (size_t j = next[i]; j < taken[i].size(); ++j) {
        jobs.held.push_back(std::move(taken[i][j]));
      }
      taken[i].clear();
    }
    std::sort(jobs.held.begin(), jobs.held.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    if (!ranAny && jobs.held.empty()) return;
  }
}

void MainThreadQueue::Open() { TheJobs().numbers.fetch_and(~kClosed, std::memory_order_acq_rel); }

// Jobs still waiting when the queue goes are dropped with it.
void MainThreadQueue::Close() {
  Jobs& jobs = TheJobs();
  jobs.numbers.fetch_or(kClosed, std::memory_order_acq_rel);
  TakeBuffers(jobs);
  for (std::vector<Entry>& entries : jobs.taken) entries.clear();
}

}  // namespace Brix
