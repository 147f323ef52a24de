// Remote value readers: booleans by whole-text pattern, numbers in the invariant culture, and
// the same rules for the client's own value type.

#include "sdk/ZebConfigValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "sdk/RemoteConfigValue.h"

namespace {

using Brix::RemoteConfigValue;
using Brix::ZebConfigValue;

// Runs each test below once per value type, which holds both types to the same reading rules.
template <class Value>
class ConfigValueReaders : public ::testing::Test {
 protected:
  // `std::nullopt` stands for a value with no text at all, which the readers treat differently
  // from an empty text.
  static Value Of(std::optional<std::string> text) { return Value(std::move(text)); }
};

using ValueTypes = ::testing::Types<ZebConfigValue, RemoteConfigValue>;
TYPED_TEST_SUITE(ConfigValueReaders, ValueTypes);

TYPED_TEST(ConfigValueReaders, BooleansFollowTheTwoPatterns) {
  for (const char* text : {"1", "true", "TRUE", "t", "Yes", "y", "On", "ON"}) {
    EXPECT_TRUE(this->Of(text).BooleanValue()) << text;
  }
  // Case does not matter, and an empty text counts as false here although both number readers
  // reject it.
  for (const char* text : {"0", "false", "False", "F", "no", "n", "Off", "OFF", ""}) {
    EXPECT_FALSE(this->Of(text).BooleanValue()) << text;
  }
  // Nothing is trimmed, and of the numbers only 1 and 0 are words for a boolean. The text ending
  // in a newline guards against a pattern whose end mark also matches just before a final line
  // break.
  for (const char* text : {"2", "tru", " true", "yes ", "on\n", "-1", "1.0"}) {
    EXPECT_THROW(this->Of(text).BooleanValue(), engine::FormatException) << text;
  }
  try {
    this->Of("2").BooleanValue();
    FAIL() << "no error for 2";
  } catch (const engine::FormatException& e) {
    EXPECT_STREQ(e.what(), "ConfigValue '2' is not a boolean value");
  }
}

TYPED_TEST(ConfigValueReaders, DoublesInTheInvariantCulture) {
  struct Case {
    const char* text;
    double expected;
  };
  // Commas are skipped as group marks wherever they stand between digits, so 1,5 reads as 15 and
  // not as one and a half. Values too large become infinity and values too small become 0, without
  // an error.
  for (const Case& c :
       {Case{"1.5", 1.5}, Case{"-2", -2}, Case{"+0.25", 0.25}, Case{" 3 ", 3}, Case{"1e3", 1000},
        Case{"2.5E-2", 0.025}, Case{".5", 0.5}, Case{"5.", 5}, Case{"1,000.5", 1000.5},
        Case{"1,5", 15}, Case{"1e400", HUGE_VAL}, Case{"-1e400", -HUGE_VAL}, Case{"1e-400", 0},
        Case{"Infinity", HUGE_VAL}, Case{"-infinity", -HUGE_VAL}}) {
    EXPECT_EQ(this->Of(c.text).DoubleValue(), c.expected) << c.text;
  }
  // Checked apart from the table, since NaN is not equal even to itself.
  EXPECT_TRUE(std::isnan(this->Of("NaN").DoubleValue()));
  // Several of these, such as 0x10 and inf, would be taken by the C library's parser, and 1.5f
  // would be read up to the f. A comma may not come first.
  for (const char* text :
       {"", " ", "abc", "1.5.2", "1e", "--1", "1 2", "0x10", "inf", ",5", "1.5f", "e5", "."}) {
    EXPECT_THROW(this->Of(text).DoubleValue(), engine::FormatException) << text;
  }
}

TYPED_TEST(ConfigValueReaders, LongsInTheInvariantCulture) {
  struct Case {
    const char* text;
    int64_t expected;
  };
  // Spaces and tabs around the number are allowed, and leading zeros do not make it octal.
  for (const Case& c :
       {Case{"42", 42}, Case{"-7", -7}, Case{"+3", 3}, Case{" 12\t", 12}, Case{"007", 7},
        Case{"9223372036854775807", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN}}) {
    EXPECT_EQ(this->Of(c.text).LongValue(), c.expected) << c.text;
  }
  // One step past either limit is an error, neither clamped nor wrapped. Group commas, accepted
  // for doubles, are refused here.
  for (const char* text : {"1.5", "", "1e3", "12a", "1,000", "- 1", "9223372036854775808",
                           "-9223372036854775809", "99999999999999999999"}) {
    EXPECT_THROW(this->Of(text).LongValue(), engine::FormatException) << text;
  }
}

TYPED_TEST(ConfigValueReaders, NoTextReadsAsZeroFalseAndEmpty) {
  const TypeParam none = this->Of(std::nullopt);
  EXPECT_EQ(none.DoubleValue(), 0);
  EXPECT_EQ(none.LongValue(), 0);
  EXPECT_FALSE(none.BooleanValue());
  EXPECT_EQ(none.StringValue(), "");
  EXPECT_EQ(this->Of("Main Menu: 1").StringValue(), "Main Menu: 1");
}

// A decimal comma in the process's locale changes nothing.
TEST(ZebConfigValue, NumbersIgnoreTheDeviceLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
  };
  // The new locale owns the facet and deletes it. With this facet a locale-aware reader could take
  // the point in 1.5 for a group mark.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Both results are stored and checked only after the old locale is back, so the test's own
  // output does not run under the comma locale.
  const double value = ZebConfigValue(std::string("1.5")).DoubleValue();
  const bool rejected = [] {
    try {
      ZebConfigValue(std::string("1.5")).LongValue();
      return false;
    } catch (const engine::FormatException&) {
      return true;
    }
  }();
  std::locale::global(previous);
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(rejected);
}

TEST(RemoteConfigValue, TheEmptyValueIsNotAnEmptyText) {
  EXPECT_TRUE(RemoteConfigValue().IsEmpty());
  EXPECT_FALSE(RemoteConfigValue(std::string()).IsEmpty());
  // An empty text is present but is no number, so it throws, whereas a value without text reads as
  // 0.
  EXPECT_THROW(RemoteConfigValue(std::string()).DoubleValue(), engine::FormatException);
  EXPECT_EQ(RemoteConfigValue().DoubleValue(), 0);
}

}  // namespace
