/*
 * Fetches the shared catalogue asset and answers, by a linear search, whether a car lists a given
 * cost type.
 */
#include "game/data/ShopItemStaticData.h"

#include <algorithm>

#include "engine/core/Resources.h"

std::shared_ptr<const ShopItemStaticData::Catalogue> ShopItemStaticData::LoadCatalogue() {
  return engine::Resources::Load<Catalogue>(kCatalogueResource);
}

bool ShopItemStaticData::HasCostType(ECostType type) const {
  return std::find(arrCostType.begin(), arrCostType.end(), type) != arrCostType.end();
}
