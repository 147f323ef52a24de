/*
 * Pins down the mapping between the engine's axes, where forward is +Z, and Bullet's, which are
 * mirrored along Z. The first test fixes the signs with literal values; the later ones check that
 * converting and then computing in Bullet matches computing in the engine and then converting, for
 * rotations, composed poses, cross products and triangle normals. Points, axial vectors and plain
 * magnitudes each have their own conversion pair, and using the wrong pair gives a wrong sign.
 * Only the spin test creates an engine object, so it alone runs on the EngineTest fixture.
 */
#include "engine/physics/internal/BulletConversion.h"

#include <LinearMath/btTransformUtil.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::BulletConversion;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const btVector3& a, const btVector3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x(), b.x(), tolerance);
  EXPECT_NEAR(a.y(), b.y(), tolerance);
  EXPECT_NEAR(a.z(), b.z(), tolerance);
}

const std::vector<Vector3> kVectors = {
    {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2.25f, 3.75f}, {-40, 0.01f, -7}};

// The last rotation goes past a half turn about a skew axis that is not of unit length.
const std::vector<Quaternion> kRotations = {
    Quaternion::identity(),          Quaternion::Euler(0, 90, 0),
    Quaternion::Euler(90, 0, 0),     Quaternion::Euler(0, 0, 90),
    Quaternion::Euler(30, -60, 145), Quaternion::AngleAxis(200, {1, 2, -3})};

TEST(BulletConversion, PointsMirrorTheForwardAxis) {
  EXPECT_EQ(BulletConversion::ToBullet(Vector3(1, 2, 3)), btVector3(1, 2, -3));
  EXPECT_EQ(BulletConversion::AngularToBullet(Vector3(1, 2, 3)), btVector3(-1, -2, 3));
  // A quaternion's x, y, z lie along its rotation axis, so they take the axial signs and w is
  // kept. This one is not of unit length (its squares sum to 0.95), so the exact checks also fail
  // if the conversion normalises.
  const btQuaternion q = BulletConversion::ToBullet(Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
  EXPECT_EQ(q.x(), -0.1f);
  EXPECT_EQ(q.y(), -0.2f);
  EXPECT_EQ(q.z(), 0.3f);
  EXPECT_EQ(q.w(), 0.9f);
  EXPECT_EQ(BulletConversion::MagnitudesToBullet(Vector3(1, 2, 3)), btVector3(1, 2, 3));
}

TEST(BulletConversion, EveryConversionRoundTripsExactly) {
  for (const Vector3& v : kVectors) {
    EXPECT_EQ(BulletConversion::ToEngine(BulletConversion::ToBullet(v)), v);
    EXPECT_EQ(BulletConversion::AngularToEngine(BulletConversion::AngularToBullet(v)), v);
    EXPECT_EQ(BulletConversion::MagnitudesToEngine(BulletConversion::MagnitudesToBullet(v)), v);
  }
  for (const Quaternion& q : kRotations) {
    const Quaternion back = BulletConversion::ToEngine(BulletConversion::ToBullet(q));
    EXPECT_EQ(back.x, q.x);
    EXPECT_EQ(back.y, q.y);
    EXPECT_EQ(back.z, q.z);
    EXPECT_EQ(back.w, q.w);
    for (const Vector3& p : kVectors) {
      Vector3 position;
      Quaternion rotation;
      // btTransform stores its rotation as a matrix, so the quaternion is rebuilt here, not copied
      // back. The comparison below therefore goes through Quaternion's own ==.
      BulletConversion::ToEngine(BulletConversion::ToBullet(p, q), position, rotation);
      EXPECT_EQ(position, p);
      EXPECT_EQ(rotation, q);
    }
  }
}

// Rotating then converting equals converting then rotating in Bullet.
TEST(BulletConversion, RotationsActTheSameOnBothSides) {
  for (const Quaternion& q : kRotations) {
    for (const Vector3& v : kVectors) {
      ExpectNear(BulletConversion::ToBullet(q * v),
                 quatRotate(BulletConversion::ToBullet(q), BulletConversion::ToBullet(v)));
      // The axial conversion differs from the point one by an overall negation, which passes
      // through a rotation, so the same quaternion serves both.
      ExpectNear(BulletConversion::AngularToBullet(q * v),
                 quatRotate(BulletConversion::ToBullet(q), BulletConversion::AngularToBullet(v)));
    }
  }
}

TEST(BulletConversion, TransformsComposeTheSameOnBothSides) {
  const Vector3 p1(1, 2, 3), p2(-4, 0.5f, 2);
  const Quaternion q1 = Quaternion::Euler(10, 20, 30), q2 = Quaternion::Euler(-50, 5, 80);
  // The left factor is the parent pose. The two mirrors between the factors cancel, leaving p1 +
  // q1 * p2 and q1 * q2.
  const btTransform composed =
      BulletConversion::ToBullet(p1, q1) * BulletConversion::ToBullet(p2, q2);
  Vector3 position;
  Quaternion rotation;
  BulletConversion::ToEngine(composed, position, rotation);
  EXPECT_EQ(position, p1 + q1 * p2);
  EXPECT_EQ(rotation, q1 * q2);
}

// Cross products flip sign under a mirror, so torques and angular velocities (r x F) are axial.
TEST(BulletConversion, AxialVectorsFollowTheCrossProduct) {
  for (const Vector3& a : kVectors) {
    for (const Vector3& b : kVectors) {
      // Components here reach about 140, where neighbouring floats are already more than 1e-5
      // apart, hence the wider tolerance.
      ExpectNear(BulletConversion::AngularToBullet(Vector3::Cross(a, b)),
                 BulletConversion::ToBullet(a).cross(BulletConversion::ToBullet(b)), 1e-3f);
    }
  }
}

// Bullet integrating a spin about the engine's +Y gives the rotation that Transform::Rotate
// about +Y gives: forward turns towards right.
class BulletConversionEngineTest : public EngineTest {};

TEST_F(BulletConversionEngineTest, SpinAboutUpIntegratesLikeTransformRotate) {
  const float degrees = 30.0f;
  const btVector3 spin =
      BulletConversion::AngularToBullet({0, degrees * engine::Mathf::Deg2Rad, 0});
  btTransform predicted;
  // Over a step of 1 the spin is the whole turn in radians. Bullet limits the turn of one step to
  // 45 degrees, so a larger test angle would be cut short.
  btTransformUtil::integrateTransform(btTransform::getIdentity(), btVector3(0, 0, 0), spin, 1.0f,
                                      predicted);
  Vector3 position;
  Quaternion rotation;
  BulletConversion::ToEngine(predicted, position, rotation);
  auto* reference = engine::GameObject::Create("reference");
  reference->transform()->Rotate({0, degrees, 0});
  EXPECT_EQ(rotation, reference->transform()->rotation());
  // sin 30 = 0.5, so a turn the wrong way would give -0.5.
  EXPECT_GT((rotation * Vector3::forward()).x, 0.4f);
}

TEST(BulletConversion, BoxesAndTrianglesKeepTheirMeaning) {
  Vector3 lo, hi;
  // Negating z reverses its order: -3..6 becomes -6..3, so the two z bounds must trade places.
  BulletConversion::BoxToEngine(btVector3(-1, -2, -3), btVector3(4, 5, 6), lo, hi);
  EXPECT_EQ(lo, Vector3(-1, -2, -6));
  EXPECT_EQ(hi, Vector3(4, 5, 3));
  // The face normal (by the cross product of its edges) is the same vector on both sides once
  // the corners are reordered.
  const Vector3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  int i0 = 0, i1 = 1, i2 = 2;
  // Reorders the indices in place. With the old order Bullet's edges (1, 0, 0) and (0, 0, -1)
  // would give (0, 1, 0), opposite to the engine's normal (0, -1, 0).
  BulletConversion::TriangleToBullet(i0, i1, i2);
  const btVector3 a = BulletConversion::ToBullet(corners[i0]);
  const btVector3 b = BulletConversion::ToBullet(corners[i1]);
  const btVector3 c = BulletConversion::ToBullet(corners[i2]);
  const Vector3 engineNormal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
  ExpectNear((b - a).cross(c - a), BulletConversion::ToBullet(engineNormal));
}

}  // namespace
}  // namespace kart::testing
