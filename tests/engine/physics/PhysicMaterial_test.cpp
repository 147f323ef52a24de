// Physics materials in the contacts: how far a box gets on a 20 degree slope depends on the
// friction of the two surfaces (static while at rest, dynamic while sliding), also when the
// material sits on one child of a compound body; bounciness sends a dropped ball back up.

#include "engine/physics/PhysicMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::PhysicMaterial;
using engine::PhysicMaterialPtr;
using engine::Quaternion;
using engine::Vector3;

constexpr float kSlopeDegrees = 20.0f;

PhysicMaterialPtr Surface(float staticFriction, float dynamicFriction, float bounciness = 0.0f) {
  auto material = std::make_shared<PhysicMaterial>();
  material->staticFriction = staticFriction;
  material->dynamicFriction = dynamicFriction;
  material->bounciness = bounciness;
  return material;
}

struct SlopeCase {
  const char* name;
  std::optional<float> boxStatic, boxDynamic;  // no value: no material
  bool groundIce;
  bool compound;  // the material on the lower child of a two-box body
  float push;     // starting speed down the slope
  float minTravel, maxTravel;
};

class PhysicMaterialTest : public EngineTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicMaterialTest, FrictionDecidesHowFarABoxSlidesDownASlope) {
  const SlopeCase& c = GetParam();
  const Quaternion tilt = Quaternion::Euler(0, 0, kSlopeDegrees);
  const Vector3 up = tilt * Vector3::up();
  const Vector3 downhill = tilt * Vector3::left();
  GameObject* ground = Box("slope", Vector3::zero(), {40, 1, 10});
  ground->transform()->set_rotation(tilt);
  if (c.groundIce) ground->GetComponent<engine::Collider>()->set_sharedMaterial(Surface(0, 0));

  PhysicMaterialPtr material;
  if (c.boxStatic) material = Surface(*c.boxStatic, *c.boxDynamic);
  GameObject* box;
  if (c.compound) {
    box = GameObject::Create("box");
    Box("lower", Vector3::zero(), {1, 0.5f, 1}, false, box->transform())
        ->GetComponent<engine::Collider>()
        ->set_sharedMaterial(material);
    Box("upper", {0, 0.5f, 0}, {1, 0.5f, 1}, false, box->transform());
    box->transform()->set_position(up * 0.75f);
  } else {
    box = Box("box", up * 1.0f, {1, 1, 1});
    box->GetComponent<engine::Collider>()->set_sharedMaterial(material);
  }
  box->transform()->set_rotation(tilt);
  engine::Rigidbody* body = Body(box);
  body->set_velocity(downhill * c.push);
  const Vector3 start = box->transform()->position();

  Steps(100);

  const float travel = Vector3::Dot(box->transform()->position() - start, downhill);
  EXPECT_GE(travel, c.minTravel);
  EXPECT_LE(travel, c.maxTravel);
}

// tan 20 degrees is 0.36: friction above it holds the box, below it lets it slide (about 6.7 m
// in 2 s on ice).
INSTANTIATE_TEST_SUITE_P(
    Slopes, PhysicMaterialTest,
    ::testing::Values(
        SlopeCase{"DefaultSurfacesHold", {}, {}, false, false, 0.0f, -0.05f, 0.05f},
        SlopeCase{"IceOnIceSlides", 0.0f, 0.0f, true, false, 0.0f, 5.5f, 8.0f},
        SlopeCase{"IceOnACompoundChildSlides", 0.0f, 0.0f, true, true, 0.0f, 5.5f, 8.0f},
        SlopeCase{"DefaultCompoundHolds", {}, {}, false, true, 0.0f, -0.05f, 0.05f},
        SlopeCase{"DefaultSurfacesStopAPushedBox", {}, {}, false, false, 2.0f, 0.5f, 1.3f},
        SlopeCase{"LowDynamicFrictionKeepsAPushedBoxSliding", 0.8f, 0.1f, false, false, 2.0f, 3.5f,
                  5.0f},
        SlopeCase{"HighStaticFrictionHoldsABoxAtRest", 0.8f, 0.1f, false, false, 0.0f, -0.05f,
                  0.05f}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

class PhysicMaterialBounce : public EngineTest {};

TEST_F(PhysicMaterialBounce, BouncinessSendsADroppedBallBackUp) {
  for (const float bounciness : {0.0f, 1.0f}) {
    ResetEngine();
    PhysicMaterialPtr material = Surface(0.6f, 0.6f, bounciness);
    Ground()->GetComponent<engine::Collider>()->set_sharedMaterial(material);
    GameObject* ball = Sphere("ball", {0, 2.0f, 0}, 0.25f);
    ball->GetComponent<engine::Collider>()->set_sharedMaterial(material);
    Body(ball);
    float lowest = 2.0f, highestAfter = 0.0f;
    for (int i = 0; i < 75; ++i) {
      Steps(1);
      const float y = ball->transform()->position().y;
      if (y < lowest) lowest = y;
      if (lowest < 0.3f) highestAfter = std::max(highestAfter, y);
    }
    if (bounciness > 0.0f) {
      EXPECT_GT(highestAfter, 1.2f);
    } else {
      EXPECT_LT(highestAfter, 0.35f);
    }
  }
}

}  // namespace
}  // namespace kart::testing
