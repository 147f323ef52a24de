// Ending objects: destroying, and separately deactivating, N objects whose component runs one
// routine, against the same objects without a routine. The figure is the ratio of a
// `routines:1` run to the `routines:0` run of the same size; it stays small when stopping an
// object's routines costs in proportion to that object's own routines.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"

namespace {

class Waiter : public engine::Behaviour {
 public:
  bool runRoutine = false;
  void Start() override {
    if (runRoutine) StartRoutine(WaitForever());
  }

 private:
  engine::Routine WaitForever() {
    for (;;) co_await engine::WaitForSeconds(1e6f);
  }
};

std::vector<engine::GameObject*> MakeStartedObjects(int count, bool runRoutine) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("waiter");
    go->AddComponent<Waiter>()->runRoutine = runRoutine;
    objects.push_back(go);
  }
  engine::Runner::Step();  // Start runs: the routines begin and wait
  return objects;
}

// Times `end` over every object, each run on fresh objects that have started.
void EndEachObject(benchmark::State& state, void (*end)(engine::GameObject*)) {
  engine::Runner::Reset();
  const int count = static_cast<int>(state.range(0));
  const bool runRoutine = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<engine::GameObject*> objects = MakeStartedObjects(count, runRoutine);
    state.ResumeTiming();
    for (engine::GameObject* go : objects) end(go);
    state.PauseTiming();
    engine::Runner::Reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyObjects(benchmark::State& state) {
  EndEachObject(state, [](engine::GameObject* go) { engine::DestroyImmediate(go); });
}
BENCHMARK(BM_DestroyObjects)
    ->ArgNames({"objects", "routines"})
    ->ArgsProduct({{1000, 4000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DeactivateObjects(benchmark::State& state) {
  EndEachObject(state, [](engine::GameObject* go) { go->SetActive(false); });
}
BENCHMARK(BM_DeactivateObjects)
    ->ArgNames({"objects", "routines"})
    ->ArgsProduct({{1000, 4000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
