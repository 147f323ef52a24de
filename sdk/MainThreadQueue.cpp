#include "sdk/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "sdk/CONSTANT.h"

namespace Brix {
namespace {

// A lock held for a few instructions at a time (an append, a swap): waiting spins in place of
// sleeping in the kernel, which would cost the producer more than the work it waits for.
class SpinLock {
 public:
  void lock() {
    while (locked_.exchange(true, std::memory_order_acquire)) {
      for (int spins = 0; locked_.load(std::memory_order_relaxed); ++spins) {
        if (spins < 64) {
          Pause();
        } else {
          std::this_thread::yield();
        }
      }
    }
  }
  void unlock() { locked_.store(false, std::memory_order_release); }

 private:
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  std::atomic<bool> locked_{false};
};

struct Entry {
  uint64_t stamp = 0;
  MainThreadQueue::Job job;
};

// One producing thread's jobs in the order it added them. Its lock is shared only with the
// drain's swap, about once per frame; on a line of its own.
struct alignas(64) Buffer {
  SpinLock mutex;
  std::vector<Entry> entries;
  bool orphaned = false;  // its thread has ended; dropped once drained
};

// Jobs are stamped with the monotonic clock: every thread reads the same clock, which never
// goes back, so a job added after another (on any thread) has a later stamp, and producers
// share no counter. Jobs of one append share a stamp and sit together in one buffer.
uint64_t Stamp() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

struct Jobs {
  // Read by every append: kept off the line the drain writes each round.
  alignas(64) std::atomic<bool> open{false};
  alignas(64) std::mutex registryMutex;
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

// The calling thread's buffer, a plain pointer so an append reads it without the guarded
// thread-local below; cleared when the thread ends.
thread_local Buffer* ownCached = nullptr;

struct ThreadBuffer {
  std::shared_ptr<Buffer> buffer;
  ~ThreadBuffer() {
    ownCached = nullptr;
    if (!buffer) return;
    std::lock_guard lock(buffer->mutex);
    buffer->orphaned = true;
  }
};

Buffer& OwnBuffer() {
  if (ownCached) return *ownCached;
  thread_local ThreadBuffer own;
  if (!own.buffer) {
    own.buffer = std::make_shared<Buffer>();
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.registryMutex);
    jobs.buffers.push_back(own.buffer);
  }
  ownCached = own.buffer.get();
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

// A throwing job is logged; the next one runs.
void RunGuarded(MainThreadQueue::Job& job) {
  try {
    job();
  } catch (...) {
    engine::Debug::LogError(
        std::string(CONSTANT::Prefix) +
        engine::Format("==>: {0}<==", engine::InnermostExceptionText(std::current_exception())));
  }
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
    if (jobs.open.load(std::memory_order_acquire)) {
      // Stamped under the buffer's lock: a drain that reads a later time finds the jobs.
      const uint64_t stamp = Stamp();
      for (size_t i = 0; i < count; ++i) own.entries.push_back({stamp, std::move(batch[i])});
      return;
    }
  }
  engine::Debug::LogWarning(std::string(CONSTANT::Prefix) +
                            "==> No MainThreadQueue: jobs dropped <==");
}

// Each round reads the clock, takes every buffer, then runs in stamp order the jobs stamped
// before that reading: those are all in the take, being stamped under their buffer's lock. A
// job stamped after it may have missed a buffer taken earlier while a later one is in, so
// those wait for the next round; rounds thus keep the stamp order too. Rounds go on until one
// finds nothing to run, so jobs added while the drain runs, by a job or by another thread, run
// in the same frame.
void MainThreadQueue::Update() {
  if (shared_.load(std::memory_order_relaxed) != this) return;
  Jobs& jobs = TheJobs();
  for (;;) {
    const uint64_t cutoff = Stamp();
    const size_t runs = TakeBuffers(jobs);
    std::vector<std::vector<Entry>>& taken = jobs.taken;
    std::vector<size_t>& next = jobs.next;
    std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(runs), size_t{0});
    size_t last = runs;
    bool ranAny = false;
    for (;;) {
      // The oldest head; among equal stamps the run picked last, so one append stays together.
      // The pick then runs on while its heads are no later than any other run's.
      size_t pick = runs;
      uint64_t others = UINT64_MAX;
      for (size_t i = 0; i < runs; ++i) {
        if (next[i] == taken[i].size()) continue;
        const uint64_t stamp = taken[i][next[i]].stamp;
        if (pick == runs) {
          pick = i;
          continue;
        }
        const uint64_t best = taken[pick][next[pick]].stamp;
        if (stamp < best || (stamp == best && i == last)) {
          others = std::min(others, best);
          pick = i;
        } else {
          others = std::min(others, stamp);
        }
      }
      if (pick == runs) break;
      last = pick;
      std::vector<Entry>& run = taken[pick];
      size_t& at = next[pick];
      const uint64_t until = std::min(others, cutoff - 1);
      if (run[at].stamp > until) break;
      ranAny = true;
      do {
        currentInvoke = std::move(run[at++].job);
        if (currentInvoke) RunGuarded(currentInvoke);
      } while (at < run.size() && run[at].stamp <= until);
    }
    for (size_t i = 0; i < runs; ++i) {
      for (size_t j = next[i]; j < taken[i].size(); ++j) {
        jobs.held.push_back(std::move(taken[i][j]));
      }
      taken[i].clear();
    }
    // Each run's rest is in order; with one producer so is the whole.
    auto earlier = [](const Entry& a, const Entry& b) { return a.stamp < b.stamp; };
    if (!std::is_sorted(jobs.held.begin(), jobs.held.end(), earlier)) {
      std::stable_sort(jobs.held.begin(), jobs.held.end(), earlier);
    }
    if (!ranAny && jobs.held.empty()) return;
  }
}

void MainThreadQueue::Open() { TheJobs().open.store(true, std::memory_order_release); }

// Jobs still waiting when the queue goes are dropped with it.
void MainThreadQueue::Close() {
  Jobs& jobs = TheJobs();
  jobs.open.store(false, std::memory_order_release);
  TakeBuffers(jobs);
  for (std::vector<Entry>& entries : jobs.taken) entries.clear();
}

}  // namespace Brix
