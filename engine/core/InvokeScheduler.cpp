#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/FloatDecimal.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Against accumulated floating-point error in the clock.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void InvokeScheduler::Invoke(const void* owner, std::string name, std::function<void()> call,
                             float delaySeconds) {
  Add(owner, std::move(name), std::move(call), FloatAsDecimal(delaySeconds), 0);
}

void InvokeScheduler::InvokeRepeating(const void* owner, std::string name,
                                      std::function<void()> call, float delaySeconds,
                                      float repeatRate) {
  if (!(repeatRate > 0)) {
    Debug::LogError("InvokeRepeating '" + name + "': the repeat rate must be greater than 0.");
    return;
  }
  Add(owner, std::move(name), std::move(call), FloatAsDecimal(delaySeconds),
      FloatAsDecimal(repeatRate));
}

// The owner's index entry goes with its last call (this is how an ending component's calls end),
// so a live owner that keeps invoking keeps its entry and adding a call allocates nothing.
void InvokeScheduler::CancelInvoke(const void* owner) {
  const std::vector<std::size_t>* slots = SlotsOf(owner);
  if (!slots) return;
  for (std::size_t slot : *slots) Finish(slot);
  endedOwners_.push_back(owner);
  ReleaseFinished();
}

void InvokeScheduler::CancelInvoke(const void* owner, std::string_view name) {
  const std::vector<std::size_t>* slots = SlotsOf(owner);
  if (!slots) return;
  for (std::size_t slot : *slots) {
    if (invocations_[slot].name == name) Finish(slot);
  }
  ReleaseFinished();
}

bool InvokeScheduler::IsInvoking(const void* owner) const {
  const std::vector<std::size_t>* slots = SlotsOf(owner);
  if (!slots) return false;
  return std::any_of(slots->begin(), slots->end(),
                     [&](std::size_t slot) { return invocations_[slot].pending; });
}

bool InvokeScheduler::IsInvoking(const void* owner, std::string_view name) const {
  const std::vector<std::size_t>* slots = SlotsOf(owner);
  if (!slots) return false;
  return std::any_of(slots->begin(), slots->end(), [&](std::size_t slot) {
    return invocations_[slot].pending && invocations_[slot].name == name;
  });
}

// Picks the calls that were registered before this Tick and are due, orders them, then runs them;
// each is re-checked before it runs, since an earlier call may have cancelled it.
void InvokeScheduler::Tick() {
  if (ticking_) return;
  ticking_ = true;
  const double now = Time::timeAsDouble();
  dueScratch_.clear();
  for (std::size_t i = 0; i < invocations_.size(); ++i) {
    const Invocation& invocation = invocations_[i];
    if (invocation.pending && now + kTimeEpsilon >= invocation.dueTime) dueScratch_.push_back(i);
  }
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
    const Invocation& first = invocations_[a];
    const Invocation& second = invocations_[b];
    if (first.dueTime != second.dueTime) return first.dueTime < second.dueTime;
    return first.sequence < second.sequence;
  });
  for (std::size_t slot : dueScratch_) RunDue(slot);
  ticking_ = false;
  ReleaseFinished();
}

void InvokeScheduler::Clear() {
  for (std::size_t slot = 0; slot < invocations_.size(); ++slot) Finish(slot);
  ReleaseFinished();
  if (!ticking_) byOwner_.clear();
}

void InvokeScheduler::Add(const void* owner, std::string name, std::function<void()> call,
                          double delay, double repeatRate) {
  std::size_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = invocations_.size();
    invocations_.emplace_back();
    // The free list can hold every slot, so releasing one never allocates.
    freeSlots_.reserve(invocations_.size());
  }
  std::vector<std::size_t>& ofOwner = byOwner_[owner];
  Invocation& invocation = invocations_[slot];
  invocation.owner = owner;
  invocation.name = std::move(name);
  invocation.call = std::move(call);
  invocation.dueTime = Time::timeAsDouble() + std::max(0.0, delay);
  invocation.repeatRate = repeatRate;
  invocation.sequence = nextSequence_++;
  invocation.pending = true;
  invocation.inUse = true;
  invocation.indexInOwner = ofOwner.size();
  ofOwner.push_back(slot);
}

// A single call stops counting as invoking before it runs; a repeating one is rescheduled first, so
// it may cancel itself from inside.
void InvokeScheduler::RunDue(std::size_t slot) {
  Invocation& invocation = invocations_[slot];
  if (!invocation.pending) return;
  if (invocation.repeatRate > 0) {
    invocation.dueTime += invocation.repeatRate;
  } else {
    Finish(slot);
  }
  try {
    invocation.call();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// Marks a call as no longer pending; its slot is released by the next ReleaseFinished.
void InvokeScheduler::Finish(std::size_t slot) {
  Invocation& invocation = invocations_[slot];
  if (!invocation.pending) return;
  invocation.pending = false;
  finished_.push_back(slot);
}

// Takes the call out of its owner's list and frees the slot for reuse.
void InvokeScheduler::Release(std::size_t slot) {
  Invocation& invocation = invocations_[slot];
  if (!invocation.inUse) return;
  invocation.inUse = false;
  auto owner = byOwner_.find(invocation.owner);
  std::vector<std::size_t>& ofOwner = owner->second;
  const std::size_t last = ofOwner.back();
  ofOwner[invocation.indexInOwner] = last;
  invocations_[last].indexInOwner = invocation.indexInOwner;
  ofOwner.pop_back();
  invocation.name.clear();
  std::function<void()> call = std::move(invocation.call);
  invocation.call = nullptr;
  freeSlots_.push_back(slot);
}

// Finished and cancelled calls are released only outside Tick, while no call is running. The
// list is taken first: a released call's captured state may cancel or add invokes as it goes.
void InvokeScheduler::ReleaseFinished() {
  if (ticking_) return;
  while (!finished_.empty()) {
    const std::size_t slot = finished_.back();
    finished_.pop_back();
    Release(slot);
  }
  for (const void* owner : endedOwners_) {
    auto entry = byOwner_.find(owner);
    if (entry != byOwner_.end() && entry->second.empty()) byOwner_.erase(entry);
  }
  endedOwners_.clear();
}

const std::vector<std::size_t>* InvokeScheduler::SlotsOf(const void* owner) const {
  if (byOwner_.empty()) return nullptr;
  auto found = byOwner_.find(owner);
  return found == byOwner_.end() ? nullptr : &found->second;
}

InvokeScheduler& Invokes() {
  static InvokeScheduler scheduler;
  return scheduler;
}

}  // namespace engine
