// The wheel-collider car's controller on real physics: the grounded stream and the body
// constraints it sets, extra gravity while not all wheels are down, the body pushes and their
// limits, the pitch and roll balance torques, Fly, the suspension-spring cheat, and cleanup.

#include "gameplay/vehicles/Car_Controller_Prometheus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "tests/gameplay/vehicles/PrometheusCarTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::RigidbodyConstraints;
using engine::Vector3;
using kart::testing::BodyProbe;
using kart::testing::kFixedStep;
using kart::testing::kGroundLayer;
using kart::testing::kOtherLayer;
using kart::testing::kRestHeight;
using kart::testing::kWheelSpots;
using kart::testing::Near;
using kart::testing::PrometheusCar;
using kart::testing::ShopStats;

class CarControllerPrometheusTest : public kart::testing::PrometheusCarTest {
 protected:
  static std::function<void(Car_Controller_Prometheus&)> Balance(float forceX, float forceZ,
                                                                 float delayZ) {
    return [=](Car_Controller_Prometheus& c) {
      c._bForceBalance = true;
      c._fBalanceForceX = forceX;
      c._fBalanceForceZ = forceZ;
      c._fDelayBalanceZ = delayZ;
    };
  }
};

TEST_F(CarControllerPrometheusTest, TheFirstPhysicsStepRaisesTheInitialGroundedState) {
  Ground();
  PrometheusCar onGround = MakeCar({0, kRestHeight, 0});
  Steps(1);
  EXPECT_EQ(grounded, std::vector<bool>{true});
  EXPECT_EQ(onGround.body->constraints(), RigidbodyConstraints::None);
  Steps(20);
  EXPECT_EQ(grounded, std::vector<bool>{true});  // only changes are raised
}

TEST_F(CarControllerPrometheusTest, AirborneFreezesTurningAboutZOnlyAndLandingFreesTheBody) {
  Ground();
  PrometheusCar car = MakeCar({0, 3, 0});
  car.body->set_centerOfMass({0, -1, 0});
  std::vector<std::string> order;
  car.controller->OnGroundedChangeTo += engine::Event<bool>::Handler::Lambda(
      [&](bool g) { order.push_back(g ? "own true" : "own false"); });
  actions->OnCarGroundedChange += engine::Event<bool>::Handler::Lambda(
      [&](bool g) { order.push_back(g ? "hub true" : "hub false"); });

  Steps(1);
  EXPECT_EQ(grounded, std::vector<bool>{false});
  EXPECT_EQ(car.body->constraints(), RigidbodyConstraints::FreezeRotationZ);
  EXPECT_TRUE(Near(car.body->centerOfMass(), Vector3::zero(), 1e-6f));

  Steps(100);  // falls about 2 m onto its wheels
  EXPECT_EQ(grounded, (std::vector<bool>{false, true}));
  EXPECT_EQ(car.body->constraints(), RigidbodyConstraints::None);
  EXPECT_TRUE(car.controller->bIsGrounded());
  EXPECT_TRUE(car.controller->_bIsGroundedValue);
  EXPECT_EQ(order, (std::vector<std::string>{"own false", "hub false", "own true", "hub true"}));
}

// Three cars stand on a floor the probes do not see, with probe pads under 4, 3 and 0 wheels.
// Between the car's parts and the physics step the body loses `_fGravityScale` of upward
// velocity unless all four probes hit.
TEST_F(CarControllerPrometheusTest, ExtraGravityUnlessAllFourWheelsAreDown) {
  Slab("Floor", {0, -0.5f, 0}, {200, 1, 200}, kOtherLayer);
  struct Case {
    float x;
    int pads;
    float drop;
  };
  const Case cases[] = {{0, 4, 0.0f}, {20, 3, 0.3f}, {40, 0, 0.3f}};
  std::vector<PrometheusCar> cars;
  std::vector<BodyProbe*> before, after;
  for (const Case& c : cases) {
    for (int i = 0; i < c.pads; ++i) {
      const Vector3 spot = kWheelSpots[i] + Vector3(c.x, 0, 0);
      Slab("Pad", {spot.x, -0.01f, spot.z}, {0.6f, 0.02f, 0.6f}, kGroundLayer);
    }
    cars.push_back(MakeCar({c.x, kRestHeight, 0}));
    before.push_back(WatchBody(cars.back(), -10));  // after the probes, before the controller
    after.push_back(WatchBody(cars.back()));
  }
  Steps(20);
  for (PrometheusCar& car : cars) car.controller->_fGravityScale = 0.3f;
  Steps(1);
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].pads << " pads");
    EXPECT_EQ(cars[i].controller->iWheelGroundedCount(), cases[i].pads);
    EXPECT_EQ(cars[i].controller->bIsGrounded(), cases[i].pads > 0);
    EXPECT_TRUE(
        Near(after[i]->velocity - before[i]->velocity, Vector3(0, -cases[i].drop, 0), 1e-5f));
  }
}

// A floating car (no gravity, nothing below): holding Up pushes the body along its own forward
// axis by A / 200 per physics step up to the stats' speed S, nitro raises that to S + B with 2A;
// the backward push stops at 10 whatever the stats say.
TEST_F(CarControllerPrometheusTest, TheBodyPushesStopAtTheStatsSpeedAndBackwardAtTen) {
  const ShopStats shop{.maxSpeed = 5, .acceleration = 100, .handling = 20, .nosBonus = 15};
  PrometheusCar car = FloatingCar(shop);
  car.root->transform()->set_eulerAngles({0, 90, 0});  // facing +x
  Steps(1);

  actions->OnInputHoldingChange(EDirection::Up, true);
  Steps(1);
  EXPECT_TRUE(Near(car.body->velocity(), Vector3(0.5f, 0, 0), 1e-4f));
  Steps(100);
  EXPECT_GE(car.forwardSpeed(), 5.0f);
  EXPECT_LT(car.forwardSpeed(), 5.5f);

  actions->OnNosStateChange(ENosState::Full, ENosState::Running);
  Steps(100);
  EXPECT_GE(car.forwardSpeed(), 20.0f);
  EXPECT_LT(car.forwardSpeed(), 21.0f);
  EXPECT_EQ(car.model->maxSpeed, 4 * 5 + 5 * 15);  // the model's own limit is much higher
  EXPECT_NEAR(car.body->velocity().z, 0.0f, 1e-3f);

  actions->OnNosStateChange(ENosState::Running, ENosState::Charging);
  actions->OnInputHoldingChange(EDirection::Up, false);
  actions->OnInputHoldingChange(EDirection::Down, true);
  Steps(5);  // faster than 10: no backward push
  EXPECT_NEAR(car.forwardSpeed(), 20.0f, 1.0f);
  car.body->set_velocity(Vector3::zero());
  Steps(100);
  EXPECT_LE(car.forwardSpeed(), -10.0f);
  EXPECT_GT(car.forwardSpeed(), -10.5f);
}

// Pitch: in the air beyond 20 degrees either way a relative torque of the balance force brings
// the nose back, as an acceleration (one step: F x 0.02 rad/s about the car's X axis).
TEST_F(CarControllerPrometheusTest, PitchTorqueOnlyBeyondTwentyDegreesWithNoProbeHit) {
  PrometheusCar car = FloatingCar({}, Balance(50, 0, 0));
  Steps(1);
  struct Case {
    float pitch;
    bool probeHit;
    float torque;
  };
  for (Case c : {Case{25, false, -50}, Case{-25, false, 50}, Case{20, false, 0},
                 Case{-20, false, 0}, Case{10, false, 0}, Case{25, true, 0}, Case{-60, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.probeHit ? " probe hit" : ""));
    car.SetProbes(c.probeHit, false, false, false);
    car.Place({c.pitch, 0, 0});
    Steps(1);
    EXPECT_EQ(car.controller->_bForcingX, c.torque != 0);
    EXPECT_TRUE(
        Near(car.Local(car.body->angularVelocity()), Vector3(c.torque * kFixedStep, 0, 0), 2e-3f));
  }
}

// In the air the car may not roll about its own forward axis, whatever its heading: the pitch
// balance turns it about its own X axis only, and the roll balance changes nothing.
TEST_F(CarControllerPrometheusTest, TheAirborneLockIsAboutTheCarsOwnRollAxisAtEveryHeading) {
  PrometheusCar car = FloatingCar({}, Balance(50, 40, 0));
  Steps(1);
  ASSERT_EQ(car.body->constraints(), RigidbodyConstraints::FreezeRotationZ);
  for (float heading : {0.0f, 45.0f, 90.0f, 135.0f, -90.0f}) {
    SCOPED_TRACE(::testing::Message() << "heading " << heading);
    car.body->set_rotation(engine::Quaternion::Euler(25, heading, 15));
    car.body->set_angularVelocity(Vector3::zero());
    Steps(1);
    EXPECT_TRUE(car.controller->_bForcingX);
    EXPECT_TRUE(car.controller->_bForcingZ);
    EXPECT_TRUE(
        Near(car.Local(car.body->angularVelocity()), Vector3(-50 * kFixedStep, 0, 0), 2e-3f));
  }
}

// Roll while resting on the left wheels: the torque waits for the delay, pushes back every step
// once the delay is used up, and stops at once within 10 degrees, which restarts the delay. A
// step of 1/64 s and a delay of 3/64 s count down exactly: the third step reaches 0 and pushes.
TEST_F(CarControllerPrometheusTest, RollTorqueStartsAfterTheDelayAndStopsWithinTenDegrees) {
  constexpr float kStep = 1.0f / 64;
  engine::Time::set_fixedDeltaTime(kStep);
  PrometheusCar car = FloatingCar({}, Balance(0, 40, 3 * kStep));
  car.SetProbes(true, false, true, false);
  engine::Runner::Step(kStep);
  auto Step = [&](float roll) {
    car.Place({0, 0, roll});
    engine::Runner::Step(kStep);
    return car.Local(car.body->angularVelocity()).z;
  };
  const float push = 40 * kStep;
  EXPECT_NEAR(Step(15), 0.0f, 1e-4f);
  EXPECT_EQ(car.controller->_fDelayBalanceZCounter, 2 * kStep);
  EXPECT_NEAR(Step(15), 0.0f, 1e-4f);
  EXPECT_FALSE(car.controller->_bForcingZ);
  EXPECT_NEAR(Step(15), -push, 2e-3f);
  EXPECT_TRUE(car.controller->_bForcingZ);
  EXPECT_NEAR(Step(15), -push, 2e-3f);

  EXPECT_NEAR(Step(10), 0.0f, 1e-4f);  // exactly 10 is within
  EXPECT_FALSE(car.controller->_bForcingZ);
  EXPECT_EQ(car.controller->_fDelayBalanceZCounter, 3 * kStep);

  EXPECT_NEAR(Step(-15), 0.0f, 1e-4f);
  EXPECT_NEAR(Step(-15), 0.0f, 1e-4f);
  EXPECT_NEAR(Step(-15), push, 2e-3f);
}

// Which probe patterns count as resting on one side. Airborne counts too, but then the body
// may not turn about Z, so the torque changes nothing.
TEST_F(CarControllerPrometheusTest, RollTorqueWhenOnOneSideOrInTheAir) {
  PrometheusCar car = FloatingCar({}, Balance(0, 40, 0));
  Steps(1);
  struct Case {
    const char* name;
    bool fl, fr, bl, br;
    bool forcing;
    float turn;
  };
  const Case cases[] = {
      {"left pair", true, false, true, false, true, -0.8f},
      {"left pair and front right", true, true, true, false, true, -0.8f},
      {"right pair", false, true, false, true, true, -0.8f},
      {"front right alone", false, true, false, false, true, -0.8f},
      {"front left alone", true, false, false, false, false, 0},
      {"front pair", true, true, false, false, false, 0},
      {"all four", true, true, true, true, false, 0},
      {"airborne", false, false, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car.SetProbes(c.fl, c.fr, c.bl, c.br);
    // The grounded change sets the body's constraints after the parts' step: a torque of that
    // same step still sees the old ones, so the pattern is held for a second step.
    Steps(1);
    car.Place({0, 0, 15});
    Steps(1);
    EXPECT_EQ(car.controller->_bForcingZ, c.forcing);
    EXPECT_NEAR(car.Local(car.body->angularVelocity()).z, c.turn, 2e-3f);
  }
}

TEST_F(CarControllerPrometheusTest, FlyTakesTheCarOffItsWheelsAndStopRestoresEverything) {
  Ground();
  PrometheusCar car = MakeCar({0, kRestHeight, 0});
  Steps(10);

  actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  EXPECT_FALSE(car.body->useGravity());
  EXPECT_TRUE(car.body->isKinematic());
  EXPECT_FALSE(car.relay->enabled());
  EXPECT_FALSE(car.controller->enabled());
  EXPECT_FALSE(car.model->enabled());
  EXPECT_FALSE(car.input->enabled());
  EXPECT_FALSE(car.wheelsParent->activeSelf());
  EXPECT_FALSE(car.triggerBox->enabled());
  EXPECT_FALSE(car.solid->enabled());
  car.root->transform()->set_position({0, 10, 0});  // the game flies it
  Steps(10);
  EXPECT_NEAR(car.root->transform()->position().y, 10.0f, 1e-4f);

  actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
  EXPECT_TRUE(car.body->useGravity());
  EXPECT_FALSE(car.body->isKinematic());
  EXPECT_TRUE(car.relay->enabled());
  EXPECT_TRUE(car.controller->enabled());
  EXPECT_TRUE(car.model->enabled());
  EXPECT_TRUE(car.input->enabled());
  EXPECT_TRUE(car.wheelsParent->activeSelf());
  EXPECT_TRUE(car.triggerBox->enabled());
  EXPECT_TRUE(car.solid->enabled());
  Steps(150);  // lands on its wheels again
  EXPECT_TRUE(car.controller->bIsGrounded());
  EXPECT_TRUE(car.wheels[0]->isGrounded());
}

TEST_F(CarControllerPrometheusTest, TheSuspensionCheatReachesAllFourWheels) {
  PrometheusCar car = FloatingCar();
  Steps(1);
  actions->OnSuspensionSpringChange(20000, 3000, 0.25f);
  for (engine::WheelCollider* wheel : car.wheels) {
    EXPECT_EQ(wheel->suspensionSpring().spring, 20000);
    EXPECT_EQ(wheel->suspensionSpring().damper, 3000);
    EXPECT_EQ(wheel->suspensionSpring().targetPosition, 0.25f);
  }
}

TEST_F(CarControllerPrometheusTest, ADestroyedCarLeavesNoListenerOnTheHub) {
  auto counts = [this] {
    return std::vector<size_t>{
        actions->OnInputHoldingChange.Count(),     actions->OnPlayerDie.Count(),
        actions->OnNosStateChange.Count(),         actions->OnPlayerUseItem.Count(),
        actions->OnSuspensionSpringChange.Count(), actions->OnPlayerReachCheckPoint.Count(),
        actions->OnCarReachMapWayDirection.Count()};
  };
  const std::vector<size_t> empty = counts();
  PrometheusCar car = FloatingCar();
  Steps(1);
  ASSERT_NE(counts(), empty);
  engine::Destroy(car.root);
  Steps(1);
  EXPECT_EQ(counts(), empty);
}

TEST_F(CarControllerPrometheusTest, ACarOutlivingTheGameManagerIsDestroyedQuietly) {
  PrometheusCar car = FloatingCar();
  Steps(1);
  engine::DestroyImmediate(actions->gameObject());
  Steps(1);
  const engine::Ref<engine::GameObject> root(car.root);
  engine::Destroy(car.root);
  Steps(1);  // under ASan a stale unsubscription would show here
  EXPECT_FALSE(root);
}

}  // namespace
