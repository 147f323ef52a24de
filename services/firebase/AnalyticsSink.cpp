#include "services/firebase/AnalyticsSink.h"

#include <cstddef>

namespace services::firebase {

void AnalyticsSink::Record(AnalyticsEvent event) {
  Listener listener;
  {
    std::lock_guard lock(mutex_);
    if (events_.size() >= kCapacity) {
      events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kCapacity / 2));
    }
    events_.push_back(event);
    ++total_;
    listener = listener_;
  }
  if (listener) listener(event);
}

std::vector<AnalyticsEvent> AnalyticsSink::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> AnalyticsSink::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const AnalyticsEvent& event : events_) names.push_back(event.name);
  return names;
}

std::vector<AnalyticsEvent> AnalyticsSink::EventsNamed(std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> found;
  for (const AnalyticsEvent& event : events_) {
    if (event.name == name) found.push_back(event);
  }
  return found;
}

size_t AnalyticsSink::Count() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

size_t AnalyticsSink::TotalCount() const {
  std::lock_guard lock(mutex_);
  return total_;
}

void AnalyticsSink::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
  total_ = 0;
}

void AnalyticsSink::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace services::firebase
