/*
 * Checks the JSON layer in both directions: values are written with ToJsonText or WriteJsonText,
 * read into an existing object with FromJsonText, or parsed into a free-form document with
 * ParseJson. The small record types are shared by the tests, and most checks compare exact text or
 * whole records. Reading merges into the target: absent members keep their current values, but a
 * failed read leaves the whole target as it was. Number handling takes up much of the rest:
 * shortest float text, range checks, null and non-finite values.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

// Written as integers, so the order of the enumerators is part of the format: Red is 0, Green 1,
// Blue 2.
enum class Paint { Red, Green, Blue };

struct Wheel {
  // 0.37 has no exact binary form, so a float wrongly written through double would show up as
  // 0.3700000047683716.
  float radius = 0.37f;
  int grip = 3;
  bool operator==(const Wheel&) const = default;
  ENGINE_JSON_RECORD(Wheel, radius, grip)
};

// Members deliberately out of alphabetical order: the text must follow this order.
struct Kart {
  std::string name = "kart";
  double mass = 1.5;
  bool boosted = false;
  Paint paint = Paint::Red;
  std::vector<Wheel> wheels;
  std::vector<float> gears;
  bool operator==(const Kart&) const = default;
  ENGINE_JSON_RECORD(Kart, name, mass, boosted, paint, wheels, gears)
};

struct Garage {
  int slots = 2;
  std::vector<Kart> karts;
  bool operator==(const Garage&) const = default;
};
// The same support declared outside the struct, which leaves Garage itself without any JSON macro.
ENGINE_JSON_RECORD_EXTERNAL(Garage, slots, karts)

Kart SampleKart() {
  // Every member gets a value other than its default, so a member skipped in writing or reading
  // makes a comparison fail.
  Kart kart;
  kart.name = "Zoom";
  kart.mass = 0.1;
  kart.boosted = true;
  kart.paint = Paint::Blue;
  kart.wheels = {{0.25f, 1}, {1.1f, 7}};
  kart.gears = {0.37f, 2.0f};
  return kart;
}

TEST(Json, RecordIsWrittenCompactInDeclarationOrder) {
  EXPECT_EQ(engine::ToJsonText(SampleKart()),
            R"({"name":"Zoom","mass":0.1,"boosted":true,"paint":2,)"
            R"("wheels":[{"radius":0.25,"grip":1},{"radius":1.1,"grip":7}],"gears":[0.37,2.0]})");
}

TEST(Json, NestedRecordsRoundTrip) {
  Garage garage;
  garage.slots = 4;
  // The second kart is all defaults, which sends empty arrays through the round trip as well.
  garage.karts = {SampleKart(), Kart{}};
  Garage read;
  std::string error;
  ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(garage), read, &error)) << error;
  EXPECT_EQ(read, garage);
  EXPECT_EQ(read.karts[0].paint, Paint::Blue);
}

TEST(Json, FloatsAreWrittenAsShortestFloatText) {
  struct Case {
    float value;
    const char* text;
  };
  // Includes the largest float and the smallest denormal. 123456.789f cannot be held exactly;
  // 123456.79 is the shortest text that still gives the same float.
  for (const Case& c : {Case{0.37f, "0.37"}, Case{0.1f, "0.1"}, Case{-2.5f, "-2.5"},
                        Case{1.0f, "1.0"}, Case{123456.789f, "123456.79"},
                        Case{3.4028235e38f, "3.4028235e+38"}, Case{1e-45f, "1e-45"}}) {
    EXPECT_EQ(engine::ToJsonText(c.value), c.text) << c.text;
    // Elements of a vector must take the same float path as a lone value.
    EXPECT_EQ(engine::ToJsonText(std::vector<float>{c.value}), std::string("[") + c.text + "]");
  }
  // Doubles keep nlohmann's own shortest double text.
  EXPECT_EQ(engine::ToJsonText(static_cast<double>(0.37f)), "0.3700000047683716");
}

TEST(Json, EveryFloatReadsBackExactly) {
  // The fixed seed repeats the same values on every run. Each 32-bit output is taken as a float's
  // bit pattern, so denormals and both signs can turn up, as can NaN and infinity, which are
  // skipped because they do not round-trip.
  std::mt19937 bits(20240229);
  for (int i = 0; i < 50000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (!std::isfinite(value)) continue;
    const std::string text = engine::ToJsonText(value);
    float read = 0;
    ASSERT_TRUE(engine::FromJsonText(text, read)) << text;
    // Bits are compared because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
    // The written number is the float's shortest text (layout aside: nlohmann may add ".0" or spell
    // out an exponent).
    char shortest[32];
    // to_chars writes no terminating zero, so the returned pointer is the only mark of where the
    // text ends.
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    // The two start out different, so the check fails if neither text can be parsed. Both are read
    // as double because surplus digits would vanish in a float: 0.37 and 0.3700000047683716 are
    // the same float but different doubles.
    double expected = 0;
    double written = 1;
    std::from_chars(shortest, end, expected);
    std::from_chars(text.data(), text.data() + text.size(), written);
    ASSERT_EQ(written, expected) << text << " vs " << std::string(shortest, end);
  }
}

TEST(Json, MissingMembersKeepTheCurrentValues) {
  Kart kart = SampleKart();
  // Unknown members are ignored, and only mass changes.
  ASSERT_TRUE(engine::FromJsonText(R"({"mass":9.5,"unknown":[1,2]})", kart));
  Kart expected = SampleKart();
  expected.mass = 9.5;
  EXPECT_EQ(kart, expected);

  // Elements of a vector start from the element type's defaults.
  ASSERT_TRUE(engine::FromJsonText(R"({"wheels":[{"grip":9}]})", kart));
  // The array replaces the old two wheels instead of merging into them: the radius is the default
  // 0.37, not the 0.25 of the former first wheel.
  ASSERT_EQ(kart.wheels.size(), 1u);
  EXPECT_EQ(kart.wheels[0], (Wheel{0.37f, 9}));
}

TEST(Json, BadTextLeavesTheRecordUnchanged) {
  struct Case {
    const char* text;
    const char* errorFragment;
  };
  // The first two rows fail in the parser, the others during conversion. In the row with "ok" the
  // name is valid and comes before the bad wheel, so it would stick if members were stored
  // straight into the target. Error paths join member names with dots and carry no array index.
  const Case cases[] = {
      {"", "parse error"},
      {R"({"name":"Zoom",)", "parse error"},
      {"[1,2]", "expected an object for Kart"},
      {R"({"mass":"heavy"})", "mass: "},
      {R"({"name":"ok","wheels":[{"grip":1},{"grip":"x"}]})", "wheels.grip: "},
      {R"({"wheels":{"grip":1}})", "wheels: "},
      {R"({"gears":[1.0,null]})", "gears: "},
      {R"({"boosted":true,"paint":"Blue"})", "paint: "},
  };
  for (const Case& c : cases) {
    Kart kart = SampleKart();
    std::string error;
    EXPECT_FALSE(engine::FromJsonText(c.text, kart, &error)) << c.text;
    EXPECT_EQ(kart, SampleKart()) << c.text;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.text << " -> " << error;
    // The error string is optional; leaving it out must not change the result.
    EXPECT_FALSE(engine::FromJsonText(c.text, kart)) << "without an error string: " << c.text;
  }
}

TEST(Json, EnumsAreTheirIntegerValue) {
  Kart kart;
  ASSERT_TRUE(engine::FromJsonText(R"({"paint":1})", kart));
  EXPECT_EQ(kart.paint, Paint::Green);
  EXPECT_EQ(engine::ToJsonText(Paint::Blue), "2");
}

TEST(Json, TopLevelVectorsAndRawJson) {
  std::vector<Wheel> wheels;
  ASSERT_TRUE(engine::FromJsonText(R"([{"radius":0.5},{}])", wheels));
  // Whatever an element leaves out comes from Wheel's defaults: grip 3 in both, radius 0.37 in the
  // second.
  EXPECT_EQ(wheels, (std::vector<Wheel>{{0.5f, 3}, {0.37f, 3}}));

  engine::Json json;
  ASSERT_TRUE(engine::FromJsonText(R"({"b":1,"a":2})", json));
  // The document keeps insertion order; a sorted object would put "a" first.
  EXPECT_EQ(engine::ToJsonText(json), R"({"b":1,"a":2})");
}

TEST(Json, ParseJsonReportsMalformedText) {
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\"a\":", &error).has_value());
  EXPECT_NE(error.find("parse error"), std::string::npos);
  // A valid value at the start is not enough: the text must hold nothing else.
  EXPECT_FALSE(engine::ParseJson("{} trailing").has_value());
  const std::optional<engine::Json> json = engine::ParseJson(R"({"a":[true]})");
  ASSERT_TRUE(json.has_value());
  EXPECT_TRUE((*json)["a"][0].get<bool>());
}

TEST(Json, InvalidUtf8IsReplacedRatherThanThrown) {
  Kart kart;
  // The byte FF never occurs in UTF-8. It is written as U+FFFD, the bytes EF BF BD, while the rest
  // of the name is kept.
  kart.name = "bad\xff";
  std::string text;
  ASSERT_NO_THROW(text = engine::ToJsonText(kart));
  EXPECT_NE(text.find("\"name\":\"bad\xEF\xBF\xBD\""), std::string::npos) << text;
}

TEST(Json, PrettyPrintIndentsByFour) {
  EXPECT_EQ(engine::ToJsonText(Wheel{}, true), "{\n    \"radius\": 0.37,\n    \"grip\": 3\n}");
}

// One member of each number kind, for the conversion checks.
struct Numbers {
  // The defaults are valid and not zero, so a refused number that was stored as zero or wrapped
  // would be noticed.
  int count = 7;
  unsigned mask = 7;
  float ratio = 0.5f;
  double exact = 0.25;
  std::int64_t big = 7;
  Paint paint = Paint::Green;
  std::vector<short> smalls;
  Wheel wheel;
  bool operator==(const Numbers&) const = default;
  ENGINE_JSON_RECORD(Numbers, count, mask, ratio, exact, big, paint, smalls, wheel)
};

TEST(Json, NumbersThatDoNotFitTheirMemberAreErrorsNamingIt) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Several rows sit one past a limit: 2147483648 and -2147483649 for 32 bits. 4294967296 is 2^32,
  // which plain narrowing would turn into 0, and 18446744073709551615 would become -1 as a signed
  // 64-bit value. A fraction is an error of its own, so 2.7 is not cut to 2.
  const Case cases[] = {
      {R"({"count":1e10})", "count: the number 10000000000.0 does not fit a signed 32-bit integer"},
      {R"({"count":4294967296})",
       "count: the number 4294967296 does not fit a signed 32-bit integer"},
      {R"({"count":2147483648})", "count: the number 2147483648 does not fit"},
      {R"({"count":-2147483649})", "count: the number -2147483649 does not fit"},
      {R"({"count":2.7})", "count: the number 2.7 is not a whole number"},
      {R"({"count":true})", "count: expected a number, got boolean"},
      {R"({"mask":-1})", "mask: the number -1 does not fit an unsigned 32-bit integer"},
      {R"({"ratio":1e39})", "ratio: the number 1e+39 does not fit a float"},
      {R"({"ratio":-3.5e38})", "ratio: the number -3.5e+38 does not fit a float"},
      {R"({"big":1e19})", "big: the number 1e+19 does not fit a signed 64-bit integer"},
      {R"({"big":18446744073709551615})", "big: the number 18446744073709551615 does not fit"},
      {R"({"big":0.5})", "big: the number 0.5 is not a whole number"},
      {R"({"paint":4294967296})",
       "paint: the number 4294967296 does not fit a signed 32-bit integer"},
      {R"({"paint":1.5})", "paint: the number 1.5 is not a whole number"},
      {R"({"smalls":[1,40000]})", "smalls: the number 40000 does not fit a signed 16-bit integer"},
      {R"({"wheel":{"grip":1e10}})", "wheel.grip: the number 10000000000.0 does not fit"},
  };
  for (const Case& c : cases) {
    Numbers numbers;
    std::string error;
    EXPECT_FALSE(engine::FromJsonText(c.text, numbers, &error)) << c.text;
    EXPECT_EQ(numbers, Numbers{}) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
  // Top-level numbers and the keys of maps are checked too.
  int top = 0;
  EXPECT_FALSE(engine::FromJsonText("4294967296", top));
  std::map<Paint, int> byPaint;
  std::string error;
  // A map whose keys are not strings is an array of [key, value] pairs; the enum key is checked
  // against its underlying int.
  EXPECT_FALSE(engine::FromJsonText("[[4294967296,1]]", byPaint, &error));
  EXPECT_NE(error.find("does not fit a signed 32-bit integer"), std::string::npos) << error;
}

TEST(Json, NumbersAtTheEdgesOfTheirMembersAreRead) {
  Numbers numbers;
  // Taken as a double, 3.4028235e38 lies slightly above the largest float but rounds to it, so the
  // range check has to let it through. 2.0 and 32767.0 count as whole numbers despite their
  // decimal point.
  ASSERT_TRUE(engine::FromJsonText(
      R"({"count":-2147483648,"mask":4294967295,"ratio":3.4028235e38,"exact":1e300,)"
      R"("big":-9223372036854775808,"paint":2.0,"smalls":[-32768,32767.0]})",
      numbers));
  EXPECT_EQ(numbers.count, std::numeric_limits<int>::min());
  EXPECT_EQ(numbers.mask, std::numeric_limits<unsigned>::max());
  EXPECT_EQ(numbers.ratio, std::numeric_limits<float>::max());
  EXPECT_EQ(numbers.exact, 1e300);
  EXPECT_EQ(numbers.big, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(numbers.paint, Paint::Blue);
  EXPECT_EQ(numbers.smalls, (std::vector<short>{-32768, 32767}));
  // Below the smallest float a number rounds to zero.
  ASSERT_TRUE(engine::FromJsonText(R"({"count":2147483647,"ratio":-1e-50})", numbers));
  EXPECT_EQ(numbers.count, std::numeric_limits<int>::max());
  EXPECT_EQ(numbers.ratio, 0.0f);
}

TEST(Json, NullForANumberMemberKeepsItsValueAndIsNoted) {
  Numbers numbers;
  // Neither the default 0.37 nor zero, so the check shows that null keeps the current value and
  // does not reset it.
  numbers.wheel.radius = 2.0f;
  engine::JsonReadNotes notes;
  ASSERT_TRUE(engine::FromJsonText(
      R"({"count":null,"mask":3,"ratio":null,"exact":null,"big":null,"paint":null,"wheel":{"radius":null}})",
      numbers, nullptr, &notes));
  Numbers expected;
  expected.mask = 3;
  expected.wheel.radius = 2.0f;
  EXPECT_EQ(numbers, expected);
  // Null members and absent members go to separate lists, both in record order with dotted paths.
  // "mask" is in neither because it was given a number.
  EXPECT_EQ(notes.nullNumbers,
            (std::vector<std::string>{"count", "ratio", "exact", "big", "paint", "wheel.radius"}));
  EXPECT_EQ(notes.missing, (std::vector<std::string>{"smalls", "wheel.grip"}));

  // Null is a wrong type everywhere else.
  for (const char* text : {R"({"name":null})", R"({"boosted":null})", R"({"wheels":null})"}) {
    Kart kart;
    EXPECT_FALSE(engine::FromJsonText(text, kart)) << text;
  }
}

TEST(Json, NumbersThatAreNotFiniteAreLoggedAndWrittenAsZero) {
  kart::testing::LogCapture log;
  Numbers numbers;
  numbers.ratio = std::numeric_limits<float>::quiet_NaN();
  numbers.exact = -std::numeric_limits<double>::infinity();
  numbers.wheel.radius = std::numeric_limits<float>::infinity();
  const std::string expected =
      R"({"count":7,"mask":7,"ratio":0.0,"exact":0.0,"big":7,"paint":1,"smalls":[],)"
      R"("wheel":{"radius":0.0,"grip":3}})";
  EXPECT_EQ(engine::ToJsonText(numbers), expected);
  EXPECT_EQ(engine::Json(numbers).dump(), expected);
  // Twice because the record is converted twice above, by ToJsonText and through engine::Json.
  // Unlike read errors, the message for the nested radius gives the bare member name without
  // "wheel.".
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "JSON: the member ratio is NaN; written as 0"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "JSON: the member exact is -infinity; written as 0"),
            2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "JSON: the member radius is infinity; written as 0"),
            2);
  EXPECT_EQ(engine::ToJsonText(std::vector<float>{std::numeric_limits<float>::infinity(), 1.5f}),
            "[0.0,1.5]");

  Numbers read;
  ASSERT_TRUE(engine::FromJsonText(expected, read));
  // Since 0.0 was written and not null, reading replaces the defaults 0.5, 0.25 and 0.37; a null
  // would have left them standing.
  EXPECT_EQ(read.ratio, 0.0f);
  EXPECT_EQ(read.exact, 0.0);
  EXPECT_EQ(read.wheel.radius, 0.0f);
}

TEST(Json, StreamedTextEqualsTheDocumentsText) {
  Garage garage;
  garage.karts = {SampleKart(), Kart{}};
  // Covers the different ways a character is written: short escapes, a control character, a valid
  // two-byte character and an invalid byte.
  garage.karts[1].name = "tab\t \"quoted\" \\ \x01 caf\xC3\xA9 bad\xff";
  garage.karts[1].mass = 1e-7;
  garage.karts[1].gears = {-0.0f, 1e-45f, 3.4028235e38f, 16777216.0f, 0.1f};
  std::map<std::string, std::vector<int>> byName{{"a\"b", {1, -2}}, {"plain", {}}};
  engine::Json raw = engine::ParseJson(R"({"z":[1,{"y":null}],"a":"\u00e9"})").value();

  // The document's own dump needs the replace handler here: with the default strict one it would
  // throw on the byte FF in the name.
  EXPECT_EQ(engine::ToJsonText(garage),
            engine::Json(garage).dump(-1, ' ', false, engine::Json::error_handler_t::replace));
  EXPECT_EQ(engine::ToJsonText(byName), engine::Json(byName).dump());
  EXPECT_EQ(engine::ToJsonText(raw), raw.dump());
  EXPECT_EQ(engine::ToJsonText(std::vector<Paint>{Paint::Blue, Paint::Red}), "[2,0]");
  EXPECT_EQ(engine::ToJsonText(std::string("x")), R"("x")");

  // The buffer is cleared and reused.
  std::string buffer = "old text";
  // Appending would leave "old text" in front of the record.
  engine::WriteJsonText(Wheel{}, buffer);
  EXPECT_EQ(buffer, R"({"radius":0.37,"grip":3})");
}

TEST(Json, ARepeatedMemberKeepsItsFirstPlaceAndTakesTheLastValue) {
  // Small objects and objects past the size where members are indexed behave alike.
  for (const int extra : {0, 40}) {
    std::string text = R"({"b":1,"a":2)";
    for (int i = 0; i < extra; ++i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    text += R"(,"b":3,"m0":{"c":1,"c":2}})";
    const engine::Json json = engine::ParseJson(text).value();
    // Without extras "m0" is a new third member. With 40 extras it repeats one from the loop, so
    // the count is b, a and m0 to m39: 42.
    ASSERT_EQ(json.size(), static_cast<std::size_t>(extra == 0 ? 3 : 2 + extra)) << extra;
    // "b" stays first although its final value 3 came near the end of the text.
    EXPECT_EQ(json.begin().key(), "b");
    EXPECT_EQ(json["b"], 3);
    EXPECT_EQ(json["m0"].dump(), R"({"c":2})");
  }
}

TEST(Json, AWideObjectReadsEveryMemberInOrder) {
  constexpr int kMembers = 20000;
  std::string text = R"({"radius":0.5)";
  for (int i = 0; i < kMembers; ++i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
  text += R"(,"grip":9})";
  const engine::Json json = engine::ParseJson(text).value();
  ASSERT_EQ(json.size(), static_cast<std::size_t>(kMembers + 2));
  // Starts at -1 to account for "radius"; 0 to 19999 are then the numbered members, and 20000 is
  // "grip", which the range test leaves out.
  int at = -1;
  for (const auto& member : json.items()) {
    if (at >= 0 && at < kMembers) {
      ASSERT_EQ(member.key(), "m" + std::to_string(at));
    }
    ++at;
  }
  Wheel wheel;
  ASSERT_TRUE(engine::FromJsonText(text, wheel));
  // The two known members stand at opposite ends, with 20000 unknown ones to pass over between
  // them.
  EXPECT_EQ(wheel, (Wheel{0.5f, 9}));
  // Members in another order than the record's are found too.
  ASSERT_TRUE(engine::FromJsonText(R"({"grip":4,"x":1,"radius":0.25})", wheel));
  EXPECT_EQ(wheel, (Wheel{0.25f, 4}));
}

}  // namespace
