// The sample level-complete popup: stars, mission rows, the coins earned and three buttons.

#include "content/ui/LevelCompleteContent.h"

#include <string>

#include "content/ui/UiElements.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIElement_BtnGarage.h"
#include "game/ui/UIElement_MissionBar.h"
#include "game/ui/UI_Popup_LevelComplete.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// An element of `size` centred `position` units from the top centre of the parent.
GameObject* FromTop(const std::string& name, GameObject& parent, Vector2 size, Vector2 position) {
  // The anchor is the middle of the parent's top edge, so a negative y moves down: a 180-unit star
  // at y -180 covers 90 to 270 units below that edge.
  return PlacedElement(name, parent, size, position, {0.5f, 1.0f});
}

// Text is created with touches off, so it never blocks a control it overlaps.
engine::Text* Label(const std::string& name, GameObject& parent, Vector2 size, Vector2 position) {
  return FromTop(name, parent, size, position)->AddComponent<engine::Text>([](engine::Text& t) {
    t.raycastTarget = false;
  });
}

GameObject* Star(const std::string& name, GameObject& parent, Vector2 size, Vector2 position) {
  GameObject* star = FromTop(name, parent, size, position);
  star->AddComponent<engine::Image>([](engine::Image& i) {
    i.color = {1.0f, 0.84f, 0.0f, 1.0f};
    i.raycastTarget = false;
  });
  // A star is built hidden and shows only once something activates its object.
  star->SetActive(false);
  return star;
}

UIElement_MissionBar* MissionBar(int index, GameObject& panel) {
  // Rows step down by 140 and are 120 tall, which leaves 20 units between them: indices 0, 1 and 2
  // land at y -420, -560 and -700.
  GameObject* row =
      FromTop("MissionBar" + std::to_string(index), panel, {800, 120}, {0, -420.0f - 140 * index});
  // The parts are placed from the row's own top centre, so y -60 is the middle of its 120-unit
  // height.
  engine::Text* name = Label("MissionName", *row, {500, 100}, {-130, -60});
  engine::Text* result = Label("MissionResult", *row, {200, 100}, {230, -60});
  GameObject* star = Star("Star", *row, {80, 80}, {360, -60});
  return row->AddComponent<UIElement_MissionBar>([&](UIElement_MissionBar& b) {
    b._tmpMissionName = name;
    b._tmpMissionResult = result;
    b._objStar = star;
  });
}

// The anchor here is the bottom centre, so y 120 is measured upwards and the button covers 50 to
// 190 units above the panel's edge. At 240 wide, the callers' x of -280, 0 and 280 leave gaps of
// 40.
engine::Button* BottomButton(const char* name, GameObject& panel, float x) {
  return AddImageButton(*PlacedElement(name, panel, {240, 140}, {x, 120}, {0.5f, 0.0f}));
}

}  // namespace

// Children come first and the popup component last, since its initialiser needs pointers to all of
// them. The popup is never deactivated here, unlike the system popups.
GameObject* BuildLevelCompletePopup(GameObject& canvas) {
  const PopupFrame frame = DimmedPopup("UI_Popup_LevelComplete", canvas, {900, 1200}, "Panel");
  GameObject* popup = frame.popup;
  GameObject* panel = frame.panel;
  std::vector<engine::Ref<GameObject>> stars;
  for (int i = 0; i < kLevelCompleteRows; ++i) {
    stars.emplace_back(
        Star("Star" + std::to_string(i), *panel, {180, 180}, {-220.0f + 220 * i, -180}));
  }
  std::vector<engine::Ref<UIElement_MissionBar>> bars;
  for (int i = 0; i < kLevelCompleteRows; ++i) bars.emplace_back(MissionBar(i, *panel));
  engine::Text* earned = Label("MoneyEarn", *panel, {400, 100}, {0, -900});
  engine::Button* garage = BottomButton("BtnGarage", *panel, -280);
  engine::Button* restart = BottomButton("BtnRestart", *panel, 0);
  engine::Button* next = BottomButton("BtnNext", *panel, 280);
  // The garage button also opens the garage (after an interstitial when the remote switch asks).
  garage->gameObject()->AddComponent<UIElement_BtnGarage>([&](UIElement_BtnGarage& b) {
    b._bShowInter = true;
    b._btn = garage;
  });
  popup->AddComponent<UI_Popup_LevelComplete>([&](UI_Popup_LevelComplete& p) {
    // The same button is held by UIElement_BtnGarage above, so both components depend on this one
    // object.
    p._btnShop = garage;
    p._btnRestart = restart;
    p._btnNext = next;
    p._arrMissionBar = bars;
    p._arrObjStar = stars;
    p._tmpMoneyEarn = earned;
  });
  return popup;
}

}  // namespace content
