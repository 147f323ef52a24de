#pragma once
// Scalar helpers with the familiar game-engine names. Angles are in degrees unless a name says
// radians (Sin, Cos, Tan, Asin, Acos, Atan, Atan2 take or return radians, as usual).
//
// Everything here is allocation-free and safe to call from per-frame and per-physics-step code.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace detail {
template <class T>
concept MathfNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class... Ts>
inline constexpr bool kMathfAllIntegral = (std::is_integral_v<Ts> && ...);
}  // namespace detail

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), as in the usual game-engine API.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // --- Basic functions -------------------------------------------------------------------------
  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Mixed argument types (Max(0, speed), Clamp(x, 0, 1), Abs(x - 0.5)) resolve like the usual
  // scripting API: float if any argument is floating-point, int otherwise.
  template <detail::MathfNumber A>
  static constexpr auto Abs(A v) {
    if constexpr (detail::kMathfAllIntegral<A>)
      return Abs(static_cast<int>(v));
    else
      return v < 0 ? -static_cast<float>(v) : static_cast<float>(v);
  }
  template <detail::MathfNumber A, detail::MathfNumber B>
  static constexpr auto Min(A a, B b) {
    if constexpr (detail::kMathfAllIntegral<A, B>)
      return Min(static_cast<int>(a), static_cast<int>(b));
    else
      return Min(static_cast<float>(a), static_cast<float>(b));
  }
  template <detail::MathfNumber A, detail::MathfNumber B>
  static constexpr auto Max(A a, B b) {
    if constexpr (detail::kMathfAllIntegral<A, B>)
      return Max(static_cast<int>(a), static_cast<int>(b));
    else
      return Max(static_cast<float>(a), static_cast<float>(b));
  }
  // Empty lists give 0.
  static constexpr float Min(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::min(values);
  }
  static constexpr float Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::max(values);
  }
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  // --- Rounding --------------------------------------------------------------------------------
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4,
  // -2.5 -> -2), independent of the floating-point rounding mode.
  static float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
  // The *ToInt functions saturate at the int range; NaN gives 0.
  static int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
  static int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
  static int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }

  // Half-to-even rounding in double, where every step is exact for float inputs.
  static double RoundHalfEven(double d) {
    const double floor = std::floor(d);
    const double diff = d - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  }
  static int SaturateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
  }

  // --- Clamping and interpolation -------------------------------------------------------------
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  template <detail::MathfNumber A, detail::MathfNumber B, detail::MathfNumber C>
  static constexpr auto Clamp(A value, B min, C max) {
    if constexpr (detail::kMathfAllIntegral<A, B, C>)
      return Clamp(static_cast<int>(value), static_cast<int>(min), static_cast<int>(max));
    else
      return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
  }
  static constexpr float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
  }
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where `value` lies between a and b, clamped to [0,1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Hermite ease between from and to.
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Loops t into [0, length).
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // Bounces t between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }

  // --- Angles (degrees) ------------------------------------------------------------------------
  // Shortest difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Like Lerp, but takes the short way around the circle.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  // Like MoveTowards, but takes the short way around the circle.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  // --- Smoothing -------------------------------------------------------------------------------
  // Critically damped spring towards target, reaching it in roughly smoothTime seconds; keeps its
  // state in currentVelocity. Never overshoots the target. The overloads without deltaTime use
  // Time::deltaTime() (the fixed step inside FixedUpdate).
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed = Infinity);

  // --- Comparison ------------------------------------------------------------------------------
  // |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // --- Integers --------------------------------------------------------------------------------
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value (1 for value <= 1).
  static int NextPowerOfTwo(int value);
  // Power of two nearest to value (ties go up).
  static int ClosestPowerOfTwo(int value);
};

}  // namespace engine
