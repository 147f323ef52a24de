/*
 * Provides the steps from a float to a label: clamp to int, format into the caller's buffer,
 * assign on change.
 */
#include "game/ui/LabelText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ui/Text.h"

namespace LabelText {

int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
  // The largest float below 2^31: below it the cast is defined.
  constexpr float kHigh = 2147483520.0f;
  // Both bounds are tested before the cast, which is undefined outside int's range; 3e9 gives
  // 2147483647.
  if (value <= kLow) return std::numeric_limits<int>::min();
  if (value >= kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

char* AppendInteger(char* out, int value) {
  // No terminator is written, so the returned pointer is what marks the text's end.
  return std::to_chars(out, out + kIntegerChars, value).ptr;
}

void WriteIfChanged(engine::Text& label, std::string_view text) {
  if (label.text != text) label.text.assign(text.data(), text.size());
}

}  // namespace LabelText
