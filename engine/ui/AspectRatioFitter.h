#pragma once
// AspectRatioFitter: keeps its object's rect at aspectRatio (width / height). WidthControlsHeight
// and HeightControlsWidth size one side from the other; FitInParent and EnvelopeParent make the
// largest rect inside, or the smallest covering, the parent rect, centred on it.

#include "engine/ui/LayoutController.h"

namespace engine {

class AspectRatioFitter : public LayoutController {
 public:
  enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
  };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1.0f;  // a ratio that is not positive leaves the rect as it is

  void ApplyLayout() override;
};

}  // namespace engine
