#pragma once
// Tasks: eagerly started coroutines, not tied to a component, that wait on frames and delays (see
// Tasks:: in TaskScheduler.h) and on each other.
//
//   engine::Task FadeOut() { co_await Tasks::Delay(500); ... }
//   engine::TaskOf<int> Count() { co_await Tasks::NextFrame(); co_return 3; }
//   engine::Task Caller() { int n = co_await Count(); ... }
//   FadeOut().Forget();
//
// A task runs on its own from the start. Awaiting it (once) hands over its result or rethrows its
// exception. Letting go of an unfinished task (Forget, or dropping the TaskOf) leaves it running;
// an exception that nobody observes is logged at error level, except a cancellation, which ends the
// task quietly.

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

template <class T>
class TaskOf;

namespace detail {

// The part of a task's promise that does not depend on its result type.
class TaskPromiseBase {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> task) noexcept {
      return task.promise().OnFinished();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

  // The body has ended: continue the awaiting task, or free a task nobody holds.
  std::coroutine_handle<> OnFinished() noexcept;
  // The owning TaskOf lets go: free a finished (or never resuming) frame, else let it run on alone.
  void Release() noexcept;
  void AwaitedBy(std::coroutine_handle<> continuation, TaskPromiseBase* awaitingTask) noexcept;
  void RethrowError();

  // Marks this task and the chain of tasks awaiting it as never resuming; returns the outermost.
  TaskPromiseBase* Park() noexcept;
  bool detached() const { return detached_; }
  void DestroyFrame() noexcept { frame_.destroy(); }

 protected:
  void BindFrame(std::coroutine_handle<> frame) noexcept { frame_ = frame; }

 private:
  void LogUnobservedError() const;

  std::coroutine_handle<> frame_;
  std::coroutine_handle<> continuation_;
  TaskPromiseBase* awaitingTask_ = nullptr;
  std::exception_ptr error_;
  bool detached_ = false;
  bool parked_ = false;
  bool observed_ = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  TaskOf<T> get_return_object() noexcept;
  void return_value(T value) { value_.emplace(std::move(value)); }
  T TakeResult() {
    RethrowError();
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  TaskOf<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void TakeResult() { RethrowError(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] TaskOf {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  // Awaitable from another task only, so that every resumption happens in a scheduler phase.
  class Awaiter {
   public:
    explicit Awaiter(Handle task) : task_(task) {}
    bool await_ready() const noexcept { return task_.done(); }
    template <class Promise>
    requires std::derived_from<Promise, detail::TaskPromiseBase>
    void await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
      task_.promise().AwaitedBy(awaiting, &awaiting.promise());
    }
    T await_resume() { return task_.promise().TakeResult(); }

   private:
    Handle task_;
  };

  TaskOf() = default;
  explicit TaskOf(Handle frame) : frame_(frame) {}
  TaskOf(TaskOf&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  TaskOf& operator=(TaskOf&& other) noexcept {
    if (this != &other) {
      Forget();
      frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
  }
  TaskOf(const TaskOf&) = delete;
  TaskOf& operator=(const TaskOf&) = delete;
  ~TaskOf() { Forget(); }

  bool valid() const { return static_cast<bool>(frame_); }
  bool IsCompleted() const { return frame_ && frame_.done(); }

  // Fire and forget: the task runs on alone; an exception escaping it is logged.
  void Forget() noexcept {
    if (Handle frame = std::exchange(frame_, nullptr)) frame.promise().Release();
  }

  // Await a task once; the result is moved out. The task must be valid.
  Awaiter operator co_await() const noexcept { return Awaiter(frame_); }

 private:
  Handle frame_;
};

using Task = TaskOf<void>;

template <class T>
TaskOf<T> detail::TaskPromise<T>::get_return_object() noexcept {
  auto frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
  BindFrame(frame);
  return TaskOf<T>(frame);
}

inline TaskOf<void> detail::TaskPromise<void>::get_return_object() noexcept {
  auto frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
  BindFrame(frame);
  return TaskOf<void>(frame);
}

}  // namespace engine
