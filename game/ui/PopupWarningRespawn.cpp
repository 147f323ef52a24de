/*
 * Asks the player to confirm a respawn and passes a Yes on to the car manager. Both answers end in
 * CloseThePopup, which works on the registry's screen and needs no instance.
 */
#include "game/ui/PopupWarningRespawn.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/flow/GM_Car.h"
#include "game/ui/GM_UI.h"

namespace {

using ClickHandler = engine::Event<>::Handler;

void CloseThePopup() {
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->CloseUI<PopupWarningRespawn>();
  } else {
    engine::Debug::LogError("PopupWarningRespawn -> no screen registry");
  }
}

}  // namespace

void PopupWarningRespawn::Awake() {
  if (engine::Button* yes = _btnYes.Get()) {
    yes->onClick += ClickHandler::Of<&PopupWarningRespawn::OnClickYes>(this);
  }
  if (engine::Button* no = _btnNo.Get()) {
    no->onClick += ClickHandler::Of<&PopupWarningRespawn::OnClickNo>(this);
  }
}

void PopupWarningRespawn::OnClickYes() {
  if (GM_Car* cars = GM::Instant()->cars.Get()) {
    cars->TeleCarToCurrentCP();
  } else {
    // A missing manager is only logged; the popup still closes, so the player is not stuck in it.
    engine::Debug::LogError("PopupWarningRespawn -> OnClickYes -> no car manager");
  }
  CloseThePopup();
}

void PopupWarningRespawn::OnClickNo() { CloseThePopup(); }
