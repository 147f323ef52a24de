#pragma once
// 3D vector value type. Left-handed: X right, Y up, Z forward.

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Below this magnitude a vector normalizes to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Vector2 -> Vector3 (z defaults to 0).
  constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  // Vector3 -> Vector2 (drops z): Vector2(v) or static_cast<Vector2>(v).
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is <= 1e-5.
  Vector3 normalized() const {
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? Vector3{x / mag, y / mag, z / mag} : zero();
  }
  void Normalize() { *this = normalized(); }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  constexpr void Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
  }

  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Cross(right, up) == forward and Cross(up, forward) == right, as in the usual left-handed
  // engine (the formula is the ordinary one; handedness only changes how it is pictured).
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Moves current towards target by at most maxDistanceDelta.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    const float sqDist = dx * dx + dy * dy + dz * dz;
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float f = maxDistanceDelta / std::sqrt(sqDist);
    return {current.x + dx * f, current.y + dy * f, current.z + dz * f};
  }
  // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    const float cross = Cross(from, to).magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return std::atan2(cross, dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, (-180, 180], positive when turning from `from` to `to` is clockwise seen
  // looking along `axis` (left-handed): SignedAngle(forward, right, up) == 90.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const Vector3 c = Cross(from, to);
    return Angle(from, to) * Mathf::Sign(Dot(axis, c));
  }
  // Projection of v onto the line along onNormal (zero for a zero normal).
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < 1e-15f) return zero();
    const float f = Dot(v, onNormal) / sq;
    return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
  }
  // v without its component along planeNormal.
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
      const float f = maxLength / std::sqrt(sq);
      return {v.x * f, v.y * f, v.z * f};
    }
    return v;
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Reflects a direction off the plane with the given (unit) normal.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y,
            f * inNormal.z + inDirection.z};
  }
  // Critically damped spring (see Mathf::SmoothDamp); maxSpeed caps the speed. The overloads
  // without deltaTime use Time::deltaTime().
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate: the squared distance is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Named conversions, for readability at call sites.
constexpr Vector3 ToVector3(const Vector2& v, float z = 0.0f) { return Vector3(v, z); }
constexpr Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }

}  // namespace engine
