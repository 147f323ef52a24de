#pragma once
// Numbers written into labels without allocating, for widgets that refresh every physics step
// (the speedometer, the position log): the text is formatted into a small buffer and the label
// is written only when its text changes; once the label's storage is large enough it is reused.

#include <cstddef>
#include <string_view>

namespace engine {
class Text;
}  // namespace engine

namespace LabelText {

// Room for any int in decimal with its sign.
inline constexpr std::size_t kIntegerChars = 11;

// `value` truncated toward zero to a whole number, held within the range of int; NaN gives 0.
int TruncateToInt(float value);
// Writes `value` in decimal at `out` (which has kIntegerChars free) and returns the end.
char* AppendInteger(char* out, int value);
// Sets the label's text to `text` unless it already reads so.
void WriteIfChanged(engine::Text& label, std::string_view text);

}  // namespace LabelText
