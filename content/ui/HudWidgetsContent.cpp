// The sample HUD widgets, the developer tools and the world-select popup with its cards.

#include "content/ui/HudWidgetsContent.h"

#include <string>
#include <vector>

#include "content/ContentParts.h"
#include "content/ui/UiElements.h"
#include "engine/core/Application.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIElement_BtnGarage.h"
#include "game/ui/UIElement_BtnRevive.h"
#include "game/ui/UIElement_BtnSetting.h"
#include "game/ui/UIElement_Cheat_HideBanner.h"
#include "game/ui/UIElement_Cheat_Spring.h"
#include "game/ui/UIElement_Cheat_TeleToFinalPos.h"
#include "game/ui/UIElement_Cheat_UnlockAllCar.h"
#include "game/ui/UIElement_Level.h"
#include "game/ui/UIElement_LogPlayerPos.h"
#include "game/ui/UIElement_Money.h"
#include "game/ui/UIElement_OpenSelectLevel.h"
#include "game/ui/UIElement_ProgressBar.h"
#include "game/ui/UIElement_Speed.h"
#include "game/ui/UIElement_WordCard.h"
#include "game/ui/UI_Popup_SelectLevel.h"
#include "gameplay/world/LevelGeneratorSO.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Adds the smaller widgets to a HUD that already exists, and builds the world-select popup with
// its card template. The widget builders receive the HUD's groups and controls as slots; they
// attach scripts to the existing buttons and slider and create the remaining labels and buttons
// themselves. Most scripts get their references in the setup function passed to AddComponent,
// after the elements they point at have been made. The popup is built separately, and it looks up
// the card template by name, so registration must come first.
constexpr Vector2 kTopLeft = {0, 1};
constexpr Vector2 kTopRight = {1, 1};
constexpr Vector2 kBottom = {0.5f, 0};
constexpr Vector2 kTop = {0.5f, 1};
constexpr Vector2 kSmallButton = {140, 120};
constexpr float kTickSize = 40.0f;
// Ticks are 40 wide, so this step leaves 5 units between neighbours. Keep it above kTickSize or
// they overlap.
constexpr float kTickSpacing = 45.0f;

engine::Image* Decoration(const std::string& name, GameObject& parent, Vector2 size,
                          Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
  return PlacedElement(name, parent, size, position, anchor)
      ->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
}

engine::Button* Button(const char* name, GameObject& parent, Vector2 size, Vector2 position,
                       Vector2 anchor) {
  return AddImageButton(*PlacedElement(name, parent, size, position, anchor));
}

// ---- the speedometer

std::vector<engine::Ref<engine::Image>> Ticks(const char* prefix, int count, GameObject& group) {
  std::vector<engine::Ref<engine::Image>> ticks;
  for (int i = 0; i < count; ++i) {
    // Centres the row on the group for odd and even counts alike. With 4 ticks the offsets are
    // -1.5, -0.5, 0.5 and 1.5 steps, giving x = -67.5, -22.5, 22.5 and 67.5; with 3 they are -45,
    // 0 and 45. The division is done in floats, since whole numbers would push even rows half a
    // step aside. A count of 0 gives an empty list.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kTickSpacing;
    ticks.emplace_back(
        Decoration(prefix + std::to_string(i), group, {kTickSize, kTickSize}, {x, -40}));
  }
  return ticks;
}

void Speedometer(GameObject& screen) {
  GameObject* meter = PlacedElement("Speedometer", screen, {400, 160}, {0, 450}, kBottom);
  engine::Text* label = PlacedLabel("SpeedText", *meter, {400, 80}, {0, 40});
  // The speed-up and speed-down groups both fill the meter, and their ticks share one height, so
  // the two rows lie over each other. Separate parents let either row be switched as a whole.
  GameObject* up = StretchedElement("SpeedUp", *meter);
  GameObject* down = StretchedElement("SpeedDown", *meter);
  auto ticksUp = Ticks("TickUp", kSpeedTicksUp, *up);
  auto ticksDown = Ticks("TickDown", kSpeedTicksDown, *down);
  meter->AddComponent<UIElement_Speed>([&](UIElement_Speed& s) {
    // These colours run from 0 to 255, not from 0 to 1 as the image colours of the HUD do. They
    // are set along with the tick lists before FillColor is called, so that the call finds both in
    // place.
    s._colorSpeedZero = {255, 255, 255, 255};
    s._colorSpeedHightest = {40, 200, 90, 255};
    s._colorSpeedLowest = {230, 70, 50, 255};
    s._tmpSpeed = label;
    s._objSpeedUpParent = up;
    s._objSpeedDownParent = down;
    s._arrImgSpeedElementUp = std::move(ticksUp);
    s._arrImgSpeedElementDown = std::move(ticksDown);
    // The tick colours, as authored.
    s.FillColor();
  });
}

// ---- the top widgets

void TopWidgets(const HudWidgetSlots& slots) {
  // The script joins the button that the HUD already made, so UI_GamePlay and this script refer to
  // the same button.
  slots.setting->gameObject()->AddComponent<UIElement_BtnSetting>(
      [&](UIElement_BtnSetting& b) { b._btn = slots.setting; });
  slots.garage->gameObject()->AddComponent<UIElement_BtnGarage>([&](UIElement_BtnGarage& b) {
    b._bShowInter = false;
    b._btn = slots.garage;
  });
  slots.progress->gameObject()->AddComponent<UIElement_ProgressBar>(
      [&](UIElement_ProgressBar& p) { p._slider = slots.progress; });
  engine::Text* level = PlacedLabel("LevelText", *slots.topMid, {400, 80}, {0, -110}, kTop);
  level->gameObject()->AddComponent<UIElement_Level>(
      [&](UIElement_Level& l) { l._tmpLevel = level; });

  engine::Text* coins = PlacedLabel("Money", *slots.topRight, {300, 100}, {-200, -110}, kTopRight);
  coins->gameObject()->AddComponent<UIElement_Money>(
      [&](UIElement_Money& m) { m._tmpMoney = coins; });
  // This script gets no references here, unlike its neighbours; it is simply put on the button's
  // own object.
  Button("BtnRevive", *slots.topRight, {140, 140}, {-110, -260}, kTopRight)
      ->gameObject()
      ->AddComponent<UIElement_BtnRevive>();
  engine::Button* open =
      Button("BtnOpenSelectLevel", *slots.topRight, {200, 120}, {-140, -420}, kTopRight);
  // The map label is a child of the button, so it moves and hides with it.
  engine::Text* map = PlacedLabel("MapLevel", *open->gameObject(), {200, 60}, {0, 0});
  open->gameObject()->AddComponent<UIElement_OpenSelectLevel>([&](UIElement_OpenSelectLevel& o) {
    o._btn = open;
    o._tmpMapLevel = map;
  });
}

// ---- the developer tools

struct SpringField {
  engine::InputField* field;
  engine::Text* placeholder;
};

// Returns the input field together with its placeholder label, because the spring tool needs both:
// one to read from and one to write a hint into. The objects belong to the hierarchy, and the
// struct only passes the pointers on.
SpringField Field(const char* name, const char* placeholder, GameObject& parent, float y) {
  GameObject* object = PlacedElement(name, parent, {440, 80}, {260, y}, kTopLeft);
  object->AddComponent<engine::Image>();
  engine::Text* label = PlacedLabel("Placeholder", *object, {440, 80}, {0, 0});
  label->text = placeholder;
  return {object->AddComponent<engine::InputField>(), label};
}

void SpringTool(GameObject& developer) {
  GameObject* panel = StretchedElement("CheatSpring", developer);
  // The three fields step down by 90 units and are 80 high, which leaves 10 between them.
  const SpringField spring = Field("IfSpring", "spring", *panel, -720);
  const SpringField damper = Field("IfDamper", "damper", *panel, -810);
  const SpringField target = Field("IfTargetPos", "target position", *panel, -900);
  engine::Button* apply = Button("BtnApplySpring", *panel, {240, 90}, {260, -1000}, kTopLeft);
  panel->AddComponent<UIElement_Cheat_Spring>([&](UIElement_Cheat_Spring& s) {
    s._btnApply = apply;
    s._ifSpring = spring.field;
    s._ifDamper = damper.field;
    s._iftargetPos = target.field;
    s._tmpPlaceHolderSpring = spring.placeholder;
    s._tmpPlaceHolderDamper = damper.placeholder;
    s._tmpPlaceHolderTargetPos = target.placeholder;
  });
}

template <class Cheat>
void CheatButton(const char* name, GameObject& developer, float y) {
  // The script type is the template argument, and it is attached without any setup. It therefore
  // suits only scripts that need no references from this code. The callers step y by 140 for
  // buttons 120 high, so the gaps are 20.
  Button(name, developer, kSmallButton, {110, y}, kTopLeft)->gameObject()->AddComponent<Cheat>();
}

void DeveloperTools(GameObject& topLeft) {
  GameObject* developer = StretchedElement("Developer", topLeft);
  CheatButton<UIElement_Cheat_HideBanner>("BtnHideBanner", *developer, -300);
  CheatButton<UIElement_Cheat_TeleToFinalPos>("BtnTeleToFinalPos", *developer, -440);
  CheatButton<UIElement_Cheat_UnlockAllCar>("BtnUnlockAllCar", *developer, -580);
  SpringTool(*developer);
  engine::Text* log = PlacedLabel("LogPlayerPos", *developer, {440, 60}, {260, -1090}, kTopLeft);
  log->gameObject()->AddComponent<UIElement_LogPlayerPos>(
      [&](UIElement_LogPlayerPos& l) { l._tmpLoger = log; });
  // The tools are created in every build, and this one switch on their common parent decides
  // whether they are active. A new tool has to go under "Developer" to be covered by it.
  developer->SetActive(engine::Application::isDevelopmentBuild());
}

// ---- the world select

void BuildWorldCard(GameObject& root) {
  // No size is set, because the popup's grid gives each card its cell of 290 x 320. The card's
  // parts are measured for that cell, up to 280 wide, so the two have to be changed together.
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
  engine::Image* quality = Decoration("QualityTab", root, {280, 30}, {0, -15}, kTop);
  engine::Image* avatar = Decoration("Avatar", root, {240, 160}, {0, -120}, kTop);
  // The padlock and the replay mark share the avatar's centre, so they lie on top of the picture
  // and of each other. All three start active, and the card script holds a reference to each.
  engine::Image* locker = Decoration("Locker", root, {60, 60}, {0, -120}, kTop);
  engine::Image* replay = Decoration("Replay", root, {60, 60}, {0, -120}, kTop);
  engine::Text* name = PlacedLabel("WorldName", root, {280, 40}, {0, -225}, kTop);
  engine::Text* progress = PlacedLabel("WorldProgress", root, {280, 30}, {0, -260}, kTop);
  engine::Button* go = Button("BtnGo", root, {200, 50}, {0, 35}, kBottom);
  // The ad icon sits inside the button, left of its middle, and takes no touches, so a press on it
  // still reaches the button.
  engine::Image* ads = Decoration("IconAds", *go->gameObject(), {40, 40}, {-70, 0});
  root.AddComponent<UIElement_WordCard>([&](UIElement_WordCard& c) {
    c._imgQualityTab = quality;
    c._imgWorldAvatar = avatar;
    c._imgLocker = locker;
    c._imgReplay = replay;
    c._tmpWorldName = name;
    c._tmpWorldProgress = progress;
    c._btnGo = go;
    c._imgIconAds = ads;
  });
}

}  // namespace

void BuildHudWidgets(const HudWidgetSlots& slots) {
  // Every slot must be set, as the builders use the pointers without testing them.
  TopWidgets(slots);
  Speedometer(*slots.screen);
  DeveloperTools(*slots.topLeft);
}

GameObject* BuildSelectLevelPopup(GameObject& canvas) {
  const PopupFrame frame = DimmedPopup("UI_Popup_SelectLevel", canvas, {1000, 1600});
  // This container stays empty here; the popup script gets it as the parent for its cards,
  // together with the card template.
  GameObject* cards = StretchedElement("WorldCards", *frame.panel);
  cards->AddComponent<engine::GridLayoutGroup>([](engine::GridLayoutGroup& g) {
    g.padding = {35, 35, 140, 35};
    // The cells and gaps have to fit the 1000-unit panel. Three columns, for example, take 3 x 290
    // + 2 x 20 = 910 and leave 90 for the padding, while four would need 1220 and run over the
    // edge.
    g.cellSize = {290, 320};
    g.spacing = {20, 20};
    g.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = kWorldCardColumns;
  });
  engine::Button* back = CornerButton("BtnBack", *frame.panel);
  // Hidden before the script is attached, as with the sample popup, so the script does not start
  // out on an active object.
  frame.popup->SetActive(false);
  frame.popup->AddComponent<UI_Popup_SelectLevel>([&](UI_Popup_SelectLevel& p) {
    p.levelGeneratorSO = Gameplay::Level::SO::LevelGeneratorSO::Load();
    // The lookup happens while the popup is being built, not when it opens, so a card template
    // registered later would not be picked up. The popup holds the registered template itself,
    // whereas the garage works from an inactive copy.
    p.uiElement_WordCardPrefab = engine::Templates::Find(kWorldCardTemplate);
    p._tfWorldCardParent = cards->transform();
    p._btnBack = back;
  });
  return frame.popup;
}

void detail::RegisterHudWidgetsContent() {
  // Only the card is registered as a template here; the widgets and the popup are built by direct
  // calls.
  engine::Templates::Register(kWorldCardTemplate, BuildWorldCard);
}

}  // namespace content
