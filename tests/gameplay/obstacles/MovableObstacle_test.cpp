// Moving obstacles: the shuttle's ends and pauses, the spin, and the swing on each frame's time.

#include "gameplay/obstacles/MovableObstacle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Runner;
using engine::Vector3;
using k3stor::MovableObstacle;
using kart::testing::Near;
using Mode = MovableObstacle::Mode;
using Axis = MovableObstacle::Axis;

// Runs a moving obstacle frame by frame on the engine's clock and compares its position or yaw
// with values worked out from its speed, pause and angle. An init callback sets the obstacle's
// fields as the component is added; RunTo or Runner then advances time, and the transform is read
// back. RunTo takes a point on the game clock, not a duration, so the times within a test must
// rise. The swing and deactivation tests read the turn through Yaw, and the spin test compares
// whole rotations.
class MovableObstacleTest : public kart::testing::EngineTest {
 protected:
  static MovableObstacle* Obstacle(void (*init)(MovableObstacle&)) {
    return engine::GameObject::Create("Obstacle")->AddComponent<MovableObstacle>(init);
  }

  // Waits for an absolute game time: RunTo(3.05f) after RunTo(1.5f) runs about 1.55 s more. A time
  // already passed asks for no further waiting.
  static void RunTo(float time) {
    Runner::RunUntil([&] { return engine::Time::time() >= time; }, 60.0f);
  }

  // The signed angle of the object's forward from world forward about y, in degrees.
  static float Yaw(const MovableObstacle* o) {
    // atan2 takes x before z, so forward +z gives 0 and forward +x gives 90; 57.29578 turns
    // radians into degrees.
    const Vector3 f = o->transform()->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
};

TEST_F(MovableObstacleTest, AShuttleReachesTheFarEndPausesAndReturns) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  b->transform()->set_position({3, 0, 0});
  MovableObstacle* shuttle =
      engine::GameObject::Create("Shuttle")->AddComponent<MovableObstacle>([&](MovableObstacle& m) {
        // Three metres at 1 m/s with 0.5 s pauses: at B by 3 s, leaving at 3.5 s, back at A by 6.5
        // s and waiting there until 7 s.
        m.currentMode = Mode::Move;
        m.pointA = a->transform();
        m.pointB = b->transform();
        m.moveSpeed = 1.0f;
        m.waitTime = 0.5f;
      });
  RunTo(1.5f);
  EXPECT_NEAR(shuttle->transform()->position().x, 1.5f, 0.05f);
  // The ends are where the points were at the start: moving B now changes nothing.
  b->transform()->set_position({30, 0, 0});
  RunTo(3.05f);
  const float farEnd = shuttle->transform()->position().x;
  EXPECT_NEAR(farEnd, 3.0f, 0.01f);
  EXPECT_LE(farEnd, 3.0f);  // never past the end
  RunTo(3.45f);
  // Exact equality is right here: 3.05 s and 3.45 s both fall in the pause from 3 to 3.5 s, when
  // the position is not to change at all.
  EXPECT_EQ(shuttle->transform()->position().x, farEnd);  // the pause
  // The return began at about 3.5 s, so 1.1 s later x is near 3 - 1.1 = 1.9; the tolerance leaves
  // room for frames that overrun an end or a pause.
  RunTo(4.6f);
  EXPECT_NEAR(shuttle->transform()->position().x, 1.95f, 0.1f);  // on its way back
  RunTo(7.0f);
  EXPECT_NEAR(shuttle->transform()->position().x, 0.0f, 0.05f);
}

TEST_F(MovableObstacleTest, ASpinTurnsAboutItsLocalAxisAtItsSpeed) {
  const std::vector<std::pair<Axis, Vector3>> cases = {
      {Axis::X, {30, 0, 0}}, {Axis::Y, {0, 30, 0}}, {Axis::Z, {0, 0, 30}}};
  for (const auto& [axis, euler] : cases) {
    // RunTo counts from the start of the clock, so each axis needs a fresh engine for its one
    // second.
    kart::testing::ResetEngine();
    MovableObstacle* spin =
        engine::GameObject::Create("Spin")->AddComponent<MovableObstacle>(
            [axis = axis](MovableObstacle& m) { m.rotationAxis = axis; });
    RunTo(1.0f);
    EXPECT_TRUE(kart::testing::SameRotation(spin->transform()->localRotation(),
                                            engine::Quaternion::Euler(euler), 1.0f))
        << static_cast<int>(axis);
    EXPECT_NEAR(spin->GetCurrentAngle(), 30.0f, 1.0f);
  }
}

TEST_F(MovableObstacleTest, ASwingRocksFifteenDegreesAndBackInHalfASecondEach) {
  // Turning continuousRotation off is what selects the swing; the angle and the half-second
  // duration are the component's defaults.
  MovableObstacle* swing = Obstacle([](MovableObstacle& m) { m.continuousRotation = false; });
  // {time, yaw}: out to 15 degrees by 0.5 s, back to 0 by 1 s, out again by 1.5 s.
  const std::vector<std::pair<float, float>> expected = {
      {0.25f, 7.5f}, {0.5f, 15.0f}, {0.75f, 7.5f}, {1.0f, 0.0f}, {1.5f, 15.0f}};
  for (const auto& [time, yaw] : expected) {
    RunTo(time);
    EXPECT_NEAR(Yaw(swing), yaw, 1.1f) << "at " << time << " s";
  }
  // Never past either end.
  float most = 0.0f;
  float least = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Runner::Step();
    most = std::max(most, Yaw(swing));
    least = std::min(least, Yaw(swing));
  }
  EXPECT_LE(most, 15.001f);
  EXPECT_GE(least, -0.001f);
}

TEST_F(MovableObstacleTest, ATimeScaleOfZeroPausesASwingWhichThenGoesOn) {
  // Set before the obstacle exists, so its first swing begins with game time already standing
  // still.
  engine::Time::set_timeScale(0.0f);
  MovableObstacle* swing = Obstacle([](MovableObstacle& m) { m.continuousRotation = false; });
  Runner::RunFor(1.0f);
  EXPECT_NEAR(Yaw(swing), 0.0f, 1e-3f);
  EXPECT_TRUE(swing->rotatingForward);  // the first swing has not ended
  engine::Time::set_timeScale(1.0f);
  // A quarter second is half of the 0.5 s swing, hence half of 15 degrees: the paused second has
  // not been counted.
  Runner::RunFor(0.25f);
  EXPECT_NEAR(Yaw(swing), 7.5f, 0.6f);
}

TEST_F(MovableObstacleTest, DeactivationStopsTheRoutineForGood) {
  MovableObstacle* spin = Obstacle([](MovableObstacle&) {});
  Runner::RunFor(0.5f);
  // No frame runs between the two calls, so the deactivation itself must end the routine, and
  // reactivation must not start it again.
  spin->gameObject()->SetActive(false);
  spin->gameObject()->SetActive(true);
  const float yaw = Yaw(spin);
  Runner::RunFor(0.5f);
  EXPECT_EQ(Yaw(spin), yaw);
}

}  // namespace
