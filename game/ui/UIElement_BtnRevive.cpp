/*
 * Opens the respawn confirmation through the screen registry when the button on the same object is
 * clicked. Awake finds the button and attaches the click; a missing button or registry is logged
 * and nothing opens.
 */
#include "game/ui/UIElement_BtnRevive.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupWarningRespawn.h"

void UIElement_BtnRevive::Awake() {
  _btn = GetComponent<engine::Button>();
  if (engine::Button* button = _btn.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&UIElement_BtnRevive::OnClickBtn>(this);
  } else {
    engine::Debug::LogError("UIElement_BtnRevive -> Awake -> no button on " + gameObject()->name());
  }
}

void UIElement_BtnRevive::OnClickBtn() {
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->OpenUI<PopupWarningRespawn>();
  } else {
    engine::Debug::LogError("UIElement_BtnRevive -> OnClickBtn -> no screen registry");
  }
}
