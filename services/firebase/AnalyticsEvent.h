#pragma once
// One analytics event as the service received it: its name and its parameters in order.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "services/firebase/AnalyticsParameter.h"

namespace services::firebase {

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  // The parameter of that name, or null.
  const AnalyticsParameter* Find(std::string_view parameterName) const;
  // name(p1, p2, ...): level_start(level=1, world_id=2, play_mode="2_1").
  std::string ToText() const;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
  friend std::ostream& operator<<(std::ostream& out, const AnalyticsEvent& event);
};

}  // namespace services::firebase
