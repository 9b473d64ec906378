// Laying out a typical formula, as the capability page does every frame.
#include <benchmark/benchmark.h>

#include "json/json.h"
#include "math/formula_check.h"
#include "math/formula_layout.h"
#include "math/formula_paint.h"
#include "math/formula_tree.h"
#include "math/headless_ui.h"

namespace {

using namespace orvane::math;

// Compound interest: a power of a fenced sum with a fraction, the usual size of the model's
// formulas.
const ov::json::Value& compound_interest() {
  // Parsed on the first call and handed out by reference afterwards. The three benchmarks call
  // this inside their timed loops, so the one parse falls into the first iteration that asks for
  // it and the later ones pay for a lookup. The nested arrays spell A = P(1 + r/m)^(mt).
  static const ov::json::Value tree =
      ov::json::parse(
          R"~(["g",[["i","A"],["o","="],["i","P"],["^",["d","(",")",["g",[["n","1"],["o","+"],["f",["g",[["i","r"]]],["g",[["i","m"]]]]]]],["g",[["i","m"],["i","t"]]]]]])~")
          .value();
  return tree;
}

HeadlessUi& ui() {
  // Built on first use and kept until exit, so that both font-using benchmarks share one set of
  // fonts. They call ui() before their loops, which keeps the set-up out of the times.
  static HeadlessUi instance;
  return instance;
}

void BM_LayoutCompoundInterest(benchmark::State& state) {
  const ImGuiTextMeasurer measurer(*ui().fonts());
  const FormulaContext ctx{measurer, 0xFFFFFFFF, 0xFFFFFFFF};
  for (auto _ : state) {
    FormulaBox box = layout_formula(ctx, compound_interest(), {21, 21, true});
    benchmark::DoNotOptimize(box);
  }
}
BENCHMARK(BM_LayoutCompoundInterest);

void BM_FitMainFormulaNarrow(benchmark::State& state) {
  const ImGuiTextMeasurer measurer(*ui().fonts());
  const FormulaContext ctx{measurer, 0xFFFFFFFF, 0xFFFFFFFF};
  for (auto _ : state) {
    auto lines = fit_main_formula(ctx, compound_interest(), 100);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_FitMainFormulaNarrow);

// Works on the tree alone, with no measurer or context, so running it by itself never builds the
// fonts.
void BM_ValidateCompoundInterest(benchmark::State& state) {
  for (auto _ : state) {
    auto problem = validate_formula_tree(compound_interest());
    benchmark::DoNotOptimize(problem);
  }
}
BENCHMARK(BM_ValidateCompoundInterest);

}  // namespace
