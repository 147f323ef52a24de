#include "engine/core/RoutineScheduler.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Against accumulated floating-point error in the clocks.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  RoutineFrame frame = routine.Release();
  if (!frame) return {};
  const std::uint64_t id = nextId_++;
  frame.promise().scheduler = this;
  frame.promise().routineId = id;
  Entry& entry = entries_[id];
  entry.owner = owner;
  entry.frame = frame;
  entry.resumePoint = frame;
  Run(id);
  return RoutineHandle(this, id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.scheduler() == this) End(handle.id());
}

void RoutineScheduler::StopAll(const void* owner) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : entries_) {
    if (entry.owner == owner && !entry.ended) ids.push_back(id);
  }
  for (std::uint64_t id : ids) End(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.scheduler() != this) return false;
  const Entry* entry = Find(handle.id());
  return entry && !entry->ended;
}

std::size_t RoutineScheduler::Count(const void* owner) const {
  std::size_t count = 0;
  for (const auto& [id, entry] : entries_) count += (entry.owner == owner && !entry.ended) ? 1 : 0;
  return count;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t count = 0;
  for (const auto& [id, entry] : entries_) count += entry.ended ? 0 : 1;
  return count;
}

void RoutineScheduler::ResumeFixedStep() { RunPass(fixedQueue_); }
void RoutineScheduler::ResumeFrame() { RunPass(frameQueue_); }
void RoutineScheduler::ResumeEndOfFrame() { RunPass(endOfFrameQueue_); }

void RoutineScheduler::Clear() {
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) ids.push_back(id);
  for (std::uint64_t id : ids) End(id);
  // A pass in progress drops its stale waits itself when it finishes.
  for (Queue* queue : {&frameQueue_, &fixedQueue_, &endOfFrameQueue_}) {
    if (!queue->inPass) queue->waits.clear();
  }
}

void RoutineScheduler::Suspend(std::uint64_t routineId, std::coroutine_handle<> resumePoint,
                               const RoutineWait& wait) {
  Entry* entry = Find(routineId);
  // A routine stopped while running stays suspended here; Run destroys it once it returns.
  if (!entry || entry->ended) return;
  entry->resumePoint = resumePoint;
  entry->wait = wait;
  entry->waitSequence = nextSequence_++;
  QueueFor(wait.kind).waits.push_back({routineId, entry->waitSequence});
}

// Resumes the waits that were queued before the pass began, in queue order; waits issued during the
// pass are left for the next one. Consumed and stale waits are dropped at the end.
void RoutineScheduler::RunPass(Queue& queue) {
  if (queue.inPass) return;
  queue.inPass = true;
  const std::size_t count = queue.waits.size();
  ResumeDue(queue, count, false);
  // A routine that ended later in this pass than its waiter was checked still releases it in this
  // pass (repeated, for chains of routines awaiting each other).
  if (&queue == &frameQueue_) {
    while (ResumeDue(queue, count, true)) {
    }
  }
  std::erase_if(queue.waits, [](const QueuedWait& wait) { return wait.routineId == 0; });
  queue.inPass = false;
}

// Returns whether any routine was resumed.
bool RoutineScheduler::ResumeDue(Queue& queue, std::size_t count, bool awaitedRoutinesOnly) {
  bool resumed = false;
  for (std::size_t i = 0; i < count && i < queue.waits.size(); ++i) {
    const QueuedWait item = queue.waits[i];
    if (item.routineId == 0) continue;
    Entry* entry = Find(item.routineId);
    if (!entry || entry->ended || entry->waitSequence != item.sequence) {
      queue.waits[i].routineId = 0;
      continue;
    }
    if (awaitedRoutinesOnly && entry->wait.kind != RoutineWaitKind::Routine) continue;
    if (!IsDue(item.routineId, *entry)) continue;
    queue.waits[i].routineId = 0;
    Run(item.routineId);
    resumed = true;
  }
  return resumed;
}

bool RoutineScheduler::IsDue(std::uint64_t id, Entry& entry) {
  const RoutineWait& wait = entry.wait;
  switch (wait.kind) {
    case RoutineWaitKind::NextFrame:
      return Time::frameCount() > wait.frame;
    case RoutineWaitKind::ScaledSeconds:
      return Time::timeAsDouble() + kTimeEpsilon >= wait.dueTime;
    case RoutineWaitKind::RealtimeSeconds:
      return Time::realtimeAsDouble() + kTimeEpsilon >= wait.dueTime;
    case RoutineWaitKind::Until:
    case RoutineWaitKind::While:
      return CheckPredicate(id, entry);
    case RoutineWaitKind::Routine:
      return !wait.awaited;
    case RoutineWaitKind::FixedStep:
    case RoutineWaitKind::EndOfFrame:
      return true;
  }
  return true;
}

// The predicate lives in the routine's frame, so the routine counts as busy while it runs: it may
// stop its own routine. A throwing predicate ends the routine.
bool RoutineScheduler::CheckPredicate(std::uint64_t id, Entry& entry) {
  const bool resumeWhen = entry.wait.kind == RoutineWaitKind::Until;
  bool due = false;
  entry.busy = true;
  try {
    due = (*entry.wait.predicate)() == resumeWhen;
  } catch (...) {
    Debug::LogException(std::current_exception());
    entry.ended = true;
  }
  entry.busy = false;
  if (entry.ended) {
    DestroyFrame(id);
    return false;
  }
  return due;
}

void RoutineScheduler::Run(std::uint64_t id) {
  // std::map keeps the reference valid while other routines start; a busy entry is never erased.
  Entry& entry = entries_.at(id);
  std::coroutine_handle<> resumePoint = std::exchange(entry.resumePoint, nullptr);
  entry.waitSequence = 0;
  entry.busy = true;
  resumePoint.resume();
  entry.busy = false;
  if (entry.frame.done()) {
    if (entry.frame.promise().error) Debug::LogException(entry.frame.promise().error);
    entry.ended = true;
  }
  if (entry.ended) DestroyFrame(id);
}

void RoutineScheduler::End(std::uint64_t id) {
  Entry* entry = Find(id);
  if (!entry || entry->ended) return;
  entry->ended = true;
  if (!entry->busy) DestroyFrame(id);
}

// Destroying the frame runs the routine's destructors, which may start or stop routines; the entry
// is kept (busy, ended) until that is over.
void RoutineScheduler::DestroyFrame(std::uint64_t id) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->ended = true;
  entry->busy = true;
  if (RoutineFrame frame = std::exchange(entry->frame, nullptr)) frame.destroy();
  entries_.erase(id);
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

RoutineScheduler::Queue& RoutineScheduler::QueueFor(RoutineWaitKind kind) {
  switch (kind) {
    case RoutineWaitKind::FixedStep:
      return fixedQueue_;
    case RoutineWaitKind::EndOfFrame:
      return endOfFrameQueue_;
    default:
      return frameQueue_;
  }
}

RoutineScheduler& Routines() {
  static RoutineScheduler scheduler;
  return scheduler;
}

}  // namespace engine
