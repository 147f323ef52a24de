#pragma once
// Developer cheat: unlocks every car of the catalogue.

#include "game/ui/UIElement_CheatButton.h"

class UIElement_Cheat_UnlockAllCar : public UIElement_CheatButton {
 protected:
  void Run() override;
  const char* CheatName() const override { return "UIElement_Cheat_UnlockAllCar"; }
};
