#pragma once
// A component's routine: a coroutine that the RoutineScheduler resumes in the frame phases, and
// what it can wait for: next frame, seconds, end of frame, fixed step, a predicate, a routine.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/RoutineFrameCache.h"

namespace engine {

class RoutineScheduler;

// Names a started routine by id; cheap to copy, tests false once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}

  explicit operator bool() const;
  std::uint64_t id() const { return id_; }
  RoutineScheduler* scheduler() const { return scheduler_; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  RoutineScheduler* scheduler_ = nullptr;
  std::uint64_t id_ = 0;
};

// The coroutine return type. Lazy: nothing runs until RoutineScheduler::Start, or until another
// routine awaits it (`co_await Child();`), in which case it runs as part of the awaiting routine
// and is stopped with it.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // Set when the routine is started, or inherited from the routine that awaits it.
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t routineId = 0;
    // The routine awaiting this one as a nested routine; resumed when this one ends.
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Frames are reused once their routines end (see RoutineFrameCache).
    static void* operator new(std::size_t size) { return RoutineFrameCache::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFrameCache::Release(frame, size);
    }
  };

  // Awaiting a nested routine runs it at once and resumes the awaiting one when it ends, rethrowing
  // anything it threw.
  class NestedAwaiter {
   public:
    explicit NestedAwaiter(Handle child) : child_(child) {}
    bool await_ready() const noexcept { return !child_ || child_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

   private:
    Handle child_;
  };

  Routine() = default;
  explicit Routine(Handle frame) : frame_(frame) {}
  Routine(Routine&& other) noexcept : frame_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the frame over (to the scheduler); this object is empty afterwards.
  Handle Release() noexcept;
  bool valid() const { return static_cast<bool>(frame_); }

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(frame_); }

 private:
  Handle frame_;
};

using RoutineFrame = Routine::Handle;

// What a suspended routine waits for; filled by the awaitables below, read by the scheduler.
enum class RoutineWaitKind {
  NextFrame,
  ScaledSeconds,
  RealtimeSeconds,
  Until,
  While,
  Routine,
  FixedStep,
  EndOfFrame,
};

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::NextFrame;
  double dueTime = 0;                                // seconds waits: the clock reading to reach
  int frame = 0;                                     // NextFrame: the frame it was issued in
  const std::function<bool()>* predicate = nullptr;  // Until / While: lives in the awaitable
  RoutineHandle awaited;                             // Routine: the routine waited for
};

// Resumes in the next frame's routine pass (step 6).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}
};

// Scaled game time (Time::timeAsDouble): a time scale of 0 holds it.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// Real time (Time::realtimeAsDouble): unaffected by the time scale.
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// Resumes at the end of the current frame (step 8), after LateUpdate.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the next fixed step, after FixedUpdate.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}
};

// The predicate is first checked in the next routine pass (step 6), then once per pass, even if it
// already holds when awaited.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

class WaitWhile {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Waits until another started routine ends or is stopped; resumes in the step-6 pass in which that
// routine ended (or the next one, if it ended elsewhere). Continues at once if it is not running.
class WaitForRoutine {
 public:
  explicit WaitForRoutine(RoutineHandle routine) : routine_(routine) {}
  bool await_ready() const { return !routine_; }
  void await_suspend(RoutineFrame routine) const;
  void await_resume() const noexcept {}

 private:
  RoutineHandle routine_;
};

inline WaitForRoutine operator co_await(RoutineHandle routine) { return WaitForRoutine(routine); }

}  // namespace engine
