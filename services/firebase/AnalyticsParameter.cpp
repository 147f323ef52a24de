/*
 * Fixes the type of a parameter's value at construction and later renders it by asking the variant
 * which type it holds.
 */
#include "services/firebase/AnalyticsParameter.h"

#include <ostream>

#include "engine/core/Format.h"

namespace services::firebase {

AnalyticsParameter::AnalyticsParameter(std::string name, std::string text)
    : name_(std::move(name)), value_(std::move(text)) {}

// A null text is stored as an empty one, so the parameter still counts as text and prints as
// name="".
AnalyticsParameter::AnalyticsParameter(std::string name, const char* text)
    : name_(std::move(name)), value_(std::string(text ? text : "")) {}

AnalyticsParameter::AnalyticsParameter(std::string name, double number)
    : name_(std::move(name)), value_(number) {}

std::string AnalyticsParameter::ToText() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return name_ + "=\"" + *text + "\"";
  if (const auto* number = std::get_if<int64_t>(&value_)) {
    return name_ + "=" + engine::ToString(*number);
  }
  // Text and integer were ruled out above, which leaves double.
  return name_ + "=" + engine::ToString(std::get<double>(value_));
}

std::ostream& operator<<(std::ostream& out, const AnalyticsParameter& parameter) {
  return out << parameter.ToText();
}

}  // namespace services::firebase
