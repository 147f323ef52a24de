/*
 * Checks collider geometry as the physics world sees it: closest points, bounds, the body a
 * collider belongs to, and how edits reach raycasts. The closest-point cases are a table run
 * through one parameterised test, which poses an object, adds the collider through the case's
 * function and queries it in world space. The remaining tests build small scenes with the physics
 * test kit. Edits to a collider's own properties are expected to show at once, while changes of
 * scale or parent are read only after a step.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Quaternion;
using engine::SphereCollider;
using engine::Vector3;

// Adds nothing to EngineTest, but gives the plain tests their suite name and the parameterised
// fixture a common base.
class ColliderTest : public EngineTest {};

// The defaults let a case write {} for an unmoved shape or {{1, 1, 1}} for a position alone.
struct Pose {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
};

// Both query and expected are world-space points. The name becomes part of the test's name, so it
// must be unique and use only letters, digits and underscores.
struct ClosestCase {
  const char* name;
  Pose pose;
  std::function<Collider*(GameObject*)> add;
  Vector3 query;
  Vector3 expected;
};

// Relies on the default box: size 1 about the object's origin, so its faces lie at 0.5.
Collider* UnitBox(GameObject* go) { return go->AddComponent<BoxCollider>(); }
// In local space this box spans x -1 to 1, y 0.5 to 1.5 and z -2 to 2. The unequal sides and the
// shifted centre expose a swapped axis or a lost offset.
Collider* OffsetBox(GameObject* go) {
  return go->AddComponent<BoxCollider>([](BoxCollider& b) {
    b.set_center({0, 1, 0});
    b.set_size({2, 1, 4});
  });
}
Collider* Ball(GameObject* go) {
  return go->AddComponent<SphereCollider>([](SphereCollider& s) { s.set_radius(1); });
}
Collider* Pill(GameObject* go) {  // along Y: segment from y = -1 to 1, radius 0.5
  return go->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
    c.set_radius(0.5f);
    c.set_height(3);
  });
}
// The same capsule lying along X. Height includes the caps, so 3 is a segment of 2 plus two radii
// of 0.5, and the tips are at x = -1.5 and 1.5.
Collider* PillAlongX(GameObject* go) {
  return go->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
    c.set_radius(0.5f);
    c.set_height(3);
    c.set_direction(0);
  });
}

class ClosestPointTest : public ColliderTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, FindsThePointOnTheColliderOrKeepsAPointInside) {
  const ClosestCase& c = GetParam();
  GameObject* go = GameObject::Create("shape");
  go->transform()->SetPositionAndRotation(c.pose.position, c.pose.rotation);
  go->transform()->set_localScale(c.pose.scale);
  // Added after the object is posed, so the collider has to pick up position, rotation and scale
  // that are already set.
  Collider* collider = c.add(go);
  const Vector3 got = collider->ClosestPoint(c.query);
  EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
}

// The turn takes local +Z to world +X, so OffsetBox, 2 long on that side, ends at x = 10 + 2 = 12.
const Pose kTurned{{10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}};
// Three different factors show which axis is used: the unit box reaches z = 0.5 * 4 = 2, and the
// ball's radius becomes 1 * 4 = 4.
const Pose kScaled{{0, 0, 0}, Quaternion::identity(), {2, 3, 4}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        ClosestCase{"BoxInside", {}, UnitBox, {0.2f, -0.3f, 0.4f}, {0.2f, -0.3f, 0.4f}},
        ClosestCase{"BoxFace", {}, UnitBox, {3, 0.1f, 0}, {0.5f, 0.1f, 0}},
        ClosestCase{"BoxCorner", {}, UnitBox, {2, 2, -2}, {0.5f, 0.5f, -0.5f}},
        ClosestCase{"BoxCentreAndSize", {}, OffsetBox, {0, 5, 0}, {0, 1.5f, 0}},
        // Turned a quarter about Y: the box's long local Z now lies along world X.
        ClosestCase{"BoxTurned", kTurned, OffsetBox, {20, 1, 0}, {12, 1, 0}},
        ClosestCase{"BoxScaled", kScaled, UnitBox, {0, 0, 9}, {0, 0, 2}},
        ClosestCase{"SphereInside", {}, Ball, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"SphereOutside", {{1, 1, 1}}, Ball, {1, 1, 5}, {1, 1, 2}},
        // A sphere grows with the largest axis of the scale.
        ClosestCase{"SphereScaled", kScaled, Ball, {10, 0, 0}, {4, 0, 0}},
        ClosestCase{"CapsuleSide", {}, Pill, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"CapsuleCap", {}, Pill, {0, 5, 0}, {0, 1.5f, 0}},
        ClosestCase{"CapsuleInside", {}, Pill, {0, 1.2f, 0.1f}, {0, 1.2f, 0.1f}},
        ClosestCase{"CapsuleAlongX", {}, PillAlongX, {5, 0, 0}, {1.5f, 0, 0}},
        // Along Y turned 90 degrees about Z: the capsule lies along world X.
        ClosestCase{"CapsuleTurned",
                    {{0, 0, 0}, Quaternion::Euler(0, 0, 90)},
                    Pill,
                    {-5, 0, 0},
                    {-1.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, ConvexMeshClosestPointMatchesTheBoxOfTheSameCorners) {
  GameObject* go = GameObject::Create("hull");
  go->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
  auto* mesh = go->AddComponent<MeshCollider>([](MeshCollider& m) {
    m.set_convex(true);
    std::vector<Vector3> corners;
    // The bits of i pick the signs of x, y and z in that order, so i = 5 gives (0.5, -0.5, 0.5)
    // and the eight values give the corners of a unit cube.
    for (int i = 0; i < 8; ++i) {
      corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    // No triangles are passed: a convex mesh needs only its points, from which the hull is made.
    m.SetMesh(corners, {});
  });
  // Sits on the same object, so both shapes share the 30 degree turn and any difference comes from
  // the mesh. The last query point is inside both.
  auto* box = go->AddComponent<BoxCollider>();
  for (const Vector3& p : {Vector3(3, 0.2f, 0.1f), Vector3(-2, 4, 1), Vector3(0.1f, 0.1f, 0.1f)}) {
    const Vector3 a = mesh->ClosestPoint(p), b = box->ClosestPoint(p);
    EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, 1e-3f) << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(ColliderTest, ConcaveMeshClosestPointLiesOnItsSurface) {
  GameObject* go = GameObject::Create("floor");
  go->transform()->set_position({0, 1, 0});
  auto* mesh = go->AddComponent<MeshCollider>([](MeshCollider& m) {
    // Two triangles form a flat 2 by 2 sheet at local y = 0, which the object lifts to y = 1. It
    // has no inside, so a point above it drops onto the surface and one beside it goes to the edge
    // at x = 1.
    m.SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  });
  // Goes through the approximate == of Vector3, so rounding in the query does not fail the test.
  EXPECT_EQ(mesh->ClosestPoint({0.5f, 5, 0.5f}), Vector3(0.5f, 1, 0.5f));
  EXPECT_EQ(mesh->ClosestPoint({3, 1, 0}), Vector3(1, 1, 0));
}

TEST_F(ColliderTest, BoundsCoverTheTurnedAndScaledShape) {
  GameObject* go = GameObject::Create("box");
  go->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
  auto* box = go->AddComponent<BoxCollider>([](BoxCollider& b) { b.set_size({2, 2, 2}); });
  const engine::Bounds bounds = box->bounds();
  EXPECT_EQ(bounds.center, Vector3(1, 2, 3));
  // Turning a square of half size 1 by 45 degrees puts its corners at sqrt(2) along X, while the
  // height along the turning axis stays 1.
  EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);

  auto* pill = GameObject::Create("pill")->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
    c.set_height(4);
    c.set_radius(0.5f);
    c.set_direction(2);
  });
  // Along Z the size is the full height of 4, caps included; across it, twice the radius.
  EXPECT_EQ(pill->bounds().size(), Vector3(1, 1, 4));
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyAbove) {
  GameObject* root = GameObject::Create("root");
  engine::Rigidbody* body = Body(root);
  GameObject* child = Box("child", {0, 0, 0}, {1, 1, 1}, false, root->transform());
  GameObject* loose = Box("loose", {5, 0, 0}, {1, 1, 1});
  // No step has run yet: a collider created under the body already reports it, and one without a
  // body above it reports null.
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), body);
  EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  // Moving a collider under a body makes it part of that body at the next step.
  loose->transform()->SetParent(root->transform());
  Steps(1);
  EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), body);
}

TEST_F(ColliderTest, ChangingTheShapeRebuildsItInTheWorld) {
  auto* go = Box("box", {0, 0, 0}, {1, 1, 1});
  auto* box = go->GetComponent<BoxCollider>();
  // The box ends at z = 0.5, so a ray at 1.5 misses. With size 4 it ends at 2 and the same ray
  // hits, without a step in between.
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 1.5f}, Vector3::down(), 10.0f));
  box->set_size({1, 1, 4});
  EXPECT_TRUE(engine::Physics::Raycast({0, 5, 1.5f}, Vector3::down(), 10.0f));
  box->set_enabled(false);
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
  // Scaling the object is seen at the next step.
  box->set_enabled(true);
  go->transform()->set_localScale({1, 1, 0.1f});
  Steps(1);
  // The size of 4 is still in force, and scaled by 0.1 it leaves a half length of 0.2: 1.5 misses
  // and 0.1 hits.
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 1.5f}, Vector3::down(), 10.0f));
  EXPECT_TRUE(engine::Physics::Raycast({0, 5, 0.1f}, Vector3::down(), 10.0f));
}

TEST_F(ColliderTest, AConcaveMeshOnAMovingBodyCollidesAsItsHullWithAWarning) {
  Ground();
  GameObject* rock = GameObject::Create("rock");
  rock->transform()->set_position({0, 2, 0});
  rock->AddComponent<MeshCollider>([](MeshCollider& m) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
      corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    // The triangles cover just the face at z = -0.5. Resting at y = 0.5 like a full cube therefore
    // depends on the hull of all eight corners.
    m.SetMesh(corners, {0, 1, 2, 1, 3, 2});
  });
  Body(rock);
  Steps(100);
  EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.03f);
  // One warning for the whole run, not one per step.
  EXPECT_EQ(log.CountContaining("a concave mesh cannot move with a dynamic body"), 1);
}

TEST_F(ColliderTest, CapsuleDirectionOutsideTheAxesIsRefused) {
  auto* pill = GameObject::Create("pill")->AddComponent<CapsuleCollider>();
  // A refused value must leave the old direction, here the default Y, in place and log a single
  // error.
  pill->set_direction(3);
  EXPECT_EQ(pill->direction(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z)."),
            1);
}

}  // namespace
}  // namespace kart::testing
