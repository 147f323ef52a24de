// The game's resident heap: bytes in use after the sample game scene ("Kart") has loaded and
// started its first world (the saved world, the meadow), over the bytes in use before, as the C
// allocator counts them (bench/support). Each iteration loads from a fresh engine; the figure
// is the counter, not the time.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

constexpr float kStep = 0.02f;

void BM_GameSceneResidentBytes(benchmark::State& state) {
  double bytes = 0;
  for (auto _ : state) {
    auto analytics = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(analytics);
    bench::FreshEngine();
    const int64_t before = bench::HeapBytesInUse();
    engine::SceneManager::LoadScene(content::kKartScene);
    engine::Runner::RunFor(2.0f, kStep);  // the world loads and its car settles
    bytes = static_cast<double>(bench::HeapBytesInUse() - before);
    analytics->JoinWorkers();
    bench::FreshEngine();
    services::firebase::FirebaseService::Install(nullptr);
  }
  state.counters["resident_bytes"] = bytes;
}
BENCHMARK(BM_GameSceneResidentBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
