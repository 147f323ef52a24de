#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Paint { Red, Green, Blue };

struct Wheel {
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
ENGINE_JSON_RECORD_EXTERNAL(Garage, slots, karts)

Kart SampleKart() {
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
  for (const Case& c : {Case{0.37f, "0.37"}, Case{0.1f, "0.1"}, Case{-2.5f, "-2.5"}, Case{1.0f, "1.0"},
                        Case{123456.789f, "123456.79"}, Case{3.4028235e38f, "3.4028235e+38"},
                        Case{1e-45f, "1e-45"}}) {
    EXPECT_EQ(engine::ToJsonText(c.value), c.text) << c.text;
    EXPECT_EQ(engine::ToJsonText(std::vector<float>{c.value}), std::string("[") + c.text + "]");
  }
  // Doubles keep nlohmann's own shortest double text.
  EXPECT_EQ(engine::ToJsonText(static_cast<double>(0.37f)), "0.3700000047683716");
}

TEST(Json, EveryFloatReadsBackExactly) {
  std::mt19937 bits(20240229);
  for (int i = 0; i < 50000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (!std::isfinite(value)) continue;
    const std::string text = engine::ToJsonText(value);
    float read = 0;
    ASSERT_TRUE(engine::FromJsonText(text, read)) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
    // The written number is the float's shortest text (layout aside: nlohmann may add ".0" or spell
    // out an exponent).
    char shortest[32];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    double expected = 0;
    double written = 1;
    std::from_chars(shortest, end, expected);
    std::from_chars(text.data(), text.data() + text.size(), written);
    ASSERT_EQ(written, expected) << text << " vs " << std::string(shortest, end);
  }
}

TEST(Json, MissingMembersKeepTheCurrentValues) {
  Kart kart = SampleKart();
  ASSERT_TRUE(engine::FromJsonText(R"({"mass":9.5,"unknown":[1,2]})", kart));
  Kart expected = SampleKart();
  expected.mass = 9.5;
  EXPECT_EQ(kart, expected);

  // Elements of a vector start from the element type's defaults.
  ASSERT_TRUE(engine::FromJsonText(R"({"wheels":[{"grip":9}]})", kart));
  ASSERT_EQ(kart.wheels.size(), 1u);
  EXPECT_EQ(kart.wheels[0], (Wheel{0.37f, 9}));
}

TEST(Json, BadTextLeavesTheRecordUnchanged) {
  struct Case {
    const char* text;
    const char* errorFragment;
  };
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
  EXPECT_EQ(wheels, (std::vector<Wheel>{{0.5f, 3}, {0.37f, 3}}));

  engine::Json json;
  ASSERT_TRUE(engine::FromJsonText(R"({"b":1,"a":2})", json));
  EXPECT_EQ(engine::ToJsonText(json), R"({"b":1,"a":2})");
}

TEST(Json, ParseJsonReportsMalformedText) {
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\"a\":", &error).has_value());
  EXPECT_NE(error.find("parse error"), std::string::npos);
  EXPECT_FALSE(engine::ParseJson("{} trailing").has_value());
  const std::optional<engine::Json> json = engine::ParseJson(R"({"a":[true]})");
  ASSERT_TRUE(json.has_value());
  EXPECT_TRUE((*json)["a"][0].get<bool>());
}

TEST(Json, InvalidUtf8IsReplacedRatherThanThrown) {
  Kart kart;
  kart.name = "bad\xff";
  std::string text;
  ASSERT_NO_THROW(text = engine::ToJsonText(kart));
  EXPECT_NE(text.find("\"name\":\"bad\xEF\xBF\xBD\""), std::string::npos) << text;
}

TEST(Json, PrettyPrintIndentsByFour) {
  EXPECT_EQ(engine::ToJsonText(Wheel{}, true), "{\n    \"radius\": 0.37,\n    \"grip\": 3\n}");
}

}  // namespace
