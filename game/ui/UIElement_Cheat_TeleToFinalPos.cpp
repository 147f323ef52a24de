/*
 * Asks the car manager to move the car to the final position; without a manager it logs an error.
 */
#include "game/ui/UIElement_Cheat_TeleToFinalPos.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/flow/GM_Car.h"

void UIElement_Cheat_TeleToFinalPos::Run() {
  if (GM_Car* cars = GM::Instant()->cars.Get()) {
    cars->TeleCarToFinalPos();
  } else {
    engine::Debug::LogError("UIElement_Cheat_TeleToFinalPos -> OnClickBtn -> no car manager");
  }
}
