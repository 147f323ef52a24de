#pragma once
// The SDK's process-wide job queue: filled from any thread, drained on the main thread every
// frame. Its lock is taken by AddJob for the whole append and by the drain for each job it
// takes out; jobs run outside the lock, so a job may add further jobs (they run the same frame).

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Brix {

class MainThreadQueue : public engine::Behaviour {
 public:
  using Job = std::function<void()>;

  // The live queue, created on the first read (which must be on the main thread). Other
  // threads get the stored queue.
  static MainThreadQueue* wkr();

  // Appends the jobs in the given order. Any thread. Empty jobs are accepted and skipped.
  template <class... Jobs>
  void AddJob(Jobs&&... given) {
    std::lock_guard lock(mutex_);
    (jobs.emplace_back(std::forward<Jobs>(given)), ...);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<MainThreadQueue> _wkr;
  // The same queue for other threads, which must not touch the engine's object table.
  static inline std::atomic<MainThreadQueue*> shared_{nullptr};

  std::mutex mutex_;
  std::deque<Job> jobs;
  Job currentInvoke;
};

}  // namespace Brix
