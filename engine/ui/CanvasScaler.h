#pragma once
// CanvasScaler: the scale factor of the canvas on its object. ConstantPixelSize uses scaleFactor
// as set; ScaleWithScreenSize fits the reference resolution to the screen, blending between
// matching its width (0) and its height (1) on a logarithmic scale, so that a screen twice as
// wide and half as high keeps scale 1 at a match of 0.5.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;  // clamped to 0..1 when used

  // The factor canvas units are multiplied by to get screen pixels; 1 when it cannot be
  // computed (a reference size or a constant factor that is not positive).
  float EffectiveScaleFactor() const;
};

}  // namespace engine
