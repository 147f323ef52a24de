// The touch-input adapter base: one listener dispatching held directions, and deaths.

#include "gameplay/vehicles/Car_MobieInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

// Replaces the handlers without calling the base and appends to one string, so a single comparison
// checks which calls came, in which order and with which held value.
class RecordingInput : public Car_MobieInput {
 public:
  std::string calls;
  void OnPlayerDie() override { calls += "die;"; }
  void OnDirUp(bool h) override { calls += h ? "up+;" : "up-;"; }
  void OnDirDown(bool h) override { calls += h ? "down+;" : "down-;"; }
  void OnDirLeft(bool h) override { calls += h ? "left+;" : "left-;"; }
  void OnDirRight(bool h) override { calls += h ? "right+;" : "right-;"; }
};

class CarMobieInputTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    input = engine::GameObject::Create("Car")->AddComponent<RecordingInput>();
    // The step lets the input start, so it is listening before a test raises anything.
    engine::Runner::Step();
  }
  GM_Action* hub = nullptr;
  RecordingInput* input = nullptr;
};

// Held and released values alternate to show that the flag is passed on unchanged. Direction 9
// matches none of the four and must leave no entry.
TEST_F(CarMobieInputTest, DispatchesEachDirectionAndIgnoresOthers) {
  hub->OnInputHoldingChange(EDirection::Up, true);
  hub->OnInputHoldingChange(EDirection::Down, false);
  hub->OnInputHoldingChange(EDirection::Left, true);
  hub->OnInputHoldingChange(EDirection::Right, false);
  hub->OnInputHoldingChange(static_cast<EDirection>(9), true);
  hub->OnPlayerDie();
  EXPECT_EQ(input->calls, "up+;down-;left+;right-;die;");
}

TEST_F(CarMobieInputTest, ADestroyedInputHearsNothing) {
  engine::Destroy(input->gameObject());
  // Destroy is deferred, so a step has to pass before the listener is gone. The count of 0 then
  // shows that it was removed and not merely silenced.
  engine::Runner::Step();
  EXPECT_NO_FATAL_FAILURE(hub->OnInputHoldingChange(EDirection::Up, true));
  EXPECT_EQ(hub->OnInputHoldingChange.Count(), 0u);
}

TEST_F(CarMobieInputTest, TheBaseIgnoresEverything) {
  // The recording input from SetUp still listens beside this one, so both receive the events.
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<Car_MobieInput>();
  engine::Runner::Step();
  EXPECT_NO_THROW(hub->OnInputHoldingChange(EDirection::Up, true));
  EXPECT_NO_THROW(hub->OnPlayerDie());
  EXPECT_FALSE(plain->_bDeathFlag);
}

}  // namespace
