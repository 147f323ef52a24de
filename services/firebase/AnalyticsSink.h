#pragma once
// Where the stand-in analytics service puts what it receives: the events with their typed
// parameters, in the order they arrived. Tests read it; the app prints each event as it comes.
// It keeps the latest kCapacity events in a ring of slots made up front (a long session must not
// carry every event it sent, and recording one allocates nothing once its slot has held a
// like-sized event); TotalCount tells how many arrived in all. Safe from any thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "services/firebase/AnalyticsEvent.h"

namespace services::firebase {

class AnalyticsSink {
 public:
  using Listener = std::function<void(const AnalyticsEvent&)>;
  // Events kept; the oldest one gives its slot to the next.
  static constexpr size_t kCapacity = 256;

  AnalyticsSink();

  void Record(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  void Record(const AnalyticsEvent& event) { Record(event.name, event.parameters); }

  // A copy of the events kept, oldest first.
  std::vector<AnalyticsEvent> Events() const;
  // The names alone, oldest first.
  std::vector<std::string> Names() const;
  // Kept events of that name, oldest first.
  std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
  // Events kept now (at most kCapacity).
  size_t Count() const;
  // Events recorded since the last Clear, those no longer kept included.
  size_t TotalCount() const;
  void Clear();

  // Called with every event as it is recorded (outside the sink's lock); empty to stop.
  void SetListener(Listener listener);

 private:
  // The kept event at `age` (0 the oldest). Under the lock.
  const AnalyticsEvent& At(size_t age) const { return slots_[(head_ + age) % kCapacity]; }

  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> slots_;
  size_t head_ = 0;
  size_t size_ = 0;
  size_t total_ = 0;
  std::shared_ptr<const Listener> listener_;
};

}  // namespace services::firebase
