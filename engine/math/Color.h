/*
 * Defines two colour types that convert into each other implicitly: Color for arithmetic and
 * Color32 for compact storage. Color math works channel by channel, alpha included, and does not
 * clamp, so values may leave 0..1 until a conversion to Color32 clamps and rounds them. Equality
 * differs between the two: Color compares with a tolerance, Color32 compares bytes exactly.
 */
#pragma once
// RGBA colours: Color with float channels (nominally 0..1), Color32 with byte channels.

#include <cassert>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// Declared early because Color has a constructor taking it, while Color32 in turn needs Color.
struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Gives transparent black, whereas the constructor below defaults alpha to 1, so Color() and
  // Color(0, 0, 0) differ.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Bytes to 0..1 (c / 255).
  constexpr Color(const Color32& c);  // NOLINT(google-explicit-constructor): as in the usual API

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The usual engine's yellow is slightly warm: (1, 235/255, 4/255).
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    // With asserts compiled out, an index other than 0, 1 or 2 selects alpha.
    return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
  }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Alpha is ignored and the result is not clamped, so a colour brighter than 1 reports its real
  // peak.
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  // Values of t outside 0..1 extrapolate: from 0 to 1 at t = 1.5 a channel becomes 1.5.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  constexpr Color& operator+=(const Color& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
  }
  constexpr Color& operator-=(const Color& o) {
    r -= o.r;
    g -= o.g;
    b -= o.b;
    a -= o.a;
    return *this;
  }
  constexpr Color& operator*=(const Color& o) {
    r *= o.r;
    g *= o.g;
    b *= o.b;
    a *= o.a;
    return *this;
  }
  // The factor is taken by value, so passing one of the colour's own channels still scales all
  // four by the original number; the division below relies on the same.
  constexpr Color& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    a *= s;
    return *this;
  }
  constexpr Color& operator/=(float s) {
    r /= s;
    g /= s;
    b /= s;
    a /= s;
    return *this;
  }
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1, scaled by 255 and rounded (half to even).
  Color32(const Color& c)  // NOLINT(google-explicit-constructor): as in the usual API
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  // Each channel is computed in float and then cut to a byte, so fractions are dropped here
  // although the conversion from Color rounds them.
  static constexpr Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Channel(x.r, y.r, t), Channel(x.g, y.g, t), Channel(x.b, y.b, t), Channel(x.a, y.a, t)};
  }
  static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  // For example 0.5 gives 127.5, which rounds to the even 128; -0.2 gives 0 and 3.0 gives 255. A
  // byte turned into a Color and back keeps its value. Not constexpr, because Mathf::Round is not.
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
  }

 private:
  // Truncates, like the usual engine's byte lerp; out-of-range results wrap like a byte cast,
  // so the result is clamped to 0..255 first to stay defined.
  static constexpr std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) {
    // From 0 to 255 at t = 0.5 the sum is 127.5 and the result 127. The subtraction is done in
    // float, so a falling channel works too: 10 to 0 at t = 0.25 gives 7.5, then 7.
    return static_cast<std::uint8_t>(static_cast<int>(Mathf::Clamp(
        static_cast<float>(from) + (static_cast<float>(to) - from) * t, 0.0f, 255.0f)));
  }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

// Defined down here because it reads the members of Color32, which must be a complete type by
// then. A byte of 51 becomes 0.2.
constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// Alpha is added like the other channels, so the sum of two opaque colours has alpha 2.
constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
// A zero divisor gives infinities or NaN in the channels, not an error.
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Approximate, like vectors: the squared distance over the four channels is below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
  // One byte step, 1/255, squares to about 1.5e-5 and so counts as different. A NaN channel makes
  // the comparison false, even against the same colour. The relation is not transitive, so it does
  // not suit hashing or grouping.
  const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
