// The sample HUD in the game scene: it is the registry's in-game screen, a press of its touch
// areas through the event system drives the car and starts a world waiting in Prepare, and its
// nitro button starts full and runs on a press.

#include "content/ui/HudContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/GM.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIElement_BtnNOS.h"
#include "game/ui/UI_GamePlay.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/GameSceneTest.h"

namespace {

using engine::GameObject;
using engine::Runner;
using EWorldState = Gameplay::Elements::Gate::EWorldState;

class Hud : public kart::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    actions = LoadGameScene();
    actions->OnInputHoldingChange += engine::Event<EDirection, bool>::Handler::Lambda(
        [this](EDirection d, bool h) {
          heard.push_back(std::string(engine::EnumName(d)) + (h ? " on" : " off"));
        });
    actions->OnWorldStateChange += engine::Event<EWorldState>::Handler::Lambda(
        [this](EWorldState s) { heard.push_back("world " + engine::EnumName(s)); });
    Runner::Step();
    TakeOutTheGameCar();
  }
  void TearDown() override {
    engine::InputFeed::SetTouches({});
    GameSceneTest::TearDown();
  }
  static void Tap(const char* area) {
    GameObject* object = GameObject::Find(area);
    ASSERT_NE(object, nullptr) << area;
    const engine::Vector2 at = object->GetComponent<engine::RectTransform>()->rect().center();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step();
  }

  GM_Action* actions = nullptr;
  std::vector<std::string> heard;
};

TEST_F(Hud, ItsTouchAreasDriveTheCarAndTheFirstPressInPrepareStartsTheWorld) {
  UI_GamePlay* screen = GM::Instant()->ui->GetUI<UI_GamePlay>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  auto* nitro = GameObject::Find("NOS")->GetComponent<UIElement_BtnNOS>();
  ASSERT_NE(nitro, nullptr);
  EXPECT_EQ(nitro->_eNosState(), ENosState::Full);
  // The saved world loads and waits in Prepare for the first press.
  ASSERT_TRUE(Runner::RunUntil(
      [] {
        auto* world = Gameplay::Level::LevelGenerator::Instance()->worldManagerCurrent().Get();
        return world && world->eWorldStateCurrent == EWorldState::Prepare;
      },
      5.0f));
  EXPECT_FALSE(GameObject::Find("BtnTapToStart"));  // hidden: Find sees active objects only
  for (const char* area : {"Left", "Right", "Down", "Up"}) Tap(area);
  EXPECT_EQ(heard, (std::vector<std::string>{"world Prepare", "Left on", "world Running",
                                             "Left off", "Right on", "Right off", "Down on",
                                             "Down off", "Up on", "Up off"}));
  // Only the press of Down sounds: the brake squeal.
  int squeals = 0;
  for (const auto& player : GM::Instant()->sound->listAudioSourceController()) {
    EXPECT_EQ(player->sound, EAudioSound::SFX_BrakeSqueal);
    ++squeals;
  }
  EXPECT_EQ(squeals, 1);
  heard.clear();
  Tap("NOS");
  EXPECT_EQ(nitro->_eNosState(), ENosState::Running);
  EXPECT_EQ(heard, (std::vector<std::string>{"Up on"}));
}

TEST_F(Hud, TheGarageButtonSendsItsAnalyticsEvent) {
  Tap("BtnGarage");
  analytics->JoinWorkers();
  Runner::Step();
  EXPECT_EQ(analytics->analytics().EventsNamed(UI_GamePlay::kGarageOpenedEvent).size(), 1u);
}

}  // namespace
