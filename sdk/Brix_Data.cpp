/*
 * Fills and queries the table of ad units kept per format. The two id queries work on the map
 * itself and add an empty entry when the format is missing, so they are not const. The two network
 * queries go through UnitsOf, which reports a missing format as null, and so they can answer Base
 * without changing the shared asset.
 */
#include "sdk/Brix_Data.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Resources.h"

namespace Brix {

Brix_Data::Brix_Data() {
  for (AD_TYPE type : {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward,
                       AD_TYPE::Native, AD_TYPE::MRecs}) {
    adUnits.Add(type, ListAdUnitData{});
  }
}

std::shared_ptr<Brix_Data> Brix_Data::Load() {
  return engine::Resources::Load<Brix_Data>(kResourceName);
}

const ListAdUnitData* Brix_Data::UnitsOf(AD_TYPE type) const {
  for (const auto& [key, units] : adUnits) {
    if (key == type) return &units;
  }
  return nullptr;
}

std::vector<std::string> Brix_Data::getAdUnitIds(AD_TYPE type) {
  if (!adUnits.ContainsKey(type)) adUnits.Add(type, ListAdUnitData{});
  std::vector<std::string> ids;
  for (const AdUnitData& unit : adUnits[type].AdUnitDatas) ids.push_back(unit.UnitId);
  return ids;
}

std::vector<std::string> Brix_Data::getAdUnitIds(AD_TYPE type, AD_NETWORK network) {
  if (!adUnits.ContainsKey(type)) adUnits.Add(type, ListAdUnitData{});
  std::vector<std::string> ids;
  // Keeps list order but drops other networks' units, so a position in this result is not a
  // position for getAdNetOfID.
  for (const AdUnitData& unit : adUnits[type].AdUnitDatas) {
    if (unit.network == network) ids.push_back(unit.UnitId);
  }
  return ids;
}

AD_NETWORK Brix_Data::getAdNetOfID(AD_TYPE type, int ID) const {
  const ListAdUnitData* units = UnitsOf(type);
  if (!units) return AD_NETWORK::Base;
  // With two units, 0 and 1 pass while -1 and 2 throw. The check must precede the cast, which
  // would turn a negative ID into a huge index.
  if (ID < 0 || ID >= static_cast<int>(units->AdUnitDatas.size())) {
    throw engine::ArgumentOutOfRangeException("index");
  }
  return units->AdUnitDatas[static_cast<size_t>(ID)].network;
}

AD_NETWORK Brix_Data::getAdNetOfID(AD_TYPE type, const std::string& ID) const {
  const ListAdUnitData* units = UnitsOf(type);
  if (!units) return AD_NETWORK::Base;
  for (const AdUnitData& unit : units->AdUnitDatas) {
    if (unit.UnitId == ID) return unit.network;
  }
  return AD_NETWORK::Base;
}

}  // namespace Brix
