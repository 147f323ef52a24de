#pragma once
// Easing curves for tweens: each maps the linear fraction of a tween's time (0 to 1) to the
// fraction of the way from the start value to the end value. Back and Elastic overshoot, so
// values outside [0, 1] are part of their shape.

#include "engine/core/EnumNames.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                  OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
                  InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic,
                  OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
                  InOutBounce)

// The eased fraction for the linear fraction `t`; t is clamped to [0, 1] first, and every curve
// gives exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
