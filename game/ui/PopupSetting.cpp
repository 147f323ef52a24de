/*
 * Ties two volume sliders and a vibration toggle to the user's saved settings. Awake wires the
 * handlers and then loads the saved values into the widgets; from then on each handler passes its
 * widget's value straight to the settings object. The close button leaves through the closing
 * animation and hands over to UI_GamePlay.
 */
#include "game/ui/PopupSetting.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/ads/FirebaseKeys.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_GamePlay.h"

namespace {

using FloatHandler = engine::Event<float>::Handler;
using BoolHandler = engine::Event<bool>::Handler;
using ClickHandler = engine::Event<>::Handler;

Data::GameSettingData& Settings() { return Data::UserLocalData::Instance()->SettingData; }

}  // namespace

void PopupSetting::Awake() {
  engine::Slider* sound = _sliderSound.Get();
  engine::Slider* music = _sliderMusic.Get();
  engine::Toggle* vibration = _toggleVibration.Get();
  // ApplySavedSettings and the slider handlers use these widgets without a null test, so nothing
  // is wired unless all three exist.
  if (!sound || !music || !vibration) {
    engine::Debug::LogError("PopupSetting -> Awake -> a slider or the vibration toggle is missing");
    return;
  }
  sound->onValueChanged += FloatHandler::Of<&PopupSetting::OnToggleSoundValueChanged>(this);
  music->onValueChanged += FloatHandler::Of<&PopupSetting::OnToggleMusicValueChanged>(this);
  vibration->onValueChanged += BoolHandler::Of<&PopupSetting::OnToggleVibrationValueChanged>(this);
  // Runs after the handlers are attached, so that a loaded value which moves a widget also passes
  // through the settings' setters.
  ApplySavedSettings();
  if (engine::Button* close = _btnX.Get()) {
    close->onClick += ClickHandler::Of<&PopupSetting::OnClickBtnX>(this);
  }
}

void PopupSetting::ApplySavedSettings() {
  Data::GameSettingData& settings = Settings();
  // A value unlike the widget's runs its handler, as the player's change would.
  _sliderSound->set_value(settings.fSoundVolume);
  _sliderMusic->set_value(settings.fMusicVolume);
  _toggleVibration->set_isOn(settings.IsEnableVibrate());
  // The volumes as the sliders hold them, within their range, without an event.
  settings.fSoundVolume = _sliderSound->value();
  // For example, a saved 1.4 on a slider that ends at 1 is stored back as 1.
  settings.fMusicVolume = _sliderMusic->value();
  settings.SetEnableVibrate(_toggleVibration->isOn());
}

void PopupSetting::OnEnable() { Open(); }

void PopupSetting::OnToggleSoundValueChanged(float /*value*/) {
  Settings().SetSoundVolume(_sliderSound->value());
}

void PopupSetting::OnToggleMusicValueChanged(float /*value*/) {
  Settings().SetMusicVolume(_sliderMusic->value());
}

void PopupSetting::OnToggleVibrationValueChanged(bool isOn) { Settings().SetEnableVibrate(isOn); }

void PopupSetting::OnClickBtnX() {
  if (FirebaseKeys::inter_setting_close().BooleanValue()) {
    if (GM_Flow* flow = GM::Instant()->flow.Get()) flow->TryShowInter(false);
  }
  // The callback captures nothing, so it does not depend on this popup while it closes one screen
  // and opens the next.
  Close([] {
    GM_UI* ui = GM::Instant()->ui.Get();
    if (!ui) {
      engine::Debug::LogError("PopupSetting -> OnClickBtnX -> no screen registry");
      return;
    }
    ui->CloseUI<PopupSetting>();
    ui->OpenUI<UI_GamePlay>();
  });
}
