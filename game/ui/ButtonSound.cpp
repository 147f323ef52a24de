/*
 * Awake finds the button and subscribes OnClickBtn, which plays the sound given at construction;
 * OnDestroy unsubscribes if the button still exists.
 */
#include "game/ui/ButtonSound.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/flow/GM_Sound.h"

void ButtonSound::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) {
    engine::Debug::LogError(std::string(_owner) + " -> Awake -> no Button on " +
                            gameObject()->name());
    return;
  }
  _btn->onClick += engine::Event<>::Handler::Of<&ButtonSound::OnClickBtn>(this);
}

void ButtonSound::OnDestroy() {
  if (engine::Button* button = _btn.Get()) {
    button->onClick -= engine::Event<>::Handler::Of<&ButtonSound::OnClickBtn>(this);
  }
}

void ButtonSound::OnClickBtn() {
  GM* gm = GM::IfAlive();
  // A click while the manager or its sound part is gone stays silent.
  if (GM_Sound* sound = gm ? gm->sound.Get() : nullptr) sound->PlaySound(_sound, false);
}
