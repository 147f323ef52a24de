// One frame of 1/60 s of the obstacle world in the game scene, with no car: the spawner's
// timer, the waypoint mover's tweens and turning, the shuttle, the spinner and the swing, on top
// of the scene's own frame. The world has run 3 s before measuring, so the spawner has started.
//
// Counters: the heap allocations per frame (on average, the worst frame, the frames that
// allocated at all). The spawner builds one object every 5 s, which is where frames allocate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "game/GM.h"
#include "game/flow/GM_Car.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

using engine::Runner;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kObstacleWorld = 13;

Gameplay::Elements::Gate::WorldManager* LoadedWorld() {
  auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance();
  return loader ? loader->worldManagerCurrent().Get() : nullptr;
}

void BM_ObstacleWorldFrame(benchmark::State& state) {
  bench::FreshEngine();
  auto backend = std::make_shared<services::firebase::FirebaseBackend>();
  services::firebase::FirebaseService::Install(backend);
  engine::SceneManager::LoadScene(content::kKartScene);
  Runner::RunUntil([] { return LoadedWorld() != nullptr; }, 10.0f, kFrame);
  Runner::RunFor(0.5f, kFrame);  // the game's car is spawned: take it out
  if (CarReferent* car = GM::Instant()->cars->carReferentCurrent())
    engine::DestroyImmediate(car->gameObject());
  World::Component::CheckPointManager::SetCarRootProvider(nullptr);
  auto* before = LoadedWorld();
  Gameplay::Level::LevelGenerator::Instance()->GenerateWorld(kObstacleWorld, true);
  if (!Runner::RunUntil([&] { return LoadedWorld() && LoadedWorld() != before; }, 10.0f, kFrame)) {
    state.SkipWithError("the obstacle world did not load");
    return;
  }
  Runner::RunFor(3.0f, kFrame);

  int64_t total = 0;
  int64_t worst = 0;
  int64_t allocatingFrames = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const int64_t at = bench::AllocationCount();
    Runner::Step(kFrame);
    const int64_t allocations = bench::AllocationCount() - at;
    total += allocations;
    worst = std::max(worst, allocations);
    if (allocations > 0) ++allocatingFrames;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
  state.counters["allocs_worst_frame"] = static_cast<double>(worst);
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  backend->JoinWorkers();
  Runner::Reset();
  services::firebase::FirebaseService::Install(nullptr);
}
BENCHMARK(BM_ObstacleWorldFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
