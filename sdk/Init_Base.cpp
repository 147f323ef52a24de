#include "sdk/Init_Base.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "sdk/CONSTANT.h"

namespace Brix {
namespace {

struct NetworkUnits {
  AD_NETWORK network;
  std::vector<std::string> unitIDs;
};

// The format's units by network, networks in the order of their first unit.
std::vector<NetworkUnits> GroupByNetwork(const ListAdUnitData& list) {
  // Units A:a1, Base:b1, A:a2 become two groups, A with a1 and a2, then Base with b1.
  std::vector<NetworkUnits> groups;
  for (const AdUnitData& unit : list.AdUnitDatas) {
    auto it = groups.begin();
    while (it != groups.end() && it->network != unit.network) ++it;
    // Inserting may move the vector's storage, so the search iterator is replaced by the one
    // insert returns.
    if (it == groups.end()) it = groups.insert(groups.end(), {unit.network, {}});
    it->unitIDs.push_back(unit.UnitId);
  }
  return groups;
}

// The module class of the format on the network, or null.
const engine::ClassInfo* ModuleClass(AD_TYPE adFomart, AD_NETWORK network) {
  const engine::ClassInfo* info =
      engine::ClassRegistry::FindByName(engine::Format(CONSTANT::AdUnitClassName, adFomart, network));
  // The subclass check is what allows CreateModule to static_cast the added component.
  return info && info->IsSubclassOf<AdUnitModule>() ? info : nullptr;
}

}  // namespace

Init_* Init_Base::InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                          std::shared_ptr<DictUnitCallback> callbacks) {
  _adNetWork = AD_NETWORK::Base;
  // This must come before onSDKInitDone, because CreatePlaceholder reads _Brix_Data.
  Init_::InitSDK(std::move(data), std::move(callbacks));
  onSDKInitDone();
  return this;
}

void Init_Base::ShowAdDebugger() {
  engine::Debug::LogError(std::string(CONSTANT::Prefix) +
                          "==> AdnetWork Base has no ad debugger!");
}

void Init_Base::checkUnitInit(AD_TYPE adFomart) {
  _isInitDone = false;
  try {
    CreatePlaceholder(adFomart);
  } catch (const std::exception& e) {
    // One format's failure leaves the others to be built.
    engine::Debug::LogError(std::string(CONSTANT::Prefix) +
                            engine::Format("==> placeholder {0} not created: {1}", adFomart,
                                           e.what()));
  } catch (...) {
    engine::Debug::LogError(std::string(CONSTANT::Prefix) +
                            engine::Format("==> placeholder {0} not created", adFomart));
  }
  // Reached after a failure too, since both handlers fall through, so a format that cannot be
  // built does not leave the network unready.
  _isInitDone = true;
}

void Init_Base::CreatePlaceholder(AD_TYPE adFomart) {
  if (!_Brix_Data || !_Brix_Data->adUnits.ContainsKey(adFomart)) {
    engine::Debug::LogError(std::string(CONSTANT::Prefix) +
                            engine::Format("==> no unit list for {0}, no placeholder", adFomart));
    return;
  }
  for (const NetworkUnits& group : GroupByNetwork(_Brix_Data->adUnits[adFomart])) {
    // A format gets one placeholder, holding the units of the first group that needs it. With
    // groups A (has a module class), C (has none) and Base, A is skipped, C's units are used and
    // the loop ends at Base.
    if (_adUnitModules.ContainsKey(adFomart)) return;
    // Another network with a module class for the format serves these units itself.
    if (group.network != AD_NETWORK::Base && ModuleClass(adFomart, group.network)) continue;
    const engine::ClassInfo* placeholder = ModuleClass(adFomart, AD_NETWORK::Base);
    if (!placeholder) {
      engine::Debug::LogError(
          std::string(CONSTANT::Prefix) +
          engine::Format("==> no class {0}", engine::Format(CONSTANT::AdUnitClassName, adFomart,
                                                             AD_NETWORK::Base)));
      return;
    }
    CreateModule(*placeholder, adFomart, group.unitIDs);
  }
}

void Init_Base::CreateModule(const engine::ClassInfo& info, AD_TYPE adFomart,
                             const std::vector<std::string>& unitIDs) {
  engine::GameObject* object =
      engine::GameObject::Create(engine::ToString(adFomart) + "Module", transform());
  auto* module = static_cast<Brix::AdUnitModule*>(object->AddComponent(info));
  try {
    module->Init(this, adFomart, unitIDs);
  } catch (...) {
    // A module that could not be made leaves nothing behind.
    engine::DestroyImmediate(object);
    // Passed on to checkUnitInit, which logs it.
    throw;
  }
  // Registered only after Init succeeds, so the map does not hold a half-made module.
  _adUnitModules.Add(adFomart, module);
}

}  // namespace Brix
