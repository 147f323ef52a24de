// The placeholder network's initialiser: ready at once, one placeholder module per format that
// has a Base unit or a unit of a network without its own module class, and a failing format that
// never stops the formats after it.

#include "sdk/Init_Base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "sdk/AdUnitModuleAoa_Base.h"
#include "sdk/AdUnitModuleBanner_Base.h"
#include "sdk/AdUnitModuleInter_Base.h"
#include "sdk/AdUnitModuleMrecs_Base.h"
#include "sdk/AdUnitModuleNative_Base.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "tests/sdk/PlaceholderFixture.h"

namespace Brix {
namespace {

// Stands for a network's own banner module, so that the placeholder leaves its units alone.
class AdUnitModuleBanner_IronSource final : public AdUnitModule {
 public:
  void Load(int) override {}
  bool IsLoaded(int) override { return false; }
  void Hide(int) override {}
};

}  // namespace
}  // namespace Brix

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using engine::LogLevel;

class PlaceholderInit : public kart::testing::PlaceholderTest {
 protected:
  void SetUp() override {
    PlaceholderTest::SetUp();
    engine::ClassRegistry::Register<Brix::AdUnitModuleBanner_IronSource, engine::Component,
                                    Brix::AdUnitModule>(0);
  }
};

TEST_F(PlaceholderInit, IsFoundAsAnInitialiserAndBuildsEveryFormatsModuleDuringInitSdk) {
  const engine::ClassInfo* info = engine::ClassRegistry::FindByName("brix.init_base");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsSubclassOf<Brix::Init_>());

  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Aoa, {{AD_NETWORK::Base, "a"}}},
                                       {AD_TYPE::Banner, {{AD_NETWORK::Base, "b"}}},
                                       {AD_TYPE::Inter, {{AD_NETWORK::Base, "i"}}},
                                       {AD_TYPE::Reward, {{AD_NETWORK::Base, "r"}}},
                                       {AD_TYPE::Native, {{AD_NETWORK::Base, "n"}}},
                                       {AD_TYPE::MRecs, {{AD_NETWORK::Base, "m"}}}}));
  EXPECT_TRUE(init->isInitDone());
  EXPECT_EQ(init->adNetWork(), AD_NETWORK::Base);
  EXPECT_EQ(init->AdUnitModule().Count(), 6u);
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleAoa_Base>(init, AD_TYPE::Aoa), nullptr);
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleBanner_Base>(init, AD_TYPE::Banner), nullptr);
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleInter_Base>(init, AD_TYPE::Inter), nullptr);
  EXPECT_NE(ModuleOf<Brix::AdUnitmoduleReward_Base>(init, AD_TYPE::Reward), nullptr);
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleNative_Base>(init, AD_TYPE::Native), nullptr);
  auto* mrecs = ModuleOf<Brix::AdUnitModuleMrecs_Base>(init, AD_TYPE::MRecs);
  ASSERT_NE(mrecs, nullptr);
  EXPECT_EQ(mrecs->gameObject()->name(), "MRecsModule");
  EXPECT_EQ(mrecs->transform()->parent(), init->transform());
  EXPECT_EQ(log.Count("[Tovar3rdLib]AdnetWork Base init!"), 1);
  EXPECT_EQ(log.Count("[Tovar3rdLib]AdnetWork Base init done!"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==> AdnetWork Base has no ad debugger!"), 0);
}

TEST_F(PlaceholderInit, TheFirstGroupWithoutAClassOfItsOwnSuppliesTheServedUnits) {
  // Aoa: no network but Base has an app-open class, so IronSource's unit (ID 0) is served.
  // Banner: IronSource has a banner class, so only the Base unit (ID 1) is.
  Brix::Init_Base* init = Start(Asset({
      {AD_TYPE::Aoa, {{AD_NETWORK::IronSource, "is-aoa"}, {AD_NETWORK::Base, "b-aoa"}}},
      {AD_TYPE::Banner, {{AD_NETWORK::IronSource, "is-ban"}, {AD_NETWORK::Base, "b-ban"}}},
  }));
  auto* aoa = ModuleOf<Brix::AdUnitModuleAoa_Base>(init, AD_TYPE::Aoa);
  auto* banner = ModuleOf<Brix::AdUnitModuleBanner_Base>(init, AD_TYPE::Banner);
  ASSERT_NE(aoa, nullptr);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(aoa->isLoadeds(), (std::map<int, bool>{{0, false}}));
  EXPECT_EQ(banner->isLoadeds(), (std::map<int, bool>{{1, false}}));
  EXPECT_EQ(init->AdUnitModule().Count(), 2u);
  // The Base app-open unit is not served: its question answers false.
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Aoa, 1));
}

TEST_F(PlaceholderInit, AFailingFormatIsLoggedAndTheFormatsAfterItAreStillBuilt) {
  auto data = Asset({{AD_TYPE::Aoa, {{AD_NETWORK::Base, "a"}}},
                     {AD_TYPE::Banner, {{AD_NETWORK::Base, "b"}}},
                     {AD_TYPE::Inter, {{AD_NETWORK::Base, "i"}}},
                     {AD_TYPE::MRecs, {{AD_NETWORK::Base, "m"}}}});
  data->adUnits.Remove(AD_TYPE::Aoa);
  // The banner's view cannot be made.
  engine::Templates::Register("AD/Banner", [](engine::GameObject& root) {
    engine::DestroyImmediate(&root);
  });
  Brix::Init_Base* init = Start(data);

  EXPECT_TRUE(init->isInitDone());
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==> no unit list for Aoa, no placeholder"),
            1);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> placeholder Banner not created: ad template 'AD/Banner' "
                      "made no object"),
            1);
  EXPECT_FALSE(init->AdUnitModule().ContainsKey(AD_TYPE::Banner));
  EXPECT_EQ(init->transform()->Find("BannerModule"), nullptr);  // nothing left behind
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleInter_Base>(init, AD_TYPE::Inter), nullptr);
  EXPECT_NE(ModuleOf<Brix::AdUnitModuleMrecs_Base>(init, AD_TYPE::MRecs), nullptr);
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Banner, 0));
}

TEST_F(PlaceholderInit, TheDebuggerIsNotSupportedAndSaysSoWithoutThrowing) {
  Brix::Init_Base* init = Start(Asset({}));
  EXPECT_NO_THROW(init->ShowAdDebugger());
  EXPECT_NO_THROW(init->ShowAdDebugger());
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==> AdnetWork Base has no ad debugger!"), 2);
}

}  // namespace
