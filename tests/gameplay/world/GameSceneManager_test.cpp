// The frame rate set when the game scene starts.

#include "gameplay/world/GameSceneManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"

namespace {

using Scripts::Manager::GameSceneManager;

// Reads the frame rate when it starts.
class RateReader : public engine::Behaviour {
 public:
  // Stays 0 unless Start has run, so it also shows whether the reader was started.
  int seen = 0;
  void Start() override { seen = engine::Application::targetFrameRate(); }
};

class FrameRate : public kart::testing::EngineTest {};

TEST_F(FrameRate, TheAuthoredRateIsSetWhenTheManagerStarts) {
  // The empty optional leaves the manager's own default, which must come out as 60; the second
  // round authors 30.
  for (std::optional<int> authored : {std::optional<int>{}, std::optional<int>{30}}) {
    SCOPED_TRACE(authored.value_or(-1));
    // Both resets are needed in each round, or the manager and the 60 of the first would still be
    // there when the second expects -1.
    engine::Runner::Reset();
    engine::Application::Reset();
    engine::GameObject::Create("Manager")->AddComponent<GameSceneManager>(
        [&](GameSceneManager& manager) {
          if (authored) manager.targetFameRate = *authored;
        });
    // Created after the manager, so its Start comes second in the same step and reads the rate the
    // manager has just set.
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<RateReader>();
    EXPECT_EQ(engine::Application::targetFrameRate(), -1) << "not before it starts";
    engine::Runner::Step();
    EXPECT_EQ(engine::Application::targetFrameRate(), authored.value_or(60));
    EXPECT_EQ(reader->seen, authored.value_or(60)) << "components starting after it see the rate";
  }
}

}  // namespace
