// Lethal triggers: the player's car dies on every entry, through the physics engine.

#include "gameplay/obstacles/LethalObstacle.h"

#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/core/Runner.h"
#include "tests/gameplay/obstacles/ObstacleTest.h"

namespace {

using engine::Runner;
using kart::testing::SignalCounter;
using Scripts::Event::PlayerDeadSignal;

class LethalObstacleTest : public kart::testing::ObstacleTest {};

TEST_F(LethalObstacleTest, EveryEntryOfThePlayerIsOneDeathWhileStayingIsNone) {
  Block("Spikes", {0, -5, 0}, {10, 4, 10}, true)->AddComponent<k3stor::LethalObstacle>();
  Block("Floor", {0, -6.5f, 0}, {20, 1, 20});  // the car comes to rest inside the spikes
  engine::Rigidbody* car = PhysicsCar({0, 0, 0});
  SignalCounter<PlayerDeadSignal> signals;

  Runner::RunFor(3.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(signals.count, 1);
  EXPECT_EQ(log.Count(engine::Format("RespawnBox -> other : {0} / {1}", car->gameObject()->name(),
                                     car->GetComponent<engine::BoxCollider>()->GetInstanceID())),
            1);

  // Out and straight back in, two physics steps apart: no debounce, a second death.
  car->set_isKinematic(true);
  car->transform()->set_position({0, 5, 0});
  Runner::StepFrames(2);
  car->transform()->set_position({0, -5, 0});
  Runner::StepFrames(2);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(signals.count, 2);
}

TEST_F(LethalObstacleTest, OnlyThePlayerDies) {
  Block("Spikes", {0, -5, 0}, {10, 4, 10}, true)->AddComponent<k3stor::LethalObstacle>();
  PhysicsCar({0, 0, 0}, "Obstacle");
  Runner::RunFor(3.0f);
  EXPECT_EQ(deaths, 0);
}

}  // namespace
