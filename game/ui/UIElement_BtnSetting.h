#pragma once
// The button that opens the settings popup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class UIElement_BtnSetting : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Button> _btn;

  void OnClickBtn();

  void Awake() override;
};
