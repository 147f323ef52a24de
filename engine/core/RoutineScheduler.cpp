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

RoutineHandle RoutineScheduler::Start(const Object* owner, Routine routine) {
  return StartOwned(owner, owner ? owner->handle() : ObjectHandle{}, std::move(routine));
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  return StartOwned(owner, ObjectHandle{}, std::move(routine));
}

RoutineHandle RoutineScheduler::StartOwned(const void* owner, ObjectHandle ownerHandle,
                                           Routine routine) {
  RoutineFrame frame = routine.Release();
  if (!frame) return {};
  Entry& entry = NewEntry(owner, ownerHandle);
  const std::uint64_t id = entry.id;
  frame.promise().scheduler = this;
  frame.promise().routineId = id;
  entry.frame = frame;
  entry.resumePoint = frame;
  Run(id);
  return RoutineHandle(this, id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.scheduler() == this) End(handle.id());
}

void RoutineScheduler::StopAll(const Object* owner) {
  if (owner) StopChain(FindChain(owner, owner->handle()), owner);
}

void RoutineScheduler::StopAll(const void* owner) {
  StopChain(FindChain(owner, ObjectHandle{}), owner);
}

// The ids are read first: ending a routine may start or stop others of the same owner. Routines
// started meanwhile are not stopped by this call.
void RoutineScheduler::StopChain(const OwnerChain* chain, const void* owner) {
  if (!chain || !chain->first) return;
  const Entry* first = chain->first;
  if (!first->nextOfOwner) {
    if (first->owner == owner) End(first->id);
    return;
  }
  std::vector<std::uint64_t> ids;
  for (const Entry* entry = first; entry; entry = entry->nextOfOwner) {
    if (!entry->ended && entry->owner == owner) ids.push_back(entry->id);
  }
  for (std::uint64_t id : ids) End(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.scheduler() != this) return false;
  const Entry* entry = Find(handle.id());
  return entry && !entry->ended;
}

std::size_t RoutineScheduler::Count(const Object* owner) const {
  return owner ? CountChain(FindChain(owner, owner->handle()), owner) : 0;
}

std::size_t RoutineScheduler::Count(const void* owner) const {
  return CountChain(FindChain(owner, ObjectHandle{}), owner);
}

std::size_t RoutineScheduler::CountChain(const OwnerChain* chain, const void* owner) const {
  std::size_t count = 0;
  for (const Entry* entry = chain ? chain->first : nullptr; entry; entry = entry->nextOfOwner) {
    count += !entry->ended && entry->owner == owner ? 1 : 0;
  }
  return count;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t count = 0;
  for (const Entry* entry = firstStarted_; entry; entry = entry->nextStarted) {
    count += entry->ended ? 0 : 1;
  }
  return count;
}

void RoutineScheduler::ResumeFixedStep() { RunPass(fixedQueue_); }
void RoutineScheduler::ResumeFrame() { RunPass(frameQueue_); }
void RoutineScheduler::ResumeEndOfFrame() { RunPass(endOfFrameQueue_); }

void RoutineScheduler::Clear() {
  std::vector<std::uint64_t> ids;
  for (const Entry* entry = firstStarted_; entry; entry = entry->nextStarted) {
    ids.push_back(entry->id);
  }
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
    if (!IsDue(*entry)) continue;
    queue.waits[i].routineId = 0;
    Run(item.routineId);
    resumed = true;
  }
  return resumed;
}

bool RoutineScheduler::IsDue(Entry& entry) {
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
      return CheckPredicate(entry);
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
bool RoutineScheduler::CheckPredicate(Entry& entry) {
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
    DestroyFrame(entry);
    return false;
  }
  return due;
}

void RoutineScheduler::Run(std::uint64_t id) {
  // The deque keeps the reference valid while other routines start; a busy entry is never freed.
  Entry& entry = *Find(id);
  std::coroutine_handle<> resumePoint = std::exchange(entry.resumePoint, nullptr);
  entry.waitSequence = 0;
  entry.busy = true;
  resumePoint.resume();
  entry.busy = false;
  if (entry.frame.done()) {
    if (entry.frame.promise().error) Debug::LogException(entry.frame.promise().error);
    entry.ended = true;
  }
  if (entry.ended) DestroyFrame(entry);
}

void RoutineScheduler::End(std::uint64_t id) {
  Entry* entry = Find(id);
  if (!entry || entry->ended) return;
  entry->ended = true;
  if (!entry->busy) DestroyFrame(*entry);
}

// Destroying the frame runs the routine's destructors, which may start or stop routines; the entry
// is kept (busy, ended) until that is over.
void RoutineScheduler::DestroyFrame(Entry& entry) {
  entry.ended = true;
  entry.busy = true;
  if (RoutineFrame frame = std::exchange(entry.frame, nullptr)) frame.destroy();
  FreeEntry(entry);
}

// Ids carry the slot (plus one, so that 0 names nothing) in the low half and the slot's
// generation in the high half.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  const std::uint64_t slot = (id & 0xffffffffu) - 1;
  if (slot >= entries_.size()) return nullptr;
  Entry& entry = entries_[slot];
  return entry.id == id ? &entry : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

const RoutineScheduler::OwnerChain* RoutineScheduler::FindChain(const void* owner,
                                                                ObjectHandle ownerHandle) const {
  if (ownerHandle.slot != 0) {
    return ownerHandle.slot < byHandleSlot_.size() ? &byHandleSlot_[ownerHandle.slot] : nullptr;
  }
  auto found = byAddress_.find(owner);
  return found == byAddress_.end() ? nullptr : &found->second;
}

RoutineScheduler::OwnerChain& RoutineScheduler::ChainFor(const void* owner,
                                                         ObjectHandle ownerHandle) {
  if (ownerHandle.slot == 0) return byAddress_[owner];
  while (byHandleSlot_.size() <= ownerHandle.slot) byHandleSlot_.emplace_back();
  return byHandleSlot_[ownerHandle.slot];
}

RoutineScheduler::Entry& RoutineScheduler::NewEntry(const void* owner, ObjectHandle ownerHandle) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[slot];
  entry.id = (std::uint64_t{entry.generation} << 32) | (std::uint64_t{slot} + 1);
  entry.owner = owner;
  entry.ownerHandle = ownerHandle;
  OwnerChain& chain = ChainFor(owner, ownerHandle);
  entry.chain = &chain;
  entry.previousOfOwner = chain.last;
  (chain.last ? chain.last->nextOfOwner : chain.first) = &entry;
  chain.last = &entry;
  entry.previousStarted = lastStarted_;
  (lastStarted_ ? lastStarted_->nextStarted : firstStarted_) = &entry;
  lastStarted_ = &entry;
  return entry;
}

void RoutineScheduler::FreeEntry(Entry& entry) {
  OwnerChain& chain = *entry.chain;
  (entry.previousOfOwner ? entry.previousOfOwner->nextOfOwner : chain.first) = entry.nextOfOwner;
  (entry.nextOfOwner ? entry.nextOfOwner->previousOfOwner : chain.last) = entry.previousOfOwner;
  if (!chain.first && entry.ownerHandle.slot == 0) byAddress_.erase(entry.owner);
  (entry.previousStarted ? entry.previousStarted->nextStarted : firstStarted_) = entry.nextStarted;
  (entry.nextStarted ? entry.nextStarted->previousStarted : lastStarted_) = entry.previousStarted;
  const std::uint32_t slot = static_cast<std::uint32_t>((entry.id & 0xffffffffu) - 1);
  const std::uint32_t generation = entry.generation + 1;
  entry = Entry{};
  entry.generation = generation;
  freeSlots_.push_back(slot);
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
