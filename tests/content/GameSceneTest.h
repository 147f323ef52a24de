#pragma once
// Fixture of the whole-scene tests: the analytics stand-in installed and the vibration record
// cleared before the game scene loads, the stand-in's workers joined before the engine resets.

#include <memory>

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/flow/GM_Car.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPointManager.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"
#include "services/vibration/VibrationBackend.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {

class GameSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    analytics = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(analytics);
    services::VibrationBackend::Get().Clear();
  }
  void TearDown() override {
    analytics->JoinWorkers();
    EngineTest::TearDown();
    services::firebase::FirebaseService::Install(nullptr);
  }

  // Loads the game scene "Kart"; answers its event hub.
  GM_Action* LoadGameScene() {
    engine::SceneManager::LoadScene(content::kKartScene);
    return GM::Instant()->actions.Get();
  }

  // For tests that drive a car of their own: removes the car the game spawned for the saved
  // record (it spawns at the end of the scene's first frame), so flag progress and the touch
  // controls measure and drive the test's car alone.
  static void TakeOutTheGameCar() {
    GM_Car* cars = GM::Instant()->cars.Get();
    if (CarReferent* car = cars ? cars->carReferentCurrent() : nullptr)
      engine::DestroyImmediate(car->gameObject());
    World::Component::CheckPointManager::SetCarRootProvider(nullptr);
  }

  std::shared_ptr<services::firebase::FirebaseBackend> analytics;
};

}  // namespace kart::testing
