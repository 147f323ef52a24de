/*
 * Supplies the building blocks from which the popups are assembled. Each new object gets its
 * RectTransform first, either pinned to an anchor point or stretched over its parent, and then any
 * image, text or button. The larger builders combine the smaller ones: a labelled button is a
 * placed element, an image button and a stretched label.
 */
#include "content/ui/UiElements.h"

#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::GameObject* PlacedElement(const std::string& name, engine::GameObject& parent,
                                  engine::Vector2 size, engine::Vector2 position,
                                  engine::Vector2 anchor) {
  engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>([&](engine::RectTransform& r) {
    // Equal anchors reduce the anchor area to a point, so sizeDelta is the element's real size and
    // does not follow the parent's.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.anchoredPosition = position;
  });
  return object;
}

engine::GameObject* StretchedElement(const std::string& name, engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object;
}

engine::Text* PlacedLabel(const std::string& name, engine::GameObject& parent,
                          engine::Vector2 size, engine::Vector2 position,
                          engine::Vector2 anchor) {
  return PlacedElement(name, parent, size, position, anchor)
      ->AddComponent<engine::Text>([](engine::Text& t) { t.raycastTarget = false; });
}

engine::Button* AddImageButton(engine::GameObject& object) {
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

engine::Text* StretchedLabel(engine::GameObject& parent, const std::string& text,
                             const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object->AddComponent<engine::Text>([&](engine::Text& t) {
    t.text = text;
    // The text covers its whole parent, so on a labelled button it has to let touches through to
    // the button beneath.
    t.raycastTarget = false;
  });
}

engine::Button* LabelledButton(const char* name, const char* label, engine::GameObject& parent,
                               engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* object = PlacedElement(name, parent, size, position);
  engine::Button* button = AddImageButton(*object);
  StretchedLabel(*object, label);
  return button;
}

engine::Button* CornerButton(const char* name, engine::GameObject& panel) {
  engine::GameObject* close = engine::GameObject::Create(name, panel.transform());
  close->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
    // With anchor and pivot both at the top-right, the button's corner meets the panel's corner
    // and the whole square lies inside. A centred pivot would push three quarters of it outside.
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.sizeDelta = {120, 120};
  });
  return AddImageButton(*close);
}

PopupFrame DimmedPopup(const char* name, engine::GameObject& canvas, engine::Vector2 panelSize,
                       const char* panelName) {
  engine::GameObject* popup = engine::GameObject::Create(name, canvas.transform());
  popup->AddComponent<engine::RectTransform>()->StretchToParent();
  // The backdrop image sits on the popup root and keeps its touch setting, unlike the labels,
  // because it has to catch taps. The panel is its child and so appears above it.
  popup->AddComponent<engine::Image>([](engine::Image& i) { i.color = {0, 0, 0, 0.6f}; });
  engine::GameObject* panel = PlacedElement(panelName, *popup, panelSize, {0, 0});
  panel->AddComponent<engine::Image>();
  return {popup, panel};
}

void ScaleAnimation(BaseGUI_ScaleAnim& popup, engine::GameObject& panel) {
  // Only stores the settings; nothing plays here. The curve goes from value 0 at time 0 to value 1
  // at time 1.
  popup.TableOfContent = panel.transform();
  popup.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

}  // namespace content
