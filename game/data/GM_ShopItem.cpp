/*
 * Keeps a pointer to the first progress-earned car that the player's record still reports as
 * locked. Start gathers the candidates in catalogue order, and each unlock event from the hub then
 * repeats the search over them. The gathered pointers refer into the catalogue itself, so that
 * asset must not be replaced while they are in use.
 */
#include "game/data/GM_ShopItem.h"

#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"

namespace {
using UnlockedHandler = engine::Event<Data::ShopItemDataDynamic*>::Handler;
}

const ShopItemStaticData::Catalogue& GM_ShopItem::arrShopItemStaticData() {
  if (!_arrShopItemStaticData) _arrShopItemStaticData = ShopItemStaticData::LoadCatalogue();
  return *_arrShopItemStaticData;
}

void GM_ShopItem::Start() {
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnShopItemUnlocked += UnlockedHandler::Of<&GM_ShopItem::OnShopItemUnlocked>(this);
  }
  _listShopItemUnlockByProgress.clear();
  for (const ShopItemStaticData& shopItem : arrShopItemStaticData()) {
    if (shopItem.HasCostType(ECostType::Progress))
      _listShopItemUnlockByProgress.push_back(&shopItem);
  }
  FindShopItemProgressCurrent();
}

void GM_ShopItem::OnDestroy() {
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnShopItemUnlocked -= UnlockedHandler::Of<&GM_ShopItem::OnShopItemUnlocked>(this);
  }
}

void GM_ShopItem::UnlockAllCar() {
  for (const ShopItemStaticData& shopItem : arrShopItemStaticData()) {
    Data::UserLocalData::Instance()->UnlockShopItem(shopItem.iShopItemId);
  }
}

void GM_ShopItem::OnShopItemUnlocked(Data::ShopItemDataDynamic* /*shopItem*/) {
  FindShopItemProgressCurrent();
}

void GM_ShopItem::FindShopItemProgressCurrent() {
  // Cleared first, so null remains when no candidate is locked. A car without a row in the record
  // counts as locked and can therefore be picked.
  shopItemProgressCurrent = nullptr;
  const Data::UserLocalData* record = Data::UserLocalData::Instance();
  for (const ShopItemStaticData* shopItem : _listShopItemUnlockByProgress) {
    if (!record->GetShopItemUnlockedState(shopItem->iShopItemId)) {
      shopItemProgressCurrent = shopItem;
      return;
    }
  }
}
