// Pushable obstacles: held still until touched, then moved by physics.

#include "gameplay/obstacles/PushableObstacle.h"

#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "tests/gameplay/obstacles/ObstacleTest.h"

namespace {

using engine::Runner;
using k3stor::PushableObstacle;

class PushableObstacleTest : public kart::testing::ObstacleTest {
 protected:
  // A kinematic crate standing on a floor, with a trigger collider when asked.
  static PushableObstacle* Crate(const engine::Vector3& at, bool trigger = false) {
    engine::GameObject* crate = Block("Crate", at, {1, 1, 1}, trigger);
    auto* body = crate->AddComponent<engine::Rigidbody>(
        [](engine::Rigidbody& b) { b.set_isKinematic(true); });
    return crate->AddComponent<PushableObstacle>([&](PushableObstacle& p) { p.rb = body; });
  }
};

TEST_F(PushableObstacleTest, ACarDrivingIntoItMakesItDynamicAndPushesIt) {
  Block("Floor", {0, -0.5f, 0}, {40, 1, 40});
  PushableObstacle* crate = Crate({0, 0.5f, 0});
  Runner::RunFor(1.0f);
  EXPECT_TRUE(crate->rb->isKinematic());  // resting on the floor touches nothing that frees it
  engine::Rigidbody* car = PhysicsCar({0, 0.5f, -3}, "Untagged");  // anything frees it
  for (int frame = 0; frame < 120; ++frame) {  // driven on, as a car's engine would
    car->set_velocity({0, car->velocity().y, 4});
    Runner::Step();
  }
  EXPECT_FALSE(crate->rb->isKinematic());
  EXPECT_GT(crate->transform()->position().z, 0.3f);
}

TEST_F(PushableObstacleTest, ATriggerEntryFreesItToo) {
  PushableObstacle* crate = Crate({0, 5, 0}, true);
  crate->OnTriggerEnter(Probe("Untagged"));
  EXPECT_FALSE(crate->rb->isKinematic());
  Runner::RunFor(1.0f);
  EXPECT_LT(crate->transform()->position().y, 3.0f);  // falling now
}

TEST_F(PushableObstacleTest, WithoutABodyATouchDoesNothing) {
  PushableObstacle* crate = Crate({0, 5, 0});
  crate->rb = nullptr;
  crate->OnTriggerEnter(Probe());
  EXPECT_TRUE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
