/*
 * Holds suspended tasks in two queues, one for end-of-frame waits and one for all others, until
 * the matching pass resumes them. A TaskWait lives in the frame of the coroutine awaiting it:
 * Suspend fixes its deadline and queues a pointer to it, passes poll ReadyToResume, and
 * await_resume turns a cancellation or predicate error into an exception inside the task. Because
 * the queues hold raw pointers, a slot is nulled before its task can run on and free the frame.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Against accumulated floating-point error in the clocks.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

TaskWait::TaskWait(TaskWaitKind kind, double seconds, CancellationToken token)
    : kind_(kind), seconds_(seconds), token_(std::move(token)) {}

TaskWait::TaskWait(TaskWaitKind kind, int frames, CancellationToken token)
    : kind_(kind), frames_(frames), token_(std::move(token)) {}

TaskWait::TaskWait(TaskWaitKind kind, std::function<bool()> predicate, CancellationToken token)
    : kind_(kind), predicate_(std::move(predicate)), token_(std::move(token)) {}

void TaskWait::await_resume() const {
  if (canceled_) throw OperationCanceledException();
  if (error_) std::rethrow_exception(error_);
}

// Deadlines count from the moment of suspension, not from when the wait object was made.
void TaskWait::Suspend(std::coroutine_handle<> task, detail::TaskPromiseBase* promise) {
  task_ = task;
  promise_ = promise;
  canceled_ = false;
  error_ = nullptr;
  if (kind_ == TaskWaitKind::ScaledTime) dueTime_ = Time::timeAsDouble() + seconds_;
  if (kind_ == TaskWaitKind::Realtime) dueTime_ = Time::realtimeAsDouble() + seconds_;
  // A one-frame wait issued in frame 41 is due in frame 42, so another pass still in frame 41
  // leaves it queued. With 0 frames it is due at once and the next pass takes it.
  dueFrame_ = Time::frameCount() + frames_;
  TaskScheduler::Main().Add(*this);
}

bool TaskWait::ReadyToResume() {
  // Cancellation is tested first, so it wins over a deadline that has also passed, and a cancelled
  // predicate is not called again.
  if (token_.IsCancellationRequested()) {
    canceled_ = true;
    return true;
  }
  switch (kind_) {
    case TaskWaitKind::ScaledTime:
      // Adding 0.1 ten times in doubles gives slightly less than 1.0; without the epsilon, a wait
      // due at 1.0 would then miss that frame.
      return Time::timeAsDouble() + kTimeEpsilon >= dueTime_;
    case TaskWaitKind::Realtime:
      return Time::realtimeAsDouble() + kTimeEpsilon >= dueTime_;
    case TaskWaitKind::Frames:
      return Time::frameCount() >= dueFrame_;
    case TaskWaitKind::Until:
    case TaskWaitKind::While:
      try {
        return predicate_() == (kind_ == TaskWaitKind::Until);
      } catch (...) {
        // Kept for await_resume to rethrow in the waiting task, so a throwing predicate does not
        // break off the pass for the waits behind it.
        error_ = std::current_exception();
        return true;
      }
    case TaskWaitKind::EndOfFrame:
      return true;
  }
  return true;
}

TaskScheduler::~TaskScheduler() { Clear(); }

TaskScheduler& TaskScheduler::Main() {
  static TaskScheduler scheduler;
  return scheduler;
}

void TaskScheduler::ResumeFrame() { RunPass(frameQueue_); }
void TaskScheduler::ResumeEndOfFrame() { RunPass(endOfFrameQueue_); }

void TaskScheduler::Clear() {
  std::vector<detail::TaskPromiseBase*> forgotten;
  for (Queue* queue : {&frameQueue_, &endOfFrameQueue_}) {
    for (TaskWait*& wait : queue->waits) {
      if (!wait) continue;
      // All waiting tasks are parked before any frame is destroyed. A TaskOf inside a destroyed
      // frame then frees the waiting task it holds, rather than detaching it to wait for a resume
      // that will not come.
      detail::TaskPromiseBase* outermost = wait->promise_->Park();
      if (outermost->detached()) forgotten.push_back(outermost);
      wait = nullptr;
    }
    // A running pass is still indexing this vector, so it keeps its length with null entries and
    // RunPass erases them at the end.
    if (!queue->inPass) queue->waits.clear();
  }
  // Destroying an outermost task destroys the TaskOf objects in its frame, and with them the parked
  // tasks they hold.
  for (detail::TaskPromiseBase* task : forgotten) task->DestroyFrame();
}

std::size_t TaskScheduler::PendingCount() const {
  auto live = [](const Queue& queue) {
    return static_cast<std::size_t>(std::count_if(queue.waits.begin(), queue.waits.end(),
                                                  [](const TaskWait* wait) { return wait; }));
  };
  return live(frameQueue_) + live(endOfFrameQueue_);
}

void TaskScheduler::Add(TaskWait& wait) {
  auto& queue = wait.kind_ == TaskWaitKind::EndOfFrame ? endOfFrameQueue_ : frameQueue_;
  queue.waits.push_back(&wait);
}

// Resumes the waits queued before the pass began, in queue order; waits issued during the pass are
// left for the next one.
void TaskScheduler::RunPass(Queue& queue) {
  // A resumed task may ask for the same pass again; a nested run would erase slots and shift the
  // positions the outer loop relies on.
  if (queue.inPass) return;
  queue.inPass = true;
  // The fixed count stops a task that keeps issuing zero-frame waits from looping within one pass.
  // Slots are reached by index because a resumed task can add waits and reallocate the vector.
  const std::size_t count = queue.waits.size();
  for (std::size_t i = 0; i < count && i < queue.waits.size(); ++i) {
    TaskWait* wait = queue.waits[i];
    if (!wait || !wait->ReadyToResume()) continue;
    queue.waits[i] = nullptr;
    wait->task_.resume();  // the wait may be gone from here on
  }
  std::erase(queue.waits, nullptr);
  queue.inPass = false;
}

TaskWait Tasks::Delay(int milliseconds, bool ignoreTimeScale, CancellationToken token) {
  const auto kind = ignoreTimeScale ? TaskWaitKind::Realtime : TaskWaitKind::ScaledTime;
  // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25 seconds.
  return TaskWait(kind, milliseconds / 1000.0, std::move(token));
}

TaskWait Tasks::NextFrame(CancellationToken token) { return DelayFrame(1, std::move(token)); }

TaskWait Tasks::DelayFrame(int frames, CancellationToken token) {
  return TaskWait(TaskWaitKind::Frames, frames, std::move(token));
}

TaskWait Tasks::EndOfFrame(CancellationToken token) {
  return TaskWait(TaskWaitKind::EndOfFrame, std::move(token));
}

TaskWait Tasks::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return TaskWait(TaskWaitKind::Until, std::move(predicate), std::move(token));
}

TaskWait Tasks::WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return TaskWait(TaskWaitKind::While, std::move(predicate), std::move(token));
}

}  // namespace engine
