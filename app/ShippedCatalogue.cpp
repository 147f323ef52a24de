/*
 * Reads the world catalogue and the shop item table into sorted id lists, and finds a single car's
 * prefab by id. A table that fails to load leaves its ids out and raises no error.
 */
#include "app/ShippedCatalogue.h"

#include <algorithm>
#include <string_view>

#include "content/cars/KartCarContent.h"
#include "content/worlds/catalogue/WorldCatalogue.h"
#include "game/data/ShopItemStaticData.h"

namespace app {

KartCatalogue ShippedCatalogue() {
  KartCatalogue catalogue;
  if (const auto worlds = content::WorldCatalogue()) {
    for (const auto& world : worlds->WorldDatas) catalogue.worldIds.push_back(world.id);
  }
  if (const auto cars = ShopItemStaticData::LoadCatalogue()) {
    for (const ShopItemStaticData& car : *cars) {
      catalogue.carIds.push_back(car.iShopItemId);
      // The loop runs on after a match, so with several matching entries the last in table order
      // sets kartId.
      if (car.objPrefab == std::string_view(content::kKartCarTemplate))
        catalogue.kartId = car.iShopItemId;
    }
  }
  std::sort(catalogue.worldIds.begin(), catalogue.worldIds.end());
  std::sort(catalogue.carIds.begin(), catalogue.carIds.end());
  return catalogue;
}

std::string CarTemplate(int carId) {
  if (const auto cars = ShopItemStaticData::LoadCatalogue()) {
    for (const ShopItemStaticData& car : *cars) {
      if (car.iShopItemId == carId) return car.objPrefab;
    }
  }
  return "?";
}

}  // namespace app
