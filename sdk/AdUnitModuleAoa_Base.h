#pragma once
// The placeholder app-open ad: a full-screen view from "AD/Aoa" that reports its loads, shows
// and closes as ad events. With the no-ads switch on it loads nothing and a show answers Closed.

#include "sdk/PlaceholderFullScreen.h"

namespace Brix {

class AdUnitModuleAoa_Base final : public PlaceholderFullScreen {
 public:
  AdUnitModuleAoa_Base() : PlaceholderFullScreen("AD/Aoa", true) {}

  // Reports OnClosed for the unit and hides nothing.
  void Hide(int ID = 0) override;

  int openedID() const { return ID; }
};

}  // namespace Brix
