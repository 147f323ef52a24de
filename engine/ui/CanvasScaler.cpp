/*
 * Works out the canvas scale on each call from the public settings and the current screen size,
 * storing nothing.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

float CanvasScaler::EffectiveScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  // A 1600x600 screen against an 800x600 reference gives logs 1 and 0; at match 0.5 the result is
  // 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
