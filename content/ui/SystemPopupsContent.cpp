// The system popups of the game canvas.

#include "content/ui/SystemPopupsContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ui/UiElements.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BtnSettingMusic.h"
#include "game/ui/BtnSettingSound.h"
#include "game/ui/BtnSettingVibration.h"
#include "game/ui/PopupConnectionError.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupWarningRespawn.h"
#include "game/ui/SettingElement_Slider.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Five stars at this size and spacing take 4 * 140 + 120 = 680 units, which fits the 800-unit
// panel.
constexpr int kStars = 5;
constexpr float kStarSize = 120.0f;
constexpr float kStarSpacing = 140.0f;
// Used in pairs at x -180 and +180, where a width of 300 leaves 60 units between the two buttons.
constexpr Vector2 kWideButton = {300, 140};

// A popup of the canvas, hidden, and its panel.
PopupFrame Frame(const char* name, GameObject& canvas) {
  const PopupFrame frame = DimmedPopup(name, canvas, {kPopupPanelWidth, kPopupPanelHeight});
  // DimmedPopup returns an active popup. It is hidden here, before the builders below add controls
  // and the popup's own component, so those are all added under an inactive root.
  frame.popup->SetActive(false);
  return frame;
}

// Marker is the component type that tells one volume slider from another. It appears in no
// parameter, so callers must name it explicitly.
template <class Marker>
engine::Slider* VolumeSlider(const char* name, GameObject& panel, float y) {
  GameObject* object = PlacedElement(name, panel, {600, 80}, {0, y});
  object->AddComponent<engine::Image>();
  object->AddComponent<SettingElement_Slider>();
  object->AddComponent<Marker>();
  return object->AddComponent<engine::Slider>([](engine::Slider& s) {
    // Only the range is set; the slider's current value is left for other code to supply.
    s.set_minValue(kVolumeMin);
    s.set_maxValue(kVolumeMax);
  });
}

}  // namespace

GameObject* BuildPopupSetting(GameObject& canvas) {
  const PopupFrame frame = Frame("PopupSetting", canvas);
  engine::Slider* sound = VolumeSlider<BtnSettingSound>("SliderSound", *frame.panel, 200);
  engine::Slider* music = VolumeSlider<BtnSettingMusic>("SliderMusic", *frame.panel, 50);
  GameObject* vibration = PlacedElement("ToggleVibration", *frame.panel, {120, 120}, {0, -100});
  vibration->AddComponent<engine::Image>();
  vibration->AddComponent<BtnSettingVibration>();
  auto* toggle = vibration->AddComponent<engine::Toggle>();
  engine::Button* close = CornerButton("BtnX", *frame.panel);
  frame.popup->AddComponent<PopupSetting>([&](PopupSetting& p) {
    // The panel is passed rather than the popup root, so the scaling applies to the controls and
    // leaves the full-screen backdrop alone.
    ScaleAnimation(p, *frame.panel);
    p._sliderSound = sound;
    p._sliderMusic = music;
    p._toggleVibration = toggle;
    p._btnX = close;
  });
  return frame.popup;
}

GameObject* BuildPopupConnectionError(GameObject& canvas) {
  const PopupFrame frame = Frame("PopupConnectionError", canvas);
  engine::Button* reconnect =
      LabelledButton("BtnReconnect", "Reconnect", *frame.panel, {400, 140}, {0, -250});
  frame.popup->AddComponent<PopupConnectionError>([&](PopupConnectionError& p) {
    ScaleAnimation(p, *frame.panel);
    p._btnReconnect = reconnect;
  });
  return frame.popup;
}

GameObject* BuildPopupRateUs(GameObject& canvas) {
  const PopupFrame frame = Frame("PopupRateUs", canvas);
  // The container fills the panel, so positions measured from its centre match positions measured
  // from the panel's centre. It groups the stars and both buttons under one object, which the
  // component receives.
  GameObject* container = GameObject::Create("Container", frame.panel->transform());
  container->AddComponent<engine::RectTransform>()->StretchToParent();
  // Each texture is created once and shared: the five images and the component hold the same unlit
  // one, while the lit one goes to the component alone.
  auto active = std::make_shared<engine::Texture>(kStarActiveSprite, 128, 128);
  auto inactive = std::make_shared<engine::Texture>(kStarDeActiveSprite, 128, 128);
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<engine::Ref<engine::Button>> buttons;
  for (int i = 0; i < kStars; ++i) {
    // Names count from 1 but the lists count from 0, so "Star1" is entry 0.
    const std::string name = "Star" + std::to_string(i + 1);
    // Integer division makes kStars / 2 equal 2, so x runs -280, -140, 0, 140, 280. The row is
    // centred only for an odd count; four stars would run from -280 to 140.
    const float x = (i - kStars / 2) * kStarSpacing;
    GameObject* star = PlacedElement(name.c_str(), *container, {kStarSize, kStarSize}, {x, 100});
    images.emplace_back(
        star->AddComponent<engine::Image>([&](engine::Image& image) { image.sprite = inactive; }));
    // Image and button are appended in the same pass, so one index means the same star in both
    // lists.
    buttons.emplace_back(star->AddComponent<engine::Button>());
  }
  engine::Button* rate = LabelledButton("BtnRate", "Rate", *container, kWideButton, {180, -250});
  engine::Button* notNow =
      LabelledButton("BtnNotNow", "Not now", *container, kWideButton, {-180, -250});
  frame.popup->AddComponent<PopupRateUs>([&](PopupRateUs& p) {
    ScaleAnimation(p, *frame.panel);
    p.container = container;
    p.rateBtn = rate;
    p.notNowBtn = notNow;
    // The local lists are moved out, so they must not be read after this call.
    p.starListImg = std::move(images);
    p.starListBtn = std::move(buttons);
    p.starActiveSpt = active;
    p.starDeActiveSpt = inactive;
  });
  return frame.popup;
}

GameObject* BuildPopupWarningRespawn(GameObject& canvas) {
  const PopupFrame frame = Frame("PopupWarningRespawn", canvas);
  engine::Button* yes = LabelledButton("BtnYes", "Yes", *frame.panel, kWideButton, {180, -250});
  engine::Button* no = LabelledButton("BtnNo", "No", *frame.panel, kWideButton, {-180, -250});
  // Only the two buttons are handed over. This builder sets no panel or curve, unlike the other
  // three popups here.
  frame.popup->AddComponent<PopupWarningRespawn>([&](PopupWarningRespawn& p) {
    p._btnYes = yes;
    p._btnNo = no;
  });
  return frame.popup;
}

}  // namespace content
