#pragma once
// Gives the button on its object the touch sound: every click plays SFX_UITouch once.

#include "game/ui/ButtonSound.h"

class BtnClickSFX : public ButtonSound {
 public:
  BtnClickSFX() : ButtonSound(EAudioSound::SFX_UITouch, "BtnClickSFX") {}
};
