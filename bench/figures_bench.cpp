// plan_figures on each capability's worked example with the answer already solved, the
// way the compute worker asks after a computation; and the explanation renderer on a
// paragraph of the size the model's templates have.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/request.h"
#include "engine/solve.h"
#include "explain/explanation.h"
#include "figures/figure.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "py/work_limit.h"

namespace {

void BM_PlanFigures(benchmark::State& state, std::string request) {
  const ov::Model& model = ef::get_model();
  const ov::SolveRequest r = ov::read_solve_request(ov::json::parse(request).value());
  // The counter is read on both sides of the solve and the difference taken, so work counted
  // earlier in the process stays out of the measured answer. The solve must stay between the two
  // reads, and both come before the timed loop.
  const std::uint64_t before = ov::py::work_counter();
  const ov::Answer answer = ov::solve(model, r.key, r.given, r.target);
  const ov::figures::MeasuredAnswer measured{answer, ov::py::work_counter() - before};
  std::size_t figures = 0;
  for (auto _ : state) {
    const auto drawn = ov::figures::plan_figures(model, r.key, r.given, std::nullopt, r.target, std::nullopt, measured);
    figures = drawn.size();
    benchmark::DoNotOptimize(drawn.data());
  }
  // Set after the loop from the last iteration's count; every iteration plans the same request.
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_RenderExplanation(benchmark::State& state) {
  // Holds a value for each of the five placeholders in the paragraph below, three inputs and two
  // outputs. The figures agree with each other: 1000 * 0.05 * 3 = 150 of interest, and 1000 + 150
  // = 1150 in total.
  const ov::json::Value data = ov::json::parse(R"({
    "inputs": {"principal": {"value": 1000, "unit": ""}, "rate": {"value": 0.05, "unit": ""},
               "years": {"value": 3, "unit": ""}},
    "outputs": {"interest": {"value": 150.0, "unit": ""}, "amount": {"value": 1150.0, "unit": ""}}})").value();
  const std::string paragraph =
      "This calculation determines the simple interest and total repayment or accumulation. It uses a "
      "principal of {in:principal}, an annual rate of {in:rate}, and a time period of {in:years}. The "
      "resulting interest is {out:interest}, which when added to the original principal gives a final "
      "amount of {out:amount}. This reflects growth where earnings are not reinvested.";
  for (auto _ : state) benchmark::DoNotOptimize(ov::explain::render_explanation(paragraph, data));
}
BENCHMARK(BM_RenderExplanation);

// Returns a value merely so that the initializer of a namespace-scope constant can call it. It
// takes no reporter, so this family gets no closing median line.
int register_capabilities() {
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    benchmark::RegisterBenchmark(("BM_PlanFigures/" + spec.key).c_str(), BM_PlanFigures,
                                 ef::request_of_structured_example(spec.structured_example).value_or(""))
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}

// Initialized before main starts, so the family is already registered when main runs the
// benchmarks. It also means the model is first asked for during static initialization.
const int registered = register_capabilities();

}  // namespace
