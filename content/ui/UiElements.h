#pragma once
// Small builders the sample screens share: placed elements, image buttons and popup frames.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

namespace content {

// An element of `size` whose centre sits `position` units from the `anchor` point of its parent
// (the centre by default; {0.5, 1} is the top centre, {0.5, 0} the bottom centre).
engine::GameObject* PlacedElement(const std::string& name, engine::GameObject& parent,
                                  engine::Vector2 size, engine::Vector2 position,
                                  engine::Vector2 anchor = {0.5f, 0.5f});

// An element that fills its parent.
engine::GameObject* StretchedElement(const std::string& name, engine::GameObject& parent);

// A label placed as PlacedElement places an element; it takes no touches.
engine::Text* PlacedLabel(const std::string& name, engine::GameObject& parent,
                          engine::Vector2 size, engine::Vector2 position,
                          engine::Vector2 anchor = {0.5f, 0.5f});

// An image on `object` and a button that takes its clicks.
engine::Button* AddImageButton(engine::GameObject& object);

// A text filling `parent`, taking no touches.
engine::Text* StretchedLabel(engine::GameObject& parent, const std::string& text,
                             const char* name = "Label");

// A placed image button of `size` carrying a stretched text `label`.
engine::Button* LabelledButton(const char* name, const char* label, engine::GameObject& parent,
                               engine::Vector2 size, engine::Vector2 position);

// A 120-unit square button in the top-right corner of `panel`, the popups' close button.
engine::Button* CornerButton(const char* name, engine::GameObject& panel);

// A full-screen popup under `canvas` whose dimmed backdrop takes the taps that miss its panel,
// and that panel, of `panelSize`, in its middle. Both stay active.
struct PopupFrame {
  engine::GameObject* popup;
  engine::GameObject* panel;
};
PopupFrame DimmedPopup(const char* name, engine::GameObject& canvas, engine::Vector2 panelSize,
                       const char* panelName = "TableOfContent");

// The popups' scale animation: `panel` grows and shrinks on an ease-in-out curve.
void ScaleAnimation(BaseGUI_ScaleAnim& popup, engine::GameObject& panel);

}  // namespace content
