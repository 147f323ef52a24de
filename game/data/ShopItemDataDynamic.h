#pragma once
// The saved state of one car of the catalogue.

#include "engine/core/Json.h"

namespace Data {

class ShopItemDataDynamic {
 public:
  int iShopItemId = 0;  // catalogue id, from 0
  bool bUnlocked = false;
  bool bIsCurrentUsing = false;  // exactly one row once a car was made current
  int iProgress = 0;     // free-car progress in percent points, complete at 100; not bounded
  int iAdsProgress = 0;  // rewarded ads watched toward the car

  friend bool operator==(const ShopItemDataDynamic&, const ShopItemDataDynamic&) = default;

  ENGINE_JSON_RECORD(ShopItemDataDynamic, iShopItemId, bUnlocked, bIsCurrentUsing, iProgress,
                     iAdsProgress)
};

}  // namespace Data
