#pragma once
// The placeholder rewarded ad: a full-screen view from "AD/Rewarded" whose first button closes it
// and whose second grants the reward, as often as it is pressed.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/PlaceholderFullScreen.h"

namespace Brix {

class AdUnitmoduleReward_Base final : public PlaceholderFullScreen {
 public:
  AdUnitmoduleReward_Base() : PlaceholderFullScreen("AD/Rewarded", false) {}

  // Not supported: throws NotImplementedException.
  void Hide(int ID = 0) override;

  // The reward button: the caller hears Watched and OnRewarded is reported; the view stays.
  void OnRewardButton();

  // The view's buttons in child order: close, then reward.
  const std::vector<engine::Ref<engine::Button>>& buttons() const { return _buttons; }

 protected:
  void ConnectButtons(const std::vector<engine::Button*>& buttons) override;

 private:
  std::vector<engine::Ref<engine::Button>> _buttons;
};

}  // namespace Brix
