#include "game/flow/GM_Garage.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"

void GM_Garage::Awake() {
  Singleton::Awake();
  if (_instant.Get() != this) return;  // a second garage manager goes with its object
  if (cameraGarage) cameraGarage->gameObject()->SetActive(false);
  if (canvasGarage) canvasGarage->gameObject()->SetActive(false);
}

void GM_Garage::Start() {
  // The game manager loads the garage; one that has already gone is not made up again here.
  GM* gm = GM::IfAlive();
  GM_UI* ui = gm ? gm->ui.Get() : nullptr;
  if (!ui || !canvasGarage) {
    engine::Debug::LogError("GM_Garage -> Start -> no screen registry or no garage canvas");
    return;
  }
  ui->AddUI(canvasGarage->gameObject());
}
