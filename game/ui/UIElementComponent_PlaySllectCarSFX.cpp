/*
 * Plays the car-select sound when the button on the same object is clicked, from a listener that
 * lives as long as the component.
 */
#include "game/ui/UIElementComponent_PlaySllectCarSFX.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/flow/GM_Sound.h"

void UIElementComponent_PlaySllectCarSFX::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) {
    engine::Debug::LogError("UIElementComponent_PlaySllectCarSFX -> Awake -> no Button on " +
                            gameObject()->name());
    return;
  }
  _btn->onClick +=
      engine::Event<>::Handler::Of<&UIElementComponent_PlaySllectCarSFX::OnClickBtn>(this);
}

void UIElementComponent_PlaySllectCarSFX::OnDestroy() {
  // The button may already be gone by now, or never have been found in Awake.
  if (engine::Button* button = _btn.Get()) {
    button->onClick -=
        engine::Event<>::Handler::Of<&UIElementComponent_PlaySllectCarSFX::OnClickBtn>(this);
  }
}

void UIElementComponent_PlaySllectCarSFX::OnClickBtn() {
  // A click without a live manager or sound part stays silent.
  GM* gm = GM::IfAlive();
  if (GM_Sound* sound = gm ? gm->sound.Get() : nullptr) {
    sound->PlaySound(EAudioSound::SFX_SellectCar, false);
  }
}
