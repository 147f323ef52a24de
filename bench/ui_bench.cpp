// The UI's per-frame paths: a tap routed through a canvas of many widgets (a 10-column grid of
// buttons laid out in the Layout phase), and the allocations a tap's frames make (none are
// expected once the canvas exists).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

int g_clicks = 0;

void CountClick() { ++g_clicks; }

// A screen-size-scaled canvas holding a grid of count buttons.
void BuildCanvas(int count) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
  auto* canvas = engine::GameObject::Create("canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>([](auto& s) {
    s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {720, 1280};
  });
  canvas->AddComponent<engine::GraphicRaycaster>();
  canvas->AddComponent<engine::GridLayoutGroup>([](auto& g) {
    g.cellSize = {70, 40};
    g.spacing = {2, 2};
  });
  for (int i = 0; i < count; ++i) {
    auto* widget = engine::GameObject::Create("button", canvas->transform());
    widget->AddComponent<engine::RectTransform>();
    widget->AddComponent<engine::Image>();
    widget->AddComponent<engine::Button>()->onClick += engine::Event<>::Handler::Of(&CountClick);
  }
  engine::Runner::Step(0.02f);  // laid out
}

void BM_TapThroughCanvas(benchmark::State& state) {
  engine::Runner::Reset();
  const int widgets = static_cast<int>(state.range(0));
  BuildCanvas(widgets);
  // The last button in the grid: the raycaster walks every widget before it finds the top one.
  const engine::Vector2 target = engine::GameObject::Find("canvas")
                                     ->transform()
                                     ->GetChild(widgets - 1)
                                     ->gameObject()
                                     ->GetComponent<engine::RectTransform>()
                                     ->rect()
                                     .center();
  g_clicks = 0;
  long allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    engine::InputFeed::SetTouches({engine::Touch{0, target, {}, engine::TouchPhase::Began}});
    engine::Runner::Step(0.02f);
    engine::InputFeed::SetTouches({engine::Touch{0, target, {}, engine::TouchPhase::Ended}});
    engine::Runner::Step(0.02f);
    allocations += bench::AllocationCount() - before;
  }
  if (g_clicks != state.iterations()) state.SkipWithError("a tap did not click the button");
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_tap"] =
      benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  engine::Runner::Reset();
}
BENCHMARK(BM_TapThroughCanvas)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
