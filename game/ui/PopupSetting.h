#pragma once
// The settings popup: sound and music volume sliders and the vibration switch, each change
// written at once to the record's settings (whose setters tell the sound part). When it is
// first created it shows the saved settings and stores them back as the widgets hold them (a
// saved volume outside a slider's range comes back clamped). Its close button may show an
// interstitial, then plays the closing animation and returns to the in-game screen.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

class PopupSetting : public BaseGUI_ScaleAnim {
 public:
  // ---- authored (the sliders' range is scene data)

  engine::Ref<engine::Slider> _sliderSound;
  engine::Ref<engine::Slider> _sliderMusic;
  engine::Ref<engine::Toggle> _toggleVibration;
  engine::Ref<engine::Button> _btnX;

  // ---- widget handlers

  void OnToggleSoundValueChanged(float value);
  void OnToggleMusicValueChanged(float value);
  void OnToggleVibrationValueChanged(bool isOn);
  void OnClickBtnX();

  void Awake() override;
  void OnEnable() override;

 private:
  // Shows the saved settings on the widgets, then stores what they hold.
  void ApplySavedSettings();
};
