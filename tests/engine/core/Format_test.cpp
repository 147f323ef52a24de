#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Exceptions.h"

// A type of the engine's own namespace with a free ToString: Format must use it without the
// engine's generic overloads getting in the way.
namespace engine {
struct FormatTestScore {
  int points;
};
inline std::string ToString(const FormatTestScore& score) { return std::to_string(score.points) + " pts"; }
struct FormatTestBase {
  virtual ~FormatTestBase() = default;
};
inline std::string ToString(const FormatTestBase&) { return "base"; }
}  // namespace engine

namespace format_test {

enum class AdUnitEvent : int32_t { OnLoaded = 0, OnLoadFailed = 1, OnPreOpen = 9, OnShowed = 2 };
ENGINE_ENUM_NAMES(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed)

enum class Unnamed { A, B };

struct WithMember {
  std::string ToString() const { return "member"; }
};

struct WithFormatMember {
  double value;
  std::string ToString() const { return engine::ToString(value); }
  std::string ToString(std::string_view format) const { return "<" + engine::ToString(value, format) + ">"; }
};

struct WithFreeFunction {
  int id;
};
std::string ToString(const WithFreeFunction& v) { return "free#" + std::to_string(v.id); }

// Derived from an engine class, so the engine's namespace is searched too.
struct DerivedFromEngine : engine::FormatTestBase {};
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

void ExpectAll(const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
  }
}

TEST(FormatToString, FloatsAreShortestRoundTripInFloatPrecision) {
  ExpectAll({
      {ToString(0.1f), "0.1"},
      {ToString(0.37f), "0.37"},
      {ToString(1.0f / 3), "0.33333334"},
      {ToString(100.0f), "100"},
      {ToString(-1.5f), "-1.5"},
      {ToString(1e7f), "10000000"},
      {ToString(16777216.0f), "16777216"},
      {ToString(123456789.0f), "123456790"},  // nine digits, the last padded
      {ToString(1e9f), "1E+09"},               // exponent >= 9: scientific
      {ToString(0.0001f), "0.0001"},
      {ToString(1e-5f), "1E-05"},  // exponent < -4: scientific
      {ToString(std::numeric_limits<float>::max()), "3.4028235E+38"},
  });
}

TEST(FormatToString, DoublesAreShortestRoundTrip) {
  ExpectAll({
      {ToString(0.1), "0.1"},
      {ToString(1 / 3.0), "0.3333333333333333"},
      {ToString(0.1 + 0.2), "0.30000000000000004"},
      {ToString(1.0), "1"},
      {ToString(-60.0), "-60"},
      {ToString(123456.789), "123456.789"},
      {ToString(1e15), "1000000000000000"},
      {ToString(1e16), "10000000000000000"},
      {ToString(1e17), "1E+17"},  // exponent >= 17: scientific
      {ToString(123456789012345678.0), "1.2345678901234568E+17"},
      {ToString(1e20), "1E+20"},
      {ToString(0.0001), "0.0001"},
      {ToString(1.5e-5), "1.5E-05"},
      {ToString(1e-300), "1E-300"},
      {ToString(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
      {ToString(std::numeric_limits<double>::denorm_min()), "5E-324"},
      {ToString(0.0), "0"},
      {ToString(-0.0), "-0"},
      {ToString(std::nan("")), "NaN"},
      {ToString(std::numeric_limits<double>::infinity()), "Infinity"},
      {ToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
  });
}

TEST(FormatToString, OtherValues) {
  ExpectAll({
      {ToString(true), "True"},
      {ToString(false), "False"},
      {ToString('x'), "x"},
      {ToString(int8_t{-5}), "-5"},       // sbyte is a number
      {ToString(uint8_t{200}), "200"},    // so is byte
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

// Standard formats round the exact binary value; exact ties go to the even digit.
TEST(FormatToString, StandardFormatsOfDoubles) {
  ExpectAll({
      {ToString(2.675, "F2"), "2.67"},  // stored as 2.67499999...
      {ToString(1.005, "F2"), "1.00"},  // stored as 1.00499999...
      {ToString(0.125, "F2"), "0.12"},  // exact tie
      {ToString(0.375, "F2"), "0.38"},  // exact tie
      {ToString(2.5, "F0"), "2"},
      {ToString(3.5, "F0"), "4"},
      {ToString(1.0, "F"), "1.00"},
      {ToString(1.0, "F3"), "1.000"},
      {ToString(-0.001, "F2"), "-0.00"},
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
      {ToString(1234.5, "C"), "\xC2\xA4" "1,234.50"},
      {ToString(-5.0, "C0"), "(\xC2\xA4" "5)"},
      {ToString(std::nan(""), "F2"), "NaN"},
  });
}

TEST(FormatToString, StandardFormatsOfFloatsUseTheExactFloatValue) {
  ExpectAll({
      {ToString(0.37f, "F2"), "0.37"},
      {ToString(2.675f, "F2"), "2.67"},
      {ToString(0.1f, "F10"), "0.1000000015"},
      {ToString(0.1f, "0.0000000000"), "0.1000000000"},  // custom: 7 digits first
  });
}

// Custom formats round half away from zero on 15 significant digits.
TEST(FormatToString, CustomFormats) {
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
  EXPECT_THROW(ToString(1.5, "D2"), engine::FormatException);
  EXPECT_THROW(ToString(1.5, "X"), engine::FormatException);
  EXPECT_THROW(ToString(1, "Z"), engine::FormatException);
  EXPECT_THROW(ToString(1, "F100"), engine::FormatException);
  EXPECT_THROW(ToString(format_test::AdUnitEvent::OnLoaded, "N2"), engine::FormatException);
}

TEST(FormatComposite, PlaceholdersInAnyOrderAndRepeated) {
  ExpectAll({
      {Format("{0} {1} {0}", 1, "a"), "1 a 1"},
      {Format("{1}-{0}", "x", 2.5), "2.5-x"},
      {Format("{2}{2}{0}", 'a', 'b', 'c'), "cca"},
      {Format("no items"), "no items"},
      {Format("{0} won {1:N0} coins in {2:F1}s", "Ann", 1234567, 12.345), "Ann won 1,234,567 coins in 12.3s"},
      {Format("Level {0:D3}", 7), "Level 007"},
      {Format("{0}", true), "True"},
      {Format("{0}", 0.37f), "0.37"},
      {Format("{0}/{1}", format_test::AdUnitEvent::OnShowed, format_test::AdUnitEvent::OnShowed), "OnShowed/OnShowed"},
      {Format("{0:D}", format_test::AdUnitEvent::OnShowed), "2"},
  });
}

TEST(FormatComposite, AlignmentPadsToWidth) {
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
  ExpectAll({
      {Format("{{{0}}}", 5), "{5}"},
      {Format("{{}}"), "{}"},
      {Format("{{0}}", 5), "{0}"},
  });
}

TEST(FormatComposite, MalformedPatternsThrow) {
  for (const char* pattern : {"{2}", "{5}", "{0", "{0}}", "}", "{", "{a}", "{-1}", "{0:F2", "{ 0}", "{0,}",
                              "{0:{1}}", "{1000000}"}) {
    EXPECT_THROW(Format(pattern, 1, 2), engine::FormatException) << pattern;
  }
  EXPECT_THROW(Format("{0}"), engine::FormatException);
}

TEST(FormatComposite, BadIndexNamesTheArgumentList) {
  try {
    Format("{3}", 1);
    FAIL() << "no exception";
  } catch (const engine::FormatException& e) {
    EXPECT_STREQ(e.what(),
                 "Index (zero based) must be greater than or equal to zero and less than the size of the "
                 "argument list.");
  }
}

TEST(FormatComposite, UsesTheTypesOwnToString) {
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
  engine::AppendFormat(line, "{0}+{1}", 1, 2);
  EXPECT_EQ(line, "log: 1+2");
}

}  // namespace
