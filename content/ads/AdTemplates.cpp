// The placeholder ad views. A full-screen ad is a dimmed panel with its description and its
// buttons (close; rewarded: close, then reward). The banner layer's first child is the strip and
// the MREC layer's first child the rectangle, both placed by the module; the MREC's first button
// is its size toggle.

#include "content/ads/AdTemplates.h"

#include <string>

#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

// Anchors given as fractions of the parent rect, with no size or offset of its own.
engine::GameObject* Element(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>([&](engine::RectTransform& rect) {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
  });
  return object;
}

// The layer's own overlay canvas, scaled from a portrait reference, over the whole screen.
void Layer(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->StretchToParent();
  root.AddComponent<engine::Canvas>([](engine::Canvas& canvas) {
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kAdCanvasOrder;
  });
  root.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& scaler) {
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720, 1280};
  });
  root.AddComponent<engine::GraphicRaycaster>();
}

void Panel(engine::GameObject& object, engine::Color color) {
  object.AddComponent<engine::Image>([&](engine::Image& image) { image.color = color; });
}

void Label(engine::Transform* parent, const std::string& name, const std::string& text) {
  engine::GameObject* label = Element(name, parent, {0, 0}, {1, 1});
  label->AddComponent<engine::Text>([&](engine::Text& t) {
    t.text = text;
    t.raycastTarget = false;
  });
}

void ButtonAt(engine::Transform* parent, const std::string& name, const std::string& text,
              engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::GameObject* button = Element(name, parent, anchorMin, anchorMax);
  Panel(*button, engine::Color(0.2f, 0.6f, 1.0f));
  button->AddComponent<engine::Button>();
  Label(button->transform(), "Label", text);
}

// A full-screen ad: the panel blocks every touch to the game behind it.
engine::GameObject* FullScreen(engine::GameObject& root) {
  Layer(root);
  engine::GameObject* panel = Element("Panel", root.transform(), {0, 0}, {1, 1});
  Panel(*panel, engine::Color(0, 0, 0, 0.85f));
  Label(panel->transform(), "Description", "");
  return panel;
}

// App-open and interstitial.
void BuildClosable(engine::GameObject& root) {
  ButtonAt(FullScreen(root)->transform(), "Close", "Close", {0.8f, 0.9f}, {0.95f, 0.95f});
}

void BuildRewarded(engine::GameObject& root) {
  engine::Transform* panel = FullScreen(root)->transform();
  ButtonAt(panel, "Close", "Close", {0.8f, 0.9f}, {0.95f, 0.95f});
  ButtonAt(panel, "Reward", "Get reward", {0.3f, 0.1f}, {0.7f, 0.18f});
}

void BuildBanner(engine::GameObject& root) {
  Layer(root);
  engine::GameObject* strip = Element("Strip", root.transform(), {0, 0}, {1, 0.12f});
  Panel(*strip, engine::Color(1, 1, 1, 0.9f));
  Label(strip->transform(), "Description", "");
}

void BuildMrecs(engine::GameObject& root) {
  Layer(root);
  engine::GameObject* rect = Element("Rectangle", root.transform(), {0.3f, 0}, {0.7f, 0.3f});
  Panel(*rect, engine::Color(1, 1, 1, 0.9f));
  Label(rect->transform(), "Description", "");
  ButtonAt(rect->transform(), "SizeToggle", "Full", {0.7f, 0.85f}, {1, 1});
}

}  // namespace

namespace detail {

void RegisterAdTemplates() {
  engine::Templates::Register(kAoaTemplate, &BuildClosable);
  engine::Templates::Register(kInterstitialTemplate, &BuildClosable);
  engine::Templates::Register(kRewardedTemplate, &BuildRewarded);
  engine::Templates::Register(kBannerTemplate, &BuildBanner);
  engine::Templates::Register(kMrecsTemplate, &BuildMrecs);
}

}  // namespace detail
}  // namespace content
