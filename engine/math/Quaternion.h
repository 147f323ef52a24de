#pragma once
// Rotation quaternion. Left-handed coordinates (X right, Y up, Z forward), angles in degrees.
//
// Positive angles turn clockwise when seen looking along the axis (the left-hand rule):
// AngleAxis(90, up) turns forward into right, AngleAxis(90, right) turns forward into down and
// AngleAxis(90, forward) turns right into up.
//
// Euler angles apply Z first, then X, then Y:
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // --- Construction ----------------------------------------------------------------------------
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation of `angle` degrees about `axis` (normalized here; a zero axis gives identity).
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Rotation whose forward (Z) is `forward` and whose up (Y) is as close to `upwards` as possible.
  // A zero forward gives identity; an up parallel to forward falls back to the shortest turn from
  // the Z axis to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  // Shortest rotation turning direction `from` into direction `to`. Opposite directions turn
  // 180 degrees about an axis perpendicular to `from` (the world up projected off `from` when
  // possible, so forward -> back turns about Y). A zero vector gives identity.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // --- Reading ---------------------------------------------------------------------------------
  // Euler angles (degrees) each in [0, 360), such that Euler(eulerAngles()) is this rotation.
  // X is the pitch in [0, 90] or [270, 360); at gimbal lock (pitch of +-90) Z is 0.
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& euler) { *this = Euler(euler); }
  // Angle in degrees [0, 360] and unit axis; identity gives angle 0 and axis (1, 0, 0).
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // --- Algebra ---------------------------------------------------------------------------------
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Inverse rotation (the conjugate, scaled for quaternions that are not unit length).
  static constexpr Quaternion Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return q;
    const float inv = 1.0f / n;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
  }
  // Angle in degrees [0, 180] between the two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);

  float magnitude() const { return std::sqrt(Dot(*this, *this)); }
  // Unit quaternion; identity when the magnitude is below 1e-5.
  Quaternion normalized() const {
    const float mag = magnitude();
    if (mag < 1e-5f) return identity();
    const float inv = 1.0f / mag;
    return {x * inv, y * inv, z * inv, w * inv};
  }
  void Normalize() { *this = normalized(); }
  static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

  // --- Interpolation ---------------------------------------------------------------------------
  // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalized linear interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns `from` towards `to` by at most maxDegreesDelta (negative turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);

  constexpr void Set(float x_, float y_, float z_, float w_) {
    x = x_;
    y = y_;
    z = z_;
    w = w_;
  }
  void SetFromToRotation(const Vector3& from, const Vector3& to) {
    *this = FromToRotation(from, to);
  }
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
    *this = LookRotation(view, up);
  }
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the (unit) quaternion q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v' = v + w t + q.xyz x t, with t = 2 (q.xyz x v).
  const float tx = 2.0f * (q.y * v.z - q.z * v.y);
  const float ty = 2.0f * (q.z * v.x - q.x * v.z);
  const float tz = 2.0f * (q.x * v.y - q.y * v.x);
  return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
          v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// Approximate: the same rotation up to float noise (|dot| > 1 - 1e-6); q and -q are equal.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  const float d = Quaternion::Dot(a, b);
  return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
