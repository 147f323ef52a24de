#pragma once
// The SDK's process-wide job queue: filled from any thread, drained on the main thread every
// frame. Each producing thread appends to a buffer of its own, so producers never wait for one
// another; every job is stamped with the monotonic clock, and the drain takes each buffer whole
// in one swap and runs the jobs in stamp order (the order they were added), outside any lock.
// A job may add further jobs (they run the same frame). The buffers belong to the process, not
// to the queue component: a thread still holding a queue the engine has since destroyed
// touches nothing of it, and jobs added while no queue is live are dropped.

#include <atomic>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Brix {

class MainThreadQueue : public engine::Behaviour {
 public:
  using Job = std::function<void()>;

  // The live queue, created on the first read (which must be on the main thread). Other
  // threads get the stored queue.
  static MainThreadQueue* wkr();

  // Appends the jobs in the given order, next to each other. Any thread. Empty jobs are
  // accepted and skipped.
  template <class... Jobs>
  static void AddJob(Jobs&&... given) {
    static_assert(sizeof...(Jobs) > 0, "AddJob takes at least one job");
    Job batch[] = {Job(std::forward<Jobs>(given))...};
    Append(batch, sizeof...(Jobs));
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Append(Job* batch, size_t count);
  static void Open();
  static void Close();

  static inline engine::Ref<MainThreadQueue> _wkr;
  // The same queue for other threads, which must not touch the engine's object table.
  static inline std::atomic<MainThreadQueue*> shared_{nullptr};

  Job currentInvoke;
};

}  // namespace Brix
