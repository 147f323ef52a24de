#include "engine/physics/internal/ShapeSweeps.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ShapeSweeps;
using engine::SweepHit;

// What Bullet's own casts report against one shape: the sphere sweep the queries used to run
// (conservative advancement, here with no allowed penetration) and the wheels' precise ray.
// Bullet rounds a box's edges by its collision margin in these casts: sweeps are compared on a
// box without margin (both sides then cast against the same sharp box); Bullet's ray needs the
// margin, so rays are compared on a box with the usual one, away from its rounded edges.
struct BulletResult {
  bool hit = false;
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

struct SweepResult final : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    out.hit = true;
    fraction = r.m_hitFraction;
    out.normal = r.m_hitNormalLocal;
    out.point = r.m_hitPointLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  BulletResult out;
  float fraction = 1.0f;
};

struct RayResult final : btCollisionWorld::RayResultCallback {
  RayResult() {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    out.hit = true;
    fraction = r.m_hitFraction;
    out.normal = r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  BulletResult out;
  float fraction = 1.0f;
};

BulletResult BulletCast(const btVector3& from, const btVector3& direction, float length,
                        float radius, btCollisionShape& shape, const btTransform& pose) {
  btCollisionObject object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(pose);
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), from + direction * length);
  BulletResult out;
  if (radius > 0.0f) {
    btSphereShape sphere(radius);
    SweepResult result;
    btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, &shape, pose, result,
                                        btScalar(0));
    out = result.out;
    out.distance = result.fraction * length;
  } else {
    RayResult result;
    btCollisionWorld::rayTestSingle(start, end, &object, &shape, pose, result);
    out = result.out;
    out.distance = result.fraction * length;
  }
  // Casts that start touching report a hit at no distance, which the queries drop.
  if (out.hit && out.distance <= 1e-4f) out.hit = false;
  if (out.hit) out.normal.normalize();
  return out;
}

std::string Text(const btVector3& v) {
  return "(" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " + std::to_string(v.z()) +
         ")";
}

struct Case {
  const char* what;
  btVector3 from;
  btVector3 toward;  // the cast's direction (normalised by the test)
  float length;
  float radius;  // 0: a ray
  bool hits;
};

// Each case is cast in closed form and by Bullet against the shape at `pose`: both agree on
// hit or miss, and on a hit on the distance, the normal and (for sweeps) the touching point.
void ExpectAgreement(btCollisionShape& shape, const btTransform& pose, const Case& c,
                     btCollisionShape* bulletShape = nullptr) {
  SCOPED_TRACE(c.what);
  const btVector3 direction = c.toward.normalized();
  const BulletResult bullet =
      BulletCast(c.from, direction, c.length, c.radius, bulletShape ? *bulletShape : shape, pose);
  SweepHit ours;
  const bool hit = ShapeSweeps::Sweep(c.from, direction, c.length, c.radius, shape, pose, ours);
  EXPECT_EQ(hit, c.hits);
  ASSERT_EQ(bullet.hit, c.hits) << "Bullet, at " << bullet.distance;
  if (!hit || !bullet.hit) return;
  EXPECT_NEAR(ours.distance, bullet.distance, 2e-3f);
  EXPECT_LT((ours.normal - bullet.normal).length(), 1e-2f)
      << Text(ours.normal) << " against " << Text(bullet.normal);
  EXPECT_NEAR(ours.normal.length(), 1.0f, 1e-5f);
  if (c.radius > 0.0f) {
    EXPECT_LT((ours.point - bullet.point).length(), 5e-3f)
        << Text(ours.point) << " against " << Text(bullet.point);
    // The sphere touches the surface at the point, along the normal.
    const btVector3 center = c.from + direction * ours.distance;
    EXPECT_NEAR((center - ours.point).length(), c.radius, 1e-4f);
    EXPECT_LT(((center - ours.point).normalized() - ours.normal).length(), 1e-3f);
  }
}

const btTransform kTurned(btQuaternion(btVector3(1, 2, 0.5f).normalized(), 0.7f),
                          btVector3(0.5f, 1.0f, -2.0f));

TEST(ShapeSweepsTest, BoxesAgreeWithBulletAtFacesEdgesAndCorners) {
  btBoxShape box(btVector3(1.0f, 0.5f, 2.0f));  // Bullet's usual margin
  btBoxShape sharp(btVector3(1.0f, 0.5f, 2.0f));
  sharp.setMargin(0.0f);
  const btTransform still = btTransform::getIdentity();
  const std::vector<Case> cases = {
      {"ray onto the top face", {0.3f, 5, 0.2f}, {0, -1, 0}, 10, 0, true},
      {"sphere onto the top face", {0.3f, 5, 0.2f}, {0, -1, 0}, 10, 0.2f, true},
      {"slanted sphere onto a side face", {4, 0.1f, 0.5f}, {-1, 0.1f, 0.2f}, 10, 0.3f, true},
      {"sphere onto an edge", {3, 2.5f, 0}, {-1, -1, 0}, 10, 0.2f, true},
      {"sphere onto a corner", {3, 3, 4}, {-2, -2.5f, -2}, 10, 0.3f, true},
      {"sphere past a corner, inside the grown box only",
       {1.25f, 5, 2.25f},
       {0, -1, 0},
       10,
       0.3f,
       false},
      {"sphere grazing an edge's rounding", {1.1f, 5, 0}, {0, -1, 0}, 10, 0.2f, true},
      {"sphere just clear of an edge", {1.21f, 5, 0}, {0, -1, 0}, 10, 0.2f, false},
      {"ray just clear of a face", {1.001f, 5, 0}, {0, -1, 0}, 10, 0, false},
      {"ray just onto a face", {0.95f, 5, 1.9f}, {0, -1, 0}, 10, 0, true},
      {"too short", {0, 5, 0}, {0, -1, 0}, 4.25f, 0.2f, false},
      {"moving away", {0, 5, 0}, {0, 1, 0}, 10, 0.2f, false},
      {"sphere starting inside", {0, 0, 0}, {0, -1, 0}, 10, 0.2f, false},
      {"sphere starting overlapping a face", {0, 0.6f, 0}, {0, 1, 0}, 10, 0.2f, false},
      {"ray starting inside", {0.2f, 0.1f, 0.3f}, {0, -1, 0}, 10, 0, false},
  };
  for (const Case& c : cases) ExpectAgreement(box, still, c, c.radius > 0 ? &sharp : &box);
  // The same casts against the box turned and moved: carried into its frame.
  for (Case c : cases) {
    c.from = kTurned * c.from;
    c.toward = kTurned.getBasis() * c.toward;
    ExpectAgreement(box, kTurned, c, c.radius > 0 ? &sharp : &box);
  }
}

TEST(ShapeSweepsTest, SpheresAndCapsulesAgreeWithBullet) {
  btSphereShape sphere(0.8f);
  btCapsuleShape upright(0.4f, 2.0f);  // half height 1 along y
  btCapsuleShapeX lying(0.3f, 1.0f);
  const std::vector<Case> sphereCases = {
      {"ray through the middle", {0, 0, 5}, {0, 0, -1}, 10, 0, true},
      {"sphere off the middle", {0.5f, 0.3f, 5}, {0, 0, -1}, 10, 0.25f, true},
      {"sphere grazing", {1.0f, 0, 5}, {0, 0, -1}, 10, 0.25f, true},
      {"sphere just clear", {1.06f, 0, 5}, {0, 0, -1}, 10, 0.25f, false},
      {"starting inside", {0.2f, 0, 0}, {0, 0, -1}, 10, 0.25f, false},
  };
  for (const Case& c : sphereCases)
    ExpectAgreement(
        sphere, kTurned,
        {c.what, kTurned * c.from, kTurned.getBasis() * c.toward, c.length, c.radius, c.hits});
  const std::vector<Case> capsuleCases = {
      {"sphere onto the side", {3, 0.2f, 0}, {-1, 0, 0}, 10, 0.2f, true},
      {"sphere onto the top cap", {0.1f, 4, 0.1f}, {0, -1, 0}, 10, 0.2f, true},
      {"slanted sphere onto the cap's rim", {2, 3, 0}, {-1, -1.2f, 0}, 10, 0.2f, true},
      {"ray onto the side", {0, 0.5f, 3}, {0, 0, -1}, 10, 0, true},
      {"sphere just clear of the side", {0.61f, 0, 3}, {0, 0, -1}, 10, 0.2f, false},
      {"starting overlapping", {0.5f, 0, 0}, {1, 0, 0}, 10, 0.2f, false},
  };
  for (const Case& c : capsuleCases) ExpectAgreement(upright, btTransform::getIdentity(), c);
  for (const Case& c : capsuleCases) {
    // The same against a capsule lying along x: turn the case a quarter about z.
    const btTransform quarter(btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI));
    btCapsuleShapeX lyingLong(0.4f, 2.0f);
    ExpectAgreement(
        lyingLong, kTurned,
        {c.what, kTurned * (quarter * c.from), kTurned.getBasis() * (quarter.getBasis() * c.toward),
         c.length, c.radius, c.hits});
  }
  ExpectAgreement(lying, btTransform::getIdentity(),
                  {"sphere onto a lying capsule's end", {3, 0, 0}, {-1, 0, 0}, 10, 0.2f, true});
}

// The rounding of a swept box, against the exact distances: over a face the sphere stops at the
// face pushed out by its radius, past an edge at the edge's cylinder, past a corner at its sphere.
TEST(ShapeSweepsTest, ASweptBoxIsRoundedAtEdgesAndCorners) {
  const btVector3 half(1, 1, 1);
  const float r = 0.5f;
  SweepHit hit;
  ASSERT_TRUE(ShapeSweeps::SweepBox({0.5f, 5, 0}, {0, -1, 0}, 10, r, half, hit));
  EXPECT_NEAR(hit.distance, 5 - 1 - r, 1e-5f);
  // 0.3 beyond the x face: the edge cylinder's top is sqrt(r^2 - 0.3^2) = 0.4 above the box.
  ASSERT_TRUE(ShapeSweeps::SweepBox({1.3f, 5, 0}, {0, -1, 0}, 10, r, half, hit));
  EXPECT_NEAR(hit.distance, 5 - 1 - 0.4f, 1e-5f);
  EXPECT_NEAR(hit.point.x(), 1.0f, 1e-5f);
  EXPECT_NEAR(hit.point.y(), 1.0f, 1e-5f);
  // 0.3 beyond two faces: the corner sphere, sqrt(0.25 - 0.18) above the corner.
  ASSERT_TRUE(ShapeSweeps::SweepBox({1.3f, 5, 1.3f}, {0, -1, 0}, 10, r, half, hit));
  EXPECT_NEAR(hit.distance, 5 - 1 - std::sqrt(0.25f - 0.18f), 1e-5f);
  EXPECT_TRUE(hit.point == btVector3(1, 1, 1));
  // 0.36 beyond two faces is within the grown box but clear of the corner.
  EXPECT_FALSE(ShapeSweeps::SweepBox({1.36f, 5, 1.36f}, {0, -1, 0}, 10, r, half, hit));
}

}  // namespace
