#pragma once
// The authored record of one car of the catalogue: how it is obtained, what it costs, the driven
// car's template and the garage preview, and its driving stats (authored in the range 1 to 75).
// The catalogue is one data asset, an array of these records in catalogue order.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/GameEnums.h"

class ShopItemStaticData {
 public:
  // The data asset of the whole catalogue.
  static constexpr const char* kCatalogueResource = "Data/ShopItems";
  using Catalogue = std::vector<ShopItemStaticData>;
  // The shared catalogue asset; an unreadable file is logged and gives an empty catalogue.
  static std::shared_ptr<const Catalogue> LoadCatalogue();

  EShopItemQuality shopItemQuality = EShopItemQuality::Common;
  int iShopItemId = 0;
  std::string spriteAvatar;            // sprite of the car card
  std::vector<ECostType> arrCostType;  // the ways the car can be obtained
  int iCost = 0;                       // coins for Money, rewarded ads for Ads
  std::string objPrefab;               // template of the driven car (its root holds a CarReferent)
  std::string objModelPrefab;          // template of the garage preview
  int iMaxSpeed = 0;
  int iAcceleration = 0;
  int iHandeAbility = 0;
  int iNOSMaxSpeedBonus = 0;
  int iNOSDurationConsuming = 0;  // seconds a full nitro gauge lasts
  int iNOSDurationCharging = 0;   // seconds to refill it

  bool HasCostType(ECostType type) const;
  // Authoring switch: the cost is shown for cars sold for coins or ads.
  bool _bIsShow_iCost() const {
    return HasCostType(ECostType::Ads) || HasCostType(ECostType::Money);
  }

  ENGINE_JSON_RECORD(ShopItemStaticData, shopItemQuality, iShopItemId, spriteAvatar, arrCostType,
                     iCost, objPrefab, objModelPrefab, iMaxSpeed, iAcceleration, iHandeAbility,
                     iNOSMaxSpeedBonus, iNOSDurationConsuming, iNOSDurationCharging)
};
