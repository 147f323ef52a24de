/*
 * Provides a small 2D float vector whose operations work componentwise or through dot and cross
 * products. Methods return new values, except for Set, Normalize, the compound operators and the
 * writable index, which change the vector in place; SmoothDamp also takes the caller's velocity by
 * non-const reference. Lengths are compared squared where possible, so a square root is taken only
 * when the actual length is needed. Equality is approximate, and inequality is defined as its
 * negation.
 */
#pragma once
// 2D vector value type. X right, Y up.

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Below this magnitude a vector normalizes to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  constexpr float operator[](int i) const {
    // Precondition: i is 0 or 1. The assert checks it only in builds without NDEBUG.
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is <= 1e-5.
  Vector2 normalized() const {
    // A zero vector comes back as zero instead of dividing by zero, so callers need no test of
    // their own.
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? Vector2{x / mag, y / mag} : zero();
  }
  void Normalize() { *this = normalized(); }
  static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
  constexpr void Set(float x_, float y_) {
    x = x_;
    y = y_;
  }

  // Each component reads only its counterpart in o, so adding a vector to itself works.
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // s is a copy, so v /= v.x divides both components by the original x: (4, 2) becomes (1, 0.5).
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Moves current towards target by at most maxDistanceDelta.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y;
    const float sqDist = dx * dx + dy * dy;
    // Returning target itself ends the motion exactly on it, without overshoot or rounding
    // residue. The sign check is needed because squaring would make a negative step look like a
    // positive one.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float dist = std::sqrt(sqDist);
    // From (0, 0) to (3, 4) with a step of 2, dist is 5 and the result is (1.2, 1.6). A negative
    // step moves directly away from target.
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    // |cross| and dot are the sine and cosine scaled by the same product of lengths, which
    // cancels, so inputs need not be unit length. From (1, 0) to (0, 2) they are 2 and 0, giving
    // 90.
    return std::atan2(std::fabs(cross), dot) * Mathf::Rad2Deg;
  }
  // Signed angle in degrees, (-180, 180]: positive is counter-clockwise (X towards Y).
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    // Angle drops the direction of the turn, and the sign of the cross product restores it: (1, 0)
    // to (0, -1) has cross -1 and gives -90.
    return Angle(from, to) * Mathf::Sign(cross);
  }
  // Vector rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit inNormal, since the correction grows with the square of its length. Direction
    // (1, -1) on normal (0, 1) gives f = 2 and the result (1, 1).
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // Passing this test means sq is above zero, so the division below is defined. (3, 4) with
    // maxLength 1 gives f = 0.2 and (0.6, 0.8).
    if (sq > maxLength * maxLength) {
      const float f = maxLength / std::sqrt(sq);
      return {v.x * f, v.y * f};
    }
    return v;
  }
  // Per-axis-coupled critically damped spring (see Mathf::SmoothDamp). The overloads without
  // deltaTime use Time::deltaTime().
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Approximate: the squared distance is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  // The limit corresponds to a distance of 1e-5. Equality is not transitive: x values 0, 0.8e-5
  // and 1.6e-5 match their neighbours, but the first and last differ.
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
