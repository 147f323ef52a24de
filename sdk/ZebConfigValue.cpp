#include "sdk/ZebConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Exceptions.h"

namespace Brix {
namespace {

constexpr const char* kNotANumber = "Input string was not in a correct format.";
constexpr const char* kLongOverflow = "Value was either too large or too small for an Int64.";

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Takes a leading sign off the text; true when it was a minus.
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// The invariant culture's float syntax: white space around, a sign, digits with thousands
// commas, a point with decimals, an exponent; or the words Infinity and NaN.
double ParseInvariantDouble(std::string_view text) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (EqualsIgnoreCase(text, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();

  std::string plain;  // the number without sign and commas, for from_chars
  size_t i = 0;
  int integerDigits = 0;
  int leadingZeros = 0;  // integer digits before the first non-zero one
  bool seenNonZero = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && integerDigits > 0)); ++i) {
    if (text[i] == ',') continue;
    if (text[i] != '0') seenNonZero = true;
    if (!seenNonZero) ++leadingZeros;
    ++integerDigits;
    plain += text[i];
  }
  int fractionDigits = 0;
  int fractionZeros = 0;  // decimals before the first non-zero one, when the integer part is 0
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
      if (text[i] != '0') seenNonZero = true;
      if (!seenNonZero) ++fractionZeros;
      plain += text[i];
    }
  }
  if (integerDigits + fractionDigits == 0) throw engine::FormatException(kNotANumber);
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    std::string_view rest = text.substr(i);
    const bool negativeExponent = TakeSign(rest);
    i = text.size() - rest.size();
    if (negativeExponent) plain += '-';
    const size_t exponentStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      plain += text[i];
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == exponentStart) throw engine::FormatException(kNotANumber);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) throw engine::FormatException(kNotANumber);

  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, as the runtime the values come from does.
    const long long magnitude = (integerDigits - leadingZeros) > 0
                                    ? (integerDigits - leadingZeros) + exponent
                                    : exponent - fractionZeros;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    throw engine::FormatException(kNotANumber);
  }
  return negative ? -value : value;
}

// The invariant culture's integer syntax: white space around, a sign, digits.
int64_t ParseInvariantLong(std::string_view text) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (text.empty()) throw engine::FormatException(kNotANumber);
  for (char c : text) {
    if (!IsDigit(c)) throw engine::FormatException(kNotANumber);
  }
  // Read as the negative magnitude so that the smallest Int64 fits.
  int64_t value = 0;
  for (char c : text) {
    const int digit = c - '0';
    if (value < (std::numeric_limits<int64_t>::min() + digit) / 10) {
      throw engine::FormatException(kLongOverflow);
    }
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == std::numeric_limits<int64_t>::min()) throw engine::FormatException(kLongOverflow);
    value = -value;
  }
  return value;
}

}  // namespace

namespace {

template <size_t N>
bool MatchesWhole(const std::array<std::string_view, N>& pattern, std::string_view text) {
  for (std::string_view alternative : pattern) {
    if (EqualsIgnoreCase(text, alternative)) return true;
  }
  return false;
}

}  // namespace

bool ZebConfigValue::BooleanValue() const {
  const std::string text = _data.value_or("");
  if (MatchesWhole(booleanTruePattern, text)) return true;
  if (MatchesWhole(booleanFalsePattern, text)) return false;
  throw engine::FormatException("ConfigValue '" + text + "' is not a boolean value");
}

double ZebConfigValue::DoubleValue() const {
  if (!_data) return 0;
  return ParseInvariantDouble(*_data);
}

int64_t ZebConfigValue::LongValue() const {
  if (!_data) return 0;
  return ParseInvariantLong(*_data);
}

std::string ZebConfigValue::StringValue() const { return _data.value_or(""); }

}  // namespace Brix
