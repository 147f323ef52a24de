#pragma once
// The game manager's car catalogue: every car's authored record in catalogue order, the cars that
// are earned by level progress, and the next of those still locked in the player's record.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/ShopItemStaticData.h"

namespace Data {
class ShopItemDataDynamic;
}

class GM_ShopItem : public engine::Behaviour {
 public:
  // Authored; when not set, the catalogue asset is loaded on first use.
  std::shared_ptr<const ShopItemStaticData::Catalogue> _arrShopItemStaticData;
  // The next car obtainable by progress that is still locked, or null when all are unlocked.
  const ShopItemStaticData* shopItemProgressCurrent = nullptr;

  const ShopItemStaticData::Catalogue& arrShopItemStaticData();
  const std::vector<const ShopItemStaticData*>& listShopItemUnlockByProgress() const {
    return _listShopItemUnlockByProgress;
  }

  // First activation: subscribes, lists the progress cars and picks the current one.
  void Start() override;
  void OnDestroy() override;

  // Unlocks every car of the catalogue, in order (debug tools).
  void UnlockAllCar();

 private:
  void OnShopItemUnlocked(Data::ShopItemDataDynamic* shopItem);
  void FindShopItemProgressCurrent();

  std::vector<const ShopItemStaticData*> _listShopItemUnlockByProgress;
};
