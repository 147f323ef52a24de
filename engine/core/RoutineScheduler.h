#pragma once
// Runs components' routines: starts them, keeps their waits in per-phase queues and resumes them in
// the frame phases (fixed step, step 6, end of frame), in the order the waits were registered.
//
// A routine's frame is owned here. Stopping is always safe: a routine that is on the call stack
// (running, or having its predicate checked) is only marked ended, and its frame is destroyed once
// control has come back to the scheduler.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first suspension, inside this call. The handle tests false if the
  // routine already ended (or threw) by then.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count(const void* owner) const;
  std::size_t Count() const;

  // Frame phases: each fixed step; step 6 (next frame, seconds, real time, predicates, awaited
  // routines); step 8.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Ends every routine (engine reset).
  void Clear();

  // Called by the awaitables when a routine suspends on them.
  void Suspend(std::uint64_t routineId, std::coroutine_handle<> resumePoint,
               const RoutineWait& wait);

 private:
  struct Entry {
    const void* owner = nullptr;
    RoutineFrame frame;                   // the outermost routine; nested ones live inside it
    std::coroutine_handle<> resumePoint;  // the innermost routine, where the wait was issued
    RoutineWait wait;
    std::uint64_t waitSequence = 0;  // 0 while not waiting
    bool busy = false;               // on the call stack: destruction must wait
    bool ended = false;
  };

  struct QueuedWait {
    std::uint64_t routineId;
    std::uint64_t sequence;
  };

  struct Queue {
    std::vector<QueuedWait> waits;
    bool inPass = false;
  };

  void RunPass(Queue& queue);
  bool ResumeDue(Queue& queue, std::size_t count, bool awaitedRoutinesOnly);
  bool IsDue(std::uint64_t id, Entry& entry);
  bool CheckPredicate(std::uint64_t id, Entry& entry);
  void Run(std::uint64_t id);
  void End(std::uint64_t id);
  void DestroyFrame(std::uint64_t id);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  Queue& QueueFor(RoutineWaitKind kind);

  // Ordered by id, which is start order: StopAll and Clear end routines in the order they started.
  std::map<std::uint64_t, Entry> entries_;
  Queue frameQueue_;
  Queue fixedQueue_;
  Queue endOfFrameQueue_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSequence_ = 1;
};

// The engine's scheduler, driven by the frame loop.
RoutineScheduler& Routines();

}  // namespace engine
