#pragma once
// 4x4 transformation matrix, column-major storage, column vectors: a point p is transformed as
// M * p, so (A * B) applies B first. Element access is (row, column); the translation of an
// affine matrix is column 3.

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
  // m[column * 4 + row]
  float m[16] = {};

  constexpr Matrix4x4() = default;

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  constexpr float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  // Flat index in column-major order (index = row + column * 4).
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 16);
    return m[index];
  }
  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 16);
    return m[index];
  }

  // Columns and rows as (x, y, z) plus the fourth component w.
  constexpr Vector3 GetColumn3(int col) const {
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]};
  }
  constexpr void SetColumn(int col, const Vector3& v, float w) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = w;
  }
  constexpr void SetRow(int row, const Vector3& v, float w) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = w;
  }
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Translation, then rotation, then scale applied to a point: TRS(p, r, s) * v == p + r * (s * v).
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v) {
    return TRS(v, Quaternion::identity(), Vector3::one());
  }
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  static Matrix4x4 Scale(const Vector3& s) {
    return TRS(Vector3::zero(), Quaternion::identity(), s);
  }
  void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    *this = TRS(position, rotation, scale);
  }

  // General inverse (computed in double); a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    return r;
  }
  float determinant() const;
  bool isIdentity() const;

  // Rotation of the upper 3x3 (scale removed); lossyScale: lengths of the first three columns,
  // with X negated for a mirroring matrix.
  Quaternion rotation() const;
  Vector3 lossyScale() const;

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    const float inv = 1.0f / w;
    return {x * inv, y * inv, z * inv};
  }
  // Affine transform of a point (ignores the projective row): faster than MultiplyPoint.
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Transforms a direction (no translation).
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                           a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
    }
  }
  return r;
}

// Approximate, column by column (squared distance of each column below 1e-10).
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
