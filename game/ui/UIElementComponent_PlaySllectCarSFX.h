#pragma once
// Gives the button on its object the car-select sound: every click plays SFX_SellectCar once.

#include "game/ui/ButtonSound.h"

class UIElementComponent_PlaySllectCarSFX : public ButtonSound {
 public:
  UIElementComponent_PlaySllectCarSFX()
      : ButtonSound(EAudioSound::SFX_SellectCar, "UIElementComponent_PlaySllectCarSFX") {}
};
