/*
 * Checks the float colour type, its byte counterpart and the conversions between them. Most cases
 * go through Near, which compares four channels within a tolerance and reports both colours
 * through Str when they differ. Float channels may leave the 0 to 1 range in arithmetic, while
 * conversion to bytes clamps and rounds them.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using engine::Color;
using engine::Color32;

std::string Str(const Color& c) {
  std::ostringstream s;
  s << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return s.str();
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tol) {
  // The test is a negated <= rather than a plain >, so a NaN channel fails instead of slipping
  // through. A tolerance of 0 demands equal values.
  for (int i = 0; i < 4; ++i) {
    if (!(std::fabs(actual[i] - expected[i]) <= tol))
      return ::testing::AssertionFailure() << Str(actual) << " vs " << Str(expected);
  }
  return ::testing::AssertionSuccess();
}

TEST(Color, NamedColors) {
  const struct {
    Color color, expected;
  } cases[] = {
      {Color::white(), {1, 1, 1, 1}},         {Color::black(), {0, 0, 0, 1}},
      {Color::red(), {1, 0, 0, 1}},           {Color::green(), {0, 1, 0, 1}},
      {Color::blue(), {0, 0, 1, 1}},          {Color::yellow(), {1, 235.0f / 255, 4.0f / 255, 1}},
      {Color::clear(), {0, 0, 0, 0}},         {Color::gray(), {0.5f, 0.5f, 0.5f, 1}},
      {Color::grey(), {0.5f, 0.5f, 0.5f, 1}}, {Color::cyan(), {0, 1, 1, 1}},
      {Color::magenta(), {1, 0, 1, 1}},
  };
  // Yellow is the one to watch: it is about 0.92 green and 0.016 blue, not a pure {1, 1, 0}.
  for (const auto& c : cases) EXPECT_TRUE(Near(c.color, c.expected, 0));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);  // alpha defaults to opaque
  static_assert(Color::white().r == 1.0f);
}

TEST(Color, LerpAndOperators) {
  EXPECT_TRUE(
      Near(Color::Lerp(Color::black(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 1}, 1e-7f));
  // Lerp clamps t to 0..1, so 2 gives the end colour and -1 the start; LerpUnclamped extrapolates
  // to {2, 0, 0, 2}.
  EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::red(), 2), Color::red(), 0));
  EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::red(), -1), Color::clear(), 0));
  EXPECT_TRUE(Near(Color::LerpUnclamped(Color::clear(), Color::red(), 2), {2, 0, 0, 2}, 0));
  const Color a{0.2f, 0.4f, 0.6f, 0.8f}, b{0.5f, 0.5f, 0.5f, 0.5f};
  // Sums are not clamped: 0.6 + 0.5 stays 1.1, and alpha is added like the other channels.
  EXPECT_TRUE(Near(a + b, {0.7f, 0.9f, 1.1f, 1.3f}, 1e-6f));
  EXPECT_TRUE(Near(a - b, {-0.3f, -0.1f, 0.1f, 0.3f}, 1e-6f));
  EXPECT_TRUE(Near(a * b, {0.1f, 0.2f, 0.3f, 0.4f}, 1e-6f));
  EXPECT_TRUE(Near(a * 2, {0.4f, 0.8f, 1.2f, 1.6f}, 1e-6f));
  EXPECT_TRUE(Near(2 * a, a * 2, 0));
  EXPECT_TRUE(Near(a / 2, {0.1f, 0.2f, 0.3f, 0.4f}, 1e-6f));
  Color c = a;
  c += b;
  c -= b;
  c *= Color::white();
  c *= 2;
  c /= 2;
  EXPECT_TRUE(Near(c, a, 1e-6f));
  // Equality allows for rounding: a difference of 1e-6 still counts as equal, 0.01 does not.
  EXPECT_TRUE(a == Color(0.2f, 0.4f, 0.6f, 0.8f + 1e-6f));
  EXPECT_TRUE(a != Color(0.2f, 0.4f, 0.6f, 0.81f));
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
  // Alpha is left out, otherwise the answer would be 0.8.
  EXPECT_EQ(a.maxColorComponent(), 0.6f);
  c[3] = 0.25f;
  EXPECT_EQ(c.a, 0.25f);
}

TEST(Color, Color32Conversions) {
  const struct {
    Color color;
    Color32 bytes;
  } cases[] = {
      {Color::white(), {255, 255, 255, 255}},
      {Color::clear(), {0, 0, 0, 0}},
      {{0.5f, 0.5f, 0.5f, 0.5f}, {128, 128, 128, 128}},  // 127.5 rounds to even 128
      {{1.5f, -1, 2, -0.5f}, {255, 0, 255, 0}},          // clamped
      {{0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
      {{0.1f, 0.9f, 0.01f, 0.99f}, {26, 230, 3, 252}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.color));
    const Color32 b = c.color;
    EXPECT_TRUE(b == c.bytes) << int(b.r) << " " << int(b.g) << " " << int(b.b) << " " << int(b.a);
  }
  // Every byte survives a round trip through Color.
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    const Color32 original{byte, byte, byte, byte};
    const Color asColor = original;
    EXPECT_NEAR(asColor.r, v / 255.0f, 1e-7f);
    EXPECT_TRUE(Color32(asColor) == original) << v;
  }
  EXPECT_TRUE(Color32(1, 2, 3, 4) != Color32(1, 2, 3, 5));
  const Color32 mid = Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f);
  // Byte interpolation drops the fraction, so 127.5 becomes 127, unlike the conversion from Color,
  // which gives 128.
  EXPECT_EQ(mid.r, 127);
  EXPECT_EQ(mid.g, 50);
  EXPECT_EQ(mid.b, 5);
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 3) == Color32(255, 255, 255, 255));
  // Even unclamped, a byte cannot pass 255: 3 * 255 = 765 saturates instead of wrapping round.
  EXPECT_TRUE(Color32::LerpUnclamped({0, 0, 0, 0}, {255, 255, 255, 255}, 3) ==
              Color32(255, 255, 255, 255));
}

}  // namespace
