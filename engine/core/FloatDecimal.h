#pragma once
// A float read as the decimal it was written as: 0.1f gives the double 0.1, not
// 0.10000000149011612. Used where float inputs meet double clocks and JSON numbers.

#include <charconv>
#include <cmath>

namespace engine {

inline double FloatAsDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double number = value;
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, number);
  return number;
}

}  // namespace engine
