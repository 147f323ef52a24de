// The start-up on the sample content, from the splash scene to the frame in which the app state
// becomes Playing: the loading bar done, the game scene and its first world loaded, the loading
// scene gone. The waits the loaders prescribe pass on the virtual clock; what is measured is the
// CPU time of the frames on the way (virtual_s: the seconds of the virtual clock they cover).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/FreshEngine.h"
#include "content/scenes/StartScenes.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GM.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/LoadingScene.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

bool Playing() {
  const GM* gm = LoadingScene::GameSceneManager();
  return gm && gm->flow && gm->flow->eGMState() == EGMState::Playing;
}

void BM_StartUpToPlaying(benchmark::State& state) {
  float virtualSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::FreshEngine();
    auto backend = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(backend);
    state.ResumeTiming();

    engine::SceneManager::LoadScene(content::kSplashScene);
    const bool playing = engine::Runner::RunUntil(Playing, 30.0f);

    state.PauseTiming();
    virtualSeconds = engine::Time::unscaledTime();
    backend->JoinWorkers();
    engine::Runner::Reset();
    services::firebase::FirebaseService::Install(nullptr);
    state.ResumeTiming();
    if (!playing) {
      state.SkipWithError("the start-up did not reach Playing");
      break;
    }
  }
  state.counters["virtual_s"] = virtualSeconds;
}
BENCHMARK(BM_StartUpToPlaying)->Unit(benchmark::kMillisecond);

}  // namespace
