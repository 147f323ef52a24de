/*
 * Checks the 4x4 matrix against the same transforms done step by step with vectors and
 * quaternions. TrsTable supplies hand-picked and pseudo-random position, rotation and scale
 * triples to the tests for composing, inverting and decomposing. Points are column vectors, so in
 * a product the right-hand matrix acts first. Tolerances grow with the size of the values, because
 * float error does too.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/MathAssertions.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using kart::testing::Near;
using kart::testing::Str;

// Seeded pseudo-random inputs. The raw std::mt19937 sequence is fixed by the C++ standard for a
// given seed, and Uniform scales it by hand because std::uniform_real_distribution may give
// different numbers from one standard library to another.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  float Uniform(float lo, float hi) {
    // The engine yields 32-bit values, so dividing by 2^32 gives a fraction below 1: a draw of
    // 2^31 is 0.5, the middle of the range. The cast to float can round the very top draws up to
    // 1, so hi itself may come out.
    return lo + (hi - lo) * static_cast<float>(engine_() / 4294967296.0);
  }
  Vector3 Point(float range) {
    return {Uniform(-range, range), Uniform(-range, range), Uniform(-range, range)};
  }
  Quaternion Rotation() {
    return Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180));
  }
  // Scales stay positive and at least 0.2, which keeps the matrices invertible and lets the
  // decomposition test recover them.
  Vector3 Scale() { return {Uniform(0.2f, 5), Uniform(0.2f, 5), Uniform(0.2f, 5)}; }

 private:
  std::mt19937 engine_;
};

struct Trs {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Eight chosen cases come first, among them a mirrored one with a negative scale, then forty
// generated ones. Tests that cannot handle mirroring have to skip that row themselves.
std::vector<Trs> TrsTable() {
  std::vector<Trs> table = {
      {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
      {{1, 2, 3}, Quaternion::identity(), {1, 1, 1}},
      {{0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
      {{0, 0, 0}, Quaternion::identity(), {2, 3, 4}},
      {{5, -6, 7}, Quaternion::Euler(30, 45, 60), {0.5f, 2, 1.5f}},
      {{0, 10, 0}, Quaternion::Euler(90, 0, 0), {1, 1, 1}},    // gimbal-lock pitch
      {{-3, 0, 2}, Quaternion::Euler(0, 0, 180), {1, 1, -1}},  // mirrored
      {{100, 200, -300}, Quaternion::Euler(-10, 200, 5), {10, 10, 10}},
  };
  Rng rng(21);
  for (int i = 0; i < 40; ++i) table.push_back({rng.Point(50), rng.Rotation(), rng.Scale()});
  return table;
}

TEST(Matrix4x4, IdentityAndElementAccess) {
  constexpr Matrix4x4 id = Matrix4x4::identity();
  static_assert(id(0, 0) == 1 && id(1, 1) == 1 && id(2, 2) == 1 && id(3, 3) == 1);
  static_assert(id(0, 1) == 0 && id(3, 0) == 0);
  EXPECT_TRUE(id.isIdentity());
  EXPECT_FALSE(Matrix4x4::zero().isIdentity());
  Matrix4x4 m;
  m(1, 3) = 5;          // row 1, column 3
  EXPECT_EQ(m[13], 5);  // column-major flat index: row + column * 4
  // Flat index 2 is row 2 of column 0, as 2 + 0 * 4 = 2.
  m[2] = 7;
  EXPECT_EQ(m(2, 0), 7);
  // Translation lives in column 3.
  const Matrix4x4 t = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), Vector3::one());
  EXPECT_EQ(t(0, 3), 1);
  EXPECT_EQ(t(1, 3), 2);
  EXPECT_EQ(t(2, 3), 3);
  EXPECT_EQ(t(3, 3), 1);
  EXPECT_EQ(t(3, 0), 0);
  EXPECT_TRUE(Near(t.GetPosition(), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(t.GetColumn3(3), {1, 2, 3}, 0));
  EXPECT_TRUE(Near(
      t.transpose(),
      [] {
        // Transposing moves the translation from the last column to the bottom row.
        Matrix4x4 e = Matrix4x4::identity();
        e(3, 0) = 1;
        e(3, 1) = 2;
        e(3, 2) = 3;
        return e;
      }(),
      0));
  Matrix4x4 s;
  s.SetColumn(0, {1, 2, 3}, 4);
  s.SetRow(3, {9, 8, 7}, 6);
  EXPECT_EQ(s(1, 0), 2);
  EXPECT_EQ(s(3, 0), 9);  // the row write replaced the column's w
  EXPECT_EQ(s(3, 2), 7);
  EXPECT_EQ(s(3, 3), 6);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
  for (const Trs& c : TrsTable()) {
    SCOPED_TRACE(Str(c.position) + " " + Str(c.scale));
    const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    for (const Vector3& v : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1},
                             Vector3{-2, 3.5f, 7}}) {
      // The reference result uses no matrix at all: scale the point, rotate it, then add the
      // position.
      const Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, v);
      const float tol = 1e-5f * (1 + expected.magnitude());
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, tol));
      EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, tol));
      // Directions ignore the translation, so the position is missing from the expected value.
      EXPECT_TRUE(Near(m.MultiplyVector(v), c.rotation * Vector3::Scale(c.scale, v), tol));
    }
    // The same matrix built from the pieces.
    const Matrix4x4 pieces = Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) *
                             Matrix4x4::Scale(c.scale);
    EXPECT_TRUE(Near(pieces, m, 1e-4f));
    Matrix4x4 set;
    set.SetTRS(c.position, c.rotation, c.scale);
    EXPECT_TRUE(Near(set, m, 0));
  }
  // A concrete case: yaw 90 turns the local forward into world right.
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to (12, 0, 0).
  // The direction in the next check stops at (2, 0, 0).
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), {12, 0, 0}, 1e-5f));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), {2, 0, 0}, 1e-5f));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
  Rng rng(22);
  for (int i = 0; i < 50; ++i) {
    const Matrix4x4 a = Matrix4x4::TRS(rng.Point(10), rng.Rotation(), rng.Scale());
    const Matrix4x4 b = Matrix4x4::TRS(rng.Point(10), rng.Rotation(), rng.Scale());
    const Vector3 v = rng.Point(10);
    // Applying b and then a by hand must match the single product a * b; swapping the operands
    // would give another transform.
    const Vector3 expected = a.MultiplyPoint3x4(b.MultiplyPoint3x4(v));
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(v), expected, 1e-4f * (1 + expected.magnitude())));
    EXPECT_TRUE(Near(a * Matrix4x4::identity(), a, 0));
    EXPECT_TRUE(Near(Matrix4x4::identity() * a, a, 0));
  }
  const Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
  const Matrix4x4 s = Matrix4x4::Scale({2, 2, 2});
  EXPECT_TRUE(Near((t * s).MultiplyPoint3x4({1, 0, 0}), {3, 0, 0}, 0));  // scale, then move
  EXPECT_TRUE(Near((s * t).MultiplyPoint3x4({1, 0, 0}), {4, 0, 0}, 0));  // move, then scale
}

TEST(Matrix4x4, InverseOfTrs) {
  for (const Trs& c : TrsTable()) {
    SCOPED_TRACE(Str(c.position) + " " + Str(c.scale));
    const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    const Matrix4x4 inv = m.inverse();
    // The farthest row lies about 374 units from the origin, which makes this tolerance about
    // 0.0375; a fixed small one would fail there on rounding alone.
    const float tol = 1e-4f * (1 + c.position.magnitude());
    EXPECT_TRUE(Near(inv * m, Matrix4x4::identity(), tol));
    EXPECT_TRUE(Near(m * inv, Matrix4x4::identity(), tol));
    EXPECT_TRUE(Near(Matrix4x4::Inverse(m), inv, 0));
    // The inverse of T*R*S is S^-1 * R^-1 * T^-1.
    const Vector3 invScale{1 / c.scale.x, 1 / c.scale.y, 1 / c.scale.z};
    const Matrix4x4 expected = Matrix4x4::Scale(invScale) *
                               Matrix4x4::Rotate(Quaternion::Inverse(c.rotation)) *
                               Matrix4x4::Translate(-c.position);
    // The bound is ten times looser because inverse scales of up to 5 magnify the rounding error.
    EXPECT_TRUE(Near(inv, expected, tol * 10));
    // And it undoes points.
    const Vector3 p{1.5f, -2, 4};
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, tol * 10));
    EXPECT_TRUE(Near(inv.MultiplyVector(m.MultiplyVector(p)), p, tol * 10));
    // Rotation has determinant 1 and translation adds nothing, so only the scale counts. The
    // mirrored row gives -1, hence the fabs in the tolerance.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z,
                1e-4f * std::fabs(c.scale.x * c.scale.y * c.scale.z));
  }
}

TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
  Matrix4x4 p;  // a projective matrix: w = z
  p(0, 0) = 2;
  p(1, 1) = 3;
  p(2, 2) = 1;
  p(2, 3) = -1;
  p(3, 2) = 1;
  const Matrix4x4 inv = p.inverse();
  EXPECT_TRUE(Near(inv * p, Matrix4x4::identity(), 1e-6f));
  // MultiplyPoint divides by w.
  EXPECT_TRUE(Near(p.MultiplyPoint({1, 1, 2}), {1, 1.5f, 0.5f}, 1e-6f));
  // Without the divide, (1, 1, 2) maps to (2, 3, 1) with w = 2; MultiplyPoint above halves that to
  // (1, 1.5, 0.5).
  EXPECT_TRUE(Near(p.MultiplyPoint3x4({1, 1, 2}), {2, 3, 1}, 1e-6f));
  EXPECT_TRUE(Near(inv.MultiplyPoint(p.MultiplyPoint({1, 1, 2})), {1, 1, 2}, 1e-5f));

  // A matrix that has no inverse yields the zero matrix instead of infinities or NaN, so callers
  // can detect it. Flattening y to 0 is enough to cause this.
  EXPECT_TRUE(Near(Matrix4x4::zero().inverse(), Matrix4x4::zero(), 0));
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_TRUE(Near(flat.inverse(), Matrix4x4::zero(), 0));
  EXPECT_EQ(flat.determinant(), 0);
  EXPECT_TRUE(Near(Matrix4x4::identity().inverse(), Matrix4x4::identity(), 0));
}

TEST(Matrix4x4, RotationAndLossyScaleRecoverTrs) {
  for (const Trs& c : TrsTable()) {
    // A mirrored matrix does not determine its parts uniquely. The table's half turn about Z with
    // scale (1, 1, -1) gives the diagonal (-1, -1, -1), and so does a half turn about X with scale
    // (-1, 1, 1).
    if (c.scale.x < 0 || c.scale.y < 0 || c.scale.z < 0) continue;
    SCOPED_TRACE(Str(c.position) + " " + Str(c.scale));
    const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    // Rotations are compared by angle because q and -q describe the same rotation while their
    // components differ.
    EXPECT_LT(Quaternion::Angle(m.rotation(), c.rotation), 1e-2f);
    EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f * c.scale.magnitude()));
  }
  const Matrix4x4 mirrored = Matrix4x4::Scale({-2, 3, 4});
  // For this matrix the mirroring is reported as a negative x scale, which leaves the rotation at
  // identity.
  EXPECT_TRUE(Near(mirrored.lossyScale(), {-2, 3, 4}, 1e-6f));
  EXPECT_LT(Quaternion::Angle(mirrored.rotation(), Quaternion::identity()), 1e-3f);
}

TEST(Matrix4x4, ApproximateEquality) {
  const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
  Matrix4x4 b = a;
  EXPECT_TRUE(a == b);
  // The translation x is 1 here, so adding 1e-6 really changes the stored float, yet the matrices
  // still compare equal. Adding 1e-3 does not pass.
  b(0, 3) += 1e-6f;
  EXPECT_TRUE(a == b);
  b(0, 3) += 1e-3f;
  EXPECT_TRUE(a != b);
}

}  // namespace
