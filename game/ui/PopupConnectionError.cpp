/*
 * Runs the popup through its activation hooks: OnEnable records the audio switches and starts the
 * opening animation, a successful reconnect starts the closing one, and the deactivation that
 * follows reaches OnDisable, which restores the switches and opens the in-game screen.
 */
#include "game/ui/PopupConnectionError.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_GamePlay.h"
#include "sdk/FireBaseBridge.h"

void PopupConnectionError::Awake() {
  if (engine::Button* reconnect = _btnReconnect.Get()) {
    reconnect->onClick +=
        engine::Event<>::Handler::Of<&PopupConnectionError::OnClickBtnReconnect>(this);
  }
}

void PopupConnectionError::OnEnable() {
  const Data::GameSettingData& settings = Data::UserLocalData::Instance()->SettingData;
  isMusicOn = settings.IsEnableMusic();
  isSoundOn = settings.IsEnableSound();
  Open();
  Brix::FireBaseBridge::Instant()->LogEventWithOneParam(kShownEvent);
}

void PopupConnectionError::OnClickBtnReconnect() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    return;
  }
  // The registry is told only after the shrink ends; its CloseUI deactivates the object and so
  // leads to OnDisable.
  Close([] {
    if (GM_UI* ui = GM::Instant()->ui.Get()) ui->CloseUI<PopupConnectionError>();
  });
}

void PopupConnectionError::OnDisable() {
  // Going with its scene is no hide: nothing is switched or opened then.
  GM* gm = GM::IfAlive();
  if (!gm || gameObject()->IsDestroyRequested()) return;
  Data::GameSettingData& settings = Data::UserLocalData::Instance()->SettingData;
  // A switch that was off at opening is left as it stands now, not forced off.
  if (isMusicOn) settings.SetEnableMusic(true);
  if (isSoundOn) settings.SetEnableSound(true);
  if (GM_UI* ui = gm->ui.Get()) ui->OpenUI<UI_GamePlay>();
}
