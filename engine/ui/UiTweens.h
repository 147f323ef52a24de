#pragma once
// UiTweens: tweens of UI components, built on Tweens::To with the component as the target, so a
// destroyed component stops its tween without a write. Like every tween they play at once, with
// the default ease, on scaled time; start values are read when the tween first runs.
//
//   UiTweens::GraphicColor(image, Color::clear(), 0.5f).SetUpdate(true).SetId(id);
//   UiTweens::GroupAlpha(group, 0.0f, 0.2f).OnComplete([this] { ... });
//
// A null component gives an inactive handle.

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Slider;

class UiTweens {
 public:
  // The graphic's colour, all four channels.
  static Tween GraphicColor(Graphic* graphic, const Color& endValue, float duration);
  // The graphic's alpha only; its colour channels stay as they are.
  static Tween GraphicAlpha(Graphic* graphic, float endValue, float duration);
  // The group's alpha.
  static Tween GroupAlpha(CanvasGroup* group, float endValue, float duration);
  // The slider's value through set_value: clamped and raising onValueChanged on each change.
  static Tween SliderValue(Slider* slider, float endValue, float duration);
};

}  // namespace engine
