/*
 * Hooks the touch sound to the click of the button found in Awake and unhooks it in OnDestroy.
 */
#include "game/ui/BtnClickSFX.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/flow/GM_Sound.h"

void BtnClickSFX::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) {
    engine::Debug::LogError("BtnClickSFX -> Awake -> no Button on " + gameObject()->name());
    return;
  }
  _btn->onClick += engine::Event<>::Handler::Of<&BtnClickSFX::OnClickBtn>(this);
}

void BtnClickSFX::OnDestroy() {
  // The button is reached through its handle, so one already gone, or never found, is skipped.
  if (engine::Button* button = _btn.Get()) {
    button->onClick -= engine::Event<>::Handler::Of<&BtnClickSFX::OnClickBtn>(this);
  }
}

void BtnClickSFX::OnClickBtn() { GM::Instant()->sound->PlaySound(EAudioSound::SFX_UITouch, false); }
