// Touch input of the wheel-collider car: the speed gates of Up and Down, the grounded gate, the
// idle throttle and steering return, the deceleration started on release, and a death.
//
// The car floats with no pushes (acceleration 0) and probe flags set by hand, so each physics
// step reads exactly the velocity set before it. One step of 0.02 s moves the throttle by 0.06
// and the steering input by 0.1.

#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runner.h"
#include "tests/gameplay/vehicles/PrometheusCarTest.h"

namespace {

using engine::Vector3;
using kart::testing::PrometheusCar;
using kart::testing::ShopStats;

constexpr char kDecelerate[] = "DecelerateCar";
constexpr float kMarkerTorque = 77.0f;
const ShopStats kNoPush{.maxSpeed = 20, .acceleration = 0, .handling = 25, .nosBonus = 8};

// Writes each direction call before doing it.
class RecordingInput : public Car_MobileInput_Prometheus {
 public:
  std::string calls;
  void OnDirUp(bool h) override {
    Log("up", h);
    Car_MobileInput_Prometheus::OnDirUp(h);
  }
  void OnDirDown(bool h) override {
    Log("down", h);
    Car_MobileInput_Prometheus::OnDirDown(h);
  }
  void OnDirLeft(bool h) override {
    Log("left", h);
    Car_MobileInput_Prometheus::OnDirLeft(h);
  }
  void OnDirRight(bool h) override {
    Log("right", h);
    Car_MobileInput_Prometheus::OnDirRight(h);
  }

 private:
  void Log(const char* dir, bool h) { calls += std::string(dir) + (h ? "+;" : "-;"); }
};

class CarMobileInputPrometheusTest : public kart::testing::PrometheusCarTest {
 protected:
  void SetUp() override {
    PrometheusCarTest::SetUp();
    car = MakeCar({0, 50, 0}, kNoPush, {}, false);
    car.SetProbes(true, true, true, true);
    Steps(1);
  }

  void Hold(EDirection dir, bool holding) { actions->OnInputHoldingChange(dir, holding); }
  // Releases everything and forgets what the releases started.
  void ReleaseAll() {
    for (EDirection d : {EDirection::Up, EDirection::Down, EDirection::Left, EDirection::Right})
      Hold(d, false);
    car.model->CancelInvokeDecelerateCar();
    car.model->deceleratingCar = false;
  }
  void MarkMotors() const {
    for (engine::WheelCollider* w : car.wheels) w->set_motorTorque(kMarkerTorque);
  }

  PrometheusCar car;
};

TEST_F(CarMobileInputPrometheusTest, UpDrivesFromAForwardSpeedOfMinusOneAndDownUpToPlusOne) {
  struct Case {
    EDirection dir;
    float speed;
    bool drives;
  };
  const Case cases[] = {{EDirection::Up, -1.0f, true},   {EDirection::Up, -1.5f, true},
                        {EDirection::Up, -1.99f, true},  {EDirection::Up, -2.0f, false},
                        {EDirection::Up, 30.0f, true},   {EDirection::Down, 1.0f, true},
                        {EDirection::Down, 1.5f, true},  {EDirection::Down, 2.0f, false},
                        {EDirection::Down, -30.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::EnumName(c.dir) << " at " << c.speed);
    ReleaseAll();
    car.model->throttleAxis = 0.0f;
    Hold(c.dir, true);
    car.Place(Vector3::zero(), {0, 0, c.speed});
    Steps(1);
    EXPECT_EQ(car.input->_fSpeed, std::trunc(c.speed));
    const float expected = !c.drives ? 0.0f : c.dir == EDirection::Up ? 0.06f : -0.06f;
    EXPECT_NEAR(car.model->throttleAxis, expected, 1e-6f);
  }
}

TEST_F(CarMobileInputPrometheusTest, NothingIsDrivenUntilAProbeTouches) {
  car.SetProbes(false, false, false, false);
  Hold(EDirection::Up, true);
  Hold(EDirection::Left, true);
  car.model->steeringAxis = 0.3f;
  MarkMotors();
  car.Place(Vector3::zero(), {0, 0, 3.7f});
  Steps(1);
  EXPECT_EQ(car.input->_fSpeed, 3.0f);  // measured all the same
  EXPECT_EQ(car.model->throttleAxis, 0.0f);
  EXPECT_EQ(car.model->steeringAxis, 0.3f);
  EXPECT_EQ(car.wheels[0]->motorTorque(), kMarkerTorque);

  car.SetProbes(false, false, false, true);
  Steps(1);
  EXPECT_NEAR(car.model->throttleAxis, 0.06f, 1e-6f);
  EXPECT_NEAR(car.model->steeringAxis, 0.2f, 1e-6f);
}

// Neither Up nor Down held: motors off. Neither Left nor Right held and a steering input: it
// returns toward 0 (front-left wheel steered 10 degrees, so not snapped to 0).
TEST_F(CarMobileInputPrometheusTest, IdleThrottleAndSteeringReturn) {
  struct Case {
    const char* name;
    bool up, down, left, right;
    float speed;
    float steeringBefore;
    bool motorsOff;
    float steeringAfter;
    float frontLeftSteerAfter;  // < 0: whatever the blend gives
  };
  const Case cases[] = {
      {"nothing held", false, false, false, false, 0, 0.5f, true, 0.4f, -1},
      {"nothing held, no steering input", false, false, false, false, 0, 0.0f, true, 0.0f, 10.0f},
      {"Up held, too fast backward", true, false, false, false, -2, 0.5f, false, 0.4f, -1},
      {"Down held, too fast forward", false, true, false, false, 2, 0.5f, false, 0.4f, -1},
      {"Right held", false, false, false, true, 0, 0.5f, true, 0.6f, -1},
      {"Left and Right held", false, false, true, true, 0, 0.5f, true, 0.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseAll();
    Hold(EDirection::Up, c.up);
    Hold(EDirection::Down, c.down);
    Hold(EDirection::Left, c.left);
    Hold(EDirection::Right, c.right);
    car.model->CancelInvokeDecelerateCar();
    car.model->steeringAxis = c.steeringBefore;
    car.wheels[0]->set_steerAngle(10.0f);
    MarkMotors();
    car.Place(Vector3::zero(), {0, 0, c.speed});
    Steps(1);
    for (engine::WheelCollider* w : car.wheels)
      EXPECT_EQ(w->motorTorque(), c.motorsOff ? 0.0f : kMarkerTorque);
    EXPECT_NEAR(car.model->steeringAxis, c.steeringAfter, 1e-6f);
    if (c.frontLeftSteerAfter >= 0) {
      EXPECT_EQ(car.wheels[0]->steerAngle(), c.frontLeftSteerAfter);
    }
  }
}

TEST_F(CarMobileInputPrometheusTest, PressingSetsThePushesAndReleasingStartsTheDeceleration) {
  Hold(EDirection::Up, true);
  EXPECT_TRUE(car.controller->bApplyForceForward);
  EXPECT_FALSE(car.controller->bApplyForceBackward);
  EXPECT_FALSE(car.model->IsInvoking(kDecelerate));
  Hold(EDirection::Down, true);  // Down takes over the push
  EXPECT_FALSE(car.controller->bApplyForceForward);
  EXPECT_TRUE(car.controller->bApplyForceBackward);
  EXPECT_FALSE(car.model->IsInvoking(kDecelerate));

  for (EDirection released : {EDirection::Up, EDirection::Down}) {
    SCOPED_TRACE(engine::EnumName(released));
    car.model->CancelInvokeDecelerateCar();
    car.model->deceleratingCar = false;
    Hold(released, true);
    Hold(released, false);
    EXPECT_FALSE(car.controller->bApplyForceForward);
    EXPECT_FALSE(car.controller->bApplyForceBackward);
    EXPECT_TRUE(car.model->IsInvoking(kDecelerate));
    EXPECT_TRUE(car.model->deceleratingCar);
  }
  car.model->CancelInvokeDecelerateCar();
  Hold(EDirection::Left, true);
  Hold(EDirection::Left, false);
  EXPECT_FALSE(car.model->IsInvoking(kDecelerate));
}

// Released in the air, the deceleration repeat waits; once a wheel touches it slows the body
// by 1 / 1.05 every 0.1 s until it is slower than 0.25, then stops it and itself.
TEST_F(CarMobileInputPrometheusTest, TheDecelerationReleasedInTheAirWaitsForTouchDown) {
  car.SetProbes(false, false, false, false);
  car.Place(Vector3::zero(), {0, 0, 4});
  Hold(EDirection::Up, true);
  Hold(EDirection::Up, false);
  engine::Runner::RunFor(0.5f, 0.02f);
  EXPECT_NEAR(car.forwardSpeed(), 4.0f, 1e-4f);
  EXPECT_TRUE(car.model->IsInvoking(kDecelerate));

  car.SetProbes(false, false, true, false);
  engine::Runner::RunFor(1.0f, 0.02f);
  EXPECT_LT(car.forwardSpeed(), 4.0f / 1.5f);
  EXPECT_GT(car.forwardSpeed(), 0.25f);
  EXPECT_TRUE(car.model->IsInvoking(kDecelerate));
  engine::Runner::RunFor(6.0f, 0.02f);  // 57 calls in all bring 4 below 0.25
  EXPECT_EQ(car.body->velocity(), Vector3::zero());
  EXPECT_FALSE(car.model->IsInvoking(kDecelerate));
}

TEST_F(CarMobileInputPrometheusTest, ADeathReleasesAllFourInOrderAndStartsTheDecelerationTwice) {
  PrometheusCar recorded = MakeCar<RecordingInput>({20, 50, 0}, kNoPush, {}, false);
  recorded.SetProbes(true, true, true, true);
  Steps(1);
  auto* input = static_cast<RecordingInput*>(recorded.input);
  Hold(EDirection::Up, true);
  Hold(EDirection::Right, true);
  input->calls.clear();
  recorded.Place(Vector3::zero(), {0, 0, 4});

  actions->OnPlayerDie();
  EXPECT_EQ(input->calls, "up-;down-;left-;right-;");
  EXPECT_FALSE(input->_bUp || input->_bDown || input->_bLeft || input->_bRight);
  EXPECT_FALSE(recorded.controller->bApplyForceForward || recorded.controller->bApplyForceBackward);
  EXPECT_TRUE(recorded.model->deceleratingCar);
  EXPECT_FALSE(input->_bDeathFlag);

  // Both repeats are due at once: two slow-downs in the next frame.
  engine::Runner::Step(0.02f);
  EXPECT_NEAR(recorded.forwardSpeed(), 4.0f / 1.05f / 1.05f, 1e-4f);
}

}  // namespace
