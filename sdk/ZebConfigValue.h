#pragma once
// A remote value held as text, with readers for the types the game asks for. Booleans follow two
// whole-text patterns (letter case ignored); numbers are read in the invariant culture, so a
// point is the decimal separator whatever the device's locale. A reader given text it cannot
// read throws engine::FormatException to its caller.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brix {

class ZebConfigValue {
 public:
  // A value with no text at all (numbers read as 0, the boolean as false, the text as empty).
  ZebConfigValue() = default;
  explicit ZebConfigValue(std::string data) : _data(std::move(data)) {}
  explicit ZebConfigValue(std::optional<std::string> data) : _data(std::move(data)) {}

  bool BooleanValue() const;
  double DoubleValue() const;
  int64_t LongValue() const;
  std::string StringValue() const;

  // The whole-text alternatives of "^(1|true|t|yes|y|on)$" and "^(0|false|f|no|n|off|)$",
  // matched with letter case ignored; the false pattern also takes the empty text.
  static constexpr std::array<std::string_view, 6> booleanTruePattern = {"1",   "true", "t",
                                                                         "yes", "y",    "on"};
  static constexpr std::array<std::string_view, 7> booleanFalsePattern = {"0", "false", "f", "no",
                                                                          "n", "off",   ""};

 private:
  std::optional<std::string> _data;
};

}  // namespace Brix
