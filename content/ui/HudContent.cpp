// The sample HUD: control groups, touch areas, the nitro button and the in-game screen.

#include "content/ui/HudContent.h"

#include <vector>

#include "content/ContentParts.h"
#include "content/ui/BoosterContent.h"
#include "content/ui/HudWidgetsContent.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/UIElement_BtnMoveDirection.h"
#include "game/ui/UIElement_BtnNOS.h"
#include "game/ui/UIInputController.h"
#include "game/ui/UI_GamePlay.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Builds the in-game HUD on a screen object and wires it to UI_GamePlay. The helpers create the
// touch areas, the nitro button and the progress bar, and each returns the component that the
// screen script needs. A touch area's UIInputController is shared: the button script on the same
// object and UI_GamePlay both refer to it. The extra widgets come last, because they attach
// further scripts to buttons and a slider made here. The same builder serves the game canvas and
// the stand-alone HUD template.
GameObject* Stretched(const char* name, GameObject& parent) {
  GameObject* object = GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object;
}

// An element of `size` whose pivot sits `position` units from the anchor point of the parent.
GameObject* Placed(const char* name, GameObject& parent, Vector2 anchor, Vector2 size,
                   Vector2 position) {
  // Both anchors lie on one point, so the element keeps its given size whatever the size of its
  // parent.
  GameObject* object = GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>([&](engine::RectTransform& r) {
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.anchoredPosition = position;
  });
  return object;
}

engine::Button* PlacedButton(const char* name, GameObject& parent, Vector2 anchor, Vector2 size,
                             Vector2 position) {
  GameObject* object = Placed(name, parent, anchor, size, position);
  object->AddComponent<engine::Image>();
  return object->AddComponent<engine::Button>();
}

UIInputController* TouchArea(const char* name, GameObject& parent, Vector2 anchor,
                             Vector2 position) {
  // The image is faint but still takes touches, unlike the decorations, which switch raycastTarget
  // off. The controls sit close together: "Left" and "Right" are 240 apart, so a side of 220
  // leaves 20 between them, and anything above 240 would make them overlap.
  GameObject* object = Placed(name, parent, anchor, {kTouchAreaSize, kTouchAreaSize}, position);
  object->AddComponent<engine::Image>([](engine::Image& i) { i.color = {1, 1, 1, 0.4f}; });
  return object->AddComponent<UIInputController>();
}

UIInputController* DirectionButton(const char* name, GameObject& parent, EDirection direction,
                                   Vector2 anchor, Vector2 position) {
  UIInputController* area = TouchArea(name, parent, anchor, position);
  // The direction script goes on the touch area's own object and reads that area's controller. The
  // controller is also returned, so UI_GamePlay can follow the same presses.
  area->gameObject()->AddComponent<UIElement_BtnMoveDirection>([&](UIElement_BtnMoveDirection& b) {
    b._eDirection = direction;
    b._inputController = area;
  });
  return area;
}

// A decoration inside a touch area that lets the touches through.
engine::Image* Overlay(const char* name, GameObject& parent) {
  return Stretched(name, parent)->AddComponent<engine::Image>([](engine::Image& i) {
    i.raycastTarget = false;
  });
}

UIInputController* NitroButton(GameObject& parent) {
  UIInputController* area = TouchArea("NOS", parent, {0.5f, 0.0f}, {110, 200});
  // Gauge and full mark stretch over the whole touch area, so they must let touches through or
  // they would cover the button they decorate.
  engine::Image* fill = Overlay("NOSFill", *area->gameObject());
  engine::Image* full = Overlay("NOSFull", *area->gameObject());
  area->gameObject()->AddComponent<UIElement_BtnNOS>([&](UIElement_BtnNOS& b) {
    b._eNosUseType = ENosUseType::Click;
    b._inputNOS = area;
    b._imgNOSFill = fill;
    b._imgNOSFull = full;
  });
  return area;
}

engine::Slider* ProgressBar(GameObject& parent) {
  GameObject* bar = Placed("ProgressBar", parent, {0.5f, 1.0f}, {600, 40}, {0, -200});
  bar->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  GameObject* area = Stretched("FillArea", *bar);
  GameObject* fill = Stretched("Fill", *area);
  fill->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  return bar->AddComponent<engine::Slider>([&](engine::Slider& s) {
    // The bar only displays progress: the player cannot drag it, and its images take no touches.
    s.interactable = false;
    s.fillRect = fill->GetComponent<engine::RectTransform>();
  });
}

void BuildHudTemplate(GameObject& root) {
  // A template root starts without a RectTransform, while BuildHudScreen expects a full-screen
  // object, so the root is stretched first. The game canvas does the same for its main screen
  // before calling the builder.
  root.AddComponent<engine::RectTransform>()->StretchToParent();
  BuildHudScreen(root);
}

}  // namespace

void BuildHudScreen(GameObject& screen) {
  // The groups are all stretched to the full screen and are not small boxes in the corners.
  // Anchors inside them therefore refer to the screen itself: {0, 1} is its top-left corner, and a
  // negative y leads down from the top.
  GameObject* topLeft = Stretched("TopLeft", screen);
  engine::Button* setting = PlacedButton("BtnSetting", *topLeft, {0, 1}, {140, 140}, {110, -110});
  engine::Button* garage = PlacedButton("BtnGarage", *topLeft, {0, 1}, {140, 140}, {270, -110});
  GameObject* topMid = Stretched("TopMid", screen);
  GameObject* wrongWay = Placed("WrongWay", *topMid, {0.5f, 1.0f}, {500, 160}, {0, -400});
  wrongWay->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  engine::Slider* progress = ProgressBar(*topMid);
  GameObject* topRight = Stretched("TopRight", screen);
  GameObject* midRight = Stretched("MidRight", screen);
  const std::vector<engine::Ref<GameObject>> boosters = BuildBoosterButtons(*midRight);

  // One parent holds the steering, pedal and nitro groups, so all the driving controls can be
  // shown or hidden through a single object.
  GameObject* botParent = Stretched("BotParent", screen);
  GameObject* botLeft = Stretched("BotLeft", *botParent);
  UIInputController* left = DirectionButton("Left", *botLeft, EDirection::Left, {0, 0}, {140, 200});
  UIInputController* right =
      DirectionButton("Right", *botLeft, EDirection::Right, {0, 0}, {380, 200});
  GameObject* botRight = Stretched("BotRight", *botParent);
  UIInputController* up = DirectionButton("Up", *botRight, EDirection::Up, {1, 0}, {-150, 450});
  UIInputController* down =
      DirectionButton("Down", *botRight, EDirection::Down, {1, 0}, {-150, 200});
  GameObject* botMid = Stretched("BotMid", *botParent);
  // On a canvas 1080 wide the nitro area lies at 540 + 110 = 650, between "Right" at 380 and
  // "Down" at 930. With areas 220 wide that leaves gaps of 50 and 60.
  UIInputController* nos = NitroButton(*botMid);

  GameObject* tutorial = Placed("Tutorial", screen, {0.5f, 0.0f}, {900, 200}, {0, 700});
  // The hint takes no touches, so it cannot swallow a press meant for a control beneath it.
  tutorial->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  engine::Button* tapToStart =
      PlacedButton("BtnTapToStart", screen, {0.5f, 0.5f}, {900, 400}, {0, 0});
  GameObject* flash = Stretched("WhiteFlash", screen);
  // The flash covers the entire screen, so while it is shown it must let touches through or no
  // control below it would respond.
  flash->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  flash->SetActive(false);

  screen.AddComponent<UI_GamePlay>([&](UI_GamePlay& s) {
    s._objTopLeft = topLeft;
    s._btnSetting = setting;
    s._btnGarage = garage;
    s._objTopMid = topMid;
    s._objWongWay = wrongWay;
    s._sliderProgressbar = progress;
    s._objTopRight = topRight;
    s._objMidRight = midRight;
    s._arrObjSkillItem = boosters;
    s._objBotParent = botParent;
    s._arrObjTutorial = {tutorial};
    s._objBotLeft = botLeft;
    s._inputDirectionLeft = left;
    s._inputDirectionRight = right;
    s._objBotRight = botRight;
    s._inputDirectionUp = up;
    s._inputDirectionDown = down;
    s._inputNOS = nos;
    s._objBotMid = botMid;
    s._btnTapToStart = tapToStart;
    s._objWhiteFlash = flash;
  });
  // The slots are filled by position. Several neighbours have the same pointer type, so swapping
  // two of them still compiles but puts widgets in the wrong column.
  BuildHudWidgets({&screen, topLeft, topMid, topRight, setting, garage, progress});
}

void detail::RegisterHudContent() { engine::Templates::Register(kHudTemplate, BuildHudTemplate); }

}  // namespace content
