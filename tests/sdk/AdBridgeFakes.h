#pragma once
// Test networks for the ad facade: one initialiser class per network, registered so that the
// facade's start-up finds them ahead of the SDK's own initialisers (which then come second for
// their network and are skipped). Each builds its format modules at once, on the main thread,
// from what the asset lists for its network, and does what its plan says. The classes live in a
// named namespace so that every test source of a program shares one copy of each.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitModule.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_.h"
#include "tests/support/EngineTest.h"

namespace Brix::bridge_test {

// A format module that is loaded unless told otherwise and counts its requests.
class TestModule final : public AdUnitModule {
 public:
  void Load(int ID) override { loads.push_back(ID); }
  bool IsLoaded(int /*ID*/) override { return loaded; }
  void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {}) override {
    AdUnitModule::Show(ID, std::move(callback), std::move(placement));
    shows.push_back(ID);
  }
  void Hide(int ID) override { hides.push_back(ID); }

  // What the network would tell the caller of the current show.
  void Report(int ID, AdUnitState state) { InvokeCallback(ID, state); }
  void SetShowing(bool showing) { _isUnitShowed = showing; }
  const Placement& placement() const { return _placement; }

  std::vector<int> loads, shows, hides;
  bool loaded = true;
};

// What one test network does when the facade starts it.
struct NetworkPlan {
  AD_NETWORK network = AD_NETWORK::Base;  // the network it reports
  bool ready = true;                      // its client reports ready inside InitSDK
  bool throwOnInit = false;               // its client fails to start (after the base InitSDK)
};

// The plans of the four test networks, by slot: Admob, Max, Base, IronSource.
inline std::array<NetworkPlan, 4>& Plans() {
  static std::array<NetworkPlan, 4> plans;
  return plans;
}

inline void ResetPlans() {
  Plans() = {NetworkPlan{AD_NETWORK::Admob}, NetworkPlan{AD_NETWORK::Max},
             NetworkPlan{AD_NETWORK::Base}, NetworkPlan{AD_NETWORK::IronSource}};
}

class TestNetwork : public Init_ {
 public:
  bool isInitDone() override { return _isInitDone.load(); }
  // The placeholder network's debugger is not implemented; the others count their opens.
  void ShowAdDebugger() override {
    if (_adNetWork == AD_NETWORK::Base) throw engine::NotImplementedException("ShowAdDebugger");
    ++debuggerOpens;
  }
  Init_* InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                 std::shared_ptr<DictUnitCallback> callbacks) override {
    const NetworkPlan& plan = Plans()[slot()];
    _adNetWork = plan.network;
    Init_::InitSDK(std::move(data), std::move(callbacks));
    if (plan.throwOnInit) throw std::runtime_error("client failed to start");
    if (plan.ready) onSDKInitDone();
    return this;
  }

  TestModule* Module(AD_TYPE format) {
    engine::Ref<Brix::AdUnitModule> module;
    return _adUnitModules.TryGetValue(format, module) ? static_cast<TestModule*>(module.Get())
                                                      : nullptr;
  }

  int debuggerOpens = 0;

 protected:
  virtual int slot() const = 0;

  void checkUnitInit(AD_TYPE format) override {
    std::vector<std::string> ids = _Brix_Data->getAdUnitIds(format, _adNetWork);
    _isInitDone = true;
    if (ids.empty()) return;
    engine::GameObject* object =
        engine::GameObject::Create(engine::ToString(format) + "Module", transform());
    auto* module = object->AddComponent<TestModule>();
    module->Init(this, format, std::move(ids));
    _adUnitModules.Add(format, module);
  }
};

class NetAdmob final : public TestNetwork {
  int slot() const override { return 0; }
};
class NetMax final : public TestNetwork {
  int slot() const override { return 1; }
};
class NetBase final : public TestNetwork {
  int slot() const override { return 2; }
};
class NetIronSource final : public TestNetwork {
  int slot() const override { return 3; }
};

// Ahead of every real initialiser, in this order.
inline void RegisterTestNetworks() {
  engine::ClassRegistry::Register<NetAdmob, engine::Component, Init_>(-40);
  engine::ClassRegistry::Register<NetMax, engine::Component, Init_>(-30);
  engine::ClassRegistry::Register<NetBase, engine::Component, Init_>(-20);
  engine::ClassRegistry::Register<NetIronSource, engine::Component, Init_>(-10);
}

// Two interstitials (Max, AdMob), a rewarded and an app-open unit on Max, two AdMob banners, an
// IronSource MREC; no native list.
inline Brix::Brix_Data TestAsset() {
  Brix::Brix_Data data;
  data.adUnits.Set(AD_TYPE::Aoa, {{{AD_NETWORK::Max, "aoa0"}}});
  data.adUnits.Set(AD_TYPE::Banner,
                   {{{AD_NETWORK::Admob, "banner0"}, {AD_NETWORK::Admob, "banner1"}}});
  data.adUnits.Set(AD_TYPE::Inter, {{{AD_NETWORK::Max, "inter0"}, {AD_NETWORK::Admob, "inter1"}}});
  data.adUnits.Set(AD_TYPE::Reward, {{{AD_NETWORK::Max, "reward0"}}});
  data.adUnits.Set(AD_TYPE::MRecs, {{{AD_NETWORK::IronSource, "mrec0"}}});
  data.adUnits.Remove(AD_TYPE::Native);
  return data;
}

// A fresh engine with the test networks registered, their plans reset and the shared asset
// holding TestAsset(); Start() brings the facade up.
class BridgeTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prepare();
  }
  // Also for tests that reset the engine to run another case.
  void Prepare() {
    RegisterTestNetworks();
    ResetPlans();
    asset = Brix::Brix_Data::Load();
    *asset = TestAsset();
    bridge = nullptr;
  }
  void TearDown() override {
    ResetPlans();
    EngineTest::TearDown();
  }

  AdBridge* Start() {
    bridge = AdBridge::Instant();
    return bridge;
  }
  TestNetwork* Network(AD_NETWORK network) {
    return static_cast<TestNetwork*>(bridge->InitModules[network].Get());
  }
  TestModule* ModuleOf(AD_NETWORK network, AD_TYPE format) {
    return Network(network)->Module(format);
  }

  std::shared_ptr<Brix::Brix_Data> asset;
  AdBridge* bridge = nullptr;
};

}  // namespace Brix::bridge_test
