// Operators on inline values allocate nothing: these should run in nanoseconds.
#include <benchmark/benchmark.h>

#include "num/number_text.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/format.h"

namespace {

using ov::py::PyValue;

// Both operands are made before the loop, here and in the benchmarks below, so the time is that of
// the operator and its result: 123456 + 789 = 124245.
void BM_AddInts(benchmark::State& state) {
  PyValue a = PyValue::from_int(123456), b = PyValue::from_int(789);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::op_add(a, b));
}
BENCHMARK(BM_AddInts);

// The product, 97406784, still fits in 32 bits.
void BM_MulInts(benchmark::State& state) {
  PyValue a = PyValue::from_int(123456), b = PyValue::from_int(789);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::op_mul(a, b));
}
BENCHMARK(BM_MulInts);

void BM_AddFloats(benchmark::State& state) {
  PyValue a = PyValue::from_float(1.25), b = PyValue::from_float(2.5);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::op_add(a, b));
}
BENCHMARK(BM_AddFloats);

// Operands of two kinds, where the benchmarks above use one: 1.25 * 3 = 3.75, which a double holds
// exactly.
void BM_MulFloatByInt(benchmark::State& state) {
  PyValue a = PyValue::from_float(1.25), b = PyValue::from_int(3);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::op_mul(a, b));
}
BENCHMARK(BM_MulFloatByInt);

void BM_ValueEqIntFloat(benchmark::State& state) {
  PyValue a = PyValue::from_int(3), b = PyValue::from_float(3.0);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::value_eq(a, b));
}
BENCHMARK(BM_ValueEqIntFloat);

// The literal has 17 significant digits, the most a double needs to be read back exactly, so this
// is a long case for the text.
void BM_FloatRepr(benchmark::State& state) {
  double x = 1199.1010503055138;
  for (auto _ : state) benchmark::DoNotOptimize(ov::num::float_repr(x));
}
BENCHMARK(BM_FloatRepr);

void BM_FormatValueSigDigits(benchmark::State& state) {
  PyValue x = PyValue::from_float(1199.1010503055138);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::format_value(x, "g"));
}
BENCHMARK(BM_FormatValueSigDigits);

// In Python's format language this scales by 100 and rounds to no decimals: 0.0725 becomes 7.25,
// then 7%.
void BM_FormatValuePercent(benchmark::State& state) {
  PyValue x = PyValue::from_float(0.0725);
  for (auto _ : state) benchmark::DoNotOptimize(ov::py::format_value(x, ".0%"));
}
BENCHMARK(BM_FormatValuePercent);

}  // namespace
