#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Fit(float value) const {
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  const float fitted = std::clamp(std::isnan(value) ? low : value, low, high);
  return wholeNumbers_ ? std::round(fitted) : fitted;
}

void Slider::Set(float value, bool notify) {
  const float fitted = Fit(value);
  if (fitted == value_) return;
  value_ = fitted;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float value) {
  minValue_ = value;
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

}  // namespace engine
