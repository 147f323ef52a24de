#pragma once
// The confirmation before a manual respawn: Yes puts the car back on the current flag and
// closes the popup, No only closes it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class PopupWarningRespawn : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Button> _btnYes;
  engine::Ref<engine::Button> _btnNo;

  void OnClickYes();
  void OnClickNo();

  void Awake() override;
};
