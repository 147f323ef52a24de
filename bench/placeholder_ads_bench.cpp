// The placeholder ad network at rest: a frame with every placeholder format created and loaded
// (arg 0: no view up; arg 1: the banner and the MREC on screen), and the heap allocations such a
// frame makes (none are expected: nothing of the network runs until an ad is asked for).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_Base.h"
#include "sdk/LumoEventCallback.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/PlaceholderModule.h"

namespace {

using Brix::AD_TYPE;

constexpr AD_TYPE kLoadable[] = {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward,
                                 AD_TYPE::MRecs};

// The sample asset's placeholders, all loaded; false when a load did not end in time.
bool StartLoaded(Brix::Init_Base*& init) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
  Brix::MainThreadQueue::wkr();
  auto callbacks = std::make_shared<Brix::DictUnitCallback>();
  for (int type = 0; type <= static_cast<int>(AD_TYPE::MRecs); ++type) {
    callbacks->Add(static_cast<AD_TYPE>(type), Brix::LumoEventCallback::WithEveryEvent());
  }
  init = engine::GameObject::Create("Ads")->AddComponent<Brix::Init_Base>();
  init->InitSDK(Brix::Brix_Data::Load(), callbacks);
  return engine::Runner::RunUntil(
      [init] {
        for (AD_TYPE format : kLoadable) {
          if (!init->IsAdLoaded(format, 0)) return false;
        }
        return true;
      },
      60.0f);
}

bool ViewUp(Brix::Init_Base* init, AD_TYPE format) {
  const auto* module = static_cast<Brix::PlaceholderModule*>(init->AdUnitModule()[format].Get());
  return module->view()->activeSelf();
}

void BM_PlaceholderAdsIdleFrame(benchmark::State& state) {
  bench::FreshEngine();
  Brix::Init_Base* init = nullptr;
  if (!StartLoaded(init)) {
    state.SkipWithError("the placeholders did not load");
    return;
  }
  if (state.range(0) == 1) {
    init->ShowAsync(AD_TYPE::Banner);
    init->ShowAsync(AD_TYPE::MRecs);
  }
  engine::Runner::StepFrames(10);  // the shows' events delivered
  if (state.range(0) == 1 && !(ViewUp(init, AD_TYPE::Banner) && ViewUp(init, AD_TYPE::MRecs))) {
    state.SkipWithError("a show draw failed");
    return;
  }
  long allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    engine::Runner::Step();
    allocations += bench::AllocationCount() - before;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  engine::Runner::Reset();
}
BENCHMARK(BM_PlaceholderAdsIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
