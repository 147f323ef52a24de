#pragma once
// A screen registry for tests: GM_UI on the game manager with two main screens ("Main",
// "GamePlay") and three popups ("PopupA".."PopupC"), each carrying a marker component of its
// own, all active at the start. Shown() names the active screens in registry order; events
// records "open:Name" and "close:Name" as the registry raises them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace kart::testing {

class MainScreen : public engine::Behaviour {};
class GamePlayScreen : public engine::Behaviour {};
class PopupA : public engine::Behaviour {};
class PopupB : public engine::Behaviour {};
class PopupC : public engine::Behaviour {};

class ScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gm = CreateGameManager();
    ui = gm->gameObject()->AddComponent<GM_UI>();
    gm->ui = ui;
    mainScreen = AddScreen<MainScreen>("Main", true);
    gamePlay = AddScreen<GamePlayScreen>("GamePlay", true);
    popupA = AddScreen<PopupA>("PopupA", false);
    popupB = AddScreen<PopupB>("PopupB", false);
    popupC = AddScreen<PopupC>("PopupC", false);
    ui->ON_UI_OPEN += engine::Event<engine::GameObject*>::Handler::Lambda(
        [this](engine::GameObject* s) { events.push_back("open:" + s->name()); });
    ui->ON_UI_CLOSE += engine::Event<engine::GameObject*>::Handler::Lambda(
        [this](engine::GameObject* s) { events.push_back("close:" + s->name()); });
  }

  template <class Marker>
  engine::GameObject* AddScreen(const char* name, bool isMain) {
    engine::GameObject* screen = engine::GameObject::Create(name);
    screen->AddComponent<Marker>();
    ui->AddUI(screen);
    if (isMain) ui->_listObjMainUI.emplace_back(screen);
    return screen;
  }

  std::string Shown() const {
    std::string names;
    for (const auto& ref : ui->_listObjUI) {
      if (!ref || !ref->activeSelf()) continue;
      names += (names.empty() ? "" : " ") + ref->name();
    }
    return names;
  }
  std::vector<std::string> Pending() const {
    std::vector<std::string> names;
    for (const auto& ref : ui->listObjPopupPendingToOpen()) names.push_back(ref->name());
    return names;
  }
  std::string Current() const {
    engine::GameObject* current = ui->objPopupOpenCurrent();
    return current ? current->name() : "";
  }

  GM* gm = nullptr;
  GM_UI* ui = nullptr;
  engine::GameObject* mainScreen = nullptr;
  engine::GameObject* gamePlay = nullptr;
  engine::GameObject* popupA = nullptr;
  engine::GameObject* popupB = nullptr;
  engine::GameObject* popupC = nullptr;
  std::vector<std::string> events;
};

}  // namespace kart::testing
