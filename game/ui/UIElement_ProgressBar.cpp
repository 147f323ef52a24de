/*
 * Passes the car's progress from the hub's event straight to a slider. Start subscribes and
 * OnDestroy unsubscribes, with a flag recording whether the subscription was made.
 */
#include "game/ui/UIElement_ProgressBar.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/GM_Action.h"

namespace {

using ProgressHandler = engine::Event<float>::Handler;

}  // namespace

void UIElement_ProgressBar::OnUpdateCarProgress(float rate) {
  // The rate is passed on unscaled, so the slider's own range has to match the range of the rate.
  if (engine::Slider* slider = _slider.Get()) slider->set_value(rate);
}

void UIElement_ProgressBar::Start() {
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) {
    engine::Debug::LogError("UIElement_ProgressBar -> Start -> the game manager has no hub");
    return;
  }
  actions->OnUpdateCarProgress +=
      ProgressHandler::Of<&UIElement_ProgressBar::OnUpdateCarProgress>(this);
  _bSubscribed = true;
}

void UIElement_ProgressBar::OnDestroy() {
  // Without a hub in Start there is no handler to take back.
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnUpdateCarProgress -=
        ProgressHandler::Of<&UIElement_ProgressBar::OnUpdateCarProgress>(this);
  }
}
