/*
 * Passes value changes through Set, which fits the number, stores it and then notifies if asked.
 * Pointer presses and drags both become a fraction of the fill area's width and take the same
 * route.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Fit(float value) const {
  // The bounds may be given in reverse, and std::clamp requires low not to exceed high.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  const float fitted = std::clamp(std::isnan(value) ? low : value, low, high);
  return wholeNumbers_ ? std::round(fitted) : fitted;
}

void Slider::Set(float value, bool notify) {
  const float fitted = Fit(value);
  // Compared after fitting, so dragging beyond an end raises nothing once the value is there.
  if (fitted == value_) return;
  value_ = fitted;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float value) {
  minValue_ = value;
  // Runs after the bound is stored, since Fit reads it: raising the minimum to 0.5 moves a value
  // of 0.2 to 0.5.
  Set(value_, true);
}

void Slider::set_maxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::set_wholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(*gameObject());
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data); }

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

void Slider::SetFromPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  const RectTransform* fill = fillRect.Get();
  const RectTransform* area = fill ? fill->parentRect() : nullptr;
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  const Rect rect = area->rect();
  if (rect.width <= 0.0f) return;
  // With the area at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 on a 0 to 10
  // range before any rounding.
  const float fraction = std::clamp((data.position.x - rect.x) / rect.width, 0.0f, 1.0f);
  set_value(minValue_ + (maxValue_ - minValue_) * fraction);
}

}  // namespace engine
