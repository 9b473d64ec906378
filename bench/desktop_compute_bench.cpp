// One computation through the compute bridge with its figures, as a compute worker runs it,
// one figure rasterised, the reading of the model index, and the whole self-test.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "compute/compute_bridge.h"
#include "compute/figures.h"
#include "compute/rasterize.h"
#include "data/input_fields.h"
#include "data/model_document.h"
#include "desktop_documents.h"
#include "selftest/selftest.h"

namespace {

void BM_ComputeWithFigures(benchmark::State& state) {
  const orvane::ModelDescriptor& descriptor = orvane::model_descriptors()[0];
  std::optional<orvane::CapabilityInputs> inputs = orvane::capability_input_fields("loan_payment");
  if (!inputs) {
    state.SkipWithError("loan_payment is not in the model");
    return;
  }
  for (auto _ : state) {
    orvane::ComputeOutcome outcome = orvane::run_compute(descriptor, *inputs);
    std::vector<orvane::RenderedFigure> figures =
        orvane::build_figures(descriptor.get_model, outcome.request_json, false, 2.0f);
    benchmark::DoNotOptimize(figures.data());
  }
}
BENCHMARK(BM_ComputeWithFigures)->Unit(benchmark::kMillisecond);

void BM_ComputeWithoutFigures(benchmark::State& state) {
  const orvane::ModelDescriptor& descriptor = orvane::model_descriptors()[0];
  std::optional<orvane::CapabilityInputs> inputs = orvane::capability_input_fields("loan_payment");
  for (auto _ : state) benchmark::DoNotOptimize(orvane::run_compute(descriptor, *inputs).rows.data());
}
BENCHMARK(BM_ComputeWithoutFigures)->Unit(benchmark::kMicrosecond);

// One planned figure of the same computation rasterised at the window's scale.
void BM_RasterizeFigure(benchmark::State& state) {
  const orvane::ModelDescriptor& descriptor = orvane::model_descriptors()[0];
  std::optional<orvane::CapabilityInputs> inputs = orvane::capability_input_fields("loan_payment");
  orvane::ComputeOutcome outcome = orvane::run_compute(descriptor, *inputs);
  std::vector<orvane::RenderedFigure> figures =
      orvane::build_figures(descriptor.get_model, outcome.request_json, false, 1.0f);
  if (figures.empty()) {
    state.SkipWithError("no figure planned");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::rasterize_figure(figures[0].svg, state.range(0) != 0, 2.0f));
  }
}
BENCHMARK(BM_RasterizeFigure)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The strict reading of the built-in model index, done once per process on first use.
void BM_ReadModelIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvane::read_model_index(ov::data::model_index()).ok());
}
BENCHMARK(BM_ReadModelIndex)->Unit(benchmark::kMillisecond);

void BM_Selftest(benchmark::State& state) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) benchmark::DoNotOptimize(orvane::run_selftest(sink));
  std::fclose(sink);
}
BENCHMARK(BM_Selftest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
