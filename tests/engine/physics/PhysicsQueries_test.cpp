/*
 * Casts rays and spheres and tests overlaps against small scenes, and checks which collider is
 * named along with its point, normal and distance. A scene is built from the shared box, sphere
 * and body builders and then queried in place, and hits are compared by collider pointer. Several
 * tests query right after building, without a step. Where an object is changed after it has been
 * queried, a step or an explicit sync normally comes before the query that must see the change.
 * Layer masks and trigger settings are varied over the same scene, so a changed answer can only
 * come from the argument.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using ::testing::UnorderedElementsAre;

class PhysicsQueryTest : public EngineTest {};

// Looks the collider up by its base type, so the same call serves boxes and spheres. For a
// compound body pass the child that carries the shape, not the root.
Collider* ColliderOf(GameObject* go) { return go->GetComponent<Collider>(); }

TEST_F(PhysicsQueryTest, RaycastReportsPointNormalDistanceAndCollider) {
  GameObject* ground = Ground();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 2}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
  EXPECT_EQ(hit.normal, Vector3::up());
  // The ground's top is at y = 0, so a ray from y = 5 travels 5.
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_EQ(hit.collider, ColliderOf(ground));
  EXPECT_EQ(hit.transform(), ground->transform());
  // The ground has no Rigidbody, so the hit has no body and its transform is that of the
  // collider's own object.
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // A limit of 4.9 ends the ray 0.1 above the ground.
  EXPECT_FALSE(Physics::Raycast({1, 5, 2}, Vector3::down(), 4.9f));
  EXPECT_FALSE(Physics::Raycast({1, 5, 2}, Vector3::up()));
  // A ray that starts inside a collider does not see it.
  EXPECT_FALSE(Physics::Raycast({0, -0.5f, 0}, Vector3::down(), 10.0f));
}

// A wall along the forward axis: left-handed Z forward is not flipped anywhere on the way.
TEST_F(PhysicsQueryTest, RaycastAlongForwardHitsTheFacingSide) {
  GameObject* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  // The wall is 1 thick around z = 10, so its near face lies at 9.5 and its normal points back at
  // the ray.
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_EQ(hit.normal, Vector3::back());
  EXPECT_EQ(hit.collider, ColliderOf(wall));
}

TEST_F(PhysicsQueryTest, LayerMaskSkipsCollidersOnOtherLayers) {
  GameObject* near = Box("near", {0, 3, 0}, {1, 1, 1});
  GameObject* far = Box("far", {0, 0, 0}, {1, 1, 1});
  near->set_layer(8);
  far->set_layer(9);
  RaycastHit hit;
  // Bit n of the mask admits layer n. With only bit 9 set the ray passes through the upper box on
  // layer 8 and reports the lower one.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f, 1 << 9));
  EXPECT_EQ(hit.collider, ColliderOf(far));
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f, (1 << 8) | (1 << 9)));
  EXPECT_EQ(hit.collider, ColliderOf(near));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f, 1 << 3));
  // The default mask leaves out the ignore-raycast layer.
  near->set_layer(2);
  // The box has already been queried on its old layer, so a step runs before the query that must
  // see the new one.
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f));
  EXPECT_EQ(hit.collider, ColliderOf(far));
}

TEST_F(PhysicsQueryTest, TriggersAreSeenAsAskedOrByTheGlobalSwitch) {
  GameObject* flag = Box("flag", {0, 3, 0}, {1, 1, 1}, true);
  GameObject* floor = Box("floor", {0, 0, 0}, {1, 1, 1});
  // Returns the nearest collider on a downward ray, which meets the flag's top at y = 3.5 before
  // the floor's at 0.5. The result of Raycast itself is not needed, since the collider tells which
  // box was seen.
  auto first = [](QueryTriggerInteraction triggers) {
    RaycastHit hit;
    Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20.0f, Physics::DefaultRaycastLayers,
                     triggers);
    return hit.collider;
  };
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), ColliderOf(flag));
  EXPECT_EQ(first(QueryTriggerInteraction::Ignore), ColliderOf(floor));
  // The switch only decides for UseGlobal: an explicit Collide still finds the trigger afterwards.
  Physics::set_queriesHitTriggers(false);
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), ColliderOf(floor));
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), ColliderOf(flag));
  // No trigger argument is given, so the overlap follows the global switch. The sphere reaches
  // both boxes, yet only the solid one is listed.
  EXPECT_THAT(Physics::OverlapSphere({0, 3, 0}, 5.0f), UnorderedElementsAre(ColliderOf(floor)));
}

// The boxes are created at heights 0, 4 and 2, so creation order differs from distance order and
// the sorting is really tested.
TEST_F(PhysicsQueryTest, RaycastAllGivesEachColliderOnceNearestFirst) {
  GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1});
  GameObject* b = Box("b", {0, 4, 0}, {1, 1, 1});
  GameObject* c = Box("c", {0, 2, 0}, {1, 1, 1});
  const auto hits = Physics::RaycastAll({0, 10, 0}, Vector3::down(), 20.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, ColliderOf(b));
  EXPECT_EQ(hits[1].collider, ColliderOf(c));
  EXPECT_EQ(hits[2].collider, ColliderOf(a));
  // The top of c is at y = 2.5, which is 7.5 below the start of the ray.
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);

  // Three boxes lie on the ray but there is room for two. The returned count is what was stored,
  // and the second slot must hold c, the second nearest.
  std::array<RaycastHit, 2> room;
  ASSERT_EQ(Physics::RaycastNonAlloc({0, 10, 0}, Vector3::down(), room, 20.0f), 2);
  EXPECT_EQ(room[1].collider, ColliderOf(c));
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheSphereTouches) {
  GameObject* ground = Ground();
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider, ColliderOf(ground));
  // The distance is how far the centre travels, not how far away the touched point is: the centre
  // stops at y = 0.5, so 5 - 0.5 = 4.5. That is also why a limit of 4 misses below.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-2f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down(), hit, 4.0f));
  // A sphere that starts in the ground does not report it.
  EXPECT_FALSE(Physics::SphereCast({0, 0.2f, 0}, 0.5f, Vector3::down(), hit, 4.0f));
  EXPECT_EQ(Physics::SphereCastAll({0, 5, 0}, 0.5f, Vector3::down(), 10.0f).size(), 1u);
}

// Sphere casts in a batch: each answered as SphereCast answers it alone, over closed-form shapes
// (a turned box, a sphere, a body's compound), a concave mesh left to Bullet, a trigger and a
// layer the mask leaves out; a cast with nothing to hit, or with no direction, misses.
TEST_F(PhysicsQueryTest, SphereCastsAnswerEachCastAsSphereCastAlone) {
  GameObject* turned = Box("turned", {0, 0, 0}, {2, 1, 2});
  turned->transform()->set_eulerAngles({20, 30, 10});
  Sphere("ball", {6, 0, 0}, 1.0f);
  GameObject* car = GameObject::Create("car");
  car->transform()->set_position({-6, 0, 0});
  // Box takes world positions even for a child, so the car's x of -6 is repeated here. The car is
  // placed first, because moving it later would carry the children along.
  Box("front", {-6, 0, 1}, {1, 1, 1}, false, car->transform());
  Box("back", {-6, 0, -1}, {1, 1, 1}, false, car->transform());
  Body(car, 1.0f, false, false);
  GameObject* mesh = GameObject::Create("terrain");
  mesh->transform()->set_position({0, 0, 10});
  mesh->AddComponent<engine::MeshCollider>([](engine::MeshCollider& m) {
    m.SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  });
  Box("flag", {0, 0, -10}, {2, 2, 2}, true);
  Box("apart", {10, 0, 10}, {2, 2, 2})->set_layer(5);

  const std::vector<engine::SphereCastQuery> casts = {
      {{0.3f, 5, 0.2f}, 0.2f, Vector3::down(), 10},  // the turned box
      {{7.1f, 5, 0}, 0.2f, Vector3::down(), 10},     // grazing the ball
      {{6.5f, 5, 0}, 0.25f, Vector3::down(), 10},    // the ball, off its middle
      {{-6, 5, -1.2f}, 0.2f, Vector3::down(), 10},   // the car's back box
      {{1, 3, 11}, 0.2f, Vector3::down(), 10},       // the mesh
      {{0, 5, -10}, 0.2f, Vector3::down(), 10},      // the trigger
      {{10, 5, 10}, 0.2f, Vector3::down(), 10},      // the other layer
      {{30, 5, 30}, 0.2f, Vector3::down(), 10},      // nothing there
      {{0, 5, 0}, 0.2f, Vector3::zero(), 10},        // no direction
      {{0, 0, 0}, 0.2f, Vector3::down(), 10},        // starts inside the box
  };
  for (QueryTriggerInteraction triggers :
       {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
    // Clears only bit 5, the layer of the box named apart, and admits the other layers.
    const int mask = ~(1 << 5);
    // Answers go by index, so there has to be one slot for each cast.
    std::vector<RaycastHit> batch(casts.size());
    const int count = Physics::SphereCasts(casts, batch, mask, triggers);
    int expected = 0;
    for (size_t i = 0; i < casts.size(); ++i) {
      SCOPED_TRACE(i);
      RaycastHit alone;
      const engine::SphereCastQuery& c = casts[i];
      const bool hit = Physics::SphereCast(c.origin, c.radius, c.direction, alone, c.maxDistance,
                                           mask, triggers);
      // A slot with no collider marks a miss. The assertion ends the test on a mismatch, because
      // the comparisons below only make sense when both calls hit.
      ASSERT_EQ(batch[i].collider != nullptr, hit);
      if (!hit) continue;
      ++expected;
      EXPECT_EQ(batch[i].collider, alone.collider);
      // Compared without a tolerance: the batch has to give the very same distance as the single
      // cast.
      EXPECT_EQ(batch[i].distance, alone.distance);
      EXPECT_EQ(batch[i].point, alone.point);
      EXPECT_EQ(batch[i].normal, alone.normal);
    }
    EXPECT_EQ(count, expected);
    // The first six casts hit when triggers count: turned box, ball twice, car, mesh and flag.
    // Ignoring triggers drops the flag and leaves five. The fixed number catches both calls being
    // wrong in the same way.
    EXPECT_EQ(count, triggers == QueryTriggerInteraction::Collide ? 6 : 5);
  }
}

TEST_F(PhysicsQueryTest, OverlapsFindTouchingCollidersByMask) {
  GameObject* a = Sphere("a", {0, 0, 0}, 0.5f);
  GameObject* b = Box("b", {2, 0, 0}, {1, 1, 1});
  GameObject* c = Box("c", {6, 0, 0}, {1, 1, 1});
  b->set_layer(5);
  // The sphere a ends at x = 0.5 and the box b begins at 1.5, both 0.5 from the query's centre. A
  // radius of 0.6 touches both and 0.4 touches neither.
  EXPECT_THAT(Physics::OverlapSphere({1, 0, 0}, 0.6f),
              UnorderedElementsAre(ColliderOf(a), ColliderOf(b)));
  EXPECT_THAT(Physics::OverlapSphere({1, 0, 0}, 0.6f, 1 << 5), UnorderedElementsAre(ColliderOf(b)));
  EXPECT_TRUE(Physics::OverlapSphere({1, 0, 0}, 0.4f).empty());
  // The top of c is at y = 0.5. A sphere centred at 0.9 reaches down to 0.4 and overlaps, while
  // one at 1.1 stops at 0.6.
  EXPECT_TRUE(Physics::CheckSphere({6, 0.9f, 0}, 0.5f));
  EXPECT_FALSE(Physics::CheckSphere({6, 1.1f, 0}, 0.5f));

  // A long box turned to lie along X reaches the far box; unturned it does not.
  const Vector3 half(0.2f, 0.2f, 3.0f);
  // Unturned, the box covers x from 3.8 to 4.2, in the gap between b, which ends at 2.5, and c,
  // which begins at 5.5. Turned, it covers 1 to 7.
  EXPECT_THAT(Physics::OverlapBox({4, 0, 0}, half), ::testing::IsEmpty());
  EXPECT_THAT(Physics::OverlapBox({4, 0, 0}, half, engine::Quaternion::Euler(0, 90, 0)),
              UnorderedElementsAre(ColliderOf(b), ColliderOf(c)));
  // Two colliders overlap but only one fits, so the count stops at the size of the array.
  std::array<Collider*, 1> one{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({4, 0, 0}, half, one, engine::Quaternion::Euler(0, 90, 0)),
            1);
  EXPECT_TRUE(Physics::CheckBox({4, 0, 0}, half, engine::Quaternion::Euler(0, 90, 0)));
}

// A body's children form one compound; queries still name the child collider hit.
TEST_F(PhysicsQueryTest, QueriesNameTheChildColliderOfABody) {
  GameObject* car = GameObject::Create("car");
  GameObject* front = Box("front", {0, 0, 2}, {1, 1, 1}, false, car->transform());
  GameObject* back = Box("back", {0, 0, -2}, {1, 1, 1}, false, car->transform());
  engine::Rigidbody* body = Body(car, 1.0f, false, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, -2}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider, ColliderOf(back));
  EXPECT_EQ(hit.rigidbody(), body);
  // For a collider under a body the hit's transform is the body's, not the child's.
  EXPECT_EQ(hit.transform(), car->transform());
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 2.5f}, 0.2f), UnorderedElementsAre(ColliderOf(front)));
  // Only the back box changes layer. Each child keeps its own layer within the compound, so the
  // default layer then finds the front box alone.
  back->set_layer(7);
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 5, -2}, Vector3::down(), 10.0f, 1 << 0));
  EXPECT_TRUE(Physics::Raycast({0, 5, 2}, Vector3::down(), 10.0f, 1 << 0));
}

TEST_F(PhysicsQueryTest, StaticColliderMovedByItsTransformIsFoundWhereItIs) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
  box->transform()->set_position({5, 0, 0});
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));  // until synced
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
  EXPECT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), 10.0f));
  box->transform()->set_position({9, 0, 0});
  // Syncing by hand makes the move visible to queries without running a step.
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({9, 5, 0}, Vector3::down(), 10.0f));
  // With automatic syncing on, the query itself picks up the moved transform, so neither a step
  // nor a sync is called here.
  Physics::set_autoSyncTransforms(true);
  box->transform()->set_position({-9, 0, 0});
  EXPECT_TRUE(Physics::Raycast({-9, 5, 0}, Vector3::down(), 10.0f));
}

TEST_F(PhysicsQueryTest, ConcaveMeshIsHitOnItsFrontFacesWithTheTriangle) {
  GameObject* go = GameObject::Create("terrain");
  go->AddComponent<engine::MeshCollider>([](engine::MeshCollider& m) {
    // Two triangles facing up (clockwise seen from above, the left-handed front).
    m.SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  });
  RaycastHit hit;
  // The triangles share the diagonal x = z. The point (2, -1) has x above z and lies in the second
  // triangle, index 1, while (-2, 1) lies in the first.
  ASSERT_TRUE(Physics::Raycast({2, 3, -1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_EQ(hit.normal, Vector3::up());
  EXPECT_EQ(hit.triangleIndex, 1);
  ASSERT_TRUE(Physics::Raycast({-2, 3, 1}, Vector3::down(), hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // From below the ray meets only back faces, which do not count as hits.
  EXPECT_FALSE(Physics::Raycast({2, -3, -1}, Vector3::up()));
}

TEST_F(PhysicsQueryTest, IgnoredLayerPairsAreSymmetricAndBadLayersAreRefused) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  Physics::IgnoreLayerCollision(4, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  // Layer 32 is one past the last valid layer, so the call logs one error.
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Layer numbers must be between 0 and 31."), 1);
  // Layer 31 is the highest valid one, paired here with itself. The setting must not survive the
  // reset.
  Physics::IgnoreLayerCollision(31, 31);
  ResetEngine();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 31));
}

}  // namespace
}  // namespace kart::testing
