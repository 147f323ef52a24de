/*
 * Pairs a getter and a setter lambda over one component property and hands both to Tweens::To.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UiTweens::GraphicColor(Graphic* graphic, const Color& endValue, float duration) {
  // The lambdas dereference the pointer later, while the tween runs, so null has to be stopped
  // here.
  if (!graphic) return {};
  return Tweens::To([graphic] { return graphic->color; },
                    [graphic](Color c) { graphic->color = c; }, endValue, duration)
      .SetTarget(graphic);
}

Tween UiTweens::GraphicAlpha(Graphic* graphic, float endValue, float duration) {
  if (!graphic) return {};
  // Only the a channel is read and written, so colour changes made by other code during the tween
  // survive. GraphicColor rewrites all four channels, so running both on one graphic makes them
  // compete for alpha.
  return Tweens::To([graphic] { return graphic->color.a; },
                    [graphic](float a) { graphic->color.a = a; }, endValue, duration)
      .SetTarget(graphic);
}

Tween UiTweens::GroupAlpha(CanvasGroup* group, float endValue, float duration) {
  if (!group) return {};
  return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                    endValue, duration)
      .SetTarget(group);
}

Tween UiTweens::SliderValue(Slider* slider, float endValue, float duration) {
  if (!slider) return {};
  return Tweens::To([slider] { return slider->value(); },
                    [slider](float v) { slider->set_value(v); }, endValue, duration)
      .SetTarget(slider);
}

}  // namespace engine
