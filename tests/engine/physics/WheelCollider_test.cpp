// Wheel colliders on a four-wheeled box car: suspension, drive, brakes, steering, what the
// wheel rays see, kinematic flights and the wheel pose.

#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::JointSpring;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;
using engine::WheelHit;

constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.4f;
constexpr float kDistance = 0.3f;
constexpr float kGravity = 9.81f;
const JointSpring kSpring{35000.0f, 4500.0f, 0.5f};

// Front-left, front-right, rear-left, rear-right, below the body's centre.
const std::array<Vector3, 4> kWheelSpots{Vector3(-0.8f, 0, 1.2f), Vector3(0.8f, 0, 1.2f),
                                         Vector3(-0.8f, 0, -1.2f), Vector3(0.8f, 0, -1.2f)};
const std::array<const char*, 4> kWheelNames{"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel",
                                             "RearRightWheel"};

struct Car {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};

  Vector3 position() const { return root->transform()->position(); }
  float forwardSpeed() const {
    return Vector3::Dot(body->velocity(), root->transform()->forward());
  }
  bool AllGrounded() const {
    for (WheelCollider* w : wheels) {
      if (!w->isGrounded()) return false;
    }
    return true;
  }
  bool AnyGrounded() const {
    for (WheelCollider* w : wheels) {
      if (w->isGrounded()) return true;
    }
    return false;
  }
  void SetMotor(float torque) const {
    for (WheelCollider* w : wheels) w->set_motorTorque(torque);
  }
  void SetBrake(float torque) const {
    for (WheelCollider* w : wheels) w->set_brakeTorque(torque);
  }
  void SetFrontSteer(float angle) const {
    wheels[0]->set_steerAngle(angle);
    wheels[1]->set_steerAngle(angle);
  }
};

// A 1.6 x 0.5 x 3 box body with a wheel at each corner of its middle plane. Like the game's
// cars, each wheel has a model with a small capsule of its own, right in the wheel's ray.
Car MakeCar(const Vector3& position, const JointSpring& spring = kSpring, float mass = kMass) {
  Car car;
  car.root = Box("car", position, {1.6f, 0.5f, 3.0f});
  car.body = Body(car.root, mass);
  for (size_t i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create(kWheelNames[i], car.root->transform());
    go->transform()->set_localPosition(kWheelSpots[i]);
    GameObject* model = GameObject::Create("model", go->transform());
    model->transform()->set_localPosition({0, -0.1f, 0});
    model->AddComponent<engine::CapsuleCollider>([](engine::CapsuleCollider& capsule) {
      capsule.set_radius(0.05f);
      capsule.set_height(0.3f);
      capsule.set_direction(0);
    });
    car.wheels[i] = go->AddComponent<WheelCollider>([&](WheelCollider& wheel) {
      wheel.set_radius(kRadius);
      wheel.set_suspensionDistance(kDistance);
      wheel.set_suspensionSpring(spring);
    });
  }
  return car;
}

GameObject* WideGround() { return Box("ground", {0, -0.5f, 0}, {400, 1, 400}); }

// Where the body's centre comes to rest over flat ground at y = 0: each wheel carries a
// quarter of the weight, which compresses its spring below its rest point.
float RestHeight(const JointSpring& spring, float mass = kMass) {
  const float rest = spring.targetPosition * kDistance;
  return kRadius + rest - mass * kGravity / (4.0f * spring.spring);
}

float RpmAt(float speed) { return speed / (2.0f * engine::Mathf::PI * kRadius) * 60.0f; }

class WheelColliderTest : public EngineTest {
 protected:
  // A car on the ground at its rest height, still.
  Car SettledCar(const JointSpring& spring = kSpring) {
    ground = WideGround();
    Car car = MakeCar({0, RestHeight(spring) + 0.05f, 0}, spring);
    Steps(150);
    return car;
  }

  GameObject* ground = nullptr;
};

struct SettleCase {
  const char* name;
  JointSpring spring;
  float mass;
};

class WheelSettleTest : public WheelColliderTest,
                        public ::testing::WithParamInterface<SettleCase> {};

TEST_P(WheelSettleTest, CarComesToRestWhereItsSpringsCarryItsWeight) {
  const SettleCase& c = GetParam();
  ground = WideGround();
  Car car = MakeCar({0, 1.5f, 0}, c.spring, c.mass);
  Steps(250);
  EXPECT_NEAR(car.position().y, RestHeight(c.spring, c.mass), 5e-3f);
  EXPECT_NEAR(car.body->velocity().magnitude(), 0.0f, 1e-2f);
  EXPECT_NEAR(car.root->transform()->up().y, 1.0f, 1e-4f);
  for (WheelCollider* wheel : car.wheels) {
    EXPECT_EQ(wheel->attachedRigidbody(), car.body);
    ASSERT_TRUE(wheel->isGrounded()) << wheel->gameObject()->name();
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    // The wheel's own capsule and the car's box are not ground.
    EXPECT_EQ(hit.collider, ground->GetComponent<engine::Collider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.force, c.mass * kGravity / 4.0f, c.mass * kGravity * 0.01f);
    EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Springs, WheelSettleTest,
    ::testing::Values(SettleCase{"DefaultSpring", kSpring, kMass},
                      SettleCase{"RestAtFullExtension", {35000.0f, 4500.0f, 1.0f}, kMass},
                      SettleCase{"StifferSpring", {60000.0f, 6000.0f, 1.0f}, kMass},
                      SettleCase{"LighterCar", kSpring, 800.0f},
                      // A kart's weight under a car's damper: held at what one step can take.
                      SettleCase{"KartUnderACarsDamper", {35000.0f, 4500.0f, 1.0f}, 150.0f},
                      // Each wheel carries more than Bullet's own force cap.
                      SettleCase{"HeavyCar", {80000.0f, 9000.0f, 1.0f}, 3000.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TravelCase {
  const char* name;
  float travel;  // how far below the hard points the wheel would sit on the ground
  bool grounded;
  float force;  // per wheel
};

class WheelTravelTest : public WheelColliderTest,
                        public ::testing::WithParamInterface<TravelCase> {};

// A car held still at a chosen height: the wheels touch the ground anywhere within their
// suspension distance, and push only while compressed past the spring's rest.
TEST_P(WheelTravelTest, WheelsTouchWithinTheSuspensionDistanceAndPushPastTheRestPoint) {
  const TravelCase& c = GetParam();
  ground = WideGround();
  Car car = MakeCar({0, kRadius + c.travel, 0});
  car.body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
  Steps(2);
  EXPECT_NEAR(car.position().y, kRadius + c.travel, 1e-6f);
  for (WheelCollider* wheel : car.wheels) {
    EXPECT_EQ(wheel->isGrounded(), c.grounded) << wheel->gameObject()->name();
    WheelHit hit;
    if (!wheel->GetGroundHit(hit)) continue;
    EXPECT_NEAR(hit.force, c.force, 1.0f);
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, kRadius, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Travel, WheelTravelTest,
    ::testing::Values(TravelCase{"CompressedPastRest", 0.1f, true, kSpring.spring * 0.05f},
                      TravelCase{"BetweenRestAndFullExtension", 0.25f, true, 0.0f},
                      TravelCase{"BeyondFullExtension", 0.35f, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelColliderTest, WheelsInTheAirAreNotGroundedAndDoNotHoldTheCarUp) {
  ground = WideGround();
  Car car = MakeCar({0, 10, 0});
  Steps(10);
  EXPECT_FALSE(car.AnyGrounded());
  WheelHit hit;
  hit.force = -1.0f;
  EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.force, -1.0f);
  // Nothing but gravity acts on it.
  EXPECT_NEAR(car.body->velocity().y, -kGravity * 10 * kStep, 1e-3f);

  // Off the ground a wheel spins up under its motor (a 20 kg disc) and its brake stops it.
  WheelCollider* wheel = car.wheels[0];
  wheel->set_motorTorque(10.0f);
  Steps(10);
  const float inertia = 0.5f * wheel->mass() * kRadius * kRadius;
  const float spin = 10.0f / inertia * 10 * kStep;
  EXPECT_NEAR(wheel->rpm(), spin * 60.0f / (2.0f * engine::Mathf::PI), 0.01f);
  EXPECT_EQ(car.wheels[1]->rpm(), 0.0f);
  wheel->set_motorTorque(0.0f);
  wheel->set_brakeTorque(50.0f);
  Steps(10);
  EXPECT_EQ(wheel->rpm(), 0.0f);

  Steps(150);
  EXPECT_TRUE(car.AllGrounded());
}

struct DriveCase {
  const char* name;
  float torque;  // on all four wheels
};

class WheelDriveTest : public WheelColliderTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(WheelDriveTest, MotorTorqueDrivesTheCarAndRpmFollowsItsSpeed) {
  const float torque = GetParam().torque;
  Car car = SettledCar();
  Steps(100);  // long enough to fall asleep: the torque must wake it
  EXPECT_TRUE(car.body->IsSleeping());
  car.SetMotor(torque);
  Steps(100);
  // Each wheel pushes with torque / radius.
  const float expected = 4.0f * torque / kRadius / kMass * 100 * kStep;
  EXPECT_NEAR(car.forwardSpeed(), expected, std::fabs(expected) * 0.03f);
  EXPECT_GT(car.position().z * torque, 0.0f);
  EXPECT_NEAR(car.position().x, 0.0f, 1e-2f);
  for (WheelCollider* wheel : car.wheels) {
    EXPECT_NEAR(wheel->rpm(), RpmAt(car.forwardSpeed()), std::fabs(RpmAt(expected)) * 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Torques, WheelDriveTest,
                         ::testing::Values(DriveCase{"Forward", 300.0f},
                                           DriveCase{"Reverse", -300.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrakeCase {
  const char* name;
  float motor;  // kept on while braking
  float brake;
  bool stops;  // else the motor still wins, slower
};

class WheelBrakeTest : public WheelColliderTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(WheelBrakeTest, BrakesActTogetherWithTheMotor) {
  const BrakeCase& c = GetParam();
  Car car = SettledCar();
  car.SetMotor(300.0f);
  Steps(100);
  const float before = car.forwardSpeed();
  ASSERT_GT(before, 4.0f);
  car.SetMotor(c.motor);
  car.SetBrake(c.brake);
  Steps(25);
  const float after = car.forwardSpeed();
  if (!c.stops) {
    // Net drive: the motor's push less the brake's.
    const float expected = 4.0f * (c.motor - c.brake) / kRadius / kMass * 25 * kStep;
    EXPECT_NEAR(after - before, expected, std::fabs(expected) * 0.05f);
    return;
  }
  EXPECT_LT(after, before - 1.0f);
  Steps(200);
  // Stopped and held: the motor does not creep the car forward against the brake.
  EXPECT_NEAR(car.forwardSpeed(), 0.0f, 1e-2f);
  const Vector3 held = car.position();
  Steps(50);
  EXPECT_NEAR((car.position() - held).magnitude(), 0.0f, 1e-2f);
  EXPECT_NEAR(car.wheels[2]->rpm(), 0.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Brakes, WheelBrakeTest,
    ::testing::Values(BrakeCase{"BrakeAlone", 0.0f, 1500.0f, true},
                      BrakeCase{"BrakeStrongerThanMotor", 300.0f, 1500.0f, true},
                      BrakeCase{"BrakeWithReverseMotor", -300.0f, 1500.0f, true},
                      BrakeCase{"BrakeWeakerThanMotor", 300.0f, 100.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

class WheelSteerTest : public WheelColliderTest, public ::testing::WithParamInterface<float> {};

TEST_P(WheelSteerTest, PositiveSteerAngleTurnsRight) {
  const float angle = GetParam();
  Car car = SettledCar();
  car.SetMotor(200.0f);
  Steps(50);
  car.SetFrontSteer(angle);
  Steps(100);
  const Vector3 forward = car.root->transform()->forward();
  const float side = angle > 0 ? 1.0f : -1.0f;
  EXPECT_GT(forward.x * side, 0.2f);
  EXPECT_GT(car.position().x * side, 0.5f);
  EXPECT_NEAR(car.root->transform()->up().y, 1.0f, 0.05f);
  EXPECT_TRUE(car.AllGrounded());
}

INSTANTIATE_TEST_SUITE_P(Angles, WheelSteerTest, ::testing::Values(20.0f, -20.0f));

// Turning right, the car leans out of the turn (to the left); the higher up the wheels push
// sideways, the less it leans.
TEST_F(WheelColliderTest, ForceAppPointDistanceRaisesTheSidewaysPushAndLowersTheRoll) {
  const auto leanInTurn = [&](float pointDistance) {
    ResetEngine();
    Car car = SettledCar();
    for (WheelCollider* wheel : car.wheels) wheel->set_forceAppPointDistance(pointDistance);
    car.SetMotor(300.0f);
    Steps(100);
    car.SetFrontSteer(15.0f);
    Steps(25);
    return car.root->transform()->up().x;
  };
  const float atGround = leanInTurn(0.0f);
  const float atCenterOfMass = leanInTurn(RestHeight(kSpring));
  EXPECT_LT(atGround, -0.01f);
  EXPECT_LT(std::fabs(atCenterOfMass), std::fabs(atGround) * 0.2f);
}

TEST_F(WheelColliderTest, WheelRaysPassThroughTriggers) {
  ground = WideGround();
  // A trigger slab that reaches up to the wheels' hard points.
  GameObject* slab = Box("slab", {0, 0.3f, 0}, {10, 0.6f, 10}, true);
  Car car = MakeCar({0, 1.0f, 0});
  Steps(200);
  EXPECT_NEAR(car.position().y, RestHeight(kSpring), 5e-3f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider, ground->GetComponent<engine::Collider>());
  EXPECT_NE(hit.collider, slab->GetComponent<engine::Collider>());
}

struct LayerCase {
  const char* name;
  bool ignored;
  float platformTop;  // what the car should stand on
};

class WheelLayerTest : public WheelColliderTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(WheelLayerTest, WheelsFollowTheLayerCollisionMatrix) {
  const LayerCase& c = GetParam();
  constexpr int kCarLayer = 9;
  constexpr int kPlatformLayer = 8;
  ground = WideGround();
  GameObject* platform = Box("platform", {0, 0.5f, 0}, {10, 1, 10});
  platform->set_layer(kPlatformLayer);
  Physics::IgnoreLayerCollision(kCarLayer, kPlatformLayer, c.ignored);
  Car car = MakeCar({0, 2.5f, 0});
  for (engine::Transform* t : car.root->GetComponentsInChildren<engine::Transform>()) {
    t->gameObject()->set_layer(kCarLayer);
  }
  Steps(250);
  EXPECT_NEAR(car.position().y, c.platformTop + RestHeight(kSpring), 5e-3f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[3]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider, (c.ignored ? ground : platform)->GetComponent<engine::Collider>());
}

INSTANTIATE_TEST_SUITE_P(Layers, WheelLayerTest,
                         ::testing::Values(LayerCase{"Collides", false, 1.0f},
                                           LayerCase{"Ignored", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelColliderTest, KinematicFlightDetachesTheWheelsUntilTheBodyIsDynamicAgain) {
  Car car = SettledCar();
  car.SetMotor(300.0f);
  Steps(20);
  ASSERT_GT(car.forwardSpeed(), 0.5f);

  // A booster: kinematic, carried up by its transform, the motor still set.
  car.body->set_isKinematic(true);
  for (int i = 0; i < 20; ++i) {
    car.root->transform()->set_position(car.position() + Vector3(0, 0.2f, 0.3f));
    Steps(1);
    EXPECT_FALSE(car.AnyGrounded());
  }
  const Vector3 top = car.position();
  EXPECT_NEAR(top.y, RestHeight(kSpring) + 4.0f, 0.05f);

  // Dynamic again, high in the air: nothing but gravity acts on it at first.
  car.SetMotor(0.0f);
  car.body->set_isKinematic(false);
  Steps(1);
  EXPECT_NEAR(car.body->velocity().y, -kGravity * kStep, 1e-3f);
  EXPECT_NEAR(car.body->velocity().z, 0.0f, 1e-4f);

  Steps(250);
  EXPECT_TRUE(car.AllGrounded());
  EXPECT_NEAR(car.position().y, RestHeight(kSpring), 5e-3f);
  const float z = car.position().z;
  car.SetMotor(300.0f);
  Steps(50);
  EXPECT_GT(car.position().z, z + 1.0f);
}

TEST_F(WheelColliderTest, WorldPoseFollowsSuspensionTravelAndSteering) {
  ground = WideGround();
  Car car = MakeCar({0, 5, 0});
  WheelCollider* wheel = car.wheels[1];
  Vector3 position;
  Quaternion rotation;
  // In the air the wheel hangs where its spring rests.
  Steps(1);
  wheel->GetWorldPose(position, rotation);
  const Vector3 hardPoint = wheel->transform()->position();
  EXPECT_NEAR(
      (position - (hardPoint + Vector3(0, -kSpring.targetPosition * kDistance, 0))).magnitude(),
      0.0f, 1e-4f);

  // On the ground it sits on the ground, the suspension compressed.
  Steps(250);
  wheel->GetWorldPose(position, rotation);
  EXPECT_NEAR(position.y, kRadius, 2e-3f);
  EXPECT_NEAR(wheel->transform()->position().y - position.y,
              kSpring.targetPosition * kDistance - kMass * kGravity / (4.0f * kSpring.spring),
              5e-3f);
  EXPECT_NEAR(position.x, wheel->transform()->position().x, 1e-4f);

  // Steered right, the wheel faces right; rolling spins it about its axle.
  wheel->set_steerAngle(30.0f);
  Steps(1);
  wheel->GetWorldPose(position, rotation);
  const Vector3 facing = rotation * Vector3::forward();
  const float heading = std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg;
  EXPECT_NEAR(heading, 30.0f, 1e-2f);
  const Vector3 axle = rotation * Vector3::right();
  car.SetMotor(200.0f);
  Steps(10);
  wheel->GetWorldPose(position, rotation);
  EXPECT_NEAR((rotation * Vector3::right() - axle).magnitude(), 0.0f, 1e-2f);
  EXPECT_GT((rotation * Vector3::forward() - facing).magnitude(), 0.05f);
  // Rolling forward turns the top of the wheel forward.
  EXPECT_GT(Vector3::Dot(rotation * Vector3::up(), facing), 0.05f);
}

TEST_F(WheelColliderTest, VehicleIsRebuiltWhenWheelsComeAndGo) {
  Car car = SettledCar();
  // Without its rear wheels the car's tail drops onto the ground.
  car.wheels[2]->set_enabled(false);
  engine::DestroyImmediate(car.wheels[3]);
  Steps(100);
  EXPECT_TRUE(car.wheels[0]->isGrounded());
  EXPECT_FALSE(car.wheels[2]->isGrounded());
  EXPECT_GT(car.root->transform()->forward().y, 0.05f);  // nose up

  // Back on four wheels, level again.
  car.wheels[2]->set_enabled(true);
  GameObject* rearRight = car.root->transform()->Find("RearRightWheel")->gameObject();
  WheelCollider* added = rearRight->AddComponent<WheelCollider>([](WheelCollider& wheel) {
    wheel.set_radius(kRadius);
    wheel.set_suspensionDistance(kDistance);
    wheel.set_suspensionSpring(kSpring);
  });
  Steps(250);
  EXPECT_TRUE(added->isGrounded());
  EXPECT_TRUE(car.wheels[2]->isGrounded());
  EXPECT_NEAR(car.position().y, RestHeight(kSpring), 5e-3f);
  EXPECT_NEAR(car.root->transform()->up().y, 1.0f, 1e-4f);

  // A body that goes away takes its vehicle with it; its wheels stay in the air.
  engine::DestroyImmediate(car.body);
  Steps(2);
  EXPECT_FALSE(car.wheels[0]->isGrounded());
}

TEST_F(WheelColliderTest, DynamicGroundIsPressedByTheWheels) {
  // A heavy raft floating free of gravity, the car coming down on it.
  constexpr float kRaftMass = 3000.0f;
  GameObject* raft = Box("raft", {0, -0.5f, 0}, {6, 1, 6});
  Rigidbody* raftBody = Body(raft, kRaftMass, false, false);
  Car car = MakeCar({0, RestHeight(kSpring) + 0.05f, 0});
  Steps(40);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider, raft->GetComponent<engine::Collider>());
  EXPECT_LT(raftBody->velocity().y, -0.5f);
  // The wheels push the raft as hard as it holds the car up: only the car's weight adds
  // momentum to the pair.
  const float momentum = kMass * car.body->velocity().y + kRaftMass * raftBody->velocity().y;
  EXPECT_NEAR(momentum, -kMass * kGravity * 40 * kStep, kMass * kGravity * 40 * kStep * 0.01f);
}

TEST_F(WheelColliderTest, SphereCastProbesTheGroundUnderAWheel) {
  Car car = SettledCar();
  constexpr int kGroundLayer = 6;
  ground->set_layer(kGroundLayer);
  Steps(1);
  const Vector3 from = car.wheels[0]->transform()->position();
  const float reach = kRadius + 0.7f;
  RaycastHit hit;
  // It starts inside the wheel's own capsule and the car's box, which it does not report.
  ASSERT_TRUE(Physics::SphereCast(from, 0.2f, Vector3::down(), hit, reach, 1 << kGroundLayer));
  EXPECT_EQ(hit.collider, ground->GetComponent<engine::Collider>());
  EXPECT_NEAR(hit.distance, from.y - 0.2f, 1e-2f);
  EXPECT_TRUE(Physics::SphereCast(from, 0.2f, Vector3::down(), hit, reach));
  EXPECT_EQ(hit.collider, ground->GetComponent<engine::Collider>());
  EXPECT_FALSE(Physics::SphereCast(from, 0.2f, Vector3::down(), hit, reach, 1 << 3));
  EXPECT_FALSE(Physics::SphereCast(from, 0.2f, Vector3::down(), hit, from.y - 0.25f));
}

}  // namespace
}  // namespace kart::testing
