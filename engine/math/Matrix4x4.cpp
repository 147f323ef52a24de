/*
 * Builds, inverts and takes apart 4x4 transforms stored column by column, element (row, col) at
 * m[col * 4 + row]. TRS composes a matrix from translation, rotation and scale; lossyScale and
 * rotation read the last two back and must agree on which axis carries a mirror. The inverse and
 * the determinant work in double and narrow to float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  // Rotation matrix of q (assumed unit), columns scaled by s, translation in column 3.
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  // The doubled components supply the factor 2 of the usual quaternion formula. A quarter turn
  // about Z has z = w = 0.7071, so zz and wz are both 1 and column 0 becomes (0, 1, 0) times s.x.
  // A q that is not unit length would distort the axes.
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r.m[0] = (1.0f - (yy + zz)) * s.x;
  r.m[1] = (xy + wz) * s.x;
  r.m[2] = (xz - wy) * s.x;
  r.m[3] = 0.0f;
  r.m[4] = (xy - wz) * s.y;
  r.m[5] = (1.0f - (xx + zz)) * s.y;
  r.m[6] = (yz + wx) * s.y;
  r.m[7] = 0.0f;
  r.m[8] = (xz + wy) * s.z;
  r.m[9] = (yz - wx) * s.z;
  r.m[10] = (1.0f - (xx + yy)) * s.z;
  r.m[11] = 0.0f;
  r.m[12] = p.x;
  r.m[13] = p.y;
  r.m[14] = p.z;
  r.m[15] = 1.0f;
  return r;
}

// Divides the adjugate (transposed cofactors) by the determinant. It handles any invertible
// matrix, not just those from TRS.
Matrix4x4 Matrix4x4::inverse() const {
  // Double keeps small scales invertible: a uniform scale of 1e-16 has determinant 1e-48, which
  // would be zero in float.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  double inv[16];
  // Cofactor expansion (the layout is symmetric under transposition, so column-major works as is).
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

  // Reuses the cofactors: the first row of the adjugate times the first column of the matrix is
  // the determinant.
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A singular matrix, or one whose determinant is infinite or NaN, yields a default-constructed
  // matrix with no error raised. The test is for exact zero, so nearly singular input is still
  // inverted and may give huge elements.
  if (det == 0.0 || !std::isfinite(det)) return r;
  const double invDet = 1.0 / det;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] * invDet);
  return r;
}

// The result is narrowed to float, so it can read 0 for a tiny matrix that inverse() still
// inverts.
float Matrix4x4::determinant() const {
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  // Expansion by 2x2 minors of the first two and last two rows.
  const double s0 = a[0] * a[5] - a[4] * a[1];
  const double s1 = a[0] * a[9] - a[8] * a[1];
  const double s2 = a[0] * a[13] - a[12] * a[1];
  const double s3 = a[4] * a[9] - a[8] * a[5];
  const double s4 = a[4] * a[13] - a[12] * a[5];
  const double s5 = a[8] * a[13] - a[12] * a[9];
  // Each c minor takes rows 2 and 3 and the two columns its s partner leaves out: s0 uses columns
  // 0 and 1, c5 columns 2 and 3. For a pure scale of (2, 3, 4), s0 is 6 and c5 is 4, giving 24.
  const double c5 = a[10] * a[15] - a[14] * a[11];
  const double c4 = a[6] * a[15] - a[14] * a[7];
  const double c3 = a[6] * a[11] - a[10] * a[7];
  const double c2 = a[2] * a[15] - a[14] * a[3];
  const double c1 = a[2] * a[11] - a[10] * a[3];
  const double c0 = a[2] * a[7] - a[6] * a[3];
  return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

// Uses the tolerant comparison below, so small rounding errors still count as identity.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::lossyScale() const {
  Vector3 s{GetColumn3(0).magnitude(), GetColumn3(1).magnitude(), GetColumn3(2).magnitude()};
  const Vector3 c0 = GetColumn3(0), c1 = GetColumn3(1), c2 = GetColumn3(2);
  // Lengths lose the sign, so a left-handed set of columns is reported as a negative x, whichever
  // axis was flipped: a scale of (2, -3, 4) reads back as (-2, 3, 4). Two flipped axes amount to a
  // rotation and read back as positive.
  if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
  return s;
}

// Column 0 is not consulted, which is why lossyScale has to put the mirror on x; changing one
// without the other would break recomposing through TRS.
Quaternion Matrix4x4::rotation() const {
  // The rotation taking Z to column 2 with Y as close to column 1 as possible; a mirrored matrix
  // is read with its X column negated (matching lossyScale).
  return Quaternion::LookRotation(GetColumn3(2), GetColumn3(1));
}

// The tolerance applies to each column separately and is absolute. Near 1000 neighbouring floats
// are about 6e-5 apart, so translations of that size must match exactly.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int col = 0; col < 4; ++col) {
    float sq = 0.0f;
    for (int row = 0; row < 4; ++row) {
      const float d = a.m[col * 4 + row] - b.m[col * 4 + row];
      sq += d * d;
    }
    // Written as a negated less-than so that a NaN sum also counts as different.
    if (!(sq < 1e-10f)) return false;
  }
  return true;
}

}  // namespace engine
