#pragma once
// The authored row of one booster kind in the game manager's booster table: from which level its
// button shows, and what the unlock popup tells and grants the first time it becomes available.

#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "game/data/GameEnums.h"

struct BoosterStaticData {
  EItemType eItemType = EItemType::Skip;
  // Shown in the unlock popup.
  std::string sItemDescription;
  // Icon of the unlock popup.
  engine::TexturePtr spriteAvatar;
  // The button shows when the player's level (iLevelFake) is at least this.
  int32_t iLevelUnlock = 0;
  // Show the unlock popup once when the booster becomes available.
  bool bShowPopupWhenUnlock = false;
  // Stock the unlock popup grants.
  int32_t iBonusUseAmountWhenUnlock = 0;
};
