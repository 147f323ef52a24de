/*
 * Registers names for enums of several shapes and checks that names, value tables and text parsing
 * agree with them. The enums come first, in a named namespace, each registered by a macro beside
 * it, except one left unregistered for contrast. The static_asserts then check the tables while
 * compiling, and the tests check lookups and parsing at run time. Expectations further down depend
 * on the exact values and on the order of the macro lists, so a changed enumerator or a reordered
 * list breaks them.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Format.h"

namespace enum_test {

// Value and position differ here: OnPreOpen is 9 at position 2, while OnShowed is 2 at position 3.
// A lookup that indexed the table by value would answer OnPreOpen for OnShowed.
enum class AdUnitEvent : int32_t { OnLoaded = 0, OnLoadFailed = 1, OnPreOpen = 9, OnShowed = 2 };
ENGINE_ENUM_NAMES(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed)

// Names may be spread over lines, with a trailing comma.
enum Unscoped : uint8_t { Red = 3, Green = 200, Blue = 7 };
// The empty entry after the last comma must not count: EnumCount is expected to be 3.
ENGINE_ENUM_NAMES(Unscoped, Red, Green, Blue, )

enum class Signed : int8_t { Low = -100, High = 100 };
ENGINE_ENUM_NAMES(Signed, Low, High)

// Two names for one value: the first declared one is the name.
enum class Alias { Primary = 1, Secondary = 1, Other = 2 };
ENGINE_ENUM_NAMES(Alias, Primary, Secondary, Other)

enum class Flags { None = 0, A = 1, B = 2, C = 4 };
// The members are single bits, so a combination such as A with C is 1 | 4 = 5, a value that has no
// name of its own.
ENGINE_ENUM_NAMES(Flags, None, A, B, C)

// Beyond any fixed macro-argument limit.
enum class Many {
  M00 = 100,
  M01,
  M02,
  M03,
  M04,
  M05,
  M06,
  M07,
  M08,
  M09,
  M10,
  M11,
  M12,
  M13,
  M14,
  M15,
  M16,
  M17,
  M18,
  M19,
  M20,
  M21,
  M22,
  M23,
  M24,
  M25,
  M26,
  M27,
  M28,
  M29,
  M30,
  M31,
  M32,
  M33,
  M34,
  M35,
  M36,
  M37,
  M38,
  M39,
  M40,
  M41,
  M42,
  M43,
  // Breaks the run 100 to 143, so the table is neither contiguous nor sorted by value.
  M44 = -7
};
ENGINE_ENUM_NAMES(Many, M00, M01, M02, M03, M04, M05, M06, M07, M08, M09, M10, M11, M12, M13, M14,
                  M15, M16, M17, M18, M19, M20, M21, M22, M23, M24, M25, M26, M27, M28, M29, M30,
                  M31, M32, M33, M34, M35, M36, M37, M38, M39, M40, M41, M42, M43, M44)

enum class Plain { X, Y };

// An enum inside a class is registered by its own macro, placed in the class body after the enum.
class Holder {
 public:
  enum class State { Idle = 5, Busy = 6 };
  ENGINE_NESTED_ENUM_NAMES(State, Idle, Busy)
};

namespace outer::inner {
enum class Deep { First = 10, Second = 20 };
ENGINE_ENUM_NAMES(Deep, First, Second)
}  // namespace outer::inner

}  // namespace enum_test

namespace {

using engine::EnumName;
using engine::EnumTryParse;
using enum_test::AdUnitEvent;

static_assert(engine::NamedEnum<AdUnitEvent>);
static_assert(engine::NamedEnum<enum_test::Holder::State>);
// A type without a registration, enum or not, must fail the concept rather than break the build.
static_assert(!engine::NamedEnum<enum_test::Plain>);
static_assert(!engine::NamedEnum<int>);
// The tables are compile-time constants.
static_assert(engine::EnumCount<AdUnitEvent>() == 4);
static_assert(engine::EnumValues<AdUnitEvent>()[2] == AdUnitEvent::OnPreOpen);
static_assert(engine::EnumMemberName(AdUnitEvent::OnShowed) == "OnShowed");

TEST(EnumNames, NamesFollowValuesNotPositions) {
  EXPECT_EQ(EnumName(AdUnitEvent::OnLoaded), "OnLoaded");
  EXPECT_EQ(EnumName(AdUnitEvent::OnPreOpen), "OnPreOpen");
  EXPECT_EQ(EnumName(AdUnitEvent::OnShowed), "OnShowed");
  EXPECT_EQ(EnumName(enum_test::Green), "Green");
  EXPECT_EQ(EnumName(enum_test::Signed::Low), "Low");
  // Both enumerators are the value 1, so a lookup by value cannot tell which one was written.
  EXPECT_EQ(EnumName(enum_test::Alias::Secondary), "Primary");
  EXPECT_EQ(EnumName(enum_test::Holder::State::Busy), "Busy");
  EXPECT_EQ(EnumName(enum_test::outer::inner::Deep::Second), "Second");
  EXPECT_EQ(EnumName(enum_test::Many::M44), "M44");
  EXPECT_EQ(EnumName(enum_test::Many::M43), "M43");
}

TEST(EnumNames, ValueWithoutMemberIsItsNumber) {
  EXPECT_EQ(EnumName(static_cast<AdUnitEvent>(5)), "5");
  EXPECT_EQ(EnumName(static_cast<AdUnitEvent>(-3)), "-3");
  EXPECT_EQ(EnumName(static_cast<enum_test::Unscoped>(65)), "65");  // a number, not 'A'
  EXPECT_EQ(EnumName(static_cast<enum_test::Signed>(-1)), "-1");
  // Plain has no name table, yet EnumName still accepts it and falls back to the number.
  EXPECT_EQ(EnumName(enum_test::Plain::Y), "1");
  EXPECT_FALSE(engine::EnumIsDefined(static_cast<AdUnitEvent>(5)));
  EXPECT_TRUE(engine::EnumIsDefined(AdUnitEvent::OnPreOpen));
}

TEST(EnumNames, ValuesInDeclarationOrder) {
  const auto& values = engine::EnumValues<AdUnitEvent>();
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], AdUnitEvent::OnLoaded);
  EXPECT_EQ(values[1], AdUnitEvent::OnLoadFailed);
  EXPECT_EQ(values[2], AdUnitEvent::OnPreOpen);
  EXPECT_EQ(values[3], AdUnitEvent::OnShowed);
  EXPECT_EQ(engine::EnumNames<enum_test::Unscoped>()[2], "Blue");
  EXPECT_EQ(engine::EnumCount<enum_test::Unscoped>(), 3u);

  ASSERT_EQ(engine::EnumCount<enum_test::Many>(), 45u);
  // Stops before index 44, because M44 is -7 and not 144. D2 pads the index, so i = 7 expects the
  // value 107 and the name "M07".
  for (size_t i = 0; i < 44; ++i) {
    const auto value = engine::EnumValues<enum_test::Many>()[i];
    EXPECT_EQ(static_cast<int>(value), 100 + static_cast<int>(i));
    EXPECT_EQ(EnumName(value), engine::Format("M{0:D2}", i));
  }
}

TEST(EnumNames, TryParseAcceptsNamesAndNumbers) {
  struct Row {
    const char* text;
    bool ignoreCase;
    bool ok;
    int value;
  };
  const Row rows[] = {
      {"OnShowed", false, true, 2},   {"  OnPreOpen ", false, true, 9},
      {"onshowed", false, false, 0},  {"onshowed", true, true, 2},
      {"ONPREOPEN", true, true, 9},   {"9", false, true, 9},
      {"+1", false, true, 1},         {"5", false, true, 5},  // numbers need no member, as in C#
      {"-3", false, true, -3},        {"99999999999", false, false, 0},  // beyond int32
      {"1x", false, false, 0},        {"", false, false, 0},
      {"   ", false, false, 0},       {"Nope", true, false, 0},
      {"OnShowedX", false, false, 0},
  };
  for (const Row& row : rows) {
    // Starts at 9, so the failing rows, which expect 0, prove that a failed parse overwrites the
    // output.
    AdUnitEvent parsed = AdUnitEvent::OnPreOpen;
    EXPECT_EQ(EnumTryParse(row.text, parsed, row.ignoreCase), row.ok) << row.text;
    EXPECT_EQ(static_cast<int>(parsed), row.value) << row.text;  // zero value on failure
  }
}

TEST(EnumNames, TryParseCombinesCommaSeparatedNames) {
  enum_test::Flags flags{};
  // Names are matched one by one, without case here, and their bits joined: "A, c" gives 1 | 4 =
  // 5. An empty part or an unknown name fails the whole text.
  ASSERT_TRUE(EnumTryParse("A, c", flags, true));
  EXPECT_EQ(flags, static_cast<enum_test::Flags>(5));
  EXPECT_FALSE(EnumTryParse("A,,B", flags));
  EXPECT_FALSE(EnumTryParse("A, D", flags));

  enum_test::Holder::State state{};
  ASSERT_TRUE(EnumTryParse("busy", state, true));
  EXPECT_EQ(state, enum_test::Holder::State::Busy);
  enum_test::Signed small{};
  ASSERT_TRUE(EnumTryParse("-100", small));
  EXPECT_EQ(small, enum_test::Signed::Low);
  EXPECT_FALSE(EnumTryParse("200", small));  // beyond int8
}

}  // namespace
