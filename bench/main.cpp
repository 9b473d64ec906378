// ov-bench: the statically registered benchmarks of every file here, and the families
// registered per capability and per question, whose medians close the report.
#include <benchmark/benchmark.h>

#include "median_reporter.h"
#include "registrations.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  register_solve_benchmarks(reporter);
  register_question_benchmarks(reporter);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
