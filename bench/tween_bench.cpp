// The tween pass: one frame's step of many running tweens, and the allocations it makes (none
// are expected once the tweens exist; the counter reports them per pass).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

float g_sink = 0;

void StartTweens(int count) {
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = engine::GameObject::Create("tweened")->transform();
    // Long tweens, so none ends during the run: a move, a rotation and a value with callbacks.
    engine::Tweens::Move(t, {10, 0, 0}, 1e6f).SetId("move");
    engine::Tweens::Rotate(t, {0, 360, 0}, 1e6f, engine::RotateMode::FastBeyond360);
    engine::Tweens::Value(0, 1, 1e6f, [](float v) { g_sink = v; }).OnUpdate([] {});
  }
}

void BM_TweenPass(benchmark::State& state) {
  engine::Runner::Reset();
  const int objects = static_cast<int>(state.range(0));
  StartTweens(objects);
  engine::Runner::Step(0.02f);  // every tween has started
  long allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    engine::TweenManager::Get().Update();
    allocations += bench::AllocationCount() - before;
  }
  state.SetItemsProcessed(state.iterations() * objects * 3);
  state.counters["allocations_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  engine::Runner::Reset();
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing short tweens: the cost of the record pool, and the allocations a start
// makes.
void BM_ShortTweens(benchmark::State& state) {
  engine::Runner::Reset();
  engine::Transform* t = engine::GameObject::Create("tweened")->transform();
  long allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    for (int i = 0; i < 100; ++i) engine::Tweens::LocalMove(t, {1, 0, 0}, 0.01f).SetId("short");
    allocations += bench::AllocationCount() - before;
    engine::Runner::Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  // Starting tweens once the pool has its records: none are expected.
  state.counters["allocations_per_start"] =
      benchmark::Counter(static_cast<double>(allocations) / (state.iterations() * 100.0));
  engine::Runner::Reset();
}
BENCHMARK(BM_ShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
