#pragma once
// The frame-delay side of the task library: the waits a task can await (milliseconds on either
// clock, frames, end of frame, a predicate) and the scheduler that resumes them in the frame
// phases, on the main thread, in the order they were issued.
//
//   co_await Tasks::Delay(250);                       // scaled game time
//   co_await Tasks::Delay(250, true, token);          // real time, cancellable
//   co_await Tasks::NextFrame();
//
// A wait whose token is cancelled resumes in its next pass by throwing OperationCanceledException.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/CancellationToken.h"

namespace engine {

namespace detail {
class TaskPromiseBase;
}  // namespace detail

enum class TaskWaitKind { ScaledTime, Realtime, Frames, Until, While, EndOfFrame };

// The awaitable behind every Tasks:: wait; only a task (TaskOf) can await it.
class TaskWait {
 public:
  TaskWait(TaskWaitKind kind, CancellationToken token) : kind_(kind), token_(std::move(token)) {}
  TaskWait(TaskWaitKind kind, double seconds, CancellationToken token);
  TaskWait(TaskWaitKind kind, int frames, CancellationToken token);
  TaskWait(TaskWaitKind kind, std::function<bool()> predicate, CancellationToken token);

  // An already cancelled token throws at once, without suspending.
  bool await_ready() noexcept {
    canceled_ = token_.IsCancellationRequested();
    return canceled_;
  }
  template <class Promise>
  requires std::derived_from<Promise, detail::TaskPromiseBase>
  void await_suspend(std::coroutine_handle<Promise> task) { Suspend(task, &task.promise()); }
  // Throws OperationCanceledException if cancelled, or what the predicate threw.
  void await_resume() const;

 private:
  friend class TaskScheduler;

  void Suspend(std::coroutine_handle<> task, detail::TaskPromiseBase* promise);
  // Checked by the scheduler in each pass; true when the task should resume now.
  bool ReadyToResume();

  TaskWaitKind kind_;
  double seconds_ = 0;
  int frames_ = 0;
  std::function<bool()> predicate_;
  CancellationToken token_;
  double dueTime_ = 0;
  int dueFrame_ = 0;
  std::coroutine_handle<> task_;
  detail::TaskPromiseBase* promise_ = nullptr;
  bool canceled_ = false;
  std::exception_ptr error_;
};

class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The engine's scheduler; every TaskWait registers here.
  static TaskScheduler& Main();

  // Step 6 (delays, frames, predicates) and step 8 (end of frame).
  void ResumeFrame();
  void ResumeEndOfFrame();
  // Engine reset: pending waits are dropped and never resume. Fire-and-forget tasks waiting on them
  // are destroyed now; tasks still held by a TaskOf are destroyed when that lets go of them.
  void Clear();
  std::size_t PendingCount() const;

 private:
  friend class TaskWait;

  struct Queue {
    std::vector<TaskWait*> waits;  // each points into a suspended task's frame
    bool inPass = false;
  };

  void Add(TaskWait& wait);
  static void RunPass(Queue& queue);

  Queue frameQueue_;
  Queue endOfFrameQueue_;
};

// Entry point of the task library: the waits as static calls (`Tasks::Delay(100)`), and `Tasks()`
// as a stateless view of the engine's scheduler for the frame loop (`Tasks().ResumeFrame()`).
class Tasks {
 public:
  static TaskWait Delay(int milliseconds, bool ignoreTimeScale = false,
                        CancellationToken token = {});
  static TaskWait NextFrame(CancellationToken token = {});
  // Resumes in step 6, `frames` frames after the current one (0 or less: in the next pass).
  static TaskWait DelayFrame(int frames, CancellationToken token = {});
  static TaskWait EndOfFrame(CancellationToken token = {});
  // The predicate is first checked in the next pass (step 6), then once per pass.
  static TaskWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
  static TaskWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

  TaskScheduler& scheduler() const { return TaskScheduler::Main(); }
  void ResumeFrame() const { scheduler().ResumeFrame(); }
  void ResumeEndOfFrame() const { scheduler().ResumeEndOfFrame(); }
  void Clear() const { scheduler().Clear(); }
  std::size_t PendingCount() const { return scheduler().PendingCount(); }
};

}  // namespace engine
