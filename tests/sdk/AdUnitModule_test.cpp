// The format module base: ID checks against the format-wide unit list, the kept callback and
// placement of a show, and callback errors.

#include "sdk/AdUnitModule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "tests/sdk/AdModuleFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitState;
using Brix::FakeModule;
using engine::LogLevel;

// Checks how a format module decides on an ID and whom it answers. Each test builds an initialiser
// for one network, hangs a module below it and calls Show, CheckID or InvokeCallback, while
// callbacks write what they receive into lists of Answer. An accepted show replaces the kept
// callback and placement, and a refused one leaves both alone and answers None on the next frame.
// IDs are positions in the format's whole list, across networks.
struct Answer {
  int id;
  AdUnitState state;
  bool operator==(const Answer&) const = default;
};

// Inter: a MAX unit, an AdMob unit, then the MAX unit's id again.
class ModuleBase : public kart::testing::EngineTest {
 protected:
  // The module class is the same for every network. What differs is the initialiser's network, and
  // with it the units that count as its own.
  FakeModule* ModuleFor(AD_NETWORK network) {
    Brix::FakeInit* init = Brix::StartInit(
        network,
        Brix::AssetWith(
            {{AD_TYPE::Inter,
              {{AD_NETWORK::Max, "m1"}, {AD_NETWORK::Admob, "a1"}, {AD_NETWORK::Max, "m1"}}}}));
    engine::GameObject* object = engine::GameObject::Create("InterModule", init->transform());
    FakeModule* module = object->AddComponent<Brix::AdUnitModuleInter_Max>();
    // The module is handed only its own network's ids, while callers use positions in the full
    // list. For AdMob that is just "a1", found at position 1.
    module->Init(init, AD_TYPE::Inter, init->Brix_Data()->getAdUnitIds(AD_TYPE::Inter, network));
    return module;
  }

  // The callback writes through a reference, so the list must live as long as the module may call
  // it.
  Brix::AdUnitModule::UnitCallback Recorder(std::vector<Answer>& to) {
    return [&to](int id, AdUnitState state) { to.push_back({id, state}); };
  }
};

TEST_F(ModuleBase, CheckIdAcceptsOnlyListedUnitsOfItsOwnNetwork) {
  struct Case {
    AD_NETWORK network;
    int id;
    bool accepted;
    int wrongNetErrors;
  };
  // Position 1 is AdMob's, so Max refuses it with an error. Positions 3 and -1 are not in the list
  // and are refused without that error. Base accepts a listed unit of another network.
  const Case cases[] = {
      {AD_NETWORK::Max, 0, true, 0},    {AD_NETWORK::Max, 1, false, 1},
      {AD_NETWORK::Max, 2, true, 0},    {AD_NETWORK::Max, 3, false, 0},
      {AD_NETWORK::Max, -1, false, 0},  {AD_NETWORK::Base, 1, true, 0},
      {AD_NETWORK::Base, -1, false, 0}, {AD_NETWORK::Admob, 2, false, 1},
  };
  for (const Case& c : cases) {
    kart::testing::ResetEngine();
    log.Clear();
    FakeModule* module = ModuleFor(c.network);
    EXPECT_EQ(module->CheckID(c.id), c.accepted) << engine::ToString(c.network) << " " << c.id;
    EXPECT_EQ(log.CountContaining("==>wrong ad net"), c.wrongNetErrors)
        << engine::ToString(c.network) << " " << c.id;
  }
  // The log is cleared in each pass, so this sees only the last case: AdMob asked for position 2,
  // a Max unit. It depends on that case staying last.
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==>wrong ad net Max - but current is Admob"),
            1);
}

TEST_F(ModuleBase, AnAcceptedShowKeepsItsCallbackAndPlacement) {
  FakeModule* module = ModuleFor(AD_NETWORK::Max);
  EXPECT_EQ(module->placement(), std::optional<std::string>("none"));
  std::vector<Answer> answers;
  module->Show(2, Recorder(answers), std::string("garage"));
  EXPECT_EQ(module->placement(), std::optional<std::string>("garage"));
  EXPECT_EQ(log.Count("[Tovar3rdLib] ==> Inter_Max call show! object Brix.AdUnitModuleInter_Max"),
            1);
  module->InvokeCallback(2, AdUnitState::Open);  // at once, in the calling thread
  EXPECT_EQ(answers, (std::vector<Answer>{{2, AdUnitState::Open}}));
}

TEST_F(ModuleBase, ARefusedShowAnswersNoneAtTheNextDrainAndKeepsThePreviousCallback) {
  FakeModule* module = ModuleFor(AD_NETWORK::Max);
  std::vector<Answer> first, refused;
  module->Show(0, Recorder(first), std::string("menu"));
  module->loaded = false;
  module->Show(0, Recorder(refused), std::string("shop"));  // not loaded
  module->Show(1, Recorder(refused));                       // AdMob's unit
  module->Show(-1, Recorder(refused));                      // below the list
  // A refusal does not call back from within Show. The answers wait for the step below.
  EXPECT_TRUE(refused.empty());
  // Three shows are refused but only one logs this, so the ID is checked before the module is
  // asked whether it is loaded.
  EXPECT_EQ(log.Count("[Tovar3rdLib] ==> Inter not loaded yet!"), 1);
  engine::Runner::Step();
  EXPECT_EQ(refused, (std::vector<Answer>{
                         {0, AdUnitState::None}, {1, AdUnitState::None}, {-1, AdUnitState::None}}));
  EXPECT_EQ(module->placement(), std::optional<std::string>("menu"));
  // The answer goes to the first show's callback, which the three refused shows must not have
  // replaced.
  module->InvokeCallback(0, AdUnitState::Closed);
  EXPECT_EQ(first, (std::vector<Answer>{{0, AdUnitState::Closed}}));
}

TEST_F(ModuleBase, ACallbackErrorIsLoggedAndStaysInTheModule) {
  FakeModule* module = ModuleFor(AD_NETWORK::Max);
  module->InvokeCallback(0, AdUnitState::Open);  // nothing kept yet: nothing happens
  module->Show(0, [](int, AdUnitState) { throw std::runtime_error("caller broke"); });
  EXPECT_NO_THROW(module->InvokeCallback(0, AdUnitState::Watched));
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==> Callback Watched - Inter error: "), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "caller broke"), 1);
}

}  // namespace
