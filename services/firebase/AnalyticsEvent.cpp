/*
 * Looks up an event's parameters by name and renders the event as one line of text, which the
 * stream operator prints.
 */
#include "services/firebase/AnalyticsEvent.h"

#include <ostream>

namespace services::firebase {

// When names repeat, the first match wins. The pointer leads into parameters, so changing that
// vector can invalidate it.
const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameterName) const {
  for (const AnalyticsParameter& parameter : parameters) {
    if (parameter.name() == parameterName) return &parameter;
  }
  return nullptr;
}

std::string AnalyticsEvent::ToText() const {
  std::string text = name + "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += parameters[i].ToText();
  }
  return text + ")";
}

std::ostream& operator<<(std::ostream& out, const AnalyticsEvent& event) {
  return out << event.ToText();
}

}  // namespace services::firebase
