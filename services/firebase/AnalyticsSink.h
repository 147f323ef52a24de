#pragma once
// Where the stand-in analytics service puts what it receives: the events with their typed
// parameters, in the order they arrived. Tests read it; the app prints each event as it comes.
// It keeps the latest kCapacity events (a long session must not carry every event it sent);
// TotalCount tells how many arrived in all. Safe from any thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "services/firebase/AnalyticsEvent.h"

namespace services::firebase {

class AnalyticsSink {
 public:
  using Listener = std::function<void(const AnalyticsEvent&)>;
  // Events kept; when full, the older half is dropped.
  static constexpr size_t kCapacity = 4096;

  void Record(AnalyticsEvent event);

  // A copy of everything recorded so far, oldest first.
  std::vector<AnalyticsEvent> Events() const;
  // The names alone, oldest first.
  std::vector<std::string> Names() const;
  // Recorded events of that name, oldest first.
  std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
  // Events kept now (at most kCapacity).
  size_t Count() const;
  // Events recorded since the last Clear, dropped ones included.
  size_t TotalCount() const;
  void Clear();

  // Called with every event as it is recorded (outside the sink's lock); empty to stop.
  void SetListener(Listener listener);

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
  size_t total_ = 0;
  Listener listener_;
};

}  // namespace services::firebase
