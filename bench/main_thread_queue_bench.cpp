// The SDK's main-thread queue: jobs per second from 1 and 8 producer threads, drained by the
// main thread's frames.

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Runner.h"
#include "sdk/MainThreadQueue.h"

namespace {

void BM_QueueProducers(benchmark::State& state) {
  engine::Runner::Reset();
  const int producers = static_cast<int>(state.range(0));
  constexpr int kJobsEach = 20000;
  Brix::MainThreadQueue* queue = Brix::MainThreadQueue::wkr();
  // A plain integer is enough because producers only enqueue the increments, which run on this
  // thread inside Runner::Step.
  int64_t ran = 0;
  for (auto _ : state) {
    ran = 0;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
      threads.emplace_back([&] {
        for (int i = 0; i < kJobsEach; ++i) queue->AddJob([&ran] { ++ran; });
        ++done;
      });
    }
    while (done.load(std::memory_order_acquire) < producers) engine::Runner::Step(0.001f);
    for (auto& t : threads) t.join();
    // A producer's last jobs may arrive after the loop's final drain, so one more frame runs them
    // before the count is checked; 8 producers must give 8 * 20000 = 160000.
    engine::Runner::Step(0.001f);
    if (ran != int64_t{producers} * kJobsEach) state.SkipWithError("jobs lost");
  }
  state.SetItemsProcessed(state.iterations() * producers * kJobsEach);
  engine::Runner::Reset();
}
// Real time is used because the main thread's CPU time would leave out the producers' work.
BENCHMARK(BM_QueueProducers)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
