#pragma once
// The placeholder interstitial: a full-screen view from "AD/Interstitial" with a close button.

#include "sdk/PlaceholderFullScreen.h"

namespace Brix {

class AdUnitModuleInter_Base final : public PlaceholderFullScreen {
 public:
  AdUnitModuleInter_Base() : PlaceholderFullScreen("AD/Interstitial", false) {}

  // Not supported: throws NotImplementedException.
  void Hide(int ID = 0) override;
};

}  // namespace Brix
