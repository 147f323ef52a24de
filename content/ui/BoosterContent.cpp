// The sample booster buttons, booster table and booster popups.

#include "content/ui/BoosterContent.h"

#include <memory>
#include <string>

#include "content/ui/SystemPopupsContent.h"
#include "content/ui/UiElements.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GM_Flow_UI.h"
#include "game/ui/PopupGetItem.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/UIElementComponent_ItemUnlockByLevel.h"
#include "game/ui/UIElement_BtnItem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// With 220 between centres and a height of 180, neighbouring buttons are 40 apart.
constexpr Vector2 kBoosterSize = {180, 180};
// Measured from the right edge, where the buttons are anchored; negative moves them inwards.
constexpr float kBoosterX = -120.0f;
constexpr float kBoosterSpacing = 220.0f;
constexpr Vector2 kRightMiddle = {1.0f, 0.5f};

struct BoosterButtonRow {
  const char* name;
  EItemType type;
  EAfterAdsType afterAds;
  const char* placement;
};

// Table order is the order on screen from top to bottom, and also the order of the returned list.
constexpr BoosterButtonRow kButtons[] = {
    {"BtnSkip", EItemType::Skip, EAfterAdsType::DirectUse, kSkipPlacement},
    {"BtnGravity", EItemType::Gravity, EAfterAdsType::Plus, kGravityPlacement},
    {"BtnFly", EItemType::Fly, EAfterAdsType::DirectUse, kFlyPlacement},
};

// A decoration of the button that lets its touches through.
engine::Image* Decoration(const char* name, GameObject& parent, Vector2 size, Vector2 position,
                          Vector2 anchor = {0.5f, 0.5f}) {
  // These images lie over the button and would take its touches if they were raycast targets.
  return PlacedElement(name, parent, size, position, anchor)
      ->AddComponent<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
}

// The parts are made first, since UIElement_BtnItem is handed pointers to them.
GameObject* BoosterButton(const BoosterButtonRow& row, GameObject& column, float y) {
  GameObject* object = PlacedElement(row.name, column, kBoosterSize, {kBoosterX, y}, kRightMiddle);
  engine::Button* button = AddImageButton(*object);
  engine::Image* blackBG = Decoration("BlackBG", *object, kBoosterSize, {0, 0});
  blackBG->color = {0, 0, 0, 0.6f};
  // Offsets of half the size put a centred 70 by 70 icon flush in the top right corner. The amount
  // below uses the same rule for the bottom right: 90 by 50 at -45, 25.
  engine::Image* adsIcon = Decoration("AdsIcon", *object, {70, 70}, {-35, -35}, {1, 1});
  // A child of the icon rather than of the button, so it moves and hides together with it.
  engine::Image* adsFade = Decoration("AdsBlackFade", *adsIcon->gameObject(), {70, 70}, {0, 0});
  adsFade->color = {0, 0, 0, 0.6f};
  engine::Image* amountBG = Decoration("UseAmountBG", *object, {90, 50}, {-45, 25}, {1, 0});
  engine::Text* amount =
      PlacedElement("UseAmount", *object, {90, 50}, {-45, 25}, {1, 0})
          ->AddComponent<engine::Text>([](engine::Text& t) { t.raycastTarget = false; });
  object->AddComponent<UIElement_BtnItem>([&](UIElement_BtnItem& b) {
    b._eAfterAdsType = row.afterAds;
    b._fCoolDown = kBoosterCoolDownSeconds;
    b._eItemType = row.type;
    b._sRVPlacement = row.placement;
    b._btn = button;
    b._imgAdsIcon = adsIcon;
    b._imgAdsBlackFade = adsFade;
    b._imgUseAmountBG = amountBG;
    b._tmpUseAmount = amount;
    b._imgBlackBG = blackBG;
  });
  // Takes its type from the same row as the button part above; the two must agree, or the button
  // would follow another booster's unlock level.
  object->AddComponent<UIElementComponent_ItemUnlockByLevel>(
      [&](UIElementComponent_ItemUnlockByLevel& u) { u._eItemType = row.type; });
  return object;
}

// A popup of the canvas, hidden, with its scale animation on the panel.
PopupFrame HiddenPopup(const char* name, GameObject& canvas) {
  // The popup is switched off before the callers add their contents and popup component, so those
  // are added to an object that is already inactive.
  const PopupFrame frame = DimmedPopup(name, canvas, {kPopupPanelWidth, kPopupPanelHeight});
  frame.popup->SetActive(false);
  return frame;
}

// The picture's name comes from the enumerator, so Skip gives "UI/BoosterSkip"; renaming an
// enumerator changes the name. The unlock popup and bonus are the same for each row.
BoosterStaticData Row(EItemType type, const char* description, int32_t level) {
  BoosterStaticData row;
  row.eItemType = type;
  row.sItemDescription = description;
  row.spriteAvatar =
      std::make_shared<engine::Texture>("UI/Booster" + engine::EnumName(type), 128, 128);
  row.iLevelUnlock = level;
  row.bShowPopupWhenUnlock = true;
  row.iBonusUseAmountWhenUnlock = kUnlockBonus;
  return row;
}

}  // namespace

// Starts one step above the middle and goes down: y is 220, 0, -220, which centres three buttons.
// A fourth would land at -440 and leave the column off centre unless the start value changes too.
std::vector<engine::Ref<GameObject>> BuildBoosterButtons(GameObject& midRight) {
  std::vector<engine::Ref<GameObject>> buttons;
  float y = kBoosterSpacing;
  for (const BoosterButtonRow& row : kButtons) {
    buttons.emplace_back(BoosterButton(row, midRight, y));
    y -= kBoosterSpacing;
  }
  return buttons;
}

// Icon, amount and description are left without content here; PopupGetItem receives pointers to
// them. With centred elements the column runs down without overlap: icon 320 to 80, amount 70 to
// -10, description -30 to -190, button -250 to -390. A taller element needs its neighbours moved.
GameObject* BuildPopupGetItem(GameObject& canvas) {
  const PopupFrame frame = HiddenPopup("PopupGetItem", canvas);
  GameObject& panel = *frame.panel;
  engine::Image* icon =
      PlacedElement("Icon", panel, {240, 240}, {0, 200})->AddComponent<engine::Image>();
  engine::Text* amount =
      PlacedElement("Amount", panel, {400, 80}, {0, 30})->AddComponent<engine::Text>();
  engine::Text* description =
      PlacedElement("Description", panel, {700, 160}, {0, -110})->AddComponent<engine::Text>();
  engine::Button* claim = LabelledButton("BtnClaim", "Claim", panel, {400, 140}, {0, -320});
  frame.popup->AddComponent<PopupGetItem>([&](PopupGetItem& p) {
    // The animation is given the panel, while the component itself sits on the popup root, which
    // is also what is returned.
    ScaleAnimation(p, panel);
    p._btnClaim = claim;
    p._imgIcon = icon;
    p._tmpAmount = amount;
    p._tmpDescription = description;
  });
  return frame.popup;
}

// Claim spans -130 to -270 and the smaller refusal button -300 to -400, leaving 30 between them
// when both are centred.
GameObject* BuildPopupSpecialOffer(GameObject& canvas) {
  const PopupFrame frame = HiddenPopup("PopupSpecialOffer", canvas);
  GameObject& panel = *frame.panel;
  PlacedElement("Offer", panel, {700, 300}, {0, 150})
      ->AddComponent<engine::Text>([](engine::Text& t) { t.text = "One more of every booster"; });
  engine::Button* claim = LabelledButton("BtnClaim", "Claim", panel, {400, 140}, {0, -200});
  engine::Button* noThank = LabelledButton("BtnNoThank", "No thanks", panel, {300, 100}, {0, -350});
  frame.popup->AddComponent<PopupSpecialOffer>([&](PopupSpecialOffer& p) {
    ScaleAnimation(p, panel);
    p._iBonus = kSpecialOfferBonus;
    p._fNoThankDelay = kNoThankDelay;
    p._btnClaim = claim;
    p._btnNoThank = noThank;
  });
  return frame.popup;
}

// Holds a row for each type in kButtons; a new booster needs an entry in both tables. Each call
// makes new rows and new textures.
std::vector<BoosterStaticData> SampleBoosterTable() {
  return {
      Row(EItemType::Skip, "Skip: jump straight to the next flag.", kSkipUnlockLevel),
      Row(EItemType::Gravity, "Gravity: lighter gravity for a while.", kGravityUnlockLevel),
      Row(EItemType::Fly, "Wings: fly for a while.", kFlyUnlockLevel),
  };
}

// Takes the component by reference, so it can be passed directly to AddComponent as the
// initializer, as the game scene does.
void AuthorSpecialOffer(GM_Flow_UI& flowUI) {
  flowUI.iFirstShowCondition = kFirstShowCondition;
  flowUI.arrIntShowWhenDieSameCP = {3, 5};
}

}  // namespace content
