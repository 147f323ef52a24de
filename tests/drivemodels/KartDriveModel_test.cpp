// The kart drive model on flat ground with real physics: it reaches and holds its top speed,
// brakes to a stop, coasts, reverses, turns only when moving, stays on its wheels, reads its
// stats every step, falls faster in the air, and reads only the input source of its type.

#include "drivemodels/KartDriveModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Runner;
using engine::Vector3;
using engine::WheelCollider;

// Drives a four-wheeled kart over a flat box by writing to its input components and stepping the
// engine at this fixed length, then reads the result back from the rigidbody and the model. The
// fixture lets the kart settle for a second first, so the ground tests start from rest with the
// wheels in contact. Input stays as it was written until a test changes it, and most expected
// speeds follow from the stats below by simple arithmetic.
constexpr float kStep = 0.02f;

// The expected values rest on these figures, so changing one means reworking the tests: coasting
// from 20 at 5 a second, for instance, leaves 10 after two seconds.
KartStats DrivingStats() {
  KartStats s;
  s.TopSpeed = 20.0f;
  s.Acceleration = 8.0f;
  s.ReverseSpeed = 10.0f;
  s.ReverseAcceleration = 5.0f;
  s.AccelerationCurve = 0.5f;
  s.Braking = 16.0f;
  s.CoastingDrag = 5.0f;
  s.Grip = 0.95f;
  s.Steer = 5.0f;
  s.AddedGravity = 2.0f;
  return s;
}

class KartDriveModelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>(
        [](engine::BoxCollider& b) { b.set_size({2000.0f, 1.0f, 2000.0f}); });
    BuildKart({0.0f, 0.5f, 0.0f});
    Run(1.0f);  // settles on its springs
  }

  // Key state is held outside the fixture, so a key left down would reach the next test.
  void TearDown() override {
    engine::InputFeed::ReleaseAllKeys();
    EngineTest::TearDown();
  }

  // Points every fixture member at the new kart. A second call leaves the earlier kart in the
  // scene, but the helpers then measure only the later one.
  void BuildKart(const Vector3& at) {
    root = GameObject::Create("Kart");
    root->transform()->set_position(at);
    body = root->AddComponent<Rigidbody>([](Rigidbody& rb) { rb.set_mass(150.0f); });
    root->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
      b.set_center({0.0f, 0.25f, 0.0f});
      b.set_size({1.2f, 0.3f, 1.8f});
    });
    const std::array<Vector3, 4> spots{Vector3(-0.5f, 0, 0.6f), Vector3(0.5f, 0, 0.6f),
                                       Vector3(-0.5f, 0, -0.6f), Vector3(0.5f, 0, -0.6f)};
    for (std::size_t i = 0; i < spots.size(); ++i) {
      GameObject* child = GameObject::Create("Wheel", root->transform());
      child->transform()->set_localPosition(spots[i]);
      wheels[i] = child->AddComponent<WheelCollider>([](WheelCollider& w) {
        w.set_radius(0.2f);
        w.set_suspensionDistance(0.2f);
        w.set_suspensionSpring({8000.0f, 700.0f, 0.5f});
      });
    }
    keyboard = root->AddComponent<KeyboardInput>();
    mobile = root->AddComponent<MobileInput>();
    model = root->AddComponent<KartDriveModel>([this](KartDriveModel& m) {
      m.baseStats = DrivingStats();
      m.frontLeftWheel = wheels[0];
      m.frontRightWheel = wheels[1];
      m.rearLeftWheel = wheels[2];
      m.rearRightWheel = wheels[3];
    });
  }

  static void Run(float seconds) { Runner::RunFor(seconds, kStep); }

  // Signed along the nose, so reversing gives a negative value, while Speed() is never negative
  // and also counts sideways and vertical motion.
  float ForwardSpeed() const {
    return Vector3::Dot(body->velocity(), root->transform()->forward());
  }
  float Speed() const { return body->velocity().magnitude(); }

  // Runs until the kart is at top speed, checking every step that it never overshoots and
  // never leaves the ground.
  void DriveToTopSpeed() {
    // Stays pressed after the method returns; a test that wants to brake or coast has to release
    // it itself.
    mobile->_bAccelerate = true;
    float fastest = 0.0f;
    bool alwaysGrounded = true;
    for (int i = 0; i < 400; ++i) {
      Runner::Step(kStep);
      fastest = std::max(fastest, Speed());
      alwaysGrounded = alwaysGrounded && model->isGrounded();
    }
    EXPECT_NEAR(ForwardSpeed(), 20.0f, 0.3f);
    EXPECT_LT(fastest, 20.3f);
    EXPECT_TRUE(alwaysGrounded);
  }

  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};
  KeyboardInput* keyboard = nullptr;
  MobileInput* mobile = nullptr;
  KartDriveModel* model = nullptr;
};

TEST_F(KartDriveModelTest, FilesSourcesByTypeAndStartsOnMobile) {
  EXPECT_EQ(model->keyboardSource(), keyboard);
  EXPECT_EQ(model->mobileSource(), mobile);
  EXPECT_EQ(model->eInputType, EInputType::Mobile);
  EXPECT_TRUE(model->isGrounded());
  EXPECT_LT(Speed(), 0.05f);
}

TEST_F(KartDriveModelTest, ReadsOnlyTheSourceOfItsType) {
  mobile->_bAccelerate = true;
  mobile->_fTurnInput = 0.5f;
  // The two sources now disagree: mobile asks for throttle and half a turn, the keyboard for the
  // brake. Mixing them would show in at least one case, and type 7, which matches neither, must
  // give an empty input.
  engine::InputFeed::PressKey(engine::KeyCode::S);
  struct Case {
    EInputType type;
    bool accelerate, brake;
    float turn;
  };
  const Case cases[] = {{EInputType::Mobile, true, false, 0.5f},
                        {EInputType::Keyboard, false, true, 0.0f},
                        {static_cast<EInputType>(7), false, false, 0.0f}};
  for (const Case& c : cases) {
    model->eInputType = c.type;
    Runner::Step(kStep);
    EXPECT_EQ(model->input().accelerate, c.accelerate) << int(c.type);
    EXPECT_EQ(model->input().brake, c.brake) << int(c.type);
    EXPECT_FLOAT_EQ(model->input().turn, c.turn) << int(c.type);
  }
}

TEST_F(KartDriveModelTest, ReachesAndHoldsTopSpeedOnTheGround) {
  mobile->_bAccelerate = true;
  Run(1.0f);
  const float afterOneSecond = ForwardSpeed();
  EXPECT_GT(afterOneSecond, 5.0f);
  // At 8 a second the kart can gain about 8 in the first second, so the upper bound leaves only a
  // small margin.
  EXPECT_LT(afterOneSecond, 8.5f);
  DriveToTopSpeed();
  // Straight ahead: no sideways drift, no climb.
  EXPECT_NEAR(root->transform()->position().x, 0.0f, 0.2f);
  EXPECT_LT(std::abs(body->velocity().y), 0.3f);
}

TEST_F(KartDriveModelTest, BrakesToAStopThenReverses) {
  DriveToTopSpeed();
  mobile->_bAccelerate = false;
  mobile->_bBrakeValue = true;
  // 20 / 16 = 1.25 s of braking, with the drift wish on while moving forward.
  Run(0.5f);
  EXPECT_TRUE(model->wantsToDrift());
  // Half a second at 16 a second has taken 20 down to about 12, which needs another 0.75 s; the
  // limit of 1.5 s is twice that.
  EXPECT_TRUE(Runner::RunUntil([&] { return ForwardSpeed() <= 0.05f; }, 1.5f, kStep));
  // The brake is still held and now drives the kart backwards. Reaching 10 at 5 a second takes at
  // least two seconds, so three leave some slack.
  Run(3.0f);
  EXPECT_NEAR(ForwardSpeed(), -10.0f, 0.3f);
  EXPECT_FALSE(model->wantsToDrift());
}

TEST_F(KartDriveModelTest, CoastsToAStop) {
  DriveToTopSpeed();
  mobile->_bAccelerate = false;
  Run(2.0f);
  EXPECT_NEAR(ForwardSpeed(), 10.0f, 1.0f);
  // The remaining 10 is gone after two more seconds at 5 a second; the third shows that the kart
  // then stays at rest.
  Run(3.0f);
  EXPECT_LT(Speed(), 0.2f);
}

TEST_F(KartDriveModelTest, TurnsOnlyWhileMoving) {
  mobile->_fTurnInput = 1.0f;
  Run(1.0f);
  // A full second of turn input at standstill must leave the nose pointing along +Z.
  EXPECT_NEAR(root->transform()->forward().z, 1.0f, 1e-3f);

  mobile->_bAccelerate = true;
  mobile->_fTurnInput = 0.0f;
  Run(2.0f);
  mobile->_fTurnInput = 1.0f;
  Run(0.5f);
  // Right turn: the nose swings toward +X and the kart follows it with little slide.
  const Vector3 forward = root->transform()->forward();
  EXPECT_GT(forward.x, 0.3f);
  EXPECT_GT(Vector3::Dot(body->velocity().normalized(), forward), 0.95f);
  EXPECT_TRUE(model->isGrounded());

  mobile->_fTurnInput = -1.0f;
  Run(1.0f);
  EXPECT_LT(root->transform()->forward().x, forward.x - 0.3f);
}

TEST_F(KartDriveModelTest, ReadsItsStatsEveryStep) {
  DriveToTopSpeed();
  // The throttle is still down, so the kart has to slow to the lowered limit by itself.
  model->SetSpeed(12.0f);
  Run(3.0f);
  EXPECT_NEAR(ForwardSpeed(), 12.0f, 0.3f);
  model->SetSpeed(20.0f);
  // With the limit back at 20 but no acceleration, the kart has no means to gain speed and must
  // hold 12.
  model->SetAcceleration(0.0f);
  Run(1.0f);
  EXPECT_NEAR(ForwardSpeed(), 12.0f, 0.3f);
}

TEST_F(KartDriveModelTest, DisabledModelReadsNoInputAndMovesNothing) {
  model->set_enabled(false);
  mobile->_bAccelerate = true;
  Run(1.0f);
  EXPECT_FALSE(model->input().accelerate);
  EXPECT_LT(Speed(), 0.05f);
}

TEST_F(KartDriveModelTest, AddedGravityPullsInTheAir) {
  // Far enough to the side to miss the first kart, and high enough that the second of falling,
  // roughly 12 units, ends well above the ground.
  BuildKart({50.0f, 200.0f, 0.0f});
  KartDriveModel* airborne = model;
  Run(0.5f);
  EXPECT_FALSE(airborne->isGrounded());
  // World gravity plus twice it again.
  EXPECT_NEAR(body->velocity().y, -3.0f * 9.81f * 0.5f, 0.6f);
  airborne->SetGravity(0.0f);
  // Only the change from here on counts, because the speed gained under the added gravity remains.
  const float before = body->velocity().y;
  Run(0.5f);
  EXPECT_NEAR(body->velocity().y - before, -9.81f * 0.5f, 0.3f);
}

// Uses no fixture, so it resets the engine itself on both sides; the inner block ends the log
// capture before the last reset.
TEST(MobileInputTest, BrakeWritesAreLoggedAndTheRecordMirrorsTheFields) {
  ResetEngine();
  {
    LogCapture log;
    GameObject* go = GameObject::Create("Kart");
    auto* input = go->AddComponent<MobileInput>();
    EXPECT_EQ(input->eInputType, EInputType::Mobile);
    input->set_bBrake(true);
    input->set_bBrake(false);
    EXPECT_EQ(log.Count("MobileInput -> bBrake -> set : True"), 1);
    EXPECT_EQ(log.Count("MobileInput -> bBrake -> set : False"), 1);
    input->_bAccelerate = true;
    input->_fTurnInput = -0.25f;
    // Comes after the log counts, since this write would add a second "True" line.
    input->set_bBrake(true);
    const KartInput record = input->GenerateInput();
    EXPECT_TRUE(record.accelerate);
    EXPECT_TRUE(record.brake);
    EXPECT_FLOAT_EQ(record.turn, -0.25f);
  }
  ResetEngine();
}

}  // namespace
}  // namespace kart::testing
