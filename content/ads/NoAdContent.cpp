/*
 * Builds the toast as a root strip with one text child and registers that builder under the ad
 * facade's template name.
 */
#include "content/ads/NoAdContent.h"

#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdBridge.h"
#include "sdk/NoAdPopUp.h"

namespace content {
namespace {

void BuildNoAd(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>([](engine::RectTransform& rect) {
    rect.sizeDelta = {900.0f, 120.0f};
  });
  // The group covers the root and its child as a whole, while the strip and the text also turn off
  // raycastTarget one by one. A graphic added later needs the same setting to follow suit.
  root.AddComponent<engine::CanvasGroup>([](engine::CanvasGroup& group) {
    group.interactable = false;
    group.blocksRaycasts = false;
  });
  root.AddComponent<engine::Image>([](engine::Image& strip) {
    strip.color = engine::Color(0.0f, 0.0f, 0.0f, 0.7f);
    strip.raycastTarget = false;
  });
  // Added after the canvas group and the strip, so both are already on the root by then.
  root.AddComponent<Brix::NoAdPopUp>();

  engine::GameObject* label = engine::GameObject::Create("Text", root.transform());
  // The label takes its size from the strip, so a new strip size needs no change here.
  label->AddComponent<engine::RectTransform>(
      [](engine::RectTransform& rect) { rect.StretchToParent(); });
  label->AddComponent<engine::Text>([](engine::Text& text) {
    text.text = kNoAdText;
    text.raycastTarget = false;
  });
}

}  // namespace

void detail::RegisterNoAdContent() {
  engine::Templates::Register(Brix::AdBridge::kNoAdTemplate, BuildNoAd);
}

}  // namespace content
