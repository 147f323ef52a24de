#pragma once
// Test doubles of a network initialiser and its format modules, named as the lookup expects
// ("Brix.AdUnitModule" + format + "_" + network; the anonymous namespace does not appear in the
// name). A fake module is loaded unless told otherwise, counts its requests and can be made to
// throw on show.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "sdk/AdUnitModule.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_.h"
#include "sdk/MainThreadQueue.h"

namespace Brix {
namespace {

class FakeModule : public AdUnitModule {
 public:
  AdUnitModule* Init(Init_* ModuleSDK, AD_TYPE aD_TYPE, std::vector<std::string> unitIDs) override {
    AdUnitModule::Init(ModuleSDK, aD_TYPE, unitIDs);
    givenIds = std::move(unitIDs);
    return this;
  }
  void Load(int ID) override { loads.push_back(ID); }
  bool IsLoaded(int /*ID*/) override { return loaded; }
  void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {}) override {
    if (throwOnShow) throw std::runtime_error("show broke");
    AdUnitModule::Show(ID, std::move(callback), std::move(placement));
    shows.push_back(ID);
  }
  void Hide(int ID) override { hides.push_back(ID); }

  using AdUnitModule::CheckID;
  using AdUnitModule::InvokeCallback;
  const Placement& placement() const { return _placement; }

  std::vector<std::string> givenIds;
  std::vector<int> loads, shows, hides;
  bool loaded = true;
  bool throwOnShow = false;
};

class AdUnitModuleInter_Max final : public FakeModule {};
class AdUnitmoduleReward_Max final : public FakeModule {};
class AdUnitModuleMrecs_Admob final : public FakeModule {};
// Never looked up (no network is named Fake); registered like the others.
class AdUnitModuleInter_Fake final : public FakeModule {};

class FakeInit final : public Init_ {
 public:
  bool isInitDone() override { return _isInitDone.load(); }
  void ShowAdDebugger() override {}
  Init_* InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                 std::shared_ptr<DictUnitCallback> callbacks) override {
    _adNetWork = network;
    return Init_::InitSDK(std::move(data), std::move(callbacks));
  }
  using Init_::onSDKInitDone;

  AD_NETWORK network = AD_NETWORK::Base;
};

// For the lookup by name. Call it from one test source of a program only: every source has its
// own copies of these classes, and the registry keeps the first class of a name.
inline void RegisterFakeModules() {
  engine::ClassRegistry::Register<AdUnitModuleInter_Max, engine::Component, AdUnitModule>(0);
  engine::ClassRegistry::Register<AdUnitmoduleReward_Max, engine::Component, AdUnitModule>(0);
  engine::ClassRegistry::Register<AdUnitModuleMrecs_Admob, engine::Component, AdUnitModule>(0);
  engine::ClassRegistry::Register<AdUnitModuleInter_Fake, engine::Component, AdUnitModule>(0);
}

// An asset with the given units per format.
inline std::shared_ptr<Brix_Data> AssetWith(
    std::initializer_list<std::pair<AD_TYPE, std::vector<AdUnitData>>> lists) {
  auto data = std::make_shared<Brix_Data>();
  for (const auto& [type, units] : lists) data->adUnits[type].AdUnitDatas = units;
  return data;
}

// A started initialiser of the network on an object of its own, with a full event table.
inline FakeInit* StartInit(AD_NETWORK network, std::shared_ptr<Brix_Data> data,
                           std::shared_ptr<DictUnitCallback> callbacks = nullptr) {
  MainThreadQueue::wkr();
  if (!callbacks) {
    callbacks = std::make_shared<DictUnitCallback>();
    for (int type = 0; type <= static_cast<int>(AD_TYPE::MRecs); ++type) {
      callbacks->Add(static_cast<AD_TYPE>(type), LumoEventCallback::WithEveryEvent());
    }
  }
  engine::GameObject* object = engine::GameObject::Create("Ads");
  FakeInit* init = object->AddComponent<FakeInit>([&](FakeInit& i) { i.network = network; });
  init->InitSDK(std::move(data), std::move(callbacks));
  return init;
}

}  // namespace
}  // namespace Brix
