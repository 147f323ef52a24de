/*
 * Keeps recent events in a fixed ring of slots, with head_ at the oldest and size_ counting the
 * filled ones. Record writes the slot after the newest, or over the oldest when full, then calls
 * the listener; the readers walk ages from 0 up and return copies. One mutex guards the ring, the
 * counters and the listener pointer.
 */
#include "services/firebase/AnalyticsSink.h"

#include <string>

namespace services::firebase {
namespace {

// Room made up front in each slot: the game's events carry at most eight parameters.
constexpr size_t kSlotParameters = 8;

}  // namespace

AnalyticsSink::AnalyticsSink() : slots_(kCapacity) {
  for (AnalyticsEvent& slot : slots_) slot.parameters.reserve(kSlotParameters);
}

void AnalyticsSink::Record(std::string_view name,
                           const std::vector<AnalyticsParameter>& parameters) {
  std::shared_ptr<const Listener> listener;
  {
    std::lock_guard lock(mutex_);
    // With head_ 0 and size_ 5 this is slot 5. With head_ 3 and size_ 256 it is slot 3, the
    // oldest, and head_ moves on to 4.
    size_t index = (head_ + size_) % kCapacity;
    if (size_ == kCapacity) {
      head_ = (head_ + 1) % kCapacity;
    } else {
      ++size_;
    }
    AnalyticsEvent& slot = slots_[index];
    slot.name.assign(name);
    slot.parameters = parameters;
    ++total_;
    listener = listener_;
  }
  // The shared_ptr copy keeps the listener alive if SetListener replaces it meanwhile; with the
  // lock released, the listener may call the sink itself.
  if (listener) (*listener)(AnalyticsEvent{std::string(name), parameters});
}

std::vector<AnalyticsEvent> AnalyticsSink::Events() const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> events;
  events.reserve(size_);
  for (size_t age = 0; age < size_; ++age) events.push_back(At(age));
  return events;
}

std::vector<std::string> AnalyticsSink::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(size_);
  for (size_t age = 0; age < size_; ++age) names.push_back(At(age).name);
  return names;
}

std::vector<AnalyticsEvent> AnalyticsSink::EventsNamed(std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> found;
  for (size_t age = 0; age < size_; ++age) {
    if (At(age).name == name) found.push_back(At(age));
  }
  return found;
}

size_t AnalyticsSink::Count() const {
  std::lock_guard lock(mutex_);
  return size_;
}

size_t AnalyticsSink::TotalCount() const {
  std::lock_guard lock(mutex_);
  return total_;
}

void AnalyticsSink::Clear() {
  std::lock_guard lock(mutex_);
  // The slots keep their old contents and storage; size_ 0 hides them from the readers.
  head_ = 0;
  size_ = 0;
  total_ = 0;
}

void AnalyticsSink::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = listener ? std::make_shared<const Listener>(std::move(listener)) : nullptr;
}

}  // namespace services::firebase
