// Analytics events and remote values through FireBaseBridge on the stand-in service, once the
// fetch is done: a text-path event (sent inside the call), a typed event (sent at the next
// frame's queue drain, frame included), level start and end, and remote value reads.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runner.h"
#include "sdk/FireBaseBridge.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

using Brix::FireBaseBridge;
using Parameter = services::firebase::AnalyticsParameter;

// A bridge whose fetch is done, on a fresh engine and backend.
struct Setup {
  Setup() {
    engine::Runner::Reset();
    backend = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseBackend::FetchScript script;
    script.values = {{"inter_player_dead", "true"}, {"first_time_delay", "30"}};
    backend->ScriptFetch(script);
    services::firebase::FirebaseService::Install(backend);
    bridge = FireBaseBridge::Instant();
  }
  ~Setup() {
    engine::Runner::Reset();
    services::firebase::FirebaseService::Install(nullptr);
  }
  // The sink keeps every event; emptied now and then so memory stays flat (cost included).
  void Trim(int64_t i) {
    if ((i & 1023) == 0) backend->analytics().Clear();
  }

  std::shared_ptr<services::firebase::FirebaseBackend> backend;
  FireBaseBridge* bridge = nullptr;
};

void BM_TextEvent(benchmark::State& state) {
  Setup setup;
  int64_t i = 0;
  for (auto _ : state) {
    setup.bridge->LogEventWithParameterAsync(
        "ads_Inter_OnShowed", Brix::EventTable{{"placement", "Main Menu:1"}, {"id", 0}});
    setup.Trim(++i);
  }
  if (!setup.bridge->isFetchDOne()) state.SkipWithError("fetch not done");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextEvent);

void BM_TypedEventWithDrain(benchmark::State& state) {
  Setup setup;
  int64_t i = 0;
  for (auto _ : state) {
    setup.bridge->LogEventWithParameterAsync(
        "ad_impression", std::vector<Parameter>{Parameter("ad_format", "Inter"),
                                                Parameter("value", 0.0125), Parameter("level", 4)});
    engine::Runner::Step();
    setup.Trim(++i);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypedEventWithDrain);

void BM_LevelStartAndEndWithDrain(benchmark::State& state) {
  Setup setup;
  int64_t i = 0;
  for (auto _ : state) {
    setup.bridge->LogLevelStart(3, 2);
    setup.bridge->LogLevelEnd(3, Brix::LevelState::win, 2);
    engine::Runner::Step();
    setup.Trim(++i);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LevelStartAndEndWithDrain);

void BM_RemoteValueRead(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FireBaseBridge::GetValueRemote("first_time_delay").LongValue());
  }
}
BENCHMARK(BM_RemoteValueRead);

void BM_RemoteBooleanRead(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FireBaseBridge::GetValueRemote("inter_player_dead").BooleanValue());
  }
}
BENCHMARK(BM_RemoteBooleanRead);

}  // namespace
