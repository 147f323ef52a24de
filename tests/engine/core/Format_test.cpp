/*
 * Pins the text that numbers, enums, dates and user types turn into, alone through ToString and
 * inside patterns through Format. The helper types come first, each offering its ToString in a
 * different place, so that the tests can tell which one was chosen. Tables of actual and expected
 * text go through ExpectAll, while one test compares random values with digits worked out from
 * std::to_chars. The number tests share one order of work: the value is cut to its usual digits,
 * then rounded by the format, then laid out.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"

// A type of the engine's own namespace with a free ToString: Format must use it without the
// engine's generic overloads getting in the way.
namespace engine {
struct FormatTestScore {
  int points;
};
inline std::string ToString(const FormatTestScore& score) {
  return std::to_string(score.points) + " pts";
}
struct FormatTestBase {
  virtual ~FormatTestBase() = default;
};
// Takes the base by reference, so a derived object reaches it by conversion when nothing closer
// matches.
inline std::string ToString(const FormatTestBase&) { return "base"; }
}  // namespace engine

namespace format_test {

// OnPreOpen is 9, which separates the enum formats: "G" writes the name, "D" writes 9 and "X"
// writes 00000009.
enum class AdUnitEvent : int32_t { OnLoaded = 0, OnLoadFailed = 1, OnPreOpen = 9, OnShowed = 2 };
ENGINE_ENUM_NAMES(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed)

enum class Unnamed { A, B };

struct WithMember {
  std::string ToString() const { return "member"; }
};

// The angle brackets in the formatted overload show which one ran: 2.26 gives "2.26" without a
// format and "<2.3>" with F1.
struct WithFormatMember {
  double value;
  std::string ToString() const { return engine::ToString(value); }
  std::string ToString(std::string_view format) const {
    return "<" + engine::ToString(value, format) + ">";
  }
};

struct WithFreeFunction {
  int id;
};
// Found through the namespace of its argument, so it needs no registration with the engine.
std::string ToString(const WithFreeFunction& v) { return "free#" + std::to_string(v.id); }

// Derived from an engine class, so the engine's namespace is searched too.
struct DerivedFromEngine : engine::FormatTestBase {};
// Both this overload and the one for the base are candidates. This one wins because it matches the
// type exactly, without a derived-to-base conversion.
std::string ToString(const DerivedFromEngine&) { return "derived"; }
// Reaches the engine's ToString of its base only through a conversion.
struct InheritsToString : engine::FormatTestBase {};

}  // namespace format_test

namespace {

using engine::Format;
using engine::ToString;

struct Case {
  std::string actual;
  const char* expected;
};

// Reports the zero-based row, since many rows expect similar text, and goes on after a mismatch.
void ExpectAll(const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
  }
}

TEST(FormatToString, FloatsHaveUpToSevenSignificantDigits) {
  // The layout depends on the decimal exponent: 9999999 has exponent 6 and stays plain, 1e7 has 7
  // and turns scientific. 16777216 needs eight digits, so its mantissa 1.6777216 is cut to
  // 1.677722.
  ExpectAll({
      {ToString(0.1f), "0.1"},
      {ToString(0.37f), "0.37"},
      {ToString(1.0f / 3), "0.3333333"},
      {ToString(1.1f * 1.1f), "1.21"},  // 1.21000004
      {ToString(100.0f), "100"},
      {ToString(-1.5f), "-1.5"},
      {ToString(9999999.0f), "9999999"},
      {ToString(1e7f), "1E+07"},  // exponent >= 7: scientific
      {ToString(16777216.0f), "1.677722E+07"},
      {ToString(123456789.0f), "1.234568E+08"},
      {ToString(1e9f), "1E+09"},
      {ToString(0.0001f), "0.0001"},
      {ToString(1e-5f), "1E-05"},  // exponent < -4: scientific
      {ToString(std::numeric_limits<float>::max()), "3.402823E+38"},
      {ToString(-0.0f), "0"},
  });
}

TEST(FormatToString, DoublesHaveUpToFifteenSignificantDigits) {
  // The exponent is judged after rounding. 999999999999999 has exponent 14 and stays plain, while
  // the same number plus 0.5 rounds to 10^15 and is written 1E+15. Trailing zeros are dropped,
  // which is why 0.1 + 0.2 reads 0.3.
  ExpectAll({
      {ToString(0.1), "0.1"},
      {ToString(1 / 3.0), "0.333333333333333"},
      {ToString(0.1 + 0.2), "0.3"},
      {ToString(1.0), "1"},
      {ToString(-60.0), "-60"},
      {ToString(123456.789), "123456.789"},
      {ToString(1e14), "100000000000000"},
      {ToString(999999999999999.0), "999999999999999"},
      {ToString(1e15), "1E+15"},               // exponent >= 15: scientific
      {ToString(999999999999999.5), "1E+15"},  // an exact tie, rounded up into the exponent form
      {ToString(1e16), "1E+16"},
      {ToString(1e17), "1E+17"},
      {ToString(123456789012345678.0), "1.23456789012346E+17"},
      {ToString(1e20), "1E+20"},
      {ToString(0.0001), "0.0001"},
      {ToString(1.5e-5), "1.5E-05"},
      {ToString(1e-300), "1E-300"},
      {ToString(std::numeric_limits<double>::max()), "1.79769313486232E+308"},
      {ToString(std::numeric_limits<double>::denorm_min()), "4.94065645841247E-324"},
      {ToString(0.0), "0"},
      {ToString(-0.0), "0"},
      {ToString(std::nan("")), "NaN"},
      {ToString(std::numeric_limits<double>::infinity()), "Infinity"},
      {ToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
  });
}

TEST(FormatToString, OtherValues) {
  // The 8-bit integers are character types in C++, so they need handling apart from char, which
  // stays a letter. A null C string becomes empty text instead of being read.
  ExpectAll({
      {ToString(true), "True"},
      {ToString(false), "False"},
      {ToString('x'), "x"},
      {ToString(int8_t{-5}), "-5"},     // sbyte is a number
      {ToString(uint8_t{200}), "200"},  // so is byte
      {ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
      {ToString("text"), "text"},
      {ToString(static_cast<const char*>(nullptr)), ""},
      {ToString(std::string("s")), "s"},
      {ToString(format_test::AdUnitEvent::OnPreOpen), "OnPreOpen"},
      {ToString(static_cast<format_test::AdUnitEvent>(5)), "5"},
      {ToString(format_test::Unnamed::B), "1"},
      {ToString(format_test::WithMember{}), "member"},
      {ToString(format_test::WithFreeFunction{7}), "free#7"},
      {ToString(engine::FormatTestScore{3}), "3 pts"},
  });
}

// Standard formats round half away from zero on the value's first 15 digits.
TEST(FormatToString, StandardFormatsOfDoubles) {
  // Without a precision, F, N, P and C use two decimals and E uses six. E writes at least three
  // exponent digits, G at least two. G turns scientific when the exponent reaches the precision,
  // as 1234.5 does with G3, or falls below -4. The currency literals are split after \xA4 because
  // a hex escape takes in every hex digit that follows, so the "1" or "5" of the amount would
  // become part of it.
  ExpectAll({
      {ToString(2.675, "F2"), "2.68"},  // stored as 2.67499999..., 2.67500000000000 in 15 digits
      {ToString(1.005, "F2"), "1.01"},  // stored as 1.00499999...
      {ToString(0.125, "F2"), "0.13"},  // exact tie
      {ToString(0.375, "F2"), "0.38"},  // exact tie
      {ToString(2.5, "F0"), "3"},
      {ToString(3.5, "F0"), "4"},
      {ToString(1.0, "F"), "1.00"},
      {ToString(1.0, "F3"), "1.000"},
      {ToString(-0.001, "F2"), "0.00"},  // rounds to zero: no sign
      {ToString(1234567.891, "F2"), "1234567.89"},
      {ToString(1234567.891, "N2"), "1,234,567.89"},
      {ToString(1234567.5, "N0"), "1,234,568"},
      {ToString(-1234.4, "N0"), "-1,234"},
      {ToString(0.5, "N"), "0.50"},
      {ToString(999.999, "N2"), "1,000.00"},
      {ToString(1234.5678, "E2"), "1.23E+003"},
      {ToString(0.000123456, "e3"), "1.235e-004"},
      {ToString(0.0, "E"), "0.000000E+000"},
      {ToString(0.5, "P0"), "50 %"},
      {ToString(0.1234, "P1"), "12.3 %"},
      {ToString(-0.1234, "P"), "-12.34 %"},
      {ToString(1234.5, "G3"), "1.23E+03"},
      {ToString(0.0001234, "G5"), "0.0001234"},
      {ToString(0.00001234, "G2"), "1.2E-05"},
      {ToString(0.1, "R"), "0.1"},
      {ToString(1234.5, "C"),
       "\xC2\xA4"
       "1,234.50"},
      {ToString(-5.0, "C0"),
       "(\xC2\xA4"
       "5)"},
      {ToString(std::nan(""), "F2"), "NaN"},
  });
}

TEST(FormatToString, FormatsOfFloatsStartFromSevenDigits) {
  // Digits lost in the cut do not return: F10 fills up with zeros after 0.1 instead of showing the
  // stored 0.100000001.
  ExpectAll({
      {ToString(0.37f, "F2"), "0.37"},
      {ToString(2.675f, "F2"), "2.68"},                  // 2.67499995 is 2.675000 in 7 digits
      {ToString(0.1f, "F10"), "0.1000000000"},           // 0.100000001 is 0.1000000
      {ToString(0.1f, "0.0000000000"), "0.1000000000"},  // custom: 7 digits first
  });
}

// Values are cut to their usual digits first (15 for double, 7 for float; 17 and 9 when "G" or "E"
// asks for more), then rounded half away from zero on those digits; zero never has a sign.
TEST(FormatToString, DigitsAreCutBeforeRounding) {
  // E counts one digit before the point, so E14 asks for 15 digits and stays within a double's
  // usual cut, while E15 asks for 16 and starts from 17. For float the same step lies between E6
  // and E7. F0 does not widen the cut: 123456789012345678 keeps 15 digits and ends in three zeros.
  ExpectAll({
      {ToString(-2.5, "F0"), "-3"},
      {ToString(0.5, "F0"), "1"},
      {ToString(1.5, "F0"), "2"},
      {ToString(0.125, "G2"), "0.13"},
      {ToString(0.0125, "P1"), "1.3 %"},  // 0.0125000000000000007 in 15 digits is 0.0125
      {ToString(2.5, "E0"), "3E+000"},
      {ToString(100000000000000.5, "G"), "100000000000001"},  // exact tie in the 16th digit
      {ToString(123456789012345678.0, "F0"), "123456789012346000"},
      {ToString(1 / 3.0, "G"), "0.333333333333333"},
      {ToString(0.1, "G16"), "0.1"},  // 17 digits, then 16
      {ToString(0.1, "G17"), "0.10000000000000001"},
      {ToString(1e15, "G17"), "1000000000000000"},
      {ToString(2 / 3.0, "E14"), "6.66666666666667E-001"},
      {ToString(2 / 3.0, "E15"), "6.666666666666666E-001"},
      {ToString(0.1f, "G8"), "0.1"},
      {ToString(0.1f, "G9"), "0.100000001"},
      {ToString(1.0f / 3, "E6"), "3.333333E-001"},
      {ToString(1.0f / 3, "E7"), "3.3333334E-001"},
      {ToString(-0.0, "F2"), "0.00"},
      {ToString(-0.0, "E2"), "0.00E+000"},
      {ToString(-0.004, "P0"), "0 %"},
      {ToString(-0.001, "C"),
       "\xC2\xA4"
       "0.00"},
      {ToString(-0.0001, "N2"), "0.00"},
      {ToString(-0.0, "0.0"), "0.0"},
  });
}

// "R" keeps the shortest round-trip digits, laid out as "G15" ("G7" for float) when they fit, else
// as "G17" ("G9").
TEST(FormatToString, RoundTripFormat) {
  // 16777216f needs eight digits, too many for G7, so it is laid out as G9, where exponent 7 is
  // still plain. 1e7f needs one digit, fits G7, and turns scientific at the same exponent.
  ExpectAll({
      {ToString(0.1 + 0.2, "R"), "0.30000000000000004"},
      {ToString(1 / 3.0, "R"), "0.3333333333333333"},
      {ToString(1e15, "R"), "1E+15"},
      {ToString(123456789012345678.0, "R"), "1.2345678901234568E+17"},
      {ToString(-0.0, "R"), "0"},
      {ToString(1.0f / 3, "R"), "0.33333334"},
      {ToString(1e7f, "R"), "1E+07"},
      {ToString(16777216.0f, "R"), "16777216"},
      {ToString(1.5e-5, "r"), "1.5e-05"},
  });
}

// The first digits of any value match its correctly rounded decimal, ties going away from zero.
TEST(FormatToString, CutDigitsMatchTheExactDecimal) {
  // 41 significant digits hold every value tried here exactly (or near enough that no tie hides).
  const auto expected = [](double value, int digits) {
    // Large enough for the longest result: a sign, one digit, the point, 40 decimals and an
    // exponent of up to five characters make 48.
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 40);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    std::string all(text, end.ptr);
    const std::size_t e = all.find('e');
    // Drops the point at index 1, so that index i is the i-th significant digit. This relies on
    // the value being positive, because a minus sign would shift the positions.
    std::string mantissa = all.substr(0, 1) + all.substr(2, e - 2);
    int exponent = std::stoi(all.substr(e + 1));
    // The first dropped digit alone decides: 5 or more rounds up, which sends ties away from zero
    // for these positive values.
    const bool up = mantissa[static_cast<std::size_t>(digits)] >= '5';
    mantissa.resize(static_cast<std::size_t>(digits));
    // Carries from the right: 1.996 cut to three digits is "199" with a carry, which becomes
    // "200". When up is false the loop does not run at all.
    for (std::size_t i = mantissa.size(); up && i-- > 0;) {
      if (mantissa[i] != '9') {
        ++mantissa[i];
        break;
      }
      mantissa[i] = '0';
      // The digits were all nines. "999" has become "000", so a leading 1 is put in, the last zero
      // dropped to keep the length, and the exponent raised by one.
      if (i == 0) {
        mantissa.insert(mantissa.begin(), '1');
        mantissa.pop_back();
        ++exponent;
      }
    }
    // The sign is written separately and D3 pads the absolute value, so -4 gives "E-004", the form
    // E formats use.
    return Format("{0}.{1}E{2}{3:D3}", mantissa.substr(0, 1), mantissa.substr(1),
                  exponent < 0 ? "-" : "+", std::abs(exponent));
  };
  // The fixed seed makes each run try the same values, so a failure can be repeated.
  std::mt19937_64 random(20261227);
  for (int i = 0; i < 2000; ++i) {
    const int exponent = static_cast<int>(random() % 200) - 100;  // in and out of the exact range
    // The shift leaves 53 random bits and the OR sets the highest one, so the mantissa lies from
    // 2^52 up to just below 2^53 and converts to double exactly.
    const auto mantissa = static_cast<double>(random() >> 11 | 1ull << 52);  // 53 bits
    // Subtracting 52 moves the value to between 2^exponent and twice that, a change of scale that
    // loses no bits.
    const double value = std::ldexp(mantissa, exponent - 52);
    ASSERT_EQ(ToString(value, "E14"), expected(value, 15)) << value;
    const auto shortMantissa = static_cast<float>(random() >> 40 | 1ull << 23);  // 24 bits
    // Halving keeps the exponent between -50 and 49, well inside the normal range of a float.
    const float single = std::ldexp(shortMantissa, exponent / 2 - 23);
    // The float widens to double without change, so the same helper serves, with seven digits to
    // match E6.
    ASSERT_EQ(ToString(single, "E6"), expected(single, 7)) << single;
  }
  // The sixteenth digit is an exact 5 after an even digit, so rounding half to even would end in
  // 00 instead of 01.
  EXPECT_EQ(ToString(1000000000000005.0, "E14"), "1.00000000000001E+015");  // ties
  EXPECT_EQ(ToString(4503599627370495.0, "E14"), "4.50359962737050E+015");
  EXPECT_EQ(ToString(12345675.0f, "E6"), "1.234568E+007");
}

// Custom formats round half away from zero on 15 significant digits.
TEST(FormatToString, CustomFormats) {
  // A 0 always writes a digit, while # writes one only where it is significant, so zero under "#"
  // is empty. A comma between digit places groups, but one after the last place divides: 1234567
  // under "#,##0," becomes 1234.567 and then 1,235. Sections split by semicolons serve positive,
  // negative and zero values, and a negative section writes no minus of its own. Digits fill the
  // places from the right, which makes the telephone pattern work.
  ExpectAll({
      {ToString(2.675, "0.00"), "2.68"},
      {ToString(0.125, "0.00"), "0.13"},
      {ToString(1.0, "0.#"), "1"},
      {ToString(1.25, "0.#"), "1.3"},
      {ToString(0.5, "0.##"), "0.5"},
      {ToString(0.5, "#.##"), ".5"},
      {ToString(0.0, "#"), ""},
      {ToString(5.0, "00.0"), "05.0"},
      {ToString(1234567.891, "#,##0.00"), "1,234,567.89"},
      {ToString(-1234.5, "#,##0"), "-1,235"},
      {ToString(5, "0,000"), "0,005"},
      {ToString(1234567, "#,#"), "1,234,567"},
      {ToString(5000000.0, "0,,"), "5"},  // commas before the point divide by 1000
      {ToString(1234567.0, "#,##0,"), "1,235"},
      {ToString(0.123, "0.0%"), "12.3%"},
      {ToString(-1.5, "0.00;(0.00);zero"), "(1.50)"},
      {ToString(0.0, "0.00;(0.00);zero"), "zero"},
      {ToString(-0.001, "0.00;(0.00);zero"), "zero"},  // rounds to zero: the zero section
      {ToString(-1.0, "0;;zero"), "-1"},               // empty section: the first, with a sign
      {ToString(-0.001, "0.00"), "0.00"},
      {ToString(1234.5, "0.00E+00"), "1.23E+03"},
      {ToString(0.000123456, "0.###E+0"), "1.235E-4"},
      {ToString(42, "'Score: '0"), "Score: 42"},
      {ToString(5, "\\#0"), "#5"},
      {ToString(1234567890LL, "(###) ###-####"), "(123) 456-7890"},
      {ToString(1e20, "0.0"), "100000000000000000000.0"},
  });
}

TEST(FormatToString, IntegerFormats) {
  // The sign does not count towards the width of D, so -7 with D3 is -007. X shows the two's
  // complement bits, so the same -1 has two, eight or sixteen digits depending on its type. An
  // enum is padded to the full width of its underlying type, a plain integer is not.
  ExpectAll({
      {ToString(7, "D3"), "007"},
      {ToString(-7, "D3"), "-007"},
      {ToString(1234, "D"), "1234"},
      {ToString(0, "D1"), "0"},
      {ToString(255, "X"), "FF"},
      {ToString(255, "x4"), "00ff"},
      {ToString(-1, "X"), "FFFFFFFF"},  // the bits of the type's width
      {ToString(int8_t{-1}, "X"), "FF"},
      {ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
      {ToString(1234567, "N0"), "1,234,567"},
      {ToString(-1234, "N2"), "-1,234.00"},
      {ToString(5, "F2"), "5.00"},
      {ToString(12345, "E2"), "1.23E+004"},
      {ToString(12500, "E1"), "1.3E+004"},  // integer digits round half up
      {ToString(12345, "G2"), "1.2E+04"},
      {ToString(1200, "G5"), "1200"},
      {ToString(5, "P0"), "500 %"},
      {ToString(5, "0.00"), "5.00"},
      {ToString(0, "#"), ""},
      {ToString(format_test::AdUnitEvent::OnPreOpen, "D"), "9"},
      {ToString(format_test::AdUnitEvent::OnPreOpen, "X"), "00000009"},
      {ToString(format_test::AdUnitEvent::OnPreOpen, "G"), "OnPreOpen"},
  });
}

TEST(FormatToString, InvalidSpecifiersThrow) {
  // D and X are for integers only, so a double is refused even though other letters work for both.
  EXPECT_THROW(ToString(1.5, "D2"), engine::FormatException);
  EXPECT_THROW(ToString(1.5, "X"), engine::FormatException);
  EXPECT_THROW(ToString(1, "Z"), engine::FormatException);
  EXPECT_THROW(ToString(1, "F100"), engine::FormatException);
  // Refused although the underlying int32_t would accept N2: an enum does not inherit the number
  // formats.
  EXPECT_THROW(ToString(format_test::AdUnitEvent::OnLoaded, "N2"), engine::FormatException);
}

TEST(FormatComposite, PlaceholdersInAnyOrderAndRepeated) {
  // Arguments may be left unused, as 'b' is in the third row, and one may be used with and without
  // repetition in any order.
  ExpectAll({
      {Format("{0} {1} {0}", 1, "a"), "1 a 1"},
      {Format("{1}-{0}", "x", 2.5), "2.5-x"},
      {Format("{2}{2}{0}", 'a', 'b', 'c'), "cca"},
      {Format("no items"), "no items"},
      {Format("{0} won {1:N0} coins in {2:F1}s", "Ann", 1234567, 12.345),
       "Ann won 1,234,567 coins in 12.3s"},
      {Format("Level {0:D3}", 7), "Level 007"},
      {Format("{0}", true), "True"},
      {Format("{0}", 0.37f), "0.37"},
      {Format("{0}/{1}", format_test::AdUnitEvent::OnShowed, format_test::AdUnitEvent::OnShowed),
       "OnShowed/OnShowed"},
      {Format("{0:D}", format_test::AdUnitEvent::OnShowed), "2"},
  });
}

TEST(FormatComposite, DatesTakeTheInvariantDefaultText) {
  using engine::DateTime;
  // The year is padded to four digits and milliseconds are cut off, not rounded: 9.999 seconds
  // stay 09. That text has 19 characters, so width -20 adds one space on the right.
  ExpectAll({
      {Format("{0}", DateTime::FromCivil(2026, 1, 1)), "01/01/2026 00:00:00"},
      {Format("[{0,-20}]", DateTime::FromCivil(2026, 7, 4, 13, 5, 9, 999)),
       "[07/04/2026 13:05:09 ]"},
      {ToString(DateTime::FromCivil(999, 12, 31, 23, 59, 59)), "12/31/0999 23:59:59"},
  });
}

TEST(FormatComposite, AlignmentPadsToWidth) {
  // A positive width aligns right and a negative one left. The format runs first, so 3.14159
  // becomes "3.14" and then gets two spaces for width 6. Longer text is kept whole, and width
  // counts characters rather than bytes.
  ExpectAll({
      {Format("[{0,5}]", 42), "[   42]"},
      {Format("[{0,-5}]", 42), "[42   ]"},
      {Format("[{0,2}]", "longer"), "[longer]"},
      {Format("[{0,6:F2}]", 3.14159), "[  3.14]"},
      {Format("[{0 , -4 }]", 1), "[1   ]"},
      {Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},  // one character, two bytes
  });
}

TEST(FormatComposite, BracesEscapeByDoubling) {
  // Braces pair up from the left: in the first pattern "{{" gives a brace, "{0}" is the item, and
  // "}}" gives the closing brace. In the last one the 0 is plain text and the argument goes
  // unused.
  ExpectAll({
      {Format("{{{0}}}", 5), "{5}"},
      {Format("{{}}"), "{}"},
      {Format("{{0}}", 5), "{0}"},
  });
}

TEST(FormatComposite, MalformedPatternsThrow) {
  // Two arguments are passed, so {2} is the first index out of range. A space before the index is
  // refused, although spaces after it are accepted in the alignment test.
  for (const char* pattern : {"{2}", "{5}", "{0", "{0}}", "}", "{", "{a}", "{-1}", "{0:F2", "{ 0}",
                              "{0,}", "{0:{1}}", "{1000000}"}) {
    EXPECT_THROW(Format(pattern, 1, 2), engine::FormatException) << pattern;
  }
  EXPECT_THROW(Format("{0}"), engine::FormatException);
}

TEST(FormatComposite, BadIndexNamesTheArgumentList) {
  try {
    Format("{3}", 1);
    // Without this the test would pass when nothing is thrown, since the checks stand only in the
    // catch block.
    FAIL() << "no exception";
  } catch (const engine::FormatException& e) {
    // what() returns a C string, so the text has to be compared and not the pointer.
    EXPECT_STREQ(
        e.what(),
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.");
  }
}

TEST(FormatComposite, UsesTheTypesOwnToString) {
  // The derived and base rows differ only in whether the type has an overload of its own. The last
  // row uses one argument twice, and only the item with a format calls the formatted overload.
  ExpectAll({
      {Format("{0}", format_test::WithMember{}), "member"},
      {Format("{0}", format_test::WithFreeFunction{3}), "free#3"},
      {Format("{0}", format_test::DerivedFromEngine{}), "derived"},
      {Format("{0}", format_test::InheritsToString{}), "base"},
      {Format("{0}", engine::FormatTestScore{12}), "12 pts"},
      {Format("{0}|{0:F1}", format_test::WithFormatMember{2.26}), "2.26|<2.3>"},
  });
}

TEST(FormatComposite, AppendFormatKeepsExistingText) {
  std::string line = "log: ";
  // Writes after the text already in the string, so a caller can build a line in steps.
  engine::AppendFormat(line, "{0}+{1}", 1, 2);
  EXPECT_EQ(line, "log: 1+2");
}

}  // namespace
