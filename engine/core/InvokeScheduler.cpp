#include "engine/core/FloatDecimal.h"
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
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

void InvokeScheduler::CancelInvoke(const void* owner) {
  for (Invocation& invocation : invocations_) {
    if (invocation.owner == owner) invocation.pending = false;
  }
  RemoveFinished();
}

void InvokeScheduler::CancelInvoke(const void* owner, std::string_view name) {
  for (Invocation& invocation : invocations_) {
    if (invocation.owner == owner && invocation.name == name) invocation.pending = false;
  }
  RemoveFinished();
}

bool InvokeScheduler::IsInvoking(const void* owner) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& invocation) {
    return invocation.pending && invocation.owner == owner;
  });
}

bool InvokeScheduler::IsInvoking(const void* owner, std::string_view name) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& invocation) {
    return invocation.pending && invocation.owner == owner && invocation.name == name;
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
  for (std::size_t index : dueScratch_) RunDue(invocations_[index]);
  ticking_ = false;
  RemoveFinished();
}

void InvokeScheduler::Clear() {
  for (Invocation& invocation : invocations_) invocation.pending = false;
  RemoveFinished();
}

void InvokeScheduler::Add(const void* owner, std::string name, std::function<void()> call,
                          double delay, double repeatRate) {
  const double dueTime = Time::timeAsDouble() + std::max(0.0, delay);
  invocations_.push_back(
      {owner, std::move(name), std::move(call), dueTime, repeatRate, nextSequence_++, true});
}

// A single call stops counting as invoking before it runs; a repeating one is rescheduled first, so
// it may cancel itself from inside.
void InvokeScheduler::RunDue(Invocation& invocation) {
  if (!invocation.pending) return;
  if (invocation.repeatRate > 0) {
    invocation.dueTime += invocation.repeatRate;
  } else {
    invocation.pending = false;
  }
  try {
    invocation.call();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// Finished and cancelled entries are removed only outside Tick, while no call is running.
void InvokeScheduler::RemoveFinished() {
  if (ticking_) return;
  std::erase_if(invocations_, [](const Invocation& invocation) { return !invocation.pending; });
}

InvokeScheduler& Invokes() {
  static InvokeScheduler scheduler;
  return scheduler;
}

}  // namespace engine
