#pragma once
// The button that asks for a manual respawn: it opens the respawn confirmation. The button is
// the one on the component's own object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class UIElement_BtnRevive : public engine::Behaviour {
 public:
  // Found on the same object when the component is created.
  engine::Ref<engine::Button> _btn;

  void OnClickBtn();

  void Awake() override;
};
