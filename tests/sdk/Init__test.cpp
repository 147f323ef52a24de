// The network initialiser base: module creation by class name, forwarding to the format's
// module, the show wait and event reporting on the main thread.

#include "sdk/Init_.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "tests/sdk/AdModuleFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitData;
using Brix::AdUnitEvent;
using Brix::AdUnitState;
using Brix::FakeModule;
using engine::LogLevel;

// Each test walks a fake initialiser through the same stages: StartInit builds it from an asset,
// onSDKInitDone queues the creation of its modules, and a Runner step drains the queue so that the
// modules exist. Anything that reads ModuleOf therefore has to come after both calls. The fake
// modules record the IDs, loads, hides and shows they are given, and the tests read those records
// back together with the captured log. ShowWait puts a listener and an answer list on top of this,
// to tell what happens inside a call from what happens at the drain.
class InitBase : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Module classes are looked up by name, so the fakes must be registered before a test reaches
    // onSDKInitDone.
    Brix::RegisterFakeModules();
  }
};

struct Answer {
  int id;
  AdUnitState state;
  // Lets a whole vector of answers be compared at once, which checks their number and order as
  // well as their content.
  bool operator==(const Answer&) const = default;
};

// Max owns Inter IDs 0 and 2 and the one Reward unit; Aoa has a Max unit but no Max class.
std::shared_ptr<Brix::Brix_Data> MixedAsset() {
  // An ad ID is the position in its format's list across all networks: "m1" is 0, "a1" is 1 and
  // "m2" is 2. Banner is left out and IronSource owns nothing, which gives the tests a format
  // without units and a network without units.
  return Brix::AssetWith({
      {AD_TYPE::Aoa, {{AD_NETWORK::Max, "aoa1"}}},
      {AD_TYPE::Inter,
       {{AD_NETWORK::Max, "m1"}, {AD_NETWORK::Admob, "a1"}, {AD_NETWORK::Max, "m2"}}},
      {AD_TYPE::Reward, {{AD_NETWORK::Max, "r1"}}},
      {AD_TYPE::MRecs, {{AD_NETWORK::Admob, "x1"}}},
  });
}

// The cast is unchecked, so this is only for formats whose module is one of the registered fakes
// and has already been created by a drain.
FakeModule* ModuleOf(Brix::Init_* init, AD_TYPE type) {
  return static_cast<FakeModule*>(init->AdUnitModule()[type].Get());
}

TEST_F(InitBase, CreatesAModulePerFormatWithUnitsOnTheMainThread) {
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::Max, MixedAsset());
  EXPECT_EQ(log.Count("[Tovar3rdLib]AdnetWork Max init!"), 1);
  init->onSDKInitDone();
  // Creation has begun (Banner has no units), but the objects wait for the drain.
  EXPECT_TRUE(init->isInitDone());
  EXPECT_EQ(init->AdUnitModule().Count(), 0u);
  // The failed class lookup is logged inside onSDKInitDone itself, before any queued job has run.
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib] ==> Could not load type "
                      "'Brix.AdUnitModuleAoa_Max'"),
            1);
  engine::Runner::Step();

  // Max has units in Aoa, Inter and Reward, but Aoa has no class to create, so two modules remain
  // of three formats.
  ASSERT_EQ(init->AdUnitModule().Count(), 2u);
  FakeModule* inter = ModuleOf(init, AD_TYPE::Inter);
  FakeModule* reward = ModuleOf(init, AD_TYPE::Reward);  // found through AdUnitmoduleReward_Max
  ASSERT_NE(inter, nullptr);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(inter->gameObject()->name(), "InterModule");
  EXPECT_EQ(inter->transform()->parent(), init->transform());
  // Admob's "a1" sits between the two and is filtered out, while the order of the list is kept.
  EXPECT_EQ(inter->givenIds, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(inter->adFomart(), AD_TYPE::Inter);
  EXPECT_EQ(reward->gameObject()->name(), "RewardModule");
  for (const char* line : {"[Tovar3rdLib]AdnetWork Max init done!",
                           "[Tovar3rdLib] ==> Create ad unit Brix.AdUnitModuleInter_Max",
                           "[Tovar3rdLib] ==> Create ad unit Brix.AdUnitModuleReward_Max",
                           "[Tovar3rdLib] ==> Add ad unit Brix.AdUnitmoduleReward_Max of object "
                           "RewardModule",
                           "[Tovar3rdLib]Module Max->Inter start init!"}) {
    EXPECT_EQ(log.Count(line), 1) << line;
  }
  // The format without a module answers false with its error.
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Aoa, 0));
  // The count in the message is the number of modules held, here Inter and Reward.
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "adformat Aoa not exist, count: 2, it may casuse QuarnSDK still initing!, "
                      "dont worry! "),
            1);
}

TEST_F(InitBase, ANetworkWithoutUnitsIsDoneAtOnceAndCreatesNothing) {
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::IronSource, MixedAsset());
  EXPECT_FALSE(init->isInitDone());
  init->onSDKInitDone();
  // With no module to create, nothing has to wait for the drain; the step below only shows that no
  // creation was queued.
  EXPECT_TRUE(init->isInitDone());
  engine::Runner::Step();
  EXPECT_EQ(init->AdUnitModule().Count(), 0u);
  EXPECT_EQ(log.CountContaining("Create ad unit"), 0);
}

TEST_F(InitBase, TheMRecsClassIsFoundIgnoringCase) {
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::Admob, MixedAsset());
  init->onSDKInitDone();
  engine::Runner::Step();
  // The logged name is built from the format's own spelling, MRecs, even when the class that is
  // found differs in case.
  EXPECT_EQ(log.Count("[Tovar3rdLib] ==> Create ad unit Brix.AdUnitModuleMRecs_Admob"), 1);
  ASSERT_TRUE(init->AdUnitModule().ContainsKey(AD_TYPE::MRecs));
  EXPECT_EQ(ModuleOf(init, AD_TYPE::MRecs)->givenIds, (std::vector<std::string>{"x1"}));
}

TEST_F(InitBase, ASecondModuleForAFormatIsAnErrorOfItsJob) {
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::Max, MixedAsset());
  init->onSDKInitDone();
  engine::Runner::Step();
  FakeModule* first = ModuleOf(init, AD_TYPE::Inter);
  // Repeating the call queues creation again for Inter and Reward. Both collide with the modules
  // already held, hence two errors, and the first module stays in place.
  init->onSDKInitDone();
  engine::Runner::Step();
  EXPECT_EQ(ModuleOf(init, AD_TYPE::Inter), first);
  EXPECT_EQ(log.CountContaining("An item with the same key has already been added"), 2);
}

TEST_F(InitBase, HideAndLoadGoToTheFormatsModuleOrLogTheMissingModule) {
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::Max, MixedAsset());
  init->onSDKInitDone();
  engine::Runner::Step();
  // Load and Hide return the initialiser so that calls can be chained, and pass the asset-wide ID
  // on unchanged.
  EXPECT_EQ(init->Load(AD_TYPE::Inter, 2), init);
  EXPECT_EQ(init->Hide(AD_TYPE::Inter, 0), init);
  EXPECT_EQ(ModuleOf(init, AD_TYPE::Inter)->loads, std::vector<int>{2});
  EXPECT_EQ(ModuleOf(init, AD_TYPE::Inter)->hides, std::vector<int>{0});
  EXPECT_TRUE(init->IsAdLoaded(AD_TYPE::Inter, 0));
  // The answer follows the module's current state and is not remembered by the initialiser.
  ModuleOf(init, AD_TYPE::Inter)->loaded = false;
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Inter, 0));

  init->Load(AD_TYPE::Banner, 0);
  init->Hide(AD_TYPE::Banner, 0);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> this module is Ads which not contain adformat Banner!!!"
                      "Please check Getmodule() again"),
            2);
}

// Leaves the network not ready after set-up, so each test decides when, or whether, onSDKInitDone
// comes.
class ShowWait : public InitBase {
 protected:
  void SetUp() override {
    InitBase::SetUp();
    init = Brix::StartInit(AD_NETWORK::Max, MixedAsset());
    (*init->listCallbacks())[AD_TYPE::Inter].Event[AdUnitEvent::OnPreOpen]->Add(
        Brix::AdEventHandler::Handler::Lambda(
            [this](AD_NETWORK network, const Brix::AdEventDatas& datas) {
              // Only the size of the data is kept, because a pre-open event is expected to carry
              // none.
              preOpens.push_back({network, datas.size()});
            }));
  }

  void Show(AD_TYPE type = AD_TYPE::Inter, int ID = 0) {
    init->ShowAsync(
        type,
        [this](int id, AdUnitState state) {
          answers.push_back({id, state});
        },
        ID, std::string("menu"));
  }

  Brix::FakeInit* init = nullptr;
  std::vector<Answer> answers;
  std::vector<std::pair<AD_NETWORK, size_t>> preOpens;
};

TEST_F(ShowWait, AReadyNetworkShowsInsideTheCallAndReportsPreOpenAtTheDrain) {
  init->onSDKInitDone();
  engine::Runner::Step();
  FakeModule* inter = ModuleOf(init, AD_TYPE::Inter);
  Show(AD_TYPE::Inter, 2);
  EXPECT_EQ(inter->shows, std::vector<int>{2});
  EXPECT_EQ(inter->placement(), std::optional<std::string>("menu"));
  // The module was shown inside the call, but its event goes through the job queue and needs one
  // more step.
  EXPECT_TRUE(preOpens.empty());
  engine::Runner::Step();
  EXPECT_EQ(preOpens, (std::vector<std::pair<AD_NETWORK, size_t>>{{AD_NETWORK::Max, 0u}}));
  // After a show that succeeds the answer is left to the module, and this fake gives none.
  EXPECT_TRUE(answers.empty());
}

TEST_F(ShowWait, WaitsForTheNetworkThenShows) {
  Show();
  engine::Runner::RunFor(0.5f);
  EXPECT_TRUE(answers.empty());
  init->onSDKInitDone();
  // This short run has to cover both the creation of the module and the waiting show noticing that
  // the network is ready.
  engine::Runner::RunFor(0.2f);
  EXPECT_EQ(ModuleOf(init, AD_TYPE::Inter)->shows, std::vector<int>{0});
  EXPECT_EQ(preOpens.size(), 1u);
  EXPECT_TRUE(answers.empty());
}

TEST_F(ShowWait, ANetworkThatNeverBecomesReadyAnswersNoneAfterTheLimit) {
  Show();
  // With the limit at 30000 ms this stops at 29 s, still waiting; the next 1.5 s reach 30.5 s and
  // pass the limit.
  engine::Runner::RunFor(Brix::Init_::kShowWaitLimitMilliseconds / 1000.0f - 1.0f, 0.1f);
  EXPECT_TRUE(answers.empty());
  engine::Runner::RunFor(1.5f, 0.1f);
  EXPECT_EQ(answers, (std::vector<Answer>{{0, AdUnitState::None}}));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> AdnetWork Max not ready after 30000 ms, skip show Inter!"),
            1);
  EXPECT_TRUE(preOpens.empty());
}

TEST_F(ShowWait, AFormatWithoutModuleOrAThrowingShowAnswersNone) {
  init->onSDKInitDone();
  engine::Runner::Step();
  Show(AD_TYPE::Banner, 1);
  ModuleOf(init, AD_TYPE::Inter)->throwOnShow = true;
  Show(AD_TYPE::Inter, 0);
  // Failures are answered through the queue too, so a caller never gets its callback from inside
  // ShowAsync here. The drain then delivers them in the order of the calls.
  EXPECT_TRUE(answers.empty());
  engine::Runner::Step();
  EXPECT_EQ(answers, (std::vector<Answer>{{1, AdUnitState::None}, {0, AdUnitState::None}}));
  EXPECT_EQ(log.CountContaining("which not contain adformat Banner!!!"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "show broke"), 1);
  // Neither a missing module nor a show that throws may report an ad as about to open.
  EXPECT_TRUE(preOpens.empty());
}

TEST_F(InitBase, AnEventOfAFormatMissingFromTheTableIsAnErrorOfItsJob) {
  Brix::FakeInit* init =
      Brix::StartInit(AD_NETWORK::Max, MixedAsset(), std::make_shared<Brix::DictUnitCallback>());
  // The call itself succeeds even though the table is empty. The handler is looked up in the
  // queued job, so the error appears only after the step.
  init->EventCallback(AD_TYPE::Inter, AdUnitEvent::OnLoaded, {});
  engine::Runner::Step();
  EXPECT_EQ(log.CountContaining("The given key 'Inter' was not present"), 1);
}

TEST(LumoEventCallback, ATableHasEveryEventInValueOrderWithoutHandlers) {
  const Brix::LumoEventCallback table = Brix::LumoEventCallback::WithEveryEvent();
  std::vector<int> keys;
  for (const auto& [event, handler] : table.Event) {
    keys.push_back(static_cast<int>(event));
    // Every event already has a handler object, so a listener can be added without creating an
    // entry first.
    EXPECT_FALSE(handler->HasListeners());
  }
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
