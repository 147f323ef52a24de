#pragma once
// One typed parameter of an analytics event: a name with a 64-bit integer, a double or a text.

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

namespace services::firebase {

class AnalyticsParameter {
 public:
  using Value = std::variant<int64_t, double, std::string>;

  explicit AnalyticsParameter(std::string name, std::string text);
  explicit AnalyticsParameter(std::string name, const char* text);
  explicit AnalyticsParameter(std::string name, double number);
  template <std::integral I>
  requires(!std::same_as<I, bool> &&
           !std::same_as<I, char>) explicit AnalyticsParameter(std::string name, I number)
      : name_(std::move(name)), value_(static_cast<int64_t>(number)) {}

  const std::string& name() const { return name_; }
  const Value& value() const { return value_; }
  bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }
  bool IsDouble() const { return std::holds_alternative<double>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }

  // name=value, texts quoted: level=3, time_play=1.5, status="win".
  std::string ToText() const;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
  friend std::ostream& operator<<(std::ostream& out, const AnalyticsParameter& parameter);

 private:
  std::string name_;
  Value value_;
};

}  // namespace services::firebase
