#pragma once
// Base of the one-button developer cheats: the button on the cheat's own object (found when
// the component is created) runs the cheat, in a development build only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class UIElement_CheatButton : public engine::Behaviour {
 public:
  // Found on the same object when the component is created.
  engine::Ref<engine::Button> _btn;

  void OnClickBtn();

  void Awake() override;

 protected:
  // The cheat itself.
  virtual void Run() = 0;
  // The class name, for log lines.
  virtual const char* CheatName() const = 0;
};
