/*
 * Opens the settings popup through the screen registry when the authored button is clicked. An
 * unset button is skipped without a log line, while a missing registry is logged.
 */
#include "game/ui/UIElement_BtnSetting.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupSetting.h"

void UIElement_BtnSetting::Awake() {
  if (engine::Button* button = _btn.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&UIElement_BtnSetting::OnClickBtn>(this);
  }
}

void UIElement_BtnSetting::OnClickBtn() {
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->OpenUI<PopupSetting>();
  } else {
    engine::Debug::LogError("UIElement_BtnSetting -> OnClickBtn -> no screen registry");
  }
}
