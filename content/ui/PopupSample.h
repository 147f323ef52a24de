#pragma once
// The sample scale-animated popup: opens when it becomes active; its close button plays the
// closing animation and then closes the popup through the screen registry.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

namespace content {

class PopupSample : public BaseGUI_ScaleAnim {
 public:
  // ---- authored

  engine::Ref<engine::Button> _btnClose;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnClickClose();
};

}  // namespace content
