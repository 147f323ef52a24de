/*
 * Moves the player to the garage on a click, with an optional interstitial request first.
 */
#include "game/ui/UIElement_BtnGarage.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/ads/FirebaseKeys.h"
#include "game/flow/GM_Flow.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Garage.h"
#include "game/ui/UI_Popup_LevelComplete.h"

void UIElement_BtnGarage::Awake() {
  if (engine::Button* button = _btn.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&UIElement_BtnGarage::OnClickBtn>(this);
  }
}

void UIElement_BtnGarage::OnClickBtn() {
  GM* gm = GM::Instant();
  // Both the authored flag and the remote switch must be on. The screens below change whatever
  // comes of the request, even when the flow part is missing.
  if (_bShowInter && FirebaseKeys::inter_completed_shop().BooleanValue()) {
    if (GM_Flow* flow = gm->flow.Get()) {
      flow->TryShowInter(false);
    } else {
      engine::Debug::LogError("UIElement_BtnGarage -> OnClickBtn -> no flow part");
    }
  }
  GM_UI* ui = gm->ui.Get();
  if (!ui) {
    engine::Debug::LogError("UIElement_BtnGarage -> OnClickBtn -> no screen registry");
    return;
  }
  ui->CloseUI<UI_Popup_LevelComplete>();
  ui->OpenUI<UI_Garage>();
}
