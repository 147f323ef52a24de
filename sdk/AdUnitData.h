#pragma once
// One ad unit (network and unit id) and the ordered list of one format's units.

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/AdEnums.h"

namespace Brix {

struct AdUnitData {
  AD_NETWORK network = AD_NETWORK::Base;
  std::string UnitId;

  ENGINE_JSON_RECORD(AdUnitData, network, UnitId)
};

struct ListAdUnitData {
  std::vector<AdUnitData> AdUnitDatas;

  ENGINE_JSON_RECORD(ListAdUnitData, AdUnitDatas)
};

}  // namespace Brix
