// The sample garage screen, its card template and the cars' preview models.

#include "content/ui/GarageContent.h"

#include <memory>
#include <string>

#include "content/ContentParts.h"
#include "content/ui/UiElements.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIElementComponent_PlaySllectCarSFX.h"
#include "game/ui/UIElement_CarCard.h"
#include "game/ui/UIElement_StatBar.h"
#include "game/ui/UI_Garage.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Builds the garage screen on a canvas supplied by the caller, and registers the car card and the
// preview models it relies on. Small helpers place buttons, labels and stat bars, and the screen
// builder keeps the pointers they return. UI_Garage is attached at the end and receives all of
// them in one go. Registration has to come before the screen is built, because the builder looks
// the card template up by name and copies it.
constexpr float kCardWidth = 450.0f;
// The preview models of the catalogue's cars.
constexpr const char* kCarModels[] = {
    "CarModels/Car_0", "CarModels/Car_1", "CarModels/Car_2",
    "CarModels/Car_3", "CarModels/Car_4", "CarModels/Car_5",
    "CarModels/Car_6", "CarModels/Car_7", "CarModels/Prometheus",
    "CarModels/Kart",
};

// Pairs a quality with a newly made texture. Nothing is cached, so each build of a card creates
// its own four textures.
ShopCarBGSprite Background(EShopItemQuality quality, const char* sprite) {
  return {quality, std::make_shared<engine::Texture>(sprite)};
}

// Only the width is a named constant, as the card row's spacing is worked out against it. The
// padlock and the ad-lock mark are separate objects on opposite sides of the card and both start
// active, so a card's lock state has to be set after it is built.
void BuildCarCard(GameObject& root) {
  root.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
    r.sizeDelta = {kCardWidth, 560};
  });
  engine::Image* background = root.AddComponent<engine::Image>();
  engine::Button* button = root.AddComponent<engine::Button>();
  root.AddComponent<UIElementComponent_PlaySllectCarSFX>();
  auto* icon =
      PlacedElement("ImgItemIcon", root, {380, 380}, {0, 40})->AddComponent<engine::Image>();
  GameObject* locker = PlacedElement("ObjLocker", root, {120, 120}, {-140, -200});
  locker->AddComponent<engine::Image>();
  GameObject* lockerAds = PlacedElement("ObjLockerAds", root, {120, 120}, {140, -200});
  lockerAds->AddComponent<engine::Image>();
  root.AddComponent<UIElement_CarCard>([&](UIElement_CarCard& c) {
    // Each sprite carries its quality with it, so an entry can be matched by that value and not by
    // its place in the list.
    c._arrShopCarBGSprite = {
        Background(EShopItemQuality::Common, "Garage/CardBG_Common"),
        Background(EShopItemQuality::Rare, "Garage/CardBG_Rare"),
        Background(EShopItemQuality::Legendary, "Garage/CardBG_Legendary"),
        Background(EShopItemQuality::Epic, "Garage/CardBG_Epic"),
    };
    c._btn = button;
    c._imgBG = background;
    c._imgItemIcon = icon;
    c._objLocker = locker;
    c._objLockerAds = lockerAds;
  });
}

// A preview model: a body and four wheels, no physics.
void BuildCarModel(GameObject& root) {
  GameObject::Create("Body", root.transform());
  // These are plain objects without a RectTransform, because the model belongs under the stand and
  // not in the canvas layout.
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    GameObject::Create(wheel, root.transform());
  }
}

engine::Button* Button(const char* name, GameObject& parent, Vector2 size, Vector2 position,
                       Vector2 anchor = {0.5f, 0.5f}) {
  return AddImageButton(*PlacedElement(name, parent, size, position, anchor));
}

engine::Text* Label(const char* name, GameObject& parent, Vector2 size, Vector2 position) {
  return PlacedElement(name, parent, size, position)->AddComponent<engine::Text>();
}

// Makes a caption and a row of kStatBarPieces separate pieces, and hands the row to the script
// from left to right. The bar's width comes from the piece count at 24 units each, so 25 pieces
// give 600 units.
UIElement_StatBar* StatBar(const char* name, const char* caption, GameObject& parent, float y) {
  GameObject* bar = PlacedElement(name, parent, {kStatBarPieces * 24.0f, 40}, {120, y});
  Label("Caption", *bar, {300, 40}, {-470, 0})->text = caption;
  std::vector<engine::Ref<GameObject>> pieces;
  for (int i = 0; i < kStatBarPieces; ++i) {
    // Pieces are 20 wide on a 24-unit step, which leaves gaps of 4. The first term is the bar's
    // left edge and the 12 is half a step: with 25 pieces, piece 0 sits at -300 + 12 = -288, piece
    // 12 at 0 and piece 24 at 288, so the row stays centred for other counts too.
    GameObject* piece = PlacedElement("Piece_" + std::to_string(i), *bar, {20, 36},
                                      {-kStatBarPieces * 12.0f + 12 + 24.0f * i, 0});
    piece->AddComponent<engine::Image>();
    pieces.emplace_back(piece);
  }
  return bar->AddComponent<UIElement_StatBar>(
      [&](UIElement_StatBar& s) { s._arrStatPiece = std::move(pieces); });
}

}  // namespace

UI_Garage* BuildGarageScreen(GameObject& canvas, engine::Transform& stand) {
  // The canvas may arrive with a RectTransform, so one is added only when it is missing. The
  // scaler, the raycaster and UI_Garage are added without such a test, so call this once per
  // canvas.
  if (!canvas.GetComponent<engine::RectTransform>()) canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
  });
  canvas.AddComponent<engine::GraphicRaycaster>();

  // The card template, kept inactive: the screen builds its cards from it.
  GameObject* templates = GameObject::Create("Templates", canvas.transform());
  // Switched off before the card is copied in, so the template card never shows up as a card of
  // its own.
  templates->SetActive(false);
  // The lookup result is dereferenced directly, so kCarCardTemplate must be registered by now.
  GameObject* cardTemplate =
      engine::Instantiate(*engine::Templates::Find(kCarCardTemplate), templates->transform());

  GameObject* row = PlacedElement("CarCardParent", canvas, {1920, 560}, {0, -400}, {0, 1});
  auto* layout =
      row->AddComponent<engine::HorizontalLayoutGroup>([](engine::HorizontalLayoutGroup& h) {
        // The left padding equals the gap, so the first card starts 30 units in. Cards of 450 then
        // start at 30, 510, 990 and 1470, and the fourth ends at 1920, exactly the row's width.
        h.spacing = kCarCardSpacing;
        h.padding.left = kCarCardSpacing;
      });
  engine::Button* left = Button("BtnSwitchCarLeft", canvas, {140, 140}, {-440, 0});
  engine::Button* right = Button("BtnSwitchCarRight", canvas, {140, 140}, {440, 0});

  GameObject* cost = PlacedElement("ObjCost", canvas, {600, 120}, {0, -180});
  engine::Text* costText = Label("TxtCost", *cost, {400, 100}, {40, 0});
  engine::Text* lockedText = Label("TxtLocked", *cost, {500, 100}, {0, 0});
  lockedText->text = "LOCKED";
  GameObject* moneyIcon = PlacedElement("ObjMoneyIcon", *cost, {90, 90}, {-220, 0});
  moneyIcon->AddComponent<engine::Image>();
  // Placed on the same spot as the money icon, so the two are alternatives: showing both would
  // stack them. Both are active when the screen is built.
  GameObject* adsIcon = PlacedElement("ObjAdsIcon", *cost, {90, 90}, {-220, 0});
  adsIcon->AddComponent<engine::Image>();

  UIElement_StatBar* acceleration = StatBar("StatBarAcceleration", "ACCELERATION", canvas, -300);
  UIElement_StatBar* maxSpeed = StatBar("StatBarMaxSpeed", "SPEED", canvas, -360);
  UIElement_StatBar* handling = StatBar("StatBarHandleAbility", "HANDLING", canvas, -420);
  UIElement_StatBar* nos = StatBar("StatBarNOS", "NITRO", canvas, -480);

  // The two buy buttons hang from the bottom centre. Their positions are 480 apart and each is 420
  // wide, which leaves 60 between them.
  engine::Button* buy = Button("BtnBuy", canvas, {420, 150}, {-240, 200}, {0.5f, 0});
  engine::Button* adsToBuy = Button("BtnAdsToBuy", canvas, {420, 150}, {240, 200}, {0.5f, 0});
  engine::Button* adsToMoney = Button("BtnAdsToMoney", canvas, {300, 120}, {-200, -110}, {1, 1});
  engine::Button* back = Button("BtnBack", canvas, {140, 140}, {110, -110}, {0, 1});

  return canvas.AddComponent<UI_Garage>([&](UI_Garage& g) {
    g._btnBack = back;
    // This points at the inactive copy under "Templates", not at the registered template, so that
    // object has to live as long as the screen makes cards.
    g._carCardPrefab = cardTemplate->GetComponent<UIElement_CarCard>();
    g._tfCarCardParent = row->transform();
    g._horCarCardParent = layout;
    // The stand belongs to the caller; the screen only keeps a reference to it.
    g._tfCarParent = &stand;
    g._btnSwitchCarLeft = left;
    g._btnSwitchCarRight = right;
    g._objCost = cost;
    g._tmpCost = costText;
    g._tmpLocked = lockedText;
    g._objMoneyIcon = moneyIcon;
    g._objAdsIcon = adsIcon;
    g._statBarAcceleration = acceleration;
    g._statBarMaxSpeed = maxSpeed;
    g._statBarHandleAbility = handling;
    g._statBarNOS = nos;
    g._btnBuy = buy;
    g._btnAdsToBuy = adsToBuy;
    g._btnAdsToMoney = adsToMoney;
  });
}

void detail::RegisterGarageContent() {
  engine::Templates::Register(kCarCardTemplate, BuildCarCard);
  // All the models share one builder, so the sample cars differ in name only. A new car needs its
  // name in kCarModels to be found as a template.
  for (const char* model : kCarModels) engine::Templates::Register(model, BuildCarModel);
}

}  // namespace content
