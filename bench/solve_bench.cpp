// solve on each capability's worked example, request JSON to answer JSON, the way
// the desktop asks: one benchmark per capability of the built-in package.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/request.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"

namespace {

void BM_Solve(benchmark::State& state, std::string request) {
  const ov::Model& model = ef::get_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request_text(model, request));
}

int register_capabilities() {
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    benchmark::RegisterBenchmark(("BM_Solve/" + spec.key).c_str(), BM_Solve,
                                 ef::request_of_structured_example(spec.structured_example)
                                     .value_or(""));
  }
  return 0;
}

const int registered = register_capabilities();

}  // namespace
