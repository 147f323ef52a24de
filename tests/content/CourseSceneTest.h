#pragma once
// Fixture of the whole-scene drives: the game scene loaded, with the world it loads and the flags
// the car takes followed through its event hub.

#include <vector>

#include "engine/core/Runner.h"
#include "game/GM_Action.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/GameSceneTest.h"

namespace kart::testing {

class CourseSceneTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    actions = LoadGameScene();
    actions->OnNewWorldLoaded +=
        engine::Event<Gameplay::Elements::Gate::WorldManager*>::Handler::Lambda(
            [this](Gameplay::Elements::Gate::WorldManager* w) { world = w; });
    actions->OnPlayerReachCheckPoint +=
        engine::Event<Gameplay::Elements::CheckPoint*, Gameplay::Elements::CheckPoint*>::Handler::
            Lambda([this](Gameplay::Elements::CheckPoint*, Gameplay::Elements::CheckPoint* to) {
              flagsTaken.push_back(to->roundId);
            });
  }

  // Frames of `kFrame` until a world is announced, then one more: its root wakes right after the
  // news.
  void WaitForWorld() {
    engine::Runner::RunUntil([this] { return world != nullptr; }, 5.0f, kFrame);
    engine::Runner::Step(kFrame);
  }

  static constexpr float kFrame = 0.02f;
  GM_Action* actions = nullptr;
  Gameplay::Elements::Gate::WorldManager* world = nullptr;
  std::vector<int> flagsTaken;
};

}  // namespace kart::testing
