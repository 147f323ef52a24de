/*
 * Checks how a Rigidbody moves, turns, sleeps and exchanges its pose with its transform. Most
 * tests place a shape, give it a body, run fixed steps of 0.02 s and compare the result with a
 * value worked out by hand for the same stepping. Gravity is switched off where it would blur the
 * quantity measured. A pose can come from two sides: one written to the transform is followed by a
 * step before the body is expected to use it, while one set on the body counts at once. Tests that
 * repeat a scene destroy their object or reset the engine between passes.
 */
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace kart::testing {
namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

class RigidbodyTest : public EngineTest {};

// Bullet integrates velocity first, then position (semi-implicit Euler).
float FallenAfter(int steps, float g = 9.81f) {
  // Speed after step k is g * k * dt, and each step moves by that speed times dt, so the sum 1 + 2
  // + ... + n gives n(n + 1) / 2. For 50 steps this is about 5.003 m, against 4.905 m from the
  // continuous g t^2 / 2, a gap far above the tolerances used here.
  return g * kStep * kStep * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsTransform) {
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  Steps(50);
  EXPECT_NEAR(go->transform()->position().y, 10.0f - FallenAfter(50), 1e-3f);
  // After one second the full 9.81 m/s is expected, so this also relies on a new body having no
  // linear drag.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 50 * kStep, 1e-3f);
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityCanBeTurnedOffPerBodyAndChangedForTheWorld) {
  auto* still = Sphere("still", {0, 10, 0}, 0.5f);
  Body(still, 1.0f, false, false);
  auto* sideways = Sphere("sideways", {10, 10, 0}, 0.5f);
  Body(sideways);
  EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
  // World gravity now points along +Z, so the second ball falls sideways and keeps its height,
  // while the one without gravity stays exactly in place.
  engine::Physics::set_gravity({0, 0, 9.81f});
  Steps(10);
  EXPECT_EQ(still->transform()->position(), Vector3(0, 10, 0));
  EXPECT_NEAR(sideways->transform()->position().z, FallenAfter(10), 1e-4f);
  EXPECT_NEAR(sideways->transform()->position().y, 10.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityIsBackToDefaultAfterAnEngineReset) {
  engine::Physics::set_gravity({0, 1, 0});
  ResetEngine();
  EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
}

// One row for each force mode. The expected values hold only for the mass, radius, force and
// torque used in the test body.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedLinear;   // velocity along X after one step, force 10 on mass 2
  float expectedAngular;  // spin about Y after one step, torque 1 on inertia 0.2
  bool immediate;         // visible before the step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
  const ForceCase& c = GetParam();
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go, 2.0f, false, false);
  // Angular drag would reduce the spin within the step and shift it from the expected values.
  rb->set_angularDrag(0.0f);
  rb->AddForce({10, 0, 0}, c.mode);
  rb->AddTorque({0, 1, 0}, c.mode);  // a solid sphere: inertia 2/5 m r^2 = 0.2
  // Impulse and VelocityChange act within the call itself. The other two modes are only checked
  // after the step that applies them.
  if (c.immediate) {
    EXPECT_NEAR(rb->velocity().x, c.expectedLinear, 1e-4f);
  }
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, c.expectedLinear, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().y, c.expectedAngular, 1e-4f);
  Steps(1);  // forces last one step
  EXPECT_NEAR(rb->velocity().x, c.expectedLinear, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, 10.0f / 2 * kStep, 1 / 0.2f * kStep, false},
        ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kStep, 1 * kStep, false},
        ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2, 1 / 0.2f, true},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Positive spin about +Y turns forward towards right, as Transform::Rotate does.
TEST_F(RigidbodyTest, SpinAboutUpTurnsTheWayTransformRotateDoes) {
  auto* go = Sphere("spinner", {0, 5, 0}, 0.5f);
  Rigidbody* rb = Body(go, 1.0f, false, false);
  rb->set_angularDrag(0.0f);
  rb->set_angularVelocity({0, engine::Mathf::PI / 2, 0});  // a quarter turn per second
  // One second at a quarter turn per second gives the 90 degrees that the reference object is
  // turned by.
  Steps(50);
  auto* reference = engine::GameObject::Create("reference");
  reference->transform()->Rotate({0, 90, 0});
  EXPECT_EQ(go->transform()->rotation(), reference->transform()->rotation());
  const Vector3 forward = go->transform()->forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtAPointInFrontPushedRightTurnsTheNoseRight) {
  auto* go = Sphere("ball", {0, 5, 0}, 0.5f);
  Rigidbody* rb = Body(go, 1.0f, false, false);
  // The point lies 1 m ahead of the centre. The arm (0, 0, 1) crossed with the push (1, 0, 0)
  // gives a torque along +Y, and the whole impulse still goes into the linear velocity.
  rb->AddForceAtPosition({1, 0, 0}, {0, 5, 1}, ForceMode::Impulse);
  EXPECT_GT(rb->angularVelocity().y, 0.0f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  // Relative forces follow the body's rotation.
  rb->set_angularVelocity(Vector3::zero());
  go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // The rotation was written to the transform, so a step carries it to the body before a relative
  // force depends on it.
  Steps(1);
  // Clears the 1 m/s left from the impulse, which would otherwise add to the result.
  rb->set_velocity(Vector3::zero());
  rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
  auto* go = Sphere("ball", {0, 5, 0}, 0.5f);
  Rigidbody* rb = Body(go, 1.0f, false, false);
  rb->set_drag(2.0f);
  rb->set_velocity({10, 0, 0});
  Steps(1);
  // One step gives 10 / 1.04, about 9.615 m/s.
  EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 2.0f * kStep), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesNeitherMoveNorTurn) {
  auto* go = Sphere("ball", {0, 5, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  rb->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->set_velocity({1, 3, 0});
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  // Gravity stays on, so the frozen Y axis has to hold against it as well as against the upward
  // speed set above. X is free and covers 1 m/s * 0.5 s = 0.5 m.
  Steps(25);
  EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-3f);
  EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
  EXPECT_EQ(rb->velocity().y, 0.0f);
}

// Rotation freezes about the body's own axes turn with it: at any heading a body that may not
// roll about its own Z axis still pitches freely, keeps no roll spin and gains none from a roll
// torque.
TEST_F(RigidbodyTest, OwnAxisRotationFreezesTurnWithTheBody) {
  for (float heading : {0.0f, 45.0f, 90.0f, 135.0f, -60.0f}) {
    SCOPED_TRACE(::testing::Message() << "heading " << heading);
    auto* go = Box("car", {0, 5, 0}, {1.6f, 0.5f, 3.0f});
    go->transform()->set_eulerAngles({0, heading, 0});
    Rigidbody* rb = Body(go, 10.0f, false, false);
    rb->set_angularDrag(0.0f);
    // Starts with a pure roll about the body's own Z axis, turned into world space, so that the
    // freeze has something to remove.
    rb->set_angularVelocity(go->transform()->TransformDirection({0, 0, 2}));
    rb->set_rotationLockSpace(engine::Space::Self);
    rb->set_constraints(RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(Near(rb->angularVelocity(), Vector3::zero(), 1e-5f));  // stopped at once
    for (int i = 0; i < 10; ++i) {
      // Pitch is free and roll is frozen. Ten steps of 1 rad/s^2 give 0.2 rad/s about X, while the
      // stronger roll part must leave no trace.
      rb->AddRelativeTorque({1, 0, 3}, ForceMode::Acceleration);
      Steps(1);
    }
    // Angular velocity is in world space, so it is turned back into the body's axes before each
    // axis is judged.
    const Vector3 spin = go->transform()->InverseTransformDirection(rb->angularVelocity());
    EXPECT_NEAR(spin.x, 10 * kStep, 1e-3f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-3f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
    const Vector3 euler = go->transform()->eulerAngles();
    // Euler angles may come back a full turn away: a heading of -60 read as 300 differs by 360,
    // which the remainder brings to 0.
    EXPECT_NEAR(std::remainder(euler.y - heading, 360.0f), 0.0f, 0.1f);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0.0f, 0.1f);
    // The next heading places its box at the same spot, so this one has to be gone at once or the
    // two would collide.
    engine::DestroyImmediate(go);
  }
}

TEST_F(RigidbodyTest, KinematicSwitchStopsTheBodyAndDynamicSwitchMakesItFallAgain) {
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  Steps(10);
  ASSERT_LT(rb->velocity().y, -1.0f);

  rb->set_isKinematic(true);
  // The switch drops the falling speed, about 1.96 m/s by now, without waiting for a step.
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  const float heldAt = go->transform()->position().y;
  Steps(10);
  EXPECT_EQ(go->transform()->position().y, heldAt);
  // A kinematic body follows its transform; rays see it there.
  go->transform()->set_position({3, 4, 0});
  Steps(1);
  EXPECT_EQ(go->transform()->position(), Vector3(3, 4, 0));
  EXPECT_EQ(rb->position(), Vector3(3, 4, 0));
  EXPECT_TRUE(engine::Physics::Raycast({3, 10, 0}, Vector3::down(), 20.0f));

  rb->set_isKinematic(false);
  Steps(10);
  // The fall is measured from y = 4, where the transform put the body, and starts from rest: none
  // of the earlier speed returns.
  EXPECT_NEAR(go->transform()->position().y, 4.0f - FallenAfter(10), 1e-3f);
  EXPECT_EQ(go->transform()->position().x, 3.0f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOne) {
  Ground();
  auto* pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  Body(pusher, 1.0f, true);
  auto* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1.0f);
  Steps(5);
  for (int i = 0; i < 50; ++i) {
    // Moving 0.05 m each step is 2.5 m/s. The pusher's front goes from x = -1.5 to 1.0, so the
    // crate, half a metre deep from its centre, must end near 1.5 or beyond.
    pusher->transform()->Translate({0.05f, 0, 0}, engine::Space::World);
    Steps(1);
  }
  EXPECT_GT(crate->transform()->position().x, 1.0f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  Steps(10);
  // Read before the teleport, because the checks below expect this speed plus exactly one step of
  // gravity.
  const float speed = rb->velocity().y;
  go->transform()->set_position({5, 50, 0});
  Steps(1);
  EXPECT_NEAR(go->transform()->position().x, 5.0f, 1e-5f);
  // Gravity is added before the move: about -1.96 becomes -2.16 m/s, which lowers the ball by
  // 0.043 m from its new height. The 40 m jump itself must not count as motion.
  EXPECT_NEAR(go->transform()->position().y, 50.0f + (speed - 9.81f * kStep) * kStep, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, speed - 9.81f * kStep, 1e-3f);
}

// A pose set on the body is its pose at once: what it reports, the frame its relative forces use,
// its point velocities and where queries find it, dynamic or kinematic.
TEST_F(RigidbodyTest, SettingTheBodysPoseTakesEffectAtOnce) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    auto* go = Box("crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(go, 2.0f, kinematic, false);
    Steps(1);
    rb->set_position({5, 20, 0});
    rb->set_rotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(rb->position(), Vector3(5, 20, 0));
    EXPECT_EQ(rb->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(rb->worldCenterOfMass(), Vector3(5, 20, 0), 1e-5f));
    EXPECT_TRUE(engine::Physics::Raycast({5, 30, 0}, Vector3::down(), 20.0f));
    // The rest needs a body that answers to forces. Kinematic is the last pass, so leaving its
    // crate in place disturbs no later one.
    if (kinematic) continue;
    rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);  // forward is now +x
    EXPECT_TRUE(Near(rb->velocity(), Vector3(3, 0, 0), 1e-5f));
    rb->set_angularVelocity({0, 1, 0});
    // The point is 1 m along Z from the centre. A spin of 1 about Y adds 1 m/s along X there, on
    // top of the linear 3.
    EXPECT_TRUE(Near(rb->GetPointVelocity({5, 20, 1}), Vector3(4, 0, 0), 1e-5f));
    engine::DestroyImmediate(go);
  }
}

TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyAndItsTransformFollows) {
  auto* go = Box("platform", {0, 0, 0}, {2, 0.2f, 2});
  Rigidbody* rb = Body(go, 1.0f, true);
  Steps(1);
  // These calls set a target for the next step, unlike setting the body's position, which takes
  // effect immediately.
  rb->MovePosition({1, 2, 3});
  rb->MoveRotation(Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(go->transform()->position(), Vector3::zero());  // not before the step
  Steps(1);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(go->transform()->rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(RigidbodyTest, CentreOfMassIsTheVolumeWeightedCentreUntilSet) {
  auto* root = engine::GameObject::Create("root");
  root->transform()->set_position({5, 5, 5});
  root->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // Box places by world position, so the local position is set afterwards. The root is already
  // turned, and local Z points along world X.
  Box("big", {0, 0, 0}, {2, 2, 2}, false, root->transform())
      ->transform()
      ->set_localPosition({0, 1, 0});
  Box("small", {0, 0, 0}, {1, 1, 1}, false, root->transform())
      ->transform()
      ->set_localPosition({0, 0, 9});
  Rigidbody* rb = Body(root, 1.0f, false, false);
  // Volumes 8 and 1: (0, 8/9, 1).
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, 8.0f / 9.0f, 1.0f));
  // The local centre (0, 8/9, 1) is turned by 90 degrees about Y, so its Z part of 1 adds to the
  // root's x of 5.
  EXPECT_EQ(rb->worldCenterOfMass(), Vector3(6, 5 + 8.0f / 9.0f, 5));
  rb->set_centerOfMass({0, -1, 0});
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, -1, 0));
  // Goes back to the centre worked out from the colliders, not to zero.
  rb->ResetCenterOfMass();
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, 8.0f / 9.0f, 1.0f));
}

TEST_F(RigidbodyTest, AChildColliderMovesWithItsBody) {
  auto* root = engine::GameObject::Create("car");
  root->transform()->set_position({0, 10, 0});
  // The root has no collider of its own. The bumper lies 2 m ahead of it, and its top is 0.5 above
  // the root's height.
  Box("bumper", {0, 10, 2}, {1, 1, 1}, false, root->transform());
  Body(root);
  Steps(20);
  const float y = root->transform()->position().y;
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 20, 2}, Vector3::down(), hit, 30.0f));
  EXPECT_EQ(hit.collider->gameObject()->name(), "bumper");
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
  // Straight above the root there is nothing to hit, since the bumper covers only z from 1.5 to
  // 2.5.
  EXPECT_FALSE(engine::Physics::Raycast({0, 20, 0}, Vector3::down(), 30.0f));
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
  Ground();
  auto* go = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody* rb = Body(go);
  // Four seconds of lying still are enough for the body to fall asleep by itself.
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  // Sleep works at once, even though the body was just given an upward speed of 5 m/s.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenTheStaticColliderUnderItMoves) {
  auto* shelf = Box("shelf", {0, -0.5f, 0}, {4, 1, 4});
  auto* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody* rb = Body(crate);
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  // Lowers the shelf's top from 0 to -3. A crate that stayed asleep would hang in the air; once
  // awake it falls 3 m and rests with its centre at -2.5.
  shelf->transform()->set_position({0, -3.5f, 0});
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  // The fall takes about 0.8 s, and 80 steps give 1.6 s, which leaves time to settle.
  Steps(80);
  EXPECT_NEAR(crate->transform()->position().y, -2.5f, 0.05f);
}

TEST_F(RigidbodyTest, ZeroSleepThresholdKeepsABodyAwake) {
  Ground();
  auto* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody* rb = Body(crate);
  // With a threshold of zero the resting crate must still be awake after four seconds. A positive
  // value set at run time lets the same crate fall asleep.
  rb->set_sleepThreshold(0);
  Steps(200);
  EXPECT_FALSE(rb->IsSleeping());
  rb->set_sleepThreshold(0.005f);
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, MassChangesAtRunTimeScaleImpulsesNotGravity) {
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  Steps(1);
  rb->set_mass(4);
  rb->AddForce({8, 0, 0}, ForceMode::Impulse);
  // The new mass counts at once: 8 / 4 = 2 m/s.
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
  Steps(9);
  // One step with mass 1 and nine with mass 4 fall as far as ten steps of either.
  EXPECT_NEAR(go->transform()->position().y, 10.0f - FallenAfter(10), 1e-3f);
}

// A pile of boxes dropped on the ground, run twice from a fresh engine: the same poses to the
// bit.
TEST_F(RigidbodyTest, TheSameSceneRunsTheSameWayEveryTime) {
  auto run = [] {
    // Both runs start from a fresh engine, so nothing left by the first can change the second.
    ResetEngine();
    Ground();
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      // The boxes are shifted by 0 or 0.3 along X and by 0, 0.2 or 0.4 along Z, and each is turned
      // 17 degrees further than the last. They land unevenly and make many contacts, where a
      // change in solving order would show.
      auto* box = Box("box",
                      {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i),
                       0.2f * static_cast<float>(i % 3)},
                      {1, 1, 1});
      box->transform()->set_rotation(Quaternion::Euler(0, 17.0f * static_cast<float>(i), 5));
      Body(box);
      boxes.push_back(box);
    }
    Steps(150);
    std::vector<float> poses;
    for (auto* box : boxes) {
      const Vector3 p = box->transform()->position();
      const Quaternion q = box->transform()->rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  // Compares 42 floats, seven for each of the six boxes, without any tolerance.
  EXPECT_EQ(first, second);
  // Index 1 is the first box's height, which started at 1. Without this check a scene in which
  // nothing moves would pass.
  EXPECT_NE(first[1], 1.0f);  // something moved
}

TEST_F(RigidbodyTest, DeactivatingTheObjectDropsItsVelocity) {
  auto* go = Sphere("ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(go);
  Steps(10);
  go->SetActive(false);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  go->transform()->set_position({0, 20, 0});
  go->SetActive(true);
  Steps(1);
  // Starting from rest, one step lowers the ball by about 0.004 m. Keeping the old speed of about
  // 1.96 m/s would add another 0.04 m, far outside the tolerance.
  EXPECT_NEAR(go->transform()->position().y, 20.0f - FallenAfter(1), 1e-4f);
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
  auto* go = Box("crate", {0, 10, 0}, {1, 1, 1});
  Rigidbody* rb = Body(go);
  Steps(5);
  // Destroys only the Rigidbody component. The object and its collider stay, so the crate must
  // hang where it is and still be found by rays.
  engine::DestroyImmediate(rb);
  const Vector3 at = go->transform()->position();
  Steps(5);
  EXPECT_EQ(go->transform()->position(), at);
  EXPECT_TRUE(engine::Physics::Raycast({0, 20, 0}, Vector3::down(), 30.0f));
  EXPECT_EQ(go->GetComponent<engine::Collider>()->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace kart::testing
