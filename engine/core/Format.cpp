#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace format_detail {
namespace {

constexpr const char* kBadPattern = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument "
    "list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadEnumFormat =
    "Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".";

constexpr int kMaxPrecision = 99;
constexpr int kDefaultDecimals = 2;     // F, N, P, C
constexpr int kDefaultExponential = 6;  // E

// How many significant digits a floating type is printed with: `usual` for the default text and
// every format, `extended` (enough to round-trip any value) for "G" and "E" asking for more.
struct Precision {
  int usual;
  int extended;
};
constexpr Precision kDoublePrecision{15, 17};
constexpr Precision kFloatPrecision{7, 9};
// "¤", the invariant culture's currency sign.
constexpr std::string_view kCurrencySign = "\xC2\xA4";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A decimal number: value = 0.d1d2d3... x 10^scale. No leading zeros; trailing zeros are dropped.
// Zero has no digits.
struct Number {
  static constexpr int kCapacity = 512;  // 1e308 with 99 decimals fits
  char digits[kCapacity];
  int count = 0;
  int scale = 0;
  bool negative = false;

  bool IsZero() const { return count == 0; }
  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

void TrimTrailingZeros(Number& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.scale = 0;
}

// Reads to_chars output: [-]digits[.digits][e(+|-)digits].
void ParseDecimal(std::string_view text, Number& n) {
  n.count = 0;
  n.negative = !text.empty() && text.front() == '-';
  if (n.negative) text.remove_prefix(1);
  int scale = 0;
  bool inFraction = false;
  bool leading = true;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      inFraction = true;
    } else if (!IsDigit(c)) {
      break;
    } else if (leading && c == '0') {
      if (inFraction) --scale;  // 0.001: each zero after the point moves it one place
    } else {
      leading = false;
      if (!inFraction) ++scale;
      n.digits[n.count++] = c;
    }
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string_view rest = text.substr(i + 1);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
  }
  n.scale = scale + exponent;
  TrimTrailingZeros(n);
}

// Keeps the first `position` digits, rounding half away from zero on the digits themselves.
void RoundHalfUp(Number& n, int position) {
  if (position >= n.count) return;
  if (position < 0) {
    n.count = 0;
    n.scale = 0;
    return;
  }
  const bool up = n.digits[position] >= '5';
  n.count = position;
  if (!up) {
    TrimTrailingZeros(n);
    return;
  }
  int i = position - 1;
  while (i >= 0 && n.digits[i] == '9') --i;
  if (i < 0) {
    n.digits[0] = '1';
    n.count = 1;
    ++n.scale;
  } else {
    ++n.digits[i];
    n.count = i + 1;
  }
}

void FromMagnitude(unsigned long long magnitude, bool negative, Number& n) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  ParseDecimal(std::string_view(text, static_cast<std::size_t>(end - text)), n);
  n.negative = negative && !n.IsZero();
}

// The shortest digits that read back as the same value.
template <class F>
void ShortestDigits(F value, Number& n) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  ParseDecimal(std::string_view(text, static_cast<std::size_t>(end.ptr - text)), n);
}

// The exact digits of a value m x 2^q (m odd) in the range where a cut to 15 or 17 digits (7 or 9
// for a float) can meet an exact tie. A tie is D x 10^q with D odd, so D = m x 5^-q of at most 18
// digits (q >= -25), or for q > 0, m = D x 5^q with D of 16 digits or more (8 for a float's 24-bit
// m), which leaves q <= 1. There the digits fit 128 bits. Returns false for any other value.
bool ExactDigits(double magnitude, Number& n) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int q = exponent - 53;
  while (mantissa != 0 && (mantissa & 1) == 0) {
    mantissa >>= 1;
    ++q;
  }
  if (mantissa == 0 || q < -25 || q > 1) return false;
  unsigned __int128 exact = mantissa;
  if (q > 0) exact <<= q;
  for (int i = q; i < 0; ++i) exact *= 5;  // 2^53 x 5^25 < 2^112
  // Two halves of at most 19 digits each, so each converts as a 64-bit number.
  constexpr std::uint64_t kHalf = 10'000'000'000'000'000'000ull;
  const auto high = static_cast<std::uint64_t>(exact / kHalf);
  const auto low = static_cast<std::uint64_t>(exact % kHalf);
  char text[48];
  char* end = text;
  if (high != 0) {
    end = std::to_chars(end, text + sizeof text, high).ptr;
    char lowText[20];
    const auto lowEnd = std::to_chars(lowText, lowText + sizeof lowText, low).ptr;
    end = std::fill_n(end, 19 - (lowEnd - lowText), '0');
    end = std::copy(lowText, lowEnd, end);
  } else {
    end = std::to_chars(end, text + sizeof text, low).ptr;
  }
  ParseDecimal(std::string_view(text, static_cast<std::size_t>(end - text)), n);
  if (q < 0) n.scale += q;  // the digits were of value x 10^-q
  return true;
}

// The shortest digits of a normal double lie within a ninth of a unit in the 15th digit of its
// value, so they round to the same first 15 or fewer digits unless what follows the cut is near a
// half (.38 to .61 of a unit). Those, and the rest, take a slower exact path.
bool RoundedFromShortest(double magnitude, int digits, Number& n) {
  if (digits > kDoublePrecision.usual || !std::isnormal(magnitude)) return false;
  ShortestDigits(magnitude, n);
  if (n.count <= digits) return true;
  const int following = (n.DigitAt(digits) - '0') * 10 + (n.DigitAt(digits + 1) - '0');
  if (following >= 38 && following <= 61) return false;
  RoundHalfUp(n, digits);
  return true;
}

// The correctly rounded conversion differs from rounding half away from zero only on an exact
// tie, so values where a tie can happen are rounded from their exact digits.
void PreciseDigits(double magnitude, int digits, Number& n) {
  if (ExactDigits(magnitude, n)) {
    RoundHalfUp(n, digits);
    return;
  }
  char text[40];
  const auto end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, digits - 1);
  ParseDecimal(std::string_view(text, static_cast<std::size_t>(end.ptr - text)), n);
}

// The value cut to `digits` significant digits, rounded half away from zero.
void SignificantDigits(double value, int digits, Number& n) {
  const double magnitude = std::fabs(value);
  if (!RoundedFromShortest(magnitude, digits, n)) PreciseDigits(magnitude, digits, n);
  n.negative = std::signbit(value);
}

// ---- Layouts of the standard formats --------------------------------------------------------

void AppendIntegerPart(std::string& out, const Number& n, bool grouped) {
  if (n.scale <= 0) {
    out += '0';
    return;
  }
  for (int i = 0; i < n.scale; ++i) {
    out += n.DigitAt(i);
    const int remaining = n.scale - 1 - i;
    if (grouped && remaining > 0 && remaining % 3 == 0) out += ',';
  }
}

void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  AppendIntegerPart(out, n, grouped);
  if (decimals <= 0) return;
  out += '.';
  for (int i = 0; i < decimals; ++i) out += n.DigitAt(n.scale + i);
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
  out += letter;
  if (exponent < 0) {
    out += '-';
    exponent = -exponent;
  } else if (plusSign) {
    out += '+';
  }
  char text[12];
  const auto end = std::to_chars(text, text + sizeof text, exponent).ptr;
  for (auto length = end - text; length < minDigits; ++length) out += '0';
  out.append(text, end);
}

void AppendScientific(std::string& out, const Number& n, int decimals, char letter) {
  out += n.DigitAt(0);
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += n.DigitAt(i);
  }
  AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, 3, true);
}

// "G": plain digits while the exponent is in [-5, maxDigits), else d.dddE+xx.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char letter) {
  int position = n.scale;
  const bool scientific = position > maxDigits || position < -3;
  if (scientific) position = 1;
  int i = 0;
  if (position > 0) {
    for (; position > 0; --position) out += i < n.count ? n.digits[i++] : '0';
  } else {
    out += '0';
  }
  if (i < n.count || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    for (; i < n.count; ++i) out += n.digits[i];
  }
  if (scientific) AppendExponent(out, n.scale - 1, letter, 2, true);
}

void AppendSign(std::string& out, const Number& n) {
  if (n.negative && !n.IsZero()) out += '-';
}

void AppendPercent(std::string& out, const Number& n, int decimals) {
  AppendSign(out, n);
  AppendFixed(out, n, decimals, true);
  out += " %";
}

void AppendCurrency(std::string& out, const Number& n, int decimals) {
  const bool negative = n.negative && !n.IsZero();
  if (negative) out += '(';
  out += kCurrencySign;
  AppendFixed(out, n, decimals, true);
  if (negative) out += ')';
}

// ---- Format strings ---------------------------------------------------------------------------

struct Specifier {
  bool standard = false;
  char letter = 0;
  int precision = -1;  // -1: none given
};

// A letter followed by up to two digits is a standard format; anything else is custom.
Specifier ParseSpecifier(std::string_view format) {
  if (format.empty()) return {true, 'G', -1};
  if (!IsLetter(format.front())) return {};
  const std::string_view digits = format.substr(1);
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return {};
  Specifier specifier{true, format.front(), -1};
  if (!digits.empty()) {
    if (digits.size() > 2) throw FormatException(kBadSpecifier);
    std::from_chars(digits.data(), digits.data() + digits.size(), specifier.precision);
  }
  return specifier;
}

int PrecisionOr(const Specifier& specifier, int fallback) {
  return specifier.precision < 0 ? fallback : std::min(specifier.precision, kMaxPrecision);
}

// ---- Custom formats ---------------------------------------------------------------------------

enum class TokenKind { Placeholder, Zero, Point, Comma, Percent, Exponent, Literal };

struct Token {
  TokenKind kind = TokenKind::Literal;
  std::string_view text;  // literal text
  char exponentLetter = 'E';
  bool exponentPlus = false;
  int exponentDigits = 0;
};

// Reads the token at `i` of a custom format section and returns the index after it.
std::size_t NextToken(std::string_view s, std::size_t i, Token& token) {
  token = Token{};
  const char c = s[i];
  switch (c) {
    case '#':
      token.kind = TokenKind::Placeholder;
      return i + 1;
    case '0':
      token.kind = TokenKind::Zero;
      return i + 1;
    case '.':
      token.kind = TokenKind::Point;
      return i + 1;
    case ',':
      token.kind = TokenKind::Comma;
      return i + 1;
    case '%':
      token.kind = TokenKind::Percent;
      token.text = s.substr(i, 1);
      return i + 1;
    case '\'':
    case '"': {
      const std::size_t close = s.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? s.size() : close;
      token.text = s.substr(i + 1, end - i - 1);
      return close == std::string_view::npos ? s.size() : close + 1;
    }
    case '\\':
      token.text = s.substr(std::min(i + 1, s.size()), i + 1 < s.size() ? 1 : 0);
      return std::min(i + 2, s.size());
    case 'E':
    case 'e': {
      std::size_t j = i + 1;
      const bool sign = j < s.size() && (s[j] == '+' || s[j] == '-');
      if (sign) ++j;
      if (j < s.size() && s[j] == '0') {
        token.kind = TokenKind::Exponent;
        token.exponentLetter = c;
        token.exponentPlus = sign && s[i + 1] == '+';
        for (; j < s.size() && s[j] == '0'; ++j) ++token.exponentDigits;
        return j;
      }
      token.text = s.substr(i, 1);
      return i + 1;
    }
    default:
      token.text = s.substr(i, 1);
      return i + 1;
  }
}

// Where the number goes in a section, and how it is scaled and grouped.
struct Layout {
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0;
  int firstIntegerZero = -1;  // index among the integer placeholders
  int lastFractionZero = -1;  // index among the fraction placeholders
  bool grouped = false;
  int scaleAdjust = 0;  // powers of ten: +2 per '%', -3 per comma right before the point
  bool scientific = false;

  int MinIntegerDigits() const {
    return firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
  }
  int MinFractionDigits() const { return lastFractionZero + 1; }
};

Layout ScanSection(std::string_view section) {
  Layout layout;
  bool point = false;
  int digitCount = 0;
  int thousandPos = -1;
  int thousandCount = 0;
  Token token;
  for (std::size_t i = 0; i < section.size();) {
    i = NextToken(section, i, token);
    switch (token.kind) {
      case TokenKind::Placeholder:
      case TokenKind::Zero:
        if (!point) {
          if (token.kind == TokenKind::Zero && layout.firstIntegerZero < 0) {
            layout.firstIntegerZero = layout.integerPlaceholders;
          }
          ++layout.integerPlaceholders;
        } else {
          if (token.kind == TokenKind::Zero) layout.lastFractionZero = layout.fractionPlaceholders;
          ++layout.fractionPlaceholders;
        }
        ++digitCount;
        break;
      case TokenKind::Point:
        point = true;
        break;
      case TokenKind::Comma:
        // Commas between integer placeholders group thousands; commas right before the point
        // (or the end of the number) divide by a thousand each.
        if (digitCount > 0 && !point) {
          if (thousandPos >= 0) {
            if (thousandPos == digitCount) {
              ++thousandCount;
              break;
            }
            layout.grouped = true;
          }
          thousandPos = digitCount;
          thousandCount = 1;
        }
        break;
      case TokenKind::Percent:
        layout.scaleAdjust += 2;
        break;
      case TokenKind::Exponent:
        layout.scientific = true;
        break;
      case TokenKind::Literal:
        break;
    }
  }
  if (thousandPos >= 0) {
    if (thousandPos == layout.integerPlaceholders) {
      layout.scaleAdjust -= 3 * thousandCount;
    } else {
      layout.grouped = true;
    }
  }
  return layout;
}

// The section for positive (0), negative (1) or zero (2) values; a missing or empty one falls
// back to the first. Returns its offset in `format`; `end` receives where it ends.
std::size_t FindSection(std::string_view format, int which, std::size_t& end) {
  std::size_t starts[3] = {0, std::string_view::npos, std::string_view::npos};
  std::size_t ends[3] = {format.size(), format.size(), format.size()};
  int current = 0;
  for (std::size_t i = 0; i < format.size() && current < 3; ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      ends[current] = i;
      if (++current < 3) starts[current] = i + 1;
    }
  }
  const bool usable = starts[which] != std::string_view::npos && starts[which] < ends[which];
  const int chosen = usable ? which : 0;
  end = ends[chosen];
  return starts[chosen];
}

// Writes the number into the placeholders of a section.
class SectionWriter {
 public:
  SectionWriter(std::string& out, const Number& n, const Layout& layout)
      : out_(out), layout_(layout) {
    if (layout.scientific) {
      for (int i = 0; i < layout.integerPlaceholders; ++i) integer_ += n.DigitAt(i);
      exponent_ = n.IsZero() ? 0 : n.scale - layout.integerPlaceholders;
      AppendFraction(n, layout.integerPlaceholders);
    } else {
      for (int i = 0; i < n.scale; ++i) integer_ += n.DigitAt(i);
      const int pad = layout.MinIntegerDigits() - static_cast<int>(integer_.size());
      if (pad > 0) integer_.insert(0, static_cast<std::size_t>(pad), '0');
      AppendFraction(n, n.scale);
    }
  }

  void Write(std::string_view section) {
    Token token;
    for (std::size_t i = 0; i < section.size();) {
      i = NextToken(section, i, token);
      Emit(token);
    }
  }

 private:
  void AppendFraction(const Number& n, int start) {
    for (int i = 0; i < layout_.fractionPlaceholders; ++i) fraction_ += n.DigitAt(start + i);
    while (static_cast<int>(fraction_.size()) > layout_.MinFractionDigits() &&
           fraction_.back() == '0') {
      fraction_.pop_back();
    }
  }

  void Emit(const Token& token) {
    switch (token.kind) {
      case TokenKind::Placeholder:
      case TokenKind::Zero:
        if (!pointSeen_) {
          EmitIntegerPlaceholder();
        } else if (fractionIndex_ < fraction_.size()) {
          out_ += fraction_[fractionIndex_++];
        }
        break;
      case TokenKind::Point:
        if (pointSeen_) break;  // only the first point counts
        pointSeen_ = true;
        EmitLeadingDigits();
        if (!fraction_.empty()) out_ += '.';
        break;
      case TokenKind::Comma:
        break;
      case TokenKind::Exponent:
        if (exponentWritten_ || !layout_.scientific) break;
        exponentWritten_ = true;
        AppendExponent(out_, exponent_, token.exponentLetter, token.exponentDigits,
                       token.exponentPlus);
        break;
      case TokenKind::Percent:
      case TokenKind::Literal:
        out_ += token.text;
        break;
    }
  }

  // The k-th integer placeholder from the left shows the digit that many places from the point.
  void EmitIntegerPlaceholder() {
    EmitLeadingDigits();
    const std::size_t fromRight =
        static_cast<std::size_t>(layout_.integerPlaceholders) - integerIndex_++;
    if (fromRight <= integer_.size()) EmitIntegerDigit(integer_.size() - fromRight);
  }

  // Integer digits beyond the placeholders all go where the first placeholder is.
  void EmitLeadingDigits() {
    if (leadingDone_) return;
    leadingDone_ = true;
    const auto placeholders = static_cast<std::size_t>(layout_.integerPlaceholders);
    for (std::size_t i = 0; i + placeholders < integer_.size(); ++i) EmitIntegerDigit(i);
  }

  void EmitIntegerDigit(std::size_t index) {
    out_ += integer_[index];
    const std::size_t remaining = integer_.size() - 1 - index;
    if (layout_.grouped && remaining > 0 && remaining % 3 == 0) out_ += ',';
  }

  std::string& out_;
  const Layout& layout_;
  std::string integer_;
  std::string fraction_;
  int exponent_ = 0;
  std::size_t integerIndex_ = 0;
  std::size_t fractionIndex_ = 0;
  bool pointSeen_ = false;
  bool leadingDone_ = false;
  bool exponentWritten_ = false;
};

void AppendCustom(std::string& out, Number& n, std::string_view format) {
  std::size_t end = 0;
  std::size_t start = FindSection(format, n.IsZero() ? 2 : (n.negative ? 1 : 0), end);
  Layout layout = ScanSection(format.substr(start, end - start));
  if (!n.IsZero()) {
    n.scale += layout.scaleAdjust;
    const int position = layout.scientific
                             ? layout.integerPlaceholders + layout.fractionPlaceholders
                             : n.scale + layout.fractionPlaceholders;
    RoundHalfUp(n, position);
    if (n.IsZero()) {  // rounded away to nothing: the zero section applies after all
      start = FindSection(format, 2, end);
      layout = ScanSection(format.substr(start, end - start));
    }
  }
  if (n.negative && !n.IsZero() && start == 0) out += '-';
  SectionWriter(out, n, layout).Write(format.substr(start, end - start));
}

// ---- Numbers ----------------------------------------------------------------------------------

void AppendHex(std::string& out, unsigned long long bits, int minDigits, bool upperCase) {
  char text[20];
  const auto end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
  for (auto length = end - text; length < minDigits; ++length) out += '0';
  for (const char* c = text; c != end; ++c) out += upperCase ? ToUpper(*c) : *c;
}

void AppendInteger(std::string& out, unsigned long long magnitude, bool negative,
                   unsigned long long bits, std::string_view format) {
  const Specifier specifier = ParseSpecifier(format);
  Number n;
  FromMagnitude(magnitude, negative, n);
  if (!specifier.standard) {
    AppendCustom(out, n, format);
    return;
  }
  const char letter = specifier.letter;
  switch (ToUpper(letter)) {
    case 'G':
    case 'R': {
      const int digits = specifier.precision;
      if (digits > 0 && digits < n.scale) RoundHalfUp(n, digits);
      AppendSign(out, n);
      AppendGeneral(out, n, digits > 0 ? digits : std::max(n.scale, 1), letter == 'g' ? 'e' : 'E');
      return;
    }
    case 'D': {
      AppendSign(out, n);
      for (int length = std::max(n.scale, 1); length < PrecisionOr(specifier, 0); ++length)
        out += '0';
      AppendIntegerPart(out, n, false);
      return;
    }
    case 'X':
      AppendHex(out, bits, PrecisionOr(specifier, 0), letter == 'X');
      return;
    case 'F':
    case 'N':
      AppendSign(out, n);
      AppendFixed(out, n, PrecisionOr(specifier, kDefaultDecimals), ToUpper(letter) == 'N');
      return;
    case 'E': {
      const int decimals = PrecisionOr(specifier, kDefaultExponential);
      RoundHalfUp(n, decimals + 1);
      AppendSign(out, n);
      AppendScientific(out, n, decimals, letter);
      return;
    }
    case 'P':
      if (!n.IsZero()) n.scale += 2;
      AppendPercent(out, n, PrecisionOr(specifier, kDefaultDecimals));
      return;
    case 'C':
      AppendCurrency(out, n, PrecisionOr(specifier, kDefaultDecimals));
      return;
    default:
      throw FormatException(kBadSpecifier);
  }
}

// The digits a format starts from: the usual precision, or the extended one when "G" or "E" asks
// for more digits than the usual precision holds.
int StartingDigits(const Specifier& specifier, Precision precision) {
  switch (ToUpper(specifier.letter)) {
    case 'G':
      return specifier.precision > precision.usual ? precision.extended : precision.usual;
    case 'E':
      return specifier.precision > precision.usual - 1 ? precision.extended : precision.usual;
    default:
      return precision.usual;
  }
}

// Rounding happens on the value's decimal digits (see SignificantDigits), half away from zero,
// and a value that rounds to zero prints without a sign.
template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, Precision precision) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  const Specifier specifier = ParseSpecifier(format);
  Number n;
  if (!specifier.standard) {
    SignificantDigits(value, precision.usual, n);
    AppendCustom(out, n, format);
    return;
  }
  const char letter = specifier.letter;
  if (ToUpper(letter) == 'R') {
    // The shortest round-trip digits, laid out as "G" of the precision that holds them.
    ShortestDigits(value, n);
    AppendSign(out, n);
    AppendGeneral(out, n, n.count <= precision.usual ? precision.usual : precision.extended,
                  letter == 'r' ? 'e' : 'E');
    return;
  }
  SignificantDigits(value, StartingDigits(specifier, precision), n);
  switch (ToUpper(letter)) {
    case 'G': {
      const int digits = specifier.precision > 0 ? specifier.precision : precision.usual;
      RoundHalfUp(n, digits);
      AppendSign(out, n);
      AppendGeneral(out, n, digits, letter == 'g' ? 'e' : 'E');
      return;
    }
    case 'F':
    case 'N': {
      const int decimals = PrecisionOr(specifier, kDefaultDecimals);
      RoundHalfUp(n, n.scale + decimals);
      AppendSign(out, n);
      AppendFixed(out, n, decimals, ToUpper(letter) == 'N');
      return;
    }
    case 'E': {
      const int decimals = PrecisionOr(specifier, kDefaultExponential);
      RoundHalfUp(n, decimals + 1);
      AppendSign(out, n);
      AppendScientific(out, n, decimals, letter);
      return;
    }
    case 'P': {
      const int decimals = PrecisionOr(specifier, kDefaultDecimals);
      if (!n.IsZero()) n.scale += 2;
      RoundHalfUp(n, n.scale + decimals);
      AppendPercent(out, n, decimals);
      return;
    }
    case 'C': {
      const int decimals = PrecisionOr(specifier, kDefaultDecimals);
      RoundHalfUp(n, n.scale + decimals);
      AppendCurrency(out, n, decimals);
      return;
    }
    default:
      throw FormatException(kBadSpecifier);
  }
}

unsigned long long MaskToWidth(unsigned long long bits, int byteWidth) {
  return byteWidth >= 8 ? bits : bits & ((1ull << (8 * byteWidth)) - 1);
}

// Width of the text appended since `start`, in characters (UTF-8 continuation bytes do not count).
std::size_t TextWidth(const std::string& out, std::size_t start) {
  return static_cast<std::size_t>(
      std::count_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr int kItemLimit = 1'000'000;  // index and alignment bounds, as .NET has them

int ParseNumber(std::string_view pattern, std::size_t& i) {
  if (i >= pattern.size() || !IsDigit(pattern[i])) throw FormatException(kBadPattern);
  int value = 0;
  for (; i < pattern.size() && IsDigit(pattern[i]); ++i) {
    value = value * 10 + (pattern[i] - '0');
    if (value >= kItemLimit) throw FormatException(kBadPattern);
  }
  return value;
}

void SkipSpaces(std::string_view pattern, std::size_t& i) {
  while (i < pattern.size() && pattern[i] == ' ') ++i;
}

// Formats the item whose index starts at `i` (just after its '{'); returns the index after its '}'.
std::size_t AppendItem(std::string& out, std::string_view pattern, std::size_t i,
                       const FormatArg* args, std::size_t count) {
  const int index = ParseNumber(pattern, i);
  SkipSpaces(pattern, i);
  int alignment = 0;
  if (i < pattern.size() && pattern[i] == ',') {
    ++i;
    SkipSpaces(pattern, i);
    const bool left = i < pattern.size() && pattern[i] == '-';
    if (left) ++i;
    alignment = ParseNumber(pattern, i);
    if (left) alignment = -alignment;
    SkipSpaces(pattern, i);
  }
  std::string_view format;
  if (i < pattern.size() && pattern[i] == ':') {
    const std::size_t begin = ++i;
    while (i < pattern.size() && pattern[i] != '}') {
      if (pattern[i] == '{') throw FormatException(kBadPattern);
      ++i;
    }
    format = pattern.substr(begin, i - begin);
  }
  if (i >= pattern.size() || pattern[i] != '}') throw FormatException(kBadPattern);
  if (static_cast<std::size_t>(index) >= count) throw FormatException(kBadIndex);

  const std::size_t start = out.size();
  args[index].append(out, args[index].value, format);
  const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  const std::size_t written = TextWidth(out, start);
  if (written < width) {
    if (alignment > 0) {
      out.insert(start, width - written, ' ');
    } else {
      out.append(width - written, ' ');
    }
  }
  return i + 1;
}

}  // namespace

void AppendSigned(std::string& out, long long value, int byteWidth, std::string_view format) {
  const auto bits = static_cast<unsigned long long>(value);
  const unsigned long long magnitude = value < 0 ? 0ull - bits : bits;
  AppendInteger(out, magnitude, value < 0, MaskToWidth(bits, byteWidth), format);
}

void AppendUnsigned(std::string& out, unsigned long long value, int byteWidth,
                    std::string_view format) {
  AppendInteger(out, value, false, MaskToWidth(value, byteWidth), format);
}

void AppendFloat(std::string& out, float value, std::string_view format) {
  AppendFloating(out, value, format, kFloatPrecision);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
  AppendFloating(out, value, format, kDoublePrecision);
}

char EnumFormatKind(std::string_view format) {
  if (format.empty()) return 'G';
  if (format.size() == 1) {
    switch (format.front()) {
      case 'G':
      case 'g':
      case 'F':
      case 'f':
        return 'G';
      case 'D':
      case 'd':
        return 'D';
      case 'X':
      case 'x':
        return format.front();
      default:
        break;
    }
  }
  throw FormatException(kBadEnumFormat);
}

void AppendDateTime(std::string& out, const DateTime& value) {
  const auto two = [&out](int number) {
    out += static_cast<char>('0' + number / 10);
    out += static_cast<char>('0' + number % 10);
  };
  two(value.month());
  out += '/';
  two(value.day());
  out += '/';
  char year[12];
  const auto end = std::to_chars(year, year + sizeof year, value.year()).ptr;
  for (auto length = end - year; length < 4; ++length) out += '0';
  out.append(year, end);
  out += ' ';
  two(value.hour());
  out += ':';
  two(value.minute());
  out += ':';
  two(value.second());
}

void AppendHexOfWidth(std::string& out, unsigned long long bits, int byteWidth, bool upperCase) {
  AppendHex(out, MaskToWidth(bits, byteWidth), 2 * byteWidth, upperCase);
}

void AppendComposite(std::string& out, std::string_view pattern, const FormatArg* args,
                     std::size_t count) {
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t brace = pattern.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out += pattern.substr(i);
      return;
    }
    out += pattern.substr(i, brace - i);
    const bool doubled = brace + 1 < pattern.size() && pattern[brace + 1] == pattern[brace];
    if (doubled) {
      out += pattern[brace];
      i = brace + 2;
    } else if (pattern[brace] == '}') {
      throw FormatException(kBadPattern);
    } else {
      i = AppendItem(out, pattern, brace + 1, args, count);
    }
  }
}

}  // namespace format_detail

namespace {
template <class T>
std::string Plain(const T& value) {
  std::string text;
  format_detail::AppendValue(text, value, {});
  return text;
}
}  // namespace

std::string ToString(bool value) { return value ? "True" : "False"; }
std::string ToString(char value) { return std::string(1, value); }
std::string ToString(signed char value) { return Plain(value); }
std::string ToString(unsigned char value) { return Plain(value); }
std::string ToString(short value) { return Plain(value); }
std::string ToString(unsigned short value) { return Plain(value); }
std::string ToString(int value) { return Plain(value); }
std::string ToString(unsigned value) { return Plain(value); }
std::string ToString(long value) { return Plain(value); }
std::string ToString(unsigned long value) { return Plain(value); }
std::string ToString(long long value) { return Plain(value); }
std::string ToString(unsigned long long value) { return Plain(value); }
std::string ToString(float value) { return Plain(value); }
std::string ToString(double value) { return Plain(value); }
std::string ToString(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToString(std::string_view value) { return std::string(value); }
std::string ToString(const std::string& value) { return value; }
std::string ToString(const DateTime& value) { return Plain(value); }

}  // namespace engine
