// The four wheel probes: the authoring fill of wheels and down axis, and the sphere casts of
// every physics step against real ground: reach, layer mask, the car's own down axis, one flag
// per wheel and the remembered collider.

#include "gameplay/vehicles/Car_GroundedCheck.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "tests/gameplay/vehicles/PrometheusCarTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::WheelCollider;
using kart::testing::kGroundLayer;
using kart::testing::kOtherLayer;
using kart::testing::Near;
using kart::testing::PrometheusCar;

class CarGroundedCheckTest : public kart::testing::PrometheusCarTest {
 protected:
  static std::array<bool, 4> Flags(const Car_GroundedCheck& p) {
    return {p.bRaycastFLHited, p.bRaycastFRHited, p.bRaycastBLHited, p.bRaycastBRHited};
  }
  static WheelCollider* Wheel(GameObject* parent, const char* name, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->SetActive(active);
    return go->AddComponent<WheelCollider>();
  }
};

TEST_F(CarGroundedCheckTest, TryFillWheelsTakesTheFirstActiveWheelOfEachNameAndMakesADownAxis) {
  GameObject* root = GameObject::Create("Car");
  root->transform()->set_eulerAngles({0, 30, 20});
  GameObject* wheels = GameObject::Create("Wheels", root->transform());
  Wheel(wheels, "FrontLeftWheel", false);  // inactive: not a candidate
  WheelCollider* fl = Wheel(wheels, "FrontLeftWheel");
  Wheel(wheels, "FrontLeftWheel");  // a later one of the same name
  Wheel(wheels, "Spare");
  WheelCollider* br = Wheel(wheels, "RearRightWheel");
  WheelCollider* bl = Wheel(wheels, "RearLeftWheel");
  WheelCollider* fr = Wheel(wheels, "FrontRightWheel");
  auto* probes = root->AddComponent<Car_GroundedCheck>();

  probes->TryFillWheels();

  EXPECT_EQ(probes->_wheelColFL.Get(), fl);
  EXPECT_EQ(probes->_wheelColFR.Get(), fr);
  EXPECT_EQ(probes->_wheelColBL.Get(), bl);
  EXPECT_EQ(probes->_wheelColBR.Get(), br);
  GameObject* down = probes->_objDownDirection.Get();
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->name(), "DownLocalDirection");
  EXPECT_EQ(down->transform()->parent(), root->transform());
  EXPECT_TRUE(Near(down->transform()->localPosition(), Vector3::zero(), 1e-6f));
  // Its forward axis is the car's own down.
  EXPECT_TRUE(Near(down->transform()->forward(), root->transform()->up() * -1.0f, 1e-5f));
}

// The sphere (radius 0.2) starts at the wheel and may travel the wheel radius plus the offset:
// over ground whose top is at 0 it touches from a wheel height of 0.2 + radius + offset.
TEST_F(CarGroundedCheckTest, AProbeReachesTheWheelRadiusPlusTheOffset) {
  Ground();
  struct Case {
    float height;
    float radius;
    float offset;
    bool hits;
  };
  for (Case c : {Case{1.29f, 0.4f, 0.7f, true}, Case{1.31f, 0.4f, 0.7f, false},
                 Case{0.79f, 0.4f, 0.2f, true}, Case{0.81f, 0.4f, 0.2f, false},
                 Case{1.49f, 0.6f, 0.7f, true}, Case{1.51f, 0.6f, 0.7f, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "height " << c.height << " radius " << c.radius << " offset " << c.offset);
    PrometheusCar car = MakeCar({0, c.height, 0}, {}, {}, false);
    car.probes->_fOffsetRaycast = c.offset;
    for (WheelCollider* wheel : car.wheels) wheel->set_radius(c.radius);
    Steps(1);
    EXPECT_EQ(Flags(*car.probes), (std::array<bool, 4>{c.hits, c.hits, c.hits, c.hits}));
    engine::DestroyImmediate(car.root);
  }
}

TEST_F(CarGroundedCheckTest, EachWheelHasItsOwnFlagAndOnlyTheGroundLayerCounts) {
  // The wheels stand on ground the probes do not see; two pads of probe ground lie under the
  // front-left and rear-right wheels.
  Slab("Floor", {0, -0.5f, 0}, {100, 1, 100}, kOtherLayer);
  GameObject* padFL = Slab("PadFL", {-0.8f, -0.01f, 1.2f}, {0.6f, 0.02f, 0.6f}, kGroundLayer);
  GameObject* padBR = Slab("PadBR", {0.8f, -0.01f, -1.2f}, {0.6f, 0.02f, 0.6f}, kGroundLayer);
  PrometheusCar car = MakeCar({0, kart::testing::kRestHeight, 0});
  Steps(10);

  EXPECT_EQ(Flags(*car.probes), (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(car.probes->_colRayCastFLHited.Get(), padFL->GetComponent<engine::Collider>());
  EXPECT_EQ(car.probes->_colRayCastBRHited.Get(), padBR->GetComponent<engine::Collider>());
  EXPECT_FALSE(car.probes->_colRayCastFRHited);
  EXPECT_EQ(car.probes->_raycastHitFL.collider, padFL->GetComponent<engine::Collider>());
  EXPECT_NEAR(car.probes->_raycastHitFL.point.y, 0.0f, 1e-3f);
  EXPECT_TRUE(car.wheels[1]->isGrounded());  // the wheel itself stands on the floor
}

TEST_F(CarGroundedCheckTest, AMissKeepsTheLastColliderAndANewHitReplacesIt) {
  GameObject* first = Slab("First", {0, -0.5f, 0}, {10, 1, 10}, kGroundLayer);
  GameObject* second = Slab("Second", {50, -0.5f, 0}, {10, 1, 10}, kGroundLayer);
  PrometheusCar car = MakeCar({0, 1, 0}, {}, {}, false);
  Steps(1);
  ASSERT_TRUE(car.probes->bRaycastBLHited);
  EXPECT_EQ(car.probes->_colRayCastBLHited.Get(), first->GetComponent<engine::Collider>());

  car.root->transform()->set_position({25, 1, 0});
  Steps(1);
  EXPECT_FALSE(car.probes->bRaycastBLHited);
  EXPECT_EQ(car.probes->_colRayCastBLHited.Get(), first->GetComponent<engine::Collider>());

  car.root->transform()->set_position({50, 1, 0});
  Steps(1);
  EXPECT_TRUE(car.probes->bRaycastBLHited);
  EXPECT_EQ(car.probes->_colRayCastBLHited.Get(), second->GetComponent<engine::Collider>());
}

TEST_F(CarGroundedCheckTest, TheProbesCastAlongTheCarsOwnDownAxis) {
  Ground();
  PrometheusCar car = MakeCar({0, 1, 0}, {}, {}, false);
  car.root->transform()->set_eulerAngles({0, 0, 180});  // on its roof, wheels toward the sky
  Steps(1);
  EXPECT_EQ(Flags(*car.probes), (std::array<bool, 4>{false, false, false, false}));

  Slab("Ceiling", {0, 2.5f, 0}, {10, 1, 10}, kGroundLayer);  // bottom at 2, a metre above
  Steps(1);
  EXPECT_EQ(Flags(*car.probes), (std::array<bool, 4>{true, true, true, true}));
}

}  // namespace
