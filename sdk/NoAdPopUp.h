#pragma once
// The "no ad available" toast: each time it is shown it starts at its anchor, fully opaque, then
// rises along its own vertical axis and fades out, and hides itself once it is transparent.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Brix {

class NoAdPopUp : public engine::Behaviour {
 public:
  // Alpha lost per second of frame time.
  static constexpr float kFadePerSecond = 0.7f;

  // Rise in local units per second.
  float _speed = 10.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Brix
