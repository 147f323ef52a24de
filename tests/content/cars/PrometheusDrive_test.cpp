// Whole-scene tests of the sample wheel-collider car on real physics: the game scene loads with
// the meadow world, the car is put on the track behind the first flag ahead, and it is driven
// only through the hub's held direction buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/cars/PrometheusCarContent.h"
#include "content/physics/GroundLayer.h"
#include "content/scenes/GameScenes.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/ShopItemStaticData.h"
#include "game/flow/GM_Camera.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_Controller_Prometheus.h"
#include "gameplay/vehicles/Car_GroundedCheck.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/CourseSceneTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::WorldManager;

constexpr float kStep = 0.02f;
// The meadow's flags stand 40 m apart along +z with a way marker halfway; the car starts 5 m
// past flag 0, the saved one.
constexpr float kStartBehindFlag = 35.0f;

// The heading about the vertical axis in degrees: positive turns right (+x).
float Yaw(const engine::Transform& t) {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.2957795f;
}

class PrometheusDrive : public kart::testing::CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    actions->OnCarGroundedChange +=
        engine::Event<bool>::Handler::Lambda([this](bool g) { grounded.push_back(g); });
    actions->OnWrongWayChangeTo +=
        engine::Event<bool>::Handler::Lambda([this](bool w) { wrongWay.push_back(w); });
    actions->OnCarReachMapWayDirection += engine::Event<MapWayDirection*>::Handler::Lambda(
        [this](MapWayDirection* m) { markersReached.push_back(m); });
    // The first world (the meadow) loads by itself.
    WaitForWorld();
    TakeOutTheGameCar();
    // What the game's car reported before it went.
    grounded.clear();
    wrongWay.clear();
    markersReached.clear();
  }

  // The car on the track at ride height, facing +z, not yet stepped.
  void SpawnCar() {
    ASSERT_NE(world, nullptr);
    const Vector3 flag = world->checkPointManager->ListCheckPoint[1]->transform()->position();
    const Vector3 at = flag + Vector3(0, content::kPrometheusRideHeight + 0.05f, -kStartBehindFlag);
    const engine::Template* car = engine::Templates::Find(content::kPrometheusCarTemplate);
    ASSERT_NE(car, nullptr);
    engine::GameObject* root = engine::Instantiate(*car, at, engine::Quaternion::identity());
    ASSERT_NE(root, nullptr);
    hub = root->GetComponent<CarReferent_Prometheus>();
    ASSERT_NE(hub, nullptr);
    controller = root->GetComponent<Car_Controller_Prometheus>();
    probes = root->GetComponent<Car_GroundedCheck>();
    model = hub->wheelCarDriveModel.Get();
    body = hub->rb.Get();
    ASSERT_TRUE(controller && probes && model && body);
  }

  void Hold(EDirection dir, bool holding) { actions->OnInputHoldingChange(dir, holding); }
  float ForwardSpeed() const { return Vector3::Dot(body->velocity(), hub->transform()->forward()); }
  Vector3 Position() const { return hub->transform()->position(); }
  std::vector<engine::WheelCollider*> Wheels() const {
    return {model->frontLeftCollider.Get(), model->frontRightCollider.Get(),
            model->rearLeftCollider.Get(), model->rearRightCollider.Get()};
  }
  bool AllProbesHit() const {
    return probes->bRaycastFLHited && probes->bRaycastFRHited && probes->bRaycastBLHited &&
           probes->bRaycastBRHited;
  }

  CarReferent_Prometheus* hub = nullptr;
  Car_Controller_Prometheus* controller = nullptr;
  Car_GroundedCheck* probes = nullptr;
  WheelCarDriveModel* model = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<bool> grounded;
  std::vector<bool> wrongWay;
  std::vector<MapWayDirection*> markersReached;
};

TEST_F(PrometheusDrive, TheTemplateIsACompleteTaggedCarWithItsShopRecordAndCamera) {
  SpawnCar();
  engine::Runner::Step(kStep);
  engine::GameObject* root = hub->gameObject();

  // Every object of the car carries the player tag, the probes' down marker included.
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
    EXPECT_EQ(t->gameObject()->tag(), "Player") << t->gameObject()->name();
  }
  engine::Transform* triggerBox = root->transform()->Find("[Cube] Trigger Box");
  ASSERT_NE(triggerBox, nullptr);
  EXPECT_EQ(hub->colliderTrigger.Get(),
            triggerBox->gameObject()->GetComponent<ColliderContacter3D>());
  EXPECT_TRUE(hub->colTrigger && hub->colTrigger->isTrigger() &&
              hub->colTrigger->transform() == triggerBox);
  EXPECT_TRUE(hub->col && !hub->col->isTrigger());

  // The probes took the four wheels by name, the drive model drives the same four, and the
  // probes look down for the ground layer only.
  const std::vector<engine::WheelCollider*> wheels = Wheels();
  const char* names[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
  const engine::WheelCollider* probed[] = {probes->_wheelColFL.Get(), probes->_wheelColFR.Get(),
                                           probes->_wheelColBL.Get(), probes->_wheelColBR.Get()};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(wheels[i], nullptr) << names[i];
    EXPECT_EQ(wheels[i]->gameObject()->name(), names[i]);
    EXPECT_EQ(probed[i], wheels[i]) << names[i];
    EXPECT_EQ(wheels[i]->transform()->parent(), hub->objWheelsParent->transform()) << names[i];
  }
  ASSERT_TRUE(probes->_objDownDirection);
  EXPECT_EQ(probes->_objDownDirection->name(), "DownLocalDirection");
  EXPECT_TRUE(kart::testing::Near(probes->_objDownDirection->transform()->forward(),
                                  Vector3::down(), 1e-4f));
  EXPECT_EQ(probes->_layerMaskGround, content::kGroundLayerMask);

  // The shop record is the catalogue's row for this template, and its stats drive the model.
  EXPECT_EQ(hub->eCarPack, ECarPack::Prometheus);
  const ShopItemStaticData& shop = hub->shopItemStaticData;
  EXPECT_EQ(shop.objPrefab, content::kPrometheusCarTemplate);
  bool inCatalogue = false;
  for (const ShopItemStaticData& row : *ShopItemStaticData::LoadCatalogue()) {
    inCatalogue =
        inCatalogue || (row.iShopItemId == shop.iShopItemId && row.objPrefab == shop.objPrefab);
  }
  EXPECT_TRUE(inCatalogue);
  EXPECT_EQ(model->maxSpeed, 4 * shop.iMaxSpeed);
  EXPECT_EQ(model->accelerationMultiplier, 10 * shop.iAcceleration);
  EXPECT_EQ(model->maxSteeringAngle, shop.iHandeAbility);

  // The car chose its follow camera among the game scene's.
  GM_Camera* camera = GM::Instant()->camera.Get();
  ASSERT_NE(camera, nullptr);
  ASSERT_GT(camera->_arrVirtualCamera.size(), static_cast<size_t>(controller->_iCameraOffsetIndex));
  EXPECT_EQ(camera->virtualCameraCurrent.Get(),
            camera->_arrVirtualCamera[static_cast<size_t>(controller->_iCameraOffsetIndex)].Get());
  EXPECT_EQ(log.CountContaining("rror"), 0);
}

struct SteerCase {
  const char* name;
  EDirection dir;
  float sign;  // +1: the heading and x grow
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

class PrometheusSteer : public PrometheusDrive, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(PrometheusSteer, DrivesOnItsWheelsTurnsTakesTheFlagAndStopsThenWarnsWhenTurnedBack) {
  const SteerCase c = GetParam();
  SpawnCar();
  engine::Runner::RunFor(1.0f, kStep);  // settles on its springs
  ASSERT_TRUE(AllProbesHit());
  for (engine::WheelCollider* wheel : Wheels()) EXPECT_TRUE(wheel->isGrounded());
  const Vector3 start = Position();

  // Up: the wheels drive and the car gathers speed straight ahead.
  Hold(EDirection::Up, true);
  engine::Runner::RunFor(0.5f, kStep);
  const float early = ForwardSpeed();
  for (engine::WheelCollider* wheel : Wheels()) {
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_GT(wheel->motorTorque(), 0.0f);
  }
  engine::Runner::RunFor(1.5f, kStep);
  const float late = ForwardSpeed();
  EXPECT_GT(early, 0.5f);
  EXPECT_GT(late, early + 5.0f);
  EXPECT_LT(std::fabs(Yaw(*hub->transform())), 1.0f);
  EXPECT_GT(Position().z, start.z + 10.0f);
  ASSERT_FALSE(markersReached.empty());  // the way marker halfway to the flag
  MapWayDirection* marker = markersReached.front();
  EXPECT_EQ(marker->gameObject()->name(), "MapWayDirection_0");
  ASSERT_TRUE(marker->meshRenderer && marker->_matSelected && marker->_matNormal);
  EXPECT_FALSE(marker->meshRenderer->enabled());  // shown in debug mode only
  EXPECT_EQ(marker->meshRenderer->sharedMaterial(), marker->_matSelected);
  EXPECT_NE(marker->_matSelected, marker->_matNormal);

  // A steer turns the car that way while it keeps driving.
  const float yawBefore = Yaw(*hub->transform());
  const float xBefore = Position().x;
  Hold(c.dir, true);
  engine::Runner::RunFor(0.6f, kStep);
  Hold(c.dir, false);
  EXPECT_GT(c.sign * (Yaw(*hub->transform()) - yawBefore), 5.0f);
  EXPECT_GT(c.sign * (Position().x - xBefore), 0.2f);
  EXPECT_GT(ForwardSpeed(), late - 2.0f);

  ASSERT_TRUE(engine::Runner::RunUntil([&] { return !flagsTaken.empty(); }, 3.0f, kStep));
  EXPECT_EQ(flagsTaken, std::vector<int>{1});

  // Releasing Up: the deceleration repeat brings the car to rest and ends.
  Hold(EDirection::Up, false);
  EXPECT_TRUE(model->deceleratingCar);
  ASSERT_TRUE(
      engine::Runner::RunUntil([&] { return !model->IsInvoking("DecelerateCar"); }, 4.0f, kStep));
  EXPECT_LT(body->velocity().magnitude(), 0.05f);
  const Vector3 stopped = Position();
  engine::Runner::RunFor(0.5f, kStep);
  EXPECT_LT(Vector3::Distance(stopped, Position()), 0.05f);
  for (engine::WheelCollider* wheel : Wheels()) EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f);

  // Turned back against the marker it crossed the car is going the wrong way; turned round
  // again it is not.
  EXPECT_EQ(wrongWay, std::vector<bool>{false});
  body->set_rotation(engine::Quaternion::Euler(0, 180, 0));
  engine::Runner::StepFrames(2, kStep);
  EXPECT_EQ(wrongWay, (std::vector<bool>{false, true}));
  body->set_rotation(engine::Quaternion::identity());
  engine::Runner::StepFrames(2, kStep);
  EXPECT_EQ(wrongWay, (std::vector<bool>{false, true, false}));
}

INSTANTIATE_TEST_SUITE_P(Steer, PrometheusSteer,
                         ::testing::Values(SteerCase{"Right", EDirection::Right, 1.0f},
                                           SteerCase{"Left", EDirection::Left, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrometheusDrive, LiftedIntoTheAirItFallsFasterThanGravityBalancesItsPitchAndLandsAgain) {
  SpawnCar();
  engine::Runner::Step(kStep);
  EXPECT_EQ(grounded, std::vector<bool>{true});  // the initial state, on the first physics step
  engine::Runner::RunFor(1.0f, kStep);
  ASSERT_EQ(grounded, std::vector<bool>{true});
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);

  // Six metres up, nose down 30 degrees, at rest.
  body->set_position(Position() + Vector3(0, 6, 0));
  body->set_rotation(engine::Quaternion::Euler(30, 0, 0));
  body->set_velocity(Vector3::zero());
  body->set_angularVelocity(Vector3::zero());
  engine::Runner::Step(kStep);
  EXPECT_EQ(grounded, (std::vector<bool>{true, false}));
  EXPECT_TRUE(controller->_bForcingX);
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotationZ);

  engine::Runner::RunFor(0.3f, kStep);
  const float airborne = 0.32f;  // seconds since the lift
  EXPECT_LT(body->velocity().y, 1.4f * engine::Physics::gravity().y * airborne);
  EXPECT_LT(controller->_v3LocalEulerAngle.x, 29.0f);  // the balance torque lifts the nose

  ASSERT_TRUE(engine::Runner::RunUntil([&] { return controller->bIsGrounded(); }, 2.0f, kStep));
  ASSERT_GE(grounded.size(), 3u);
  EXPECT_TRUE(grounded[2]);
  EXPECT_FALSE(controller->_bForcingX);

  // Back on its wheels, upright and free again.
  engine::Runner::RunFor(2.0f, kStep);
  EXPECT_TRUE(grounded.back());
  EXPECT_TRUE(AllProbesHit());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_LT(std::fabs(controller->_v3LocalEulerAngle.x), 5.0f);
  EXPECT_LT(std::fabs(controller->_v3LocalEulerAngle.z), 5.0f);
}

}  // namespace
