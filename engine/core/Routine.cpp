/*
 * Implements the hand-over between coroutines and the scheduler. A wait's await_suspend fills a
 * RoutineWait and passes it, with the frame and the id from its promise, to
 * RoutineScheduler::Suspend. Nested routines bypass the scheduler: control transfers straight to
 * the child, and back to the parent when the child ends.
 */
#include "engine/core/Routine.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "engine/core/FloatDecimal.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Inside a nested routine this is the child's frame, while the id is the one inherited from its
// parent, so the whole chain waits as one routine.
void SuspendOn(RoutineFrame routine, const RoutineWait& wait) {
  Routine::promise_type& promise = routine.promise();
  promise.scheduler->Suspend(promise.routineId, routine, wait);
}

RoutineWait WaitOfKind(RoutineWaitKind kind) {
  RoutineWait wait;
  wait.kind = kind;
  return wait;
}

}  // namespace

RoutineHandle::operator bool() const { return scheduler_ && scheduler_->IsRunning(*this); }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  // Returning the parent's handle resumes it directly; without a parent, the no-op coroutine gives
  // control back to whoever resumed this routine.
  if (std::coroutine_handle<> parent = finished.promise().continuation) return parent;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // The child needs these before its body runs, or its first wait would have no scheduler to
  // suspend on.
  promise_type& child = child_.promise();
  child.scheduler = parent.promise().scheduler;
  child.routineId = parent.promise().routineId;
  child.continuation = parent;
  return child_;
}

void Routine::NestedAwaiter::await_resume() const {
  if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

Routine::Handle Routine::Release() noexcept { return std::exchange(frame_, nullptr); }

void NextFrame::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::NextFrame);
  wait.frame = Time::frameCount();
  SuspendOn(routine, wait);
}

void WaitForSeconds::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::ScaledSeconds);
  wait.dueTime = Time::timeAsDouble() + FloatAsDecimal(seconds_);
  SuspendOn(routine, wait);
}

void WaitForSecondsRealtime::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::RealtimeSeconds);
  wait.dueTime = Time::realtimeAsDouble() + FloatAsDecimal(seconds_);
  SuspendOn(routine, wait);
}

void WaitForEndOfFrame::await_suspend(RoutineFrame routine) const {
  SuspendOn(routine, WaitOfKind(RoutineWaitKind::EndOfFrame));
}

void WaitForFixedUpdate::await_suspend(RoutineFrame routine) const {
  SuspendOn(routine, WaitOfKind(RoutineWaitKind::FixedStep));
}

void WaitUntil::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::Until);
  // The predicate is part of the awaitable, which lives in the suspended frame, so this pointer
  // holds only while the routine stays suspended here.
  wait.predicate = &predicate_;
  SuspendOn(routine, wait);
}

void WaitWhile::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::While);
  wait.predicate = &predicate_;
  SuspendOn(routine, wait);
}

void WaitForRoutine::await_suspend(RoutineFrame routine) const {
  RoutineWait wait = WaitOfKind(RoutineWaitKind::Routine);
  wait.awaited = routine_;
  SuspendOn(routine, wait);
}

}  // namespace engine
