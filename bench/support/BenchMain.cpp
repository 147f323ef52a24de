// The benchmark programs' main: registers every library, in layer order, then runs the
// benchmarks as Google Benchmark's own main would.

#include <benchmark/benchmark.h>

#include "content/ContentLibrary.h"

int main(int argc, char** argv) {
  content::RegisterContentLibrary();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
