/*
 * Writes the rect's sizeDelta, and in the parent modes its anchors and pivot too, so that width /
 * height equals aspectRatio.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::ApplyLayout() {
  RectTransform* own = rectTransform();
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // ratios.
  if (own == nullptr || aspectMode == AspectMode::None || !(aspectRatio > 0.0f)) return;
  const Canvas* canvas = own->canvas();
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  if (aspectMode == AspectMode::WidthControlsHeight ||
      aspectMode == AspectMode::HeightControlsWidth) {
    // Resolved size in units, so stretched anchors are honoured.
    const Vector2 size = own->rect().size() / scale;
    // The part of the size that comes from the anchors. Taking it off gives the delta that reaches
    // the wanted side: width 200, ratio 2 and an anchor height of 60 give 100 - 60 = 40.
    const Vector2 anchorSize = size - own->sizeDelta;
    if (aspectMode == AspectMode::WidthControlsHeight) {
      own->sizeDelta.y = size.x / aspectRatio - anchorSize.y;
    } else {
      own->sizeDelta.x = size.y * aspectRatio - anchorSize.x;
    }
    return;
  }
  const RectTransform* parent = own->parentRect();
  const Vector2 outer = (parent != nullptr ? parent->rect().size() : own->rect().size()) / scale;
  // Guards the division below.
  if (outer.y <= 0.0f) return;
  const bool wider = outer.x / outer.y > aspectRatio;
  // Envelope reverses the choice. For a 400 by 200 parent and ratio 1, fitting goes by height to
  // 200 by 200, enveloping by width to 400 by 400.
  const bool fitByHeight = (aspectMode == AspectMode::FitInParent) == wider;
  const Vector2 size = fitByHeight ? Vector2{outer.y * aspectRatio, outer.y}
                                   : Vector2{outer.x, outer.x / aspectRatio};
  own->anchorMin = {0.5f, 0.5f};
  own->anchorMax = {0.5f, 0.5f};
  own->pivot = {0.5f, 0.5f};
  own->anchoredPosition = {};
  own->sizeDelta = size;
}

}  // namespace engine
