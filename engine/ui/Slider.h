#pragma once
// Slider: a value kept between minValue and maxValue (whole numbers only when wholeNumbers is
// set). onValueChanged is raised whenever the value really changes, from code too: setting the
// same value, or one clamped to the current value, raises nothing. SetValueWithoutNotify stores
// without raising.
//
// Pressing or dragging the pointer on the slider (while it is interactable, itself and in every
// canvas group above) sets the value from the pointer's x along the fill area, left to right:
// the parent rect of fillRect, or the slider's own rect when it has no fill.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
 public:
  Event<float> onValueChanged;
  bool interactable = true;
  // The fill drawn up to the value; its parent is the area the pointer is measured along.
  Ref<RectTransform> fillRect;

  float value() const { return value_; }
  void set_value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing a bound (or the rounding) re-fits the value, raising onValueChanged if it moves.
  void set_minValue(float value);
  void set_maxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool value);

  // The value as a fraction 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;

  bool IsInteractable() const;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  void SetFromPointer(const PointerEventData& data);
  void Set(float value, bool notify);
  float Fit(float value) const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace engine
