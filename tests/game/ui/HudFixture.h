/*
 * Drives a HUD from simulated touches and keeps what the hub reports. SetUp creates the hub, the
 * world and the canvas; a test then calls BuildHud, which needs that canvas, and steps a frame to
 * start it. Press and Release edit the map of held touches, and Feed hands the whole map to the
 * input feed and normally runs one frame. Whatever the hub raises in response is turned into text
 * by the handlers from Listen and read back through Heard and TimeOf.
 */
#pragma once
// A small HUD for tests: an overlay canvas with the event system, four direction buttons and a
// nitro button on touch areas of their own, the in-game screen over them with its groups, and a
// loaded world whose state follows the hub (as the world's own manager does). The hub's
// holding, nitro and world-state events are recorded as text with the game time they came at.
// Presses go through the event system, one finger per touch area.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ui/UIElement_BtnMoveDirection.h"
#include "game/ui/UIElement_BtnNOS.h"
#include "game/ui/UIInputController.h"
#include "game/ui/UI_GamePlay.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace kart::testing {

class HudTest : public EngineTest {
 protected:
  using EWorldState = Gameplay::Elements::Gate::EWorldState;
  using GameObject = engine::GameObject;

  struct Record {
    float time;
    std::string what;
  };

  // The order matters: the hub comes from the game manager, and BuildWorld runs before Listen
  // because the world-state handler writes through the world pointer. Listening starts here, so
  // events raised while the HUD is built or started are recorded too.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 500);
    gm = CreateGameManager();
    actions = gm->actions.Get();
    BuildWorld();
    Listen();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }
  void TearDown() override {
    // The touches and the car source are set through static calls and would outlast this fixture,
    // so both are put back before the engine is torn down.
    engine::InputFeed::SetTouches({});
    UIElement_BtnNOS::SetCurrentCarSource(&UIElement_BtnNOS::SpawnedCar);
    EngineTest::TearDown();
  }

  // The whole HUD with the nitro button of the given use type; it starts in the next frame.
  void BuildHud(ENosUseType useType = ENosUseType::Click) {
    screen = GameObject::Create("UI_GamePlay", canvas->transform());
    screen->AddComponent<engine::RectTransform>()->StretchToParent();
    botParent = Group("BotParent", screen);
    botLeft = Group("BotLeft", botParent);
    botRight = Group("BotRight", botParent);
    botMid = Group("BotMid", botParent);
    midRight = Group("MidRight", screen);
    // Areas are 100 wide and their centres 150 apart within a pair, which leaves a gap of 50, so a
    // press at one centre cannot land on the neighbour.
    left = Direction("Left", botLeft, EDirection::Left, {-400, -150});
    right = Direction("Right", botLeft, EDirection::Right, {-250, -150});
    up = Direction("Up", botRight, EDirection::Up, {400, -150});
    down = Direction("Down", botRight, EDirection::Down, {250, -150});
    nosArea = Area("NOS", botMid, {0, -150});
    GameObject* fill = GameObject::Create("Fill", nosArea->transform());
    // The fill and full images are children of the nitro area; with raycastTarget off they do not
    // take the press meant for the area's own image.
    auto* fillImage = fill->AddComponent<engine::Image>([](auto& i) { i.raycastTarget = false; });
    GameObject* full = GameObject::Create("Full", nosArea->transform());
    auto* fullImage = full->AddComponent<engine::Image>([](auto& i) { i.raycastTarget = false; });
    nos = nosArea->gameObject()->AddComponent<UIElement_BtnNOS>([&](UIElement_BtnNOS& b) {
      b._eNosUseType = useType;
      b._inputNOS = nosArea;
      b._imgNOSFill = fillImage;
      b._imgNOSFull = fullImage;
    });
    progress = Group("Progress", screen)->AddComponent<engine::Slider>();
    wrongWay = Group("WrongWay", screen);
    flash = Group("WhiteFlash", screen);
    tutorial = Group("Tutorial", screen);
    tapToStart = Group("TapToStart", screen)->AddComponent<engine::Button>();
    // Added last because the lambda reads the pointers filled above, and left, right, up and down
    // are dereferenced for their input areas.
    hud = screen->AddComponent<UI_GamePlay>([&](UI_GamePlay& s) {
      s._objWongWay = wrongWay;
      s._sliderProgressbar = progress;
      s._objMidRight = midRight;
      s._objBotParent = botParent;
      s._arrObjTutorial = {tutorial};
      s._objBotLeft = botLeft;
      s._inputDirectionLeft = left->_inputController;
      s._inputDirectionRight = right->_inputController;
      s._objBotRight = botRight;
      s._inputDirectionUp = up->_inputController;
      s._inputDirectionDown = down->_inputController;
      s._inputNOS = nosArea;
      s._objBotMid = botMid;
      s._btnTapToStart = tapToStart;
      s._objWhiteFlash = flash;
    });
  }

  // ---- presses through the event system (finger per area, kept until released)

  void Press(UIInputController* area) {
    // The touch is Began for one frame only. Its stored phase changes after the feed, so after
    // Press(left), Press(up) sends left as Stationary and up as Began instead of pressing left
    // twice.
    held[area] = engine::Touch{FingerOf(area), Center(area), {}, engine::TouchPhase::Began};
    Feed();
    held[area].phase = engine::TouchPhase::Stationary;
  }
  // Expects an area that is held, since indexing the map with another one would insert a default
  // touch. The Ended touch lasts one frame; the final feed drops it from the input without running
  // another, and other held fingers stay down.
  void Release(UIInputController* area) {
    held[area].phase = engine::TouchPhase::Ended;
    Feed();
    held.erase(area);
    Feed(false);
  }
  // Takes two frames, one with the touch Began and one with it Ended.
  void Tap(UIInputController* area) {
    Press(area);
    Release(area);
  }

  // ---- the world and the hub

  void SetWorldState(EWorldState state) { actions->OnWorldStateChange(state); }
  CarReferent* Car(ECarPack pack, int drainSeconds, int chargeSeconds) {
    return GameObject::Create("Car")->AddComponent<CarReferent>([&](CarReferent& c) {
      c.eCarPack = pack;
      c.shopItemStaticData.iNOSDurationConsuming = drainSeconds;
      c.shopItemStaticData.iNOSDurationCharging = chargeSeconds;
    });
  }
  // The records whose text starts with `prefix`, texts only.
  std::vector<std::string> Heard(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const Record& r : records) {
      // Matching is at position 0 only: "hold " returns the holding records in the order they
      // came, and an empty prefix returns every record.
      if (r.what.rfind(prefix, 0) == 0) out.push_back(r.what);
    }
    return out;
  }
  // Game time of the first record equal to `what` at or after `from`; -1 when none.
  float TimeOf(const std::string& what, float from = 0.0f) const {
    // Compares the whole text, unlike Heard. With equal records at 1.0 and 2.5, a `from` of 1.5
    // gives 2.5; a record exactly at `from` counts.
    for (const Record& r : records) {
      if (r.what == what && r.time >= from) return r.time;
    }
    return -1.0f;
  }
  // Looks at the object's own flag only, so botLeft still counts as shown while its parent
  // botParent is hidden.
  static bool Shown(const GameObject* object) { return object->activeSelf(); }

  GM* gm = nullptr;
  GM_Action* actions = nullptr;
  Gameplay::Elements::Gate::WorldManager* world = nullptr;
  GameObject* canvas = nullptr;
  // This pointer and the HUD pointers below it stay null until BuildHud runs.
  GameObject* screen = nullptr;
  GameObject *botParent = nullptr, *botLeft = nullptr, *botRight = nullptr, *botMid = nullptr;
  GameObject *midRight = nullptr, *wrongWay = nullptr, *flash = nullptr, *tutorial = nullptr;
  UIElement_BtnMoveDirection *left = nullptr, *right = nullptr, *up = nullptr, *down = nullptr;
  UIInputController* nosArea = nullptr;
  UIElement_BtnNOS* nos = nullptr;
  engine::Slider* progress = nullptr;
  engine::Button* tapToStart = nullptr;
  UI_GamePlay* hud = nullptr;
  // Grows in the order the events arrive, which TimeOf relies on to find the earliest match.
  std::vector<Record> records;

 private:
  void BuildWorld() {
    // The generator is disabled and only carries the reference to the current world.
    auto* loader = GameObject::Create("LevelGenerator")
                       ->AddComponent<Gameplay::Level::LevelGenerator>(
                           [](Gameplay::Level::LevelGenerator& g) { g.set_enabled(false); });
    GameObject* root = GameObject::Create("World");
    // Switched off before the manager is added, so the manager never joins an active object; the
    // handler in Listen writes its state instead.
    root->SetActive(false);
    world = root->AddComponent<Gameplay::Elements::Gate::WorldManager>();
    loader->set_worldManagerCurrent(world);
  }
  void Listen() {
    actions->OnWorldStateChange +=
        engine::Event<EWorldState>::Handler::Lambda([this](EWorldState s) {
          // The state is stored before the record is made, so a world record always matches the
          // state already set.
          world->eWorldStateCurrent = s;
          Note("world " + std::string(engine::EnumName(s)));
        });
    actions->OnInputHoldingChange +=
        engine::Event<EDirection, bool>::Handler::Lambda([this](EDirection d, bool h) {
          Note("hold " + std::string(engine::EnumName(d)) + (h ? " on" : " off"));
        });
    actions->OnNosStateChange +=
        engine::Event<ENosState, ENosState>::Handler::Lambda([this](ENosState from, ENosState to) {
          Note("nos " + std::string(engine::EnumName(from)) + ">" +
               std::string(engine::EnumName(to)));
        });
  }
  void Note(std::string what) { records.push_back({engine::Time::time(), std::move(what)}); }

  // Adds no image, so a group stretched over the whole screen offers no graphic of its own for a
  // raycast to hit.
  GameObject* Group(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent->transform());
    object->AddComponent<engine::RectTransform>()->StretchToParent();
    return object;
  }
  UIInputController* Area(const char* name, GameObject* parent, engine::Vector2 offset) {
    GameObject* object = GameObject::Create(name, parent->transform());
    object->AddComponent<engine::RectTransform>([&](auto& r) {
      r.sizeDelta = {100, 100};
      r.anchoredPosition = offset;
    });
    // The image gives the raycaster something to hit within the 100 by 100 rectangle.
    object->AddComponent<engine::Image>();
    return object->AddComponent<UIInputController>();
  }
  UIElement_BtnMoveDirection* Direction(const char* name, GameObject* parent, EDirection direction,
                                        engine::Vector2 offset) {
    UIInputController* area = Area(name, parent, offset);
    // The button sits on the same object as its area, so a test presses it with
    // Press(left->_inputController).
    return area->gameObject()->AddComponent<UIElement_BtnMoveDirection>(
        [&](UIElement_BtnMoveDirection& b) {
          b._eDirection = direction;
          b._inputController = area;
        });
  }
  static engine::Vector2 Center(UIInputController* area) {
    // Used unchanged as the touch position, so presses rely on rect() being in screen coordinates.
    return area->GetComponent<engine::RectTransform>()->rect().center();
  }
  int FingerOf(UIInputController* area) {
    auto found = fingers.find(area);
    if (found != fingers.end()) return found->second;
    // The next free number is the count of areas pressed so far: the first gets 0, the second 1.
    // Entries are not removed on release, so an area keeps its finger for the whole test.
    const int finger = static_cast<int>(fingers.size());
    fingers[area] = finger;
    return finger;
  }
  void Feed(bool step = true) {
    std::vector<engine::Touch> touches;
    // SetTouches is given the full list each time, so fingers still down must be sent again. The
    // map is ordered by pointer, so the list does not follow the order of the presses.
    for (const auto& [area, touch] : held) touches.push_back(touch);
    engine::InputFeed::SetTouches(touches);
    if (step) engine::Runner::Step();
  }

  std::map<UIInputController*, engine::Touch> held;
  std::map<UIInputController*, int> fingers;
};

}  // namespace kart::testing
