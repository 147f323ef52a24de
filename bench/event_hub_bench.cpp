// A raise on the game's event hub with 10 listeners attached.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "game/GM_Action.h"

namespace {

// Times one raise of a two-int event whose bound handlers each add the difference to their own
// total, so every dispatch does a little real work.
struct MoneyCounter {
  int total = 0;
  void OnMoney(int from, int to) { total += to - from; }
};

void BM_HubRaiseTenListeners(benchmark::State& state) {
  engine::Runner::Reset();
  GM_Action* actions = engine::GameObject::Create("GM")->AddComponent<GM_Action>();
  // Sized up front because each handler is bound to an element's address; growing the vector after
  // subscribing would move the counters.
  std::vector<MoneyCounter> listeners(10);
  for (MoneyCounter& listener : listeners) {
    actions->OnMoneyChangeTo +=
        engine::Event<int, int>::Handler::Of<&MoneyCounter::OnMoney>(&listener);
  }
  int coins = 0;
  for (auto _ : state) {
    // Consecutive pairs such as 0 to 1, then 1 to 2, add 1 per raise, so a counter's total matches
    // the iteration count.
    actions->OnMoneyChangeTo.Invoke(coins, coins + 1);
    ++coins;
  }
  benchmark::DoNotOptimize(listeners.front().total);
  state.SetItemsProcessed(state.iterations());
  engine::Runner::Reset();
}
BENCHMARK(BM_HubRaiseTenListeners);

}  // namespace
