// Death boxes: who dies, what a death publishes, and the per-box debounce on real time.

#include "gameplay/world/RespawnBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"

namespace {

using engine::Runner;
using Gameplay::InGameHelper::RespawnBox;
using kart::testing::SignalCounter;
using Scripts::Event::PlayerDeadSignal;

// Sends colliders into death boxes and counts the deaths the hub reports and the signals
// published. An accepted entry raises the box's own deathFlag, publishes PlayerDeadSignal and then
// tells the hub; until the flag falls again, that box ignores further entries. Most tests call
// OnTriggerEnter themselves to control the timing, and the last one leaves the call to the physics
// engine.
class RespawnBoxTest : public kart::testing::WorldRuntimeTest {
 protected:
  static RespawnBox* Box(const char* name, const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    go->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.set_isTrigger(true);
      c.set_size({10, 2, 10});
    });
    return go->AddComponent<RespawnBox>();
  }
};

TEST_F(RespawnBoxTest, ThePlayerDiesOncePerBoxWithinATenthOfARealSecondEvenWhilePaused) {
  RespawnBox* lava = Box("Lava");
  RespawnBox* pit = Box("Pit");
  engine::Collider* player = Probe();
  SignalCounter<PlayerDeadSignal> signals;
  // With game time stopped, only a timer on real time can lower the flags again.
  engine::Time::set_timeScale(0.0f);

  lava->OnTriggerEnter(player);
  // Half of the tenth of a second, so the first box's flag is still up for the next entry.
  Runner::Step(0.05f);
  lava->OnTriggerEnter(player);  // the same box again: ignored
  pit->OnTriggerEnter(player);   // another box keeps its own flag
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(signals.count, 2);
  EXPECT_TRUE(lava->deathFlag());

  // By the end, 0.15 s have passed since the first box was hit and 0.1 s since the second.
  Runner::RunFor(0.1f, 0.05f);  // real time passes, game time stands still
  EXPECT_FALSE(lava->deathFlag());
  EXPECT_FALSE(pit->deathFlag());
  lava->OnTriggerEnter(player);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(signals.count, 3);
  // Four entries but three lines: the ignored one is not logged.
  EXPECT_EQ(log.Count(engine::Format("RespawnBox -> other : {0} / {1}",
                                     player->gameObject()->name(), player->GetInstanceID())),
            3);
}

TEST_F(RespawnBoxTest, OnlyThePlayerDies) {
  RespawnBox* box = Box("Lava");
  SignalCounter<PlayerDeadSignal> signals;
  box->OnTriggerEnter(Probe("Obstacle"));
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(signals.count, 0);
  // The flag stays down, so a rejected collider does not shield the player from the same box.
  EXPECT_FALSE(box->deathFlag());
}

TEST_F(RespawnBoxTest, TheSignalIsPublishedBeforeTheHubHearsOfTheDeath) {
  RespawnBox* box = Box("Lava");
  SignalCounter<PlayerDeadSignal> signals;
  // Starts at -1 to tell a hub that never heard from one that heard before any signal, which would
  // give 0.
  int signalsWhenHubHeard = -1;
  hub->OnPlayerDie +=
      engine::Event<>::Handler::Lambda([&] { signalsWhenHubHeard = signals.count; });
  box->OnTriggerEnter(Probe());
  EXPECT_EQ(signalsWhenHubHeard, 1);
}

TEST_F(RespawnBoxTest, AFailingDeathListenerIsLoggedAndTheLaterListenersStillHear) {
  RespawnBox* box = Box("Lava");
  // Added before the counting listener, so that one is reached only if the exception does not end
  // the round.
  hub->OnPlayerDie += engine::Event<>::Handler::Lambda([] { throw std::runtime_error("broken"); });
  int later = 0;
  hub->OnPlayerDie += engine::Event<>::Handler::Lambda([&] { ++later; });
  box->OnTriggerEnter(Probe());
  EXPECT_EQ(later, 1);
  EXPECT_EQ(log.CountContaining("broken"), 1);
}

TEST_F(RespawnBoxTest, ACarFallingIntoTheBoxDiesThroughThePhysicsEngine) {
  Box("KillPlane", {0, -10, 0});
  engine::GameObject* car = Car({0, 0, 0});
  car->AddComponent<engine::Rigidbody>();
  car->AddComponent<engine::BoxCollider>();
  // Long enough for the car to fall the nine units to the top of the box, which spans y -11 to -9.
  Runner::RunFor(3.0f);
  EXPECT_EQ(deaths, 1);
}

}  // namespace
