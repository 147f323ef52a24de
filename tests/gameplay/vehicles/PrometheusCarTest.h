#pragma once
// Fixture of the wheel-collider car suites: a game manager with its hub, and a car built as its
// template would be (all parts on an inactive root, then activated): body, solid box, trigger
// box with its relay, four real wheel colliders under a wheels object, the probes, the hub, the
// drive model, stats, controller and touch input. The hub's grounded changes are recorded.
//
// Ground for the probes is on kGroundLayer; kOtherLayer holds colliders that carry the wheels
// but that the probes must not see.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_Controller_Prometheus.h"
#include "gameplay/vehicles/Car_GroundedCheck.h"
#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"
#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace kart::testing {

inline constexpr int kGroundLayer = 8;
inline constexpr int kOtherLayer = 9;
inline constexpr float kFixedStep = 0.02f;
inline constexpr float kCarMass = 1200.0f;
inline constexpr float kWheelRadius = 0.4f;
inline constexpr float kWheelTravel = 0.3f;
// Where the body's centre rests over flat ground at y = 0 (spring 35000, target 0.5).
inline constexpr float kRestHeight =
    kWheelRadius + 0.5f * kWheelTravel - kCarMass * 9.81f / (4 * 35000.0f);

// Front-left, front-right, rear-left, rear-right, in the body's middle plane.
inline const std::array<engine::Vector3, 4> kWheelSpots{
    engine::Vector3(-0.8f, 0, 1.2f), engine::Vector3(0.8f, 0, 1.2f),
    engine::Vector3(-0.8f, 0, -1.2f), engine::Vector3(0.8f, 0, -1.2f)};
inline const std::array<const char*, 4> kWheelNames{"FrontLeftWheel", "FrontRightWheel",
                                                    "RearLeftWheel", "RearRightWheel"};

// Reads the body's velocities in the fixed step, at its execution order: placed after the
// car's parts it sees what they did to the body before the physics step moves it.
class BodyProbe : public engine::Behaviour {
 public:
  int order = 1000;
  engine::Rigidbody* body = nullptr;
  engine::Vector3 velocity;
  engine::Vector3 angularVelocity;
  int ExecutionOrder() const override { return order; }
  void FixedUpdate() override {
    velocity = body->velocity();
    angularVelocity = body->angularVelocity();
  }
};

struct PrometheusCar {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* solid = nullptr;
  engine::BoxCollider* triggerBox = nullptr;
  ColliderContacter3D* relay = nullptr;
  engine::GameObject* wheelsParent = nullptr;
  std::array<engine::WheelCollider*, 4> wheels{};
  Car_GroundedCheck* probes = nullptr;
  CarReferent_Prometheus* hub = nullptr;
  WheelCarDriveModel* model = nullptr;
  Car_Stats_Controller_Prometheus* stats = nullptr;
  Car_Controller_Prometheus* controller = nullptr;
  Car_MobileInput_Prometheus* input = nullptr;

  // Takes the probes out of the physics step and sets their flags by hand.
  void SetProbes(bool fl, bool fr, bool bl, bool br) const {
    probes->set_enabled(false);
    probes->bRaycastFLHited = fl;
    probes->bRaycastFRHited = fr;
    probes->bRaycastBLHited = bl;
    probes->bRaycastBRHited = br;
  }
  // The body's pose and motion set by hand, for one exact step.
  void Place(const engine::Vector3& eulerAngles,
             const engine::Vector3& velocity = engine::Vector3::zero(),
             const engine::Vector3& angularVelocity = engine::Vector3::zero()) const {
    root->transform()->set_eulerAngles(eulerAngles);
    body->set_velocity(velocity);
    body->set_angularVelocity(angularVelocity);
  }
  float forwardSpeed() const {
    return engine::Vector3::Dot(body->velocity(), root->transform()->forward());
  }
  // A vector of the world in the car's own axes.
  engine::Vector3 Local(const engine::Vector3& world) const {
    return root->transform()->InverseTransformDirection(world);
  }
};

// The car's shop figures: S, A, H, B.
struct ShopStats {
  int maxSpeed = 20;
  int acceleration = 10;
  int handling = 25;
  int nosBonus = 8;
};

class PrometheusCarTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    actions = kart::testing::CreateGameManager()->actions.Get();
    actions->OnCarGroundedChange +=
        engine::Event<bool>::Handler::Lambda([this](bool g) { grounded.push_back(g); });
  }

  // A car at `position`, facing +z; `tune` sets the controller's authored values before it
  // wakes; `gravity` false leaves the body floating where it is. Not started yet: the next
  // frame starts it and runs its first physics step.
  template <class Input = Car_MobileInput_Prometheus>
  PrometheusCar MakeCar(const engine::Vector3& position, const ShopStats& shop = {},
                        const std::function<void(Car_Controller_Prometheus&)>& tune = {},
                        bool gravity = true) {
    PrometheusCar car;
    car.root = engine::GameObject::Create("Car");
    car.root->SetActive(false);
    car.root->set_tag("Player");
    car.root->transform()->set_position(position);
    car.body = car.root->AddComponent<engine::Rigidbody>([&](engine::Rigidbody& rb) {
      rb.set_mass(kCarMass);
      rb.set_angularDrag(0.0f);
      rb.set_useGravity(gravity);
      rb.set_sleepThreshold(0.0f);
    });
    car.solid = car.root->AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) {
      box.set_size({1.6f, 0.5f, 3.0f});
    });
    engine::GameObject* box =
        engine::GameObject::Create("[Cube] Trigger Box", car.root->transform());
    box->set_tag("Player");
    car.triggerBox = box->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.set_isTrigger(true);
      c.set_size({1.8f, 0.5f, 3.2f});
    });
    car.relay = box->AddComponent<ColliderContacter3D>();
    car.wheelsParent = engine::GameObject::Create("Wheels", car.root->transform());
    for (size_t i = 0; i < 4; ++i) {
      engine::GameObject* go =
          engine::GameObject::Create(kWheelNames[i], car.wheelsParent->transform());
      go->transform()->set_localPosition(kWheelSpots[i]);
      car.wheels[i] = go->AddComponent<engine::WheelCollider>([](engine::WheelCollider& w) {
        w.set_radius(kWheelRadius);
        w.set_suspensionDistance(kWheelTravel);
      });
    }
    car.probes = car.root->AddComponent<Car_GroundedCheck>(
        [](Car_GroundedCheck& p) { p._layerMaskGround = 1 << kGroundLayer; });
    car.model = car.root->AddComponent<WheelCarDriveModel>([&](WheelCarDriveModel& m) {
      m.frontLeftCollider = car.wheels[0];
      m.frontRightCollider = car.wheels[1];
      m.rearLeftCollider = car.wheels[2];
      m.rearRightCollider = car.wheels[3];
    });
    car.hub = car.root->AddComponent<CarReferent_Prometheus>([&](CarReferent_Prometheus& h) {
      h.eCarPack = ECarPack::Prometheus;
      h.shopItemStaticData.iMaxSpeed = shop.maxSpeed;
      h.shopItemStaticData.iAcceleration = shop.acceleration;
      h.shopItemStaticData.iHandeAbility = shop.handling;
      h.shopItemStaticData.iNOSMaxSpeedBonus = shop.nosBonus;
      h.rb = car.body;
      h.col = car.solid;
      h.colTrigger = car.triggerBox;
      h.colliderTrigger = car.relay;
      h.wheelCarDriveModel = car.model;
      h.objWheelsParent = car.wheelsParent;
    });
    car.stats = car.root->AddComponent<Car_Stats_Controller_Prometheus>();
    car.controller =
        car.root->AddComponent<Car_Controller_Prometheus>([&](Car_Controller_Prometheus& c) {
          if (tune) tune(c);
        });
    car.input = car.root->AddComponent<Input>();
    car.root->SetActive(true);
    car.probes->TryFillWheels();
    return car;
  }

  // A floating car: no gravity of either kind, nothing below it.
  PrometheusCar FloatingCar(const ShopStats& shop = {},
                            const std::function<void(Car_Controller_Prometheus&)>& tune = {}) {
    return MakeCar({0, 50, 0}, shop, tune, false);
  }

  // Reads the car's body in the fixed step at execution order `order` (by default after the
  // car's parts).
  static BodyProbe* WatchBody(const PrometheusCar& car, int order = 1000) {
    return car.root->AddComponent<BodyProbe>([&](BodyProbe& p) {
      p.body = car.body;
      p.order = order;
    });
  }

  static engine::GameObject* Slab(const std::string& name, const engine::Vector3& center,
                                  const engine::Vector3& size, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->set_layer(layer);
    go->transform()->set_position(center);
    go->AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) { box.set_size(size); });
    return go;
  }
  // Probe ground whose top is at y = 0.
  static engine::GameObject* Ground() {
    return Slab("Ground", {0, -0.5f, 0}, {100, 1, 100}, kGroundLayer);
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runner::Step(kFixedStep);
  }

  GM_Action* actions = nullptr;
  std::vector<bool> grounded;
};

}  // namespace kart::testing
