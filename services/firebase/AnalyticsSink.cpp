#include "services/firebase/AnalyticsSink.h"

namespace services::firebase {

void AnalyticsSink::Record(AnalyticsEvent event) {
  Listener listener;
  {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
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

void AnalyticsSink::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

void AnalyticsSink::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace services::firebase
