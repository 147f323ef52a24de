#pragma once
// Gives the button on its object the car-select sound: every click plays SFX_SellectCar once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class UIElementComponent_PlaySllectCarSFX : public engine::Behaviour {
 public:
  void OnClickBtn();

  void Awake() override;
  // The button may outlive this component: take the listener back.
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> _btn;
};
