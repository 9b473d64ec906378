// The formula path on the engine tests' package of formula capabilities: reading the
// inputs with units, solving (candidates, Newton steps, residual checks) and the answer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/solve.h"
#include "pack/load_pack.h"

namespace {

const ov::Model& formula_model() {
  static const ov::Model model = [] {
    ov::PackResult<ov::ModelPackage> loaded = ov::load_pack_file(OV_FORMULA_PACK);
    return ov::Model{loaded.ok() ? std::move(loaded).value() : ov::ModelPackage{}, nullptr};
  }();
  return model;
}

void solve_repeatedly(benchmark::State& state, const char* key,
                      const std::vector<ov::GivenInput>& given) {
  const ov::Model& model = formula_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve(model, key, given, std::nullopt));
}

void BM_FormulaWithUnits(benchmark::State& state) {
  solve_repeatedly(state, "newton_second_law",
                   {{"m", std::string("500 g")}, {"a", std::string("3 m/s^2")}});
}
BENCHMARK(BM_FormulaWithUnits);

void BM_FormulaTwoRoots(benchmark::State& state) {
  solve_repeatedly(state, "quadratic_root", {{"a", 1.0}, {"b", -3.0}, {"c", 2.0}});
}
BENCHMARK(BM_FormulaTwoRoots);

void BM_FormulaWithDefault(benchmark::State& state) {
  solve_repeatedly(state, "warming", {{"dT", std::string("5 °C")}});
}
BENCHMARK(BM_FormulaWithDefault);

}  // namespace
