/*
 * Wires the reward button and turns each press into a Watched state for the caller and an
 * OnRewarded event, leaving the view open.
 */
#include "sdk/AdUnitmoduleReward_Base.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "sdk/Init_.h"

namespace Brix {

void AdUnitmoduleReward_Base::Hide(int /*ID*/) { throw engine::NotImplementedException(); }

void AdUnitmoduleReward_Base::ConnectButtons(const std::vector<engine::Button*>& buttons) {
  PlaceholderFullScreen::ConnectButtons(buttons);
  _buttons.assign(buttons.begin(), buttons.end());
  if (buttons.size() < 2) {
    engine::Debug::LogError(Tagged("{0}==> {1} view has no reward button!"));
    return;
  }
  // Index 1 is valid only after the size check above.
  buttons[1]->onClick +=
      engine::Event<>::Handler::Of<&AdUnitmoduleReward_Base::OnRewardButton>(this);
}

void AdUnitmoduleReward_Base::OnRewardButton() {
  engine::Debug::Log(Tagged("{0}==> {1} reward! <=="));
  // Errors in the caller's handler are caught inside, so the event below still goes out.
  InvokeCallback(ID, AdUnitState::Watched);
  if (Init_* owner = _moduleSDK.Get()) owner->EventCallback(_adFomart, AdUnitEvent::OnRewarded, {});
}

}  // namespace Brix
