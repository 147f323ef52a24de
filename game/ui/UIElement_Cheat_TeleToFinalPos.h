#pragma once
// Developer cheat: puts the car on the last flag of the world through the respawn, which
// completes the level.

#include "game/ui/UIElement_CheatButton.h"

class UIElement_Cheat_TeleToFinalPos : public UIElement_CheatButton {
 protected:
  void Run() override;
  const char* CheatName() const override { return "UIElement_Cheat_TeleToFinalPos"; }
};
