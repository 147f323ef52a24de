#pragma once
// A key or value of an analytics key-value table in its text form, as it would print: numbers as
// the runtime prints them ("1", "1.5"), booleans as "True" / "False", enumeration values by member
// name. A value can be absent (std::nullopt, a null text): such an entry has no text form.
//
//   Brix::EventTable{{"placement", "Main Menu"}, {"count", 1}, {"format", AD_TYPE::Inter}}

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"

namespace Brix {

class TableText {
 public:
  TableText(std::nullopt_t) {}                             // NOLINT: implicit, for table literals
  TableText(std::string text) : text_(std::move(text)) {}  // NOLINT
  TableText(std::string_view text) : text_(std::string(text)) {}  // NOLINT
  TableText(const char* text) {                                   // NOLINT; null is absent
    if (text) text_ = text;
  }
  template <class T>
  requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) TableText(T value)
      : text_(engine::ToString(value)) {}  // NOLINT

  // Empty when absent.
  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

// Entries in the order they are sent.
using EventTable = std::vector<std::pair<TableText, TableText>>;

}  // namespace Brix
