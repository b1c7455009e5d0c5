// The benchmarks' main: Google Benchmark's own, after the product's classes are registered so
// that scenes can name them.

#include <benchmark/benchmark.h>

#include "app/Classes.h"

int main(int argc, char** argv) {
  app::RegisterAllClasses();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
