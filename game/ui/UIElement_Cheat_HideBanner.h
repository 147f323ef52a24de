#pragma once
// Developer cheat: hides the ad banners, units 0 and 1 (a unit the ad configuration lacks is
// logged).

#include "game/ui/UIElement_CheatButton.h"

class UIElement_Cheat_HideBanner : public UIElement_CheatButton {
 protected:
  void Run() override;
  const char* CheatName() const override { return "UIElement_Cheat_HideBanner"; }
};
