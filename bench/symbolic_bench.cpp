// The symbolic algebra on expressions of the size people type: reading, printing,
// derivative, expansion and numeric value should each take microseconds.
#include <benchmark/benchmark.h>

#include <variant>

#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "sym/print.h"
#include "symparse/parse_expression.h"

namespace {

using ov::sym::Expr;

Expr read(const char* text) { return std::get<Expr>(ov::symparse::parse_expression(text)); }

void BM_ParseExpression(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ov::symparse::parse_expression("2x^2 + 3x - 1"));
}
BENCHMARK(BM_ParseExpression);

void BM_PrintExpression(benchmark::State& state) {
  const Expr e = read("y/(x+1)^2 + 3sin(x)cos(x) - sqrt(2)x");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_to_string(e));
}
BENCHMARK(BM_PrintExpression);

void BM_Derivative(benchmark::State& state) {
  const Expr e = read("x^3*exp(-x)*sin(2x)");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_derivative(e, "x"));
}
BENCHMARK(BM_Derivative);

void BM_ExpandCube(benchmark::State& state) {
  const Expr e = read("(x + y + 1)^3");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_expand(e));
}
BENCHMARK(BM_ExpandCube);

// (x + y + z + t + 1)^11: 1365 terms from 15015 products, near the expansion's budget.
void BM_ExpandEleventhPower(benchmark::State& state) {
  const Expr e = read("(x+y+z+t+1)^11");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_expand(e));
}
BENCHMARK(BM_ExpandEleventhPower)->Unit(benchmark::kMillisecond);

// A short text whose expansion would take millions of products: the refusal's cost.
void BM_ExpandRefused(benchmark::State& state) {
  const Expr e = read("(x+y(x+x-1-x*y-xyx)^22x)^2y(x+x-1-x*y-xyx)^22x");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_expand(e));
}
BENCHMARK(BM_ExpandRefused)->Unit(benchmark::kMillisecond);

// The value of a constant expression: doubles, then the check at 128 bits.
void BM_ValueChecked(benchmark::State& state) {
  const Expr e = read("sqrt(2)exp(1/3) + sin(2)^2 - log(7)/pi");
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_evalf(e, ov::sym::NoSymbols{}));
}
BENCHMARK(BM_ValueChecked);

// The dearest checks: a cancellation to the rounding, a zero known only by its bound
// (about 1100 bits), a real value through complex ones, and a zero that no precision up
// to the limit tells (4096 bits).
void BM_ValueCheckedAtHighPrecision(benchmark::State& state) {
  static const char* const kTexts[] = {"(pi - 884279719003555/281474976710656)*10^16",
                                       "sqrt(2)sqrt(5) - sqrt(10)", "csc(asin(-8))",
                                       "(sqrt(2)sqrt(5) - sqrt(10))^(1/64)"};
  const Expr e = read(kTexts[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym::sym_evalf(e, ov::sym::NoSymbols{}));
}
BENCHMARK(BM_ValueCheckedAtHighPrecision)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
