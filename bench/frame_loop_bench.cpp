// The frame loop: one frame over 1,000 objects whose component has Update and FixedUpdate.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  float velocity = 0;
  void FixedUpdate() override { velocity += 0.1f; }
  void Update() override { angle += velocity * 0.016f; }
};

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Runner::Reset();
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  }
  engine::Runner::Step(0.02f);  // everything has started
  for (auto _ : state) {
    engine::Runner::Step(0.02f);  // one fixed step and one update per object
  }
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
  engine::Runner::Reset();
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Object creation and destruction through the whole lifecycle (Awake, OnEnable, Start, destroy).
void BM_CreateAndDestroy(benchmark::State& state) {
  engine::Runner::Reset();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      engine::GameObject* go = engine::GameObject::Create("temp");
      go->AddComponent<Spinner>();
      engine::Destroy(go);
    }
    engine::Runner::Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  engine::Runner::Reset();
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
