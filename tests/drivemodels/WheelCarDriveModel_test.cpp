// The wheel-collider drive model on a floating four-wheeled body: throttle and brakes, the
// speed limits, steering blend, the grounded-gated deceleration repeat, the suspension-spring
// seam, the keyboard path and the per-frame speed estimate.

#include "drivemodels/WheelCarDriveModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::KeyCode;
using engine::Rigidbody;
using engine::Runner;
using engine::Vector3;
using engine::WheelCollider;

// Stands in for the game's adapter: answers whatever grounded state the test sets.
class FakeAdapter : public engine::Behaviour, public WheelCarAdapter {
 public:
  // Tests flip this between frames. It starts true, so deceleration and the touch controls work
  // unless a test lifts the car off the ground.
  bool grounded = true;
  bool bIsGrounded() override { return grounded; }
};

// SpringSource is a free function and cannot see the fixture, so the event it hands out is kept
// here. Null means that there is no event to subscribe to.
WheelCarDriveModel::SpringEvent* g_springEvent = nullptr;
WheelCarDriveModel::SpringEvent* SpringSource() { return g_springEvent; }

// The worked numbers below depend on this length. It also equals the interval of the deceleration
// repeat, so each frame brings one slow-down per running repeat.
constexpr float kFrame = 0.1f;

// Puts a car with four wheels and no ground under it into the scene and runs its first frame, so
// every test begins with a started model. Most tests then set fields or call operations directly
// and read the wheels' torques and angles.
class WheelCarDriveModelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The source and its event have to be in place before the frame at the end of this method,
    // because the model subscribes when it starts.
    WheelCarDriveModel::SetSuspensionSpringSource(&SpringSource);
    g_springEvent = &springEvent;
    root = GameObject::Create("Car");
    // Without gravity the car floats, so its velocity changes only through the test or the model,
    // and exact comparisons hold over many frames.
    body = root->AddComponent<Rigidbody>([](Rigidbody& rb) { rb.set_useGravity(false); });
    adapter = root->AddComponent<FakeAdapter>();
    const std::array<const char*, 4> names{"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel",
                                           "RearRightWheel"};
    const std::array<Vector3, 4> spots{Vector3(-0.8f, 0, 1.2f), Vector3(0.8f, 0, 1.2f),
                                       Vector3(-0.8f, 0, -1.2f), Vector3(0.8f, 0, -1.2f)};
    for (std::size_t i = 0; i < 4; ++i) {
      GameObject* child = GameObject::Create(names[i], root->transform());
      child->transform()->set_localPosition(spots[i]);
      wheels[i] = child->AddComponent<WheelCollider>();
    }
    model = root->AddComponent<WheelCarDriveModel>([this](WheelCarDriveModel& m) {
      m.frontLeftCollider = wheels[0];
      m.frontRightCollider = wheels[1];
      m.rearLeftCollider = wheels[2];
      m.rearRightCollider = wheels[3];
    });
    // One frame runs Start and fixes the delta time the operations read.
    Runner::Step(kFrame);
  }

  void TearDown() override {
    InputFeed::ReleaseAllKeys();
    // Both are cleared before the base class tears down the engine, so a car destroyed there finds
    // no event, and the global does not outlive the fixture member it points to.
    WheelCarDriveModel::SetSuspensionSpringSource(nullptr);
    g_springEvent = nullptr;
    EngineTest::TearDown();
  }

  // Checks all four wheels, since driving and foot braking act on the rear as well as the front.
  void ExpectMotor(float torque) const {
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->motorTorque(), torque);
  }
  void ExpectBrake(float torque) const {
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), torque);
  }

  WheelCarDriveModel::SpringEvent springEvent;
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  FakeAdapter* adapter = nullptr;
  std::array<WheelCollider*, 4> wheels{};
  WheelCarDriveModel* model = nullptr;
};

// The fixture assigns only the colliders, so the body and the adapter must have been found by the
// model itself.
TEST_F(WheelCarDriveModelTest, StartTakesBodyAndAdapter) {
  EXPECT_EQ(model->carRigidbody(), body);
  EXPECT_EQ(model->adapter(), adapter);
}

// The local velocity decides between driving and braking, the car speed between driving and
// cutting the motor at the limit. The two are set independently, so a row may pair values that
// would not occur together on the road.
struct ThrottleCase {
  const char* name;
  bool forward;
  float throttle;  // before the call
  float localVelocityZ;
  float carSpeed;
  float throttleAfter;
  float motorAfter;  // -1: left as it was (brakes applied)
  float brakeAfter;
};

// dt 0.1: the throttle moves 0.3 per call; motor = 2 x 50 x throttle.
TEST_F(WheelCarDriveModelTest, ThrottleBrakesAndSpeedLimits) {
  // Speeds are rounded half to even and compared by size: 88.5 becomes 88 and still drives, while
  // -45.5 becomes -46, beyond 45, and gives a motor torque of 0. At the limit the brakes keep
  // their marker of 7. Starting from 0.9, the throttle would reach 1.2 but stops at 1, which gives
  // 2 x 50 x 1 = 100.
  const ThrottleCase cases[] = {
      {"forward from rest", true, 0.0f, 0.0f, 0.0f, 0.3f, 30.0f, 0.0f},
      {"forward throttle caps at 1", true, 0.9f, 0.0f, 10.0f, 1.0f, 100.0f, 0.0f},
      {"forward at -1 still drives", true, 0.0f, -1.0f, 0.0f, 0.3f, 30.0f, 0.0f},
      {"forward while rolling back brakes", true, 0.0f, -1.5f, 0.0f, 0.3f, -1.0f, 350.0f},
      {"forward 88.5 rounds to 88, below 90", true, 0.0f, 20.0f, 88.5f, 0.3f, 30.0f, 0.0f},
      {"forward 89.5 rounds to 90, at the limit", true, 0.0f, 20.0f, 89.5f, 0.3f, 0.0f, 7.0f},
      {"reverse from rest", false, 0.0f, 0.0f, 0.0f, -0.3f, -30.0f, 0.0f},
      {"reverse throttle caps at -1", false, -0.9f, 0.0f, -10.0f, -1.0f, -100.0f, 0.0f},
      {"reverse while rolling forward brakes", false, 0.0f, 1.5f, 0.0f, -0.3f, -1.0f, 350.0f},
      {"reverse -44.5 rounds to -44, below 45", false, 0.0f, -5.0f, -44.5f, -0.3f, -30.0f, 0.0f},
      {"reverse -45.5 rounds to -46, beyond 45", false, 0.0f, -5.0f, -45.5f, -0.3f, 0.0f, 7.0f},
  };
  for (const ThrottleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Marker values show what the call leaves alone.
    for (WheelCollider* w : wheels) {
      w->set_motorTorque(-1.0f);
      w->set_brakeTorque(7.0f);
    }
    // No frame may run between these writes and the call, because the model's frame update
    // recomputes the car speed and the local velocity from the physics.
    model->throttleAxis = c.throttle;
    model->localVelocityZ = c.localVelocityZ;
    model->carSpeed = c.carSpeed;
    if (c.forward) {
      model->GoForward();
    } else {
      model->GoReverse();
    }
    EXPECT_NEAR(model->throttleAxis, c.throttleAfter, 1e-5f);
    ExpectMotor(c.motorAfter);
    ExpectBrake(c.brakeAfter);
  }
}

// The running repeat and the flag are separate pieces of state, and both driving directions have
// to clear both. A flag left set would keep the next release of the throttle from starting a new
// repeat.
TEST_F(WheelCarDriveModelTest, DrivingStopsTheDecelerationRepeat) {
  for (bool forward : {true, false}) {
    model->InvokeDecelerateCar();
    model->deceleratingCar = true;
    forward ? model->GoForward() : model->GoReverse();
    EXPECT_FALSE(model->IsInvoking("DecelerateCar"));
    EXPECT_FALSE(model->deceleratingCar);
  }
}

TEST_F(WheelCarDriveModelTest, SteeringBlendsFrontWheelsOnly) {
  // dt 0.1, speed 0.5: the axis moves 0.5 per call; the wheels move half-way to axis x 27.
  model->TurnLeft();
  EXPECT_FLOAT_EQ(model->steeringAxis, -0.5f);
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), -6.75f);
  EXPECT_FLOAT_EQ(wheels[1]->steerAngle(), -6.75f);
  EXPECT_FLOAT_EQ(wheels[2]->steerAngle(), 0.0f);
  EXPECT_FLOAT_EQ(wheels[3]->steerAngle(), 0.0f);
  // The second call brings the axis from -0.5 to -1, and the third would pass it but is held
  // there.
  model->TurnLeft();
  model->TurnLeft();
  EXPECT_FLOAT_EQ(model->steeringAxis, -1.0f);
  // -6.75, then half-way to -27 twice.
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), -21.9375f);

  // Axis and wheel angles are both put back, since the blend starts from the wheels' present angle
  // and would otherwise carry over the left turn.
  model->steeringAxis = 0.0f;
  for (WheelCollider* w : wheels) w->set_steerAngle(0.0f);
  model->steeringSpeed = 4.0f;  // blend clamps to 1: wheels jump straight to the target
  model->TurnRight();
  EXPECT_FLOAT_EQ(model->steeringAxis, 1.0f);
  EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), 27.0f);
  EXPECT_FLOAT_EQ(wheels[1]->steerAngle(), 27.0f);
}

TEST_F(WheelCarDriveModelTest, ResetSteeringAngleReturnsToCentre) {
  struct Case {
    const char* name;
    float axis, frontLeftAngle, axisAfter, angleAfter;
  };
  // In the first row the axis goes from 0.8 to 0.3, whose target is 0.3 x 27 = 8.1 degrees;
  // half-way from 20 to that is 14.05. In the last row the axis snaps to 0 instead, and the wheel
  // goes half-way from 0.5 to 0.
  const Case cases[] = {
      {"right turn eases back", 0.8f, 20.0f, 0.3f, 10.0f + 0.3f * 27.0f * 0.5f},
      {"left turn eases back", -0.8f, -20.0f, -0.3f, -10.0f - 0.3f * 27.0f * 0.5f},
      {"wheel nearly straight snaps the axis", 0.8f, 0.5f, 0.0f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->steeringAxis = c.axis;
    wheels[0]->set_steerAngle(c.frontLeftAngle);
    wheels[1]->set_steerAngle(c.frontLeftAngle);
    model->ResetSteeringAngle();
    EXPECT_NEAR(model->steeringAxis, c.axisAfter, 1e-5f);
    EXPECT_NEAR(wheels[0]->steerAngle(), c.angleAfter, 1e-4f);
    EXPECT_NEAR(wheels[1]->steerAngle(), c.angleAfter, 1e-4f);
  }
}

TEST_F(WheelCarDriveModelTest, DecelerationWaitsForGroundThenStopsTheCar) {
  // One slow-down divides the velocity by 1.05, so it keeps about 95 percent of it.
  const float factor = 1.0f / (1.0f + 0.025f * 2.0f);
  adapter->grounded = false;
  body->set_velocity(Vector3(0, 0, 2.0f));
  model->throttleAxis = 1.0f;
  for (WheelCollider* w : wheels) w->set_motorTorque(50.0f);
  model->InvokeDecelerateCar();
  // The repeat comes due about ten times here. In the air each call must change nothing, yet leave
  // the repeat running, so that slowing begins once the car lands.
  Runner::RunFor(1.0f, kFrame);
  EXPECT_FLOAT_EQ(body->velocity().z, 2.0f);
  EXPECT_FLOAT_EQ(model->throttleAxis, 1.0f);
  EXPECT_TRUE(model->IsInvoking("DecelerateCar"));

  adapter->grounded = true;
  Runner::Step(kFrame);
  EXPECT_NEAR(body->velocity().z, 2.0f * factor, 1e-4f);
  EXPECT_FLOAT_EQ(model->throttleAxis, 0.0f);  // 1 - 10 x 0.1
  ExpectMotor(0.0f);

  // 2 x f^n < 0.25 first at n = 43.
  Runner::RunFor(6.0f, kFrame);
  // Exactly zero, because division alone would only approach it: below 0.25 the model clears the
  // velocity outright and ends its own repeat. One slow-down has already run and six seconds bring
  // about 60 more, well past the 43 needed.
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_FALSE(model->IsInvoking("DecelerateCar"));
}

TEST_F(WheelCarDriveModelTest, EveryInvokeAddsARepeatAndCancelStopsAll) {
  const float factor = 1.0f / (1.0f + 0.025f * 2.0f);
  body->set_velocity(Vector3(0, 0, 10.0f));
  model->InvokeDecelerateCar();
  model->InvokeDecelerateCar();
  Runner::Step(kFrame);
  // Both repeats fire in the same frame, so 10 is divided by 1.05 twice and comes to about 9.07.
  EXPECT_NEAR(body->velocity().z, 10.0f * factor * factor, 1e-3f);
  model->CancelInvokeDecelerateCar();
  EXPECT_FALSE(model->IsInvoking("DecelerateCar"));
  // A repeat that survived the cancel would slow the car in the ten frames that follow.
  const float held = body->velocity().z;
  Runner::RunFor(1.0f, kFrame);
  EXPECT_FLOAT_EQ(body->velocity().z, held);
}

TEST_F(WheelCarDriveModelTest, SmallThrottleSnapsToZeroWhileDecelerating) {
  body->set_velocity(Vector3(0, 0, 10.0f));
  model->throttleAxis = -0.155f;
  Runner::Step(0.001f);  // moves the throttle by only 0.01
  // From -0.155 the throttle moves to -0.145, near enough to zero to be snapped there. The later
  // call goes from 0.5 to 0.49 and must not be snapped.
  model->DecelerateCar();
  EXPECT_FLOAT_EQ(model->throttleAxis, 0.0f);
  model->throttleAxis = 0.5f;
  model->DecelerateCar();
  EXPECT_NEAR(model->throttleAxis, 0.49f, 1e-5f);
}

TEST_F(WheelCarDriveModelTest, SuspensionSpringEventReachesAllWheelsUntilDestroyed) {
  springEvent.Invoke(50000.0f, 3000.0f, 0.4f);
  for (WheelCollider* w : wheels) {
    EXPECT_EQ(w->suspensionSpring(), (engine::JointSpring{50000.0f, 3000.0f, 0.4f}));
  }
  EXPECT_EQ(springEvent.Count(), 1u);
  // Destroys the car at once rather than at the end of the frame, so the count can be read on the
  // next line. The fixture's pointers into the car must not be used after this.
  engine::DestroyImmediate(root);
  // No handler left behind on the game's event to call into a freed model.
  EXPECT_EQ(springEvent.Count(), 0u);
}

TEST_F(WheelCarDriveModelTest, DestroyAfterTheHubIsGoneLeavesNothingToCall) {
  // The hub goes first: the model must not reach for it, and its handler still leaves the old
  // event, since the handler ends with the model.
  g_springEvent = nullptr;
  engine::DestroyImmediate(root);
  EXPECT_EQ(springEvent.Count(), 0u);
}

TEST_F(WheelCarDriveModelTest, NoSpringEventAtStartMeansNoSubscription) {
  WheelCarDriveModel::SpringEvent later;
  g_springEvent = nullptr;
  GameObject* other = GameObject::Create("OtherCar");
  other->AddComponent<WheelCarDriveModel>();
  // The new car starts in this frame, while there is no event. The event set afterwards is one it
  // never joined, and its destruction has to cope with that.
  Runner::Step(kFrame);
  g_springEvent = &later;
  engine::DestroyImmediate(other);
  EXPECT_EQ(later.Count(), 0u);
  EXPECT_TRUE(log.lines().empty()) << "a car without wheels or body is quiet";
}

TEST_F(WheelCarDriveModelTest, KeyboardPathOnlyWhenEnabled) {
  // The key stays down through both frames, so the switch is the only thing that differs between
  // them.
  InputFeed::PressKey(KeyCode::W);
  Runner::Step(kFrame);
  EXPECT_FLOAT_EQ(model->throttleAxis, 0.0f);
  ExpectMotor(0.0f);

  model->enableKeyBoardInput = true;
  Runner::Step(kFrame);
  EXPECT_NEAR(model->throttleAxis, 0.3f, 1e-5f);
  ExpectMotor(30.0f);

  // Rolling, so the repeat started by the release keeps going.
  body->set_velocity(Vector3(0, 0, 5.0f));
  InputFeed::ReleaseKey(KeyCode::W);
  // The first frame without a key cuts the motor, sets the flag and starts the repeat.
  Runner::Step(kFrame);
  ExpectMotor(0.0f);
  EXPECT_TRUE(model->deceleratingCar);
  EXPECT_TRUE(model->IsInvoking("DecelerateCar"));
  // The flag keeps later idle frames from stacking more repeats: one slow-down per 0.1 s.
  const float before = body->velocity().z;
  Runner::Step(kFrame);
  EXPECT_NEAR(body->velocity().z, before / (1.0f + 0.025f * 2.0f), 1e-4f);

  InputFeed::PressKey(KeyCode::A);
  Runner::Step(kFrame);
  EXPECT_LT(model->steeringAxis, 0.0f);
  InputFeed::ReleaseKey(KeyCode::A);
  // One frame of steering puts the axis at -0.5 and centring moves it by 0.5 a frame, so five
  // frames are more than enough.
  Runner::StepFrames(5, kFrame);
  EXPECT_FLOAT_EQ(model->steeringAxis, 0.0f);
}

TEST_F(WheelCarDriveModelTest, KeyboardHandbrakeLocksRearWheelsAndReleases) {
  model->enableKeyBoardInput = true;
  // Started by hand so that there is a repeat for the handbrake to cancel.
  model->InvokeDecelerateCar();
  InputFeed::PressKey(KeyCode::Space);
  Runner::Step(kFrame);
  EXPECT_FALSE(model->IsInvoking("DecelerateCar"));
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque(), 350.0f);
  EXPECT_FLOAT_EQ(wheels[3]->brakeTorque(), 350.0f);
  InputFeed::ReleaseKey(KeyCode::Space);
  Runner::Step(kFrame);
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque(), 0.0f);
  EXPECT_FLOAT_EQ(wheels[3]->brakeTorque(), 0.0f);
}

TEST_F(WheelCarDriveModelTest, OwnTouchControlsRunOnlyWhileGroundedAndReplaceKeyboard) {
  model->enableKeyBoardInput = true;
  // This flag picks the touch path over the keyboard, even though the keyboard is enabled as well.
  model->touchControls.configured = true;
  InputFeed::PressKey(KeyCode::S);  // ignored: the touch path is the one that runs
  model->touchControls.throttlePressed = true;
  adapter->grounded = false;
  Runner::Step(kFrame);
  EXPECT_FLOAT_EQ(model->throttleAxis, 0.0f);

  adapter->grounded = true;
  Runner::Step(kFrame);
  // S is still down; had the keyboard been read too, its reverse would have pulled the throttle
  // away from 0.3.
  EXPECT_NEAR(model->throttleAxis, 0.3f, 1e-5f);
  ExpectMotor(30.0f);

  model->touchControls.throttlePressed = false;
  model->touchControls.handbrakePressed = true;
  Runner::Step(kFrame);
  ExpectMotor(0.0f);
  EXPECT_FLOAT_EQ(wheels[3]->brakeTorque(), 350.0f);
  model->touchControls.handbrakePressed = false;
  Runner::Step(kFrame);
  EXPECT_FLOAT_EQ(wheels[3]->brakeTorque(), 0.0f);
  // With no control pressed, the touch path begins the slow-down just as the keyboard path does.
  EXPECT_TRUE(model->deceleratingCar);
}

TEST_F(WheelCarDriveModelTest, FrameRefreshesSpeedEstimateAndLocalVelocity) {
  // The nose now points along world +X, so a world velocity of 3 along X must be read as 3 along
  // the car's own Z.
  root->transform()->set_rotation(engine::Quaternion::Euler(Vector3(0, 90, 0)));
  body->set_velocity(Vector3(3.0f, 0, 0));
  // In the air a motor spins the wheels up.
  for (WheelCollider* w : wheels) w->set_motorTorque(200.0f);
  Runner::StepFrames(3, kFrame);
  // With wheels at rest the expected speed would be 0, and an estimate that was never updated
  // could pass.
  ASSERT_NE(wheels[0]->rpm(), 0.0f);
  // Circumference times turns a minute gives metres a minute; times 60 and divided by 1000 makes
  // kilometres an hour.
  const float expected =
      2.0f * std::numbers::pi_v<float> * wheels[0]->radius() * wheels[0]->rpm() * 60.0f / 1000.0f;
  EXPECT_FLOAT_EQ(model->carSpeed, expected);
  EXPECT_NEAR(model->localVelocityZ, 3.0f, 1e-3f);
}

TEST_F(WheelCarDriveModelTest, WheelMeshesFollowTheirWheels) {
  // Created without a parent, so the mesh is not carried along by the car and gets to the wheel
  // only if the model places it.
  GameObject* mesh = GameObject::Create("FrontLeftMesh");
  model->frontLeftMesh = mesh;
  Runner::Step(kFrame);
  Vector3 position;
  engine::Quaternion rotation;
  wheels[0]->GetWorldPose(position, rotation);
  EXPECT_LT((mesh->transform()->position() - position).magnitude(), 1e-4f);
}

}  // namespace
}  // namespace kart::testing
