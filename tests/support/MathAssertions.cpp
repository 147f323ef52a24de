/*
 * Turns vectors, quaternions and matrices into text and compares them within a tolerance. The
 * comparisons return an assertion result whose failure message prints both values through Str.
 * Vectors are judged by distance, matrices element by element and rotations by angle.
 */
#include "tests/support/MathAssertions.h"

#include <cmath>
#include <sstream>

namespace kart::testing {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

std::string Str(const Vector2& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ")";
  return s.str();
}

std::string Str(const Vector3& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

std::string Str(const Quaternion& q) {
  std::ostringstream s;
  s << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  return s.str();
}

std::string Str(const Matrix4x4& m) {
  std::ostringstream s;
  for (int r = 0; r < 4; ++r) {
    s << "\n  [";
    // The comma goes before every column but the first, so no row ends with one.
    for (int c = 0; c < 4; ++c) s << (c ? ", " : "") << m(r, c);
    s << "]";
  }
  return s.str();
}

namespace {

// Shared by the 2D and 3D overloads, and works for a type that has a static Distance and a Str
// overload.
template <class Vector>
::testing::AssertionResult NearByDistance(const Vector& actual, const Vector& expected, float tol) {
  const float d = Vector::Distance(actual, expected);
  // A NaN distance fails this comparison and so is reported as a failure.
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Str(actual) << " is " << d << " away from " << Str(expected) << " (tol " << tol << ")";
}

}  // namespace

::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tol) {
  return NearByDistance(actual, expected, tol);
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol) {
  return NearByDistance(actual, expected, tol);
}

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tol) {
  for (int i = 0; i < 16; ++i) {
    // Written as a negated "<=" so that a NaN element counts as a mismatch; a plain ">" would let
    // it pass.
    if (!(std::fabs(actual[i] - expected[i]) <= tol)) {
      return ::testing::AssertionFailure() << Str(actual) << "\nis not within " << tol << " of"
                                           << Str(expected) << "\n(element " << i << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float tolDegrees) {
  // The tolerance applies to the angle between the rotations, in degrees, and not to the four
  // components.
  const float angle = Quaternion::Angle(actual, expected);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " differs from " << Str(expected) << " by "
                                       << angle << " degrees (tol " << tolDegrees << ")";
}

// Checks each axis on its own, which is looser than Near. With a tolerance of 0.1, an offset of
// 0.08 on all three axes passes here, but its distance of about 0.139 fails Near.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace kart::testing
