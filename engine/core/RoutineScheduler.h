#pragma once
// Runs components' routines: starts them, keeps their waits in per-phase queues and resumes them in
// the frame phases (fixed step, step 6, end of frame), in the order the waits were registered.
//
// A routine's frame is owned here. Stopping is always safe: a routine that is on the call stack
// (running, or having its predicate checked) is only marked ended, and its frame is destroyed once
// control has come back to the scheduler.
//
// Routines live in reusable slots; a routine's id is its slot and the slot's generation, so a
// lookup is one index and an old id never names a newer routine. All routines, and each owner's
// routines, are chained in start order: stopping or counting one owner's routines costs in
// proportion to that owner's routines, not to every routine running. An engine object's chain is
// found by its handle (one index); any other owner's by its address.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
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
  // An owner is any address; an engine object is kept by its handle. Ask about an object's
  // routines through the object, as they were started.
  RoutineHandle Start(const Object* owner, Routine routine);
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Object* owner);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count(const Object* owner) const;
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
  struct OwnerChain;

  struct Entry {
    std::uint64_t id = 0;          // 0 while the slot is free
    std::uint32_t generation = 1;  // of the slot: advances each time it is freed
    const void* owner = nullptr;
    ObjectHandle ownerHandle;     // null unless the owner is an engine object
    OwnerChain* chain = nullptr;  // the owner's chain, in start order
    Entry* previousOfOwner = nullptr;
    Entry* nextOfOwner = nullptr;
    Entry* previousStarted = nullptr;  // every routine, in start order
    Entry* nextStarted = nullptr;
    RoutineFrame frame;                   // the outermost routine; nested ones live inside it
    std::coroutine_handle<> resumePoint;  // the innermost routine, where the wait was issued
    RoutineWait wait;
    std::uint64_t waitSequence = 0;  // 0 while not waiting
    bool busy = false;               // on the call stack: destruction must wait
    bool ended = false;
  };

  // The first and last of one owner's routines.
  struct OwnerChain {
    Entry* first = nullptr;
    Entry* last = nullptr;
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
  bool IsDue(Entry& entry);
  bool CheckPredicate(Entry& entry);
  void Run(std::uint64_t id);
  void End(std::uint64_t id);
  void DestroyFrame(Entry& entry);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  Queue& QueueFor(RoutineWaitKind kind);
  RoutineHandle StartOwned(const void* owner, ObjectHandle ownerHandle, Routine routine);
  void StopChain(const OwnerChain* chain, const void* owner);
  std::size_t CountChain(const OwnerChain* chain, const void* owner) const;
  const OwnerChain* FindChain(const void* owner, ObjectHandle ownerHandle) const;
  OwnerChain& ChainFor(const void* owner, ObjectHandle ownerHandle);
  Entry& NewEntry(const void* owner, ObjectHandle ownerHandle);
  void FreeEntry(Entry& entry);

  // A deque keeps every entry in place while routines start inside a running one; the chains link
  // entries directly. StopAll and Clear end routines in the order they started.
  std::deque<Entry> entries_;
  std::vector<std::uint32_t> freeSlots_;
  Entry* firstStarted_ = nullptr;
  Entry* lastStarted_ = nullptr;
  // Chains stay in place (deque elements and unordered_map nodes do not move). Chains by object
  // handle slot are reused by the slot's next object; a chain by address goes with its last
  // routine.
  std::deque<OwnerChain> byHandleSlot_;
  std::unordered_map<const void*, OwnerChain> byAddress_;
  Queue frameQueue_;
  Queue fixedQueue_;
  Queue endOfFrameQueue_;
  std::uint64_t nextSequence_ = 1;
};

// The engine's scheduler, driven by the frame loop.
RoutineScheduler& Routines();

}  // namespace engine
