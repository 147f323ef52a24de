#pragma once
// The track progress bar: its slider follows the car's progress (0 to 1) along the flags, as
// the hub tells it every physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

class UIElement_ProgressBar : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Slider> _slider;

  void OnUpdateCarProgress(float rate);

  void Start() override;
  void OnDestroy() override;

 private:
  bool _bSubscribed = false;
};
