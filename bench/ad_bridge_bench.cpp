// One show decision of the ad facade: refused by capping, and accepted for a loaded unit of a
// bench network (handed to its module inside the call), with the heap allocations a decision
// makes. The queue jobs the decisions leave are drained outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitModule.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitState;

// Always loaded; shows keep the caller's callback and nothing more.
class BenchModule final : public Brix::AdUnitModule {
 public:
  void Load(int /*ID*/) override {}
  bool IsLoaded(int /*ID*/) override { return true; }
  void Hide(int /*ID*/) override {}
};

// A network that is ready at once and builds its modules on the spot.
class BenchNetwork final : public Brix::Init_ {
 public:
  bool isInitDone() override { return _isInitDone.load(); }
  void ShowAdDebugger() override {}
  Init_* InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                 std::shared_ptr<Brix::DictUnitCallback> callbacks) override {
    _adNetWork = AD_NETWORK::Max;
    Init_::InitSDK(std::move(data), std::move(callbacks));
    onSDKInitDone();
    return this;
  }

 protected:
  void checkUnitInit(AD_TYPE format) override {
    std::vector<std::string> ids = _Brix_Data->getAdUnitIds(format, _adNetWork);
    _isInitDone = true;
    if (ids.empty()) return;
    engine::GameObject* object =
        engine::GameObject::Create(engine::ToString(format) + "Module", transform());
    auto* module = object->AddComponent<BenchModule>();
    module->Init(this, format, std::move(ids));
    _adUnitModules.Add(format, module);
  }
};

Brix::AdBridge* StartFacade() {
  bench::FreshEngine();
  engine::ClassRegistry::Register<BenchNetwork, engine::Component, Brix::Init_>(-100);
  Brix::Brix_Data& data = *Brix::Brix_Data::Load();
  data = Brix::Brix_Data();
  data.adUnits.Set(AD_TYPE::Inter, {{{AD_NETWORK::Max, "bench-inter"}}});
  return Brix::AdBridge::Instant();
}

void RunDecisions(benchmark::State& state, bool capped) {
  Brix::AdBridge* bridge = StartFacade();
  if (capped) bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, false);
  const AdUnitState expected = capped ? AdUnitState::None : AdUnitState::PreOpen;
  int64_t heard = 0;
  const Brix::AdBridge::UnitCallback callback = [&heard, expected](int, AdUnitState state) {
    if (state == expected) ++heard;
  };
  constexpr int kDrainEvery = 256;
  int pending = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    bridge->ShowAd(AD_TYPE::Inter, 0, callback);
    allocations += bench::AllocationCount() - before;
    if (++pending == kDrainEvery) {
      state.PauseTiming();
      engine::Runner::Step();
      pending = 0;
      state.ResumeTiming();
    }
  }
  engine::Runner::Step();
  if (heard != state.iterations()) state.SkipWithError("a decision went the other way");
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_show"] =
      benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  engine::Runner::Reset();
}

void BM_ShowAdRefusedByCapping(benchmark::State& state) { RunDecisions(state, true); }
BENCHMARK(BM_ShowAdRefusedByCapping)->Unit(benchmark::kMicrosecond);

void BM_ShowAdAccepted(benchmark::State& state) { RunDecisions(state, false); }
BENCHMARK(BM_ShowAdAccepted)->Unit(benchmark::kMicrosecond);

}  // namespace
