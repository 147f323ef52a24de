/*
 * Decides where control goes when a task's body ends and who frees its coroutine frame. An awaited
 * task hands control to its awaiter and leaves its frame to the owning TaskOf, a detached one
 * destroys itself, and otherwise the frame stays suspended until Release.
 */
#include "engine/core/Task.h"

#include "engine/core/Debug.h"

namespace engine::detail {
namespace {

bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::coroutine_handle<> TaskPromiseBase::OnFinished() noexcept {
  if (continuation_) {
    awaitingTask_ = nullptr;
    return std::exchange(continuation_, nullptr);
  }
  if (detached_) {
    LogUnobservedError();
    frame_.destroy();  // nothing of this promise may be touched after this
  }
  return std::noop_coroutine();
}

void TaskPromiseBase::Release() noexcept {
  // A parked task will not reach OnFinished, so marking it detached would leak its frame; it is
  // destroyed here instead.
  if (frame_.done() || parked_) {
    if (frame_.done()) LogUnobservedError();
    frame_.destroy();
    return;
  }
  detached_ = true;
  continuation_ = nullptr;
  awaitingTask_ = nullptr;
}

void TaskPromiseBase::AwaitedBy(std::coroutine_handle<> continuation,
                                TaskPromiseBase* awaitingTask) noexcept {
  continuation_ = continuation;
  awaitingTask_ = awaitingTask;
}

void TaskPromiseBase::RethrowError() {
  // Set even when there is no error, and before the throw, so that Release does not log an
  // exception the awaiter has received.
  observed_ = true;
  if (error_) std::rethrow_exception(error_);
}

TaskPromiseBase* TaskPromiseBase::Park() noexcept {
  TaskPromiseBase* outermost = this;
  for (TaskPromiseBase* task = this; task; task = task->awaitingTask_) {
    task->parked_ = true;
    outermost = task;
  }
  return outermost;
}

void TaskPromiseBase::LogUnobservedError() const {
  if (error_ && !observed_ && !IsCancellation(error_)) Debug::LogException(error_);
}

}  // namespace engine::detail
