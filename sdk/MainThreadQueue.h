#pragma once
// The SDK's process-wide job queue: filled from any thread, drained on the main thread every
// frame. Producers push onto one lock-free list; the drain takes everything added so far in a
// single exchange and runs it oldest first, outside any lock, so a job may add further jobs
// (they run the same frame). The list belongs to the process, not to the queue component: a
// thread still holding a queue the engine has since destroyed appends to nothing of it, and
// jobs added while no queue is live are dropped.

#include <atomic>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Brix {

namespace detail {
// One entry of the queue's list of jobs.
struct JobLink {
  JobLink* next = nullptr;
};
struct JobNode : JobLink {
  explicit JobNode(std::function<void()> given) : job(std::move(given)) {}
  std::function<void()> job;
};
}  // namespace detail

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
    Chain chain;
    (chain.Append(new Node(Job(std::forward<Jobs>(given)))), ...);
    Push(chain);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Link = detail::JobLink;
  using Node = detail::JobNode;
  // Nodes of one AddJob, newest first; owns them until they are pushed.
  struct Chain {
    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain();
    void Append(Node* node);
    Link* newest = nullptr;
    Link* oldest = nullptr;
  };

  static void Push(Chain& chain);
  // Everything added so far, oldest first; null when nothing is waiting or no queue is live.
  static Node* TakeAll();
  static void Open();
  static void Close();
  static void DeleteList(Link* list);

  static inline engine::Ref<MainThreadQueue> _wkr;
  // The same queue for other threads, which must not touch the engine's object table.
  static inline std::atomic<MainThreadQueue*> shared_{nullptr};

  // Marks the list closed: no queue is live.
  static inline constinit Link closed_{};
  // The jobs added and not yet taken, newest first.
  static inline constinit std::atomic<Link*> jobs{&closed_};

  Job currentInvoke;
};

}  // namespace Brix
