/*
 * Asks the shop part to unlock all cars; without that part it logs an error and unlocks nothing.
 */
#include "game/ui/UIElement_Cheat_UnlockAllCar.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/data/GM_ShopItem.h"

void UIElement_Cheat_UnlockAllCar::Run() {
  if (GM_ShopItem* shop = GM::Instant()->shopItem.Get()) {
    shop->UnlockAllCar();
  } else {
    engine::Debug::LogError("UIElement_Cheat_UnlockAllCar -> OnClickBtn -> no shop part");
  }
}
