// Taking down a scene's root objects one by one, oldest first (the order a level's parts are
// destroyed in), at 1,000 and 10,000 roots: each removal from the scene's root list should cost
// the same at both sizes, so the time per root stays flat.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"

namespace {

void BM_DestroyRootsOldestFirst(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> roots(static_cast<size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runner::Reset();
    for (auto& root : roots) root = engine::GameObject::Create("root");
    state.ResumeTiming();
    for (engine::GameObject* root : roots) engine::DestroyImmediate(root);
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::Runner::Reset();
}
BENCHMARK(BM_DestroyRootsOldestFirst)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
