// Loading the built-in package, as a process does once at start-up: the load the program
// does (records placed by the layout found at build time, read on first use), the same
// followed by the first use of one procedure and of every record, the same load finding
// the records in the text, and the strict load that reads every procedure at once.
#include <benchmark/benchmark.h>

#include "lib/builtin_pack_layout.h"
#include "model_data.h"
#include "pack/load_pack.h"

namespace {

void BM_LoadBuiltInPackage(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ov::load_builtin_pack_text(ov::data::model_package(), ef::builtin_pack_layout()));
  }
}
BENCHMARK(BM_LoadBuiltInPackage)->Unit(benchmark::kMicrosecond);

void BM_LoadBuiltInPackageAndUseOneProcedure(benchmark::State& state) {
  for (auto _ : state) {
    ov::PackResult<ov::ModelPackage> loaded =
        ov::load_builtin_pack_text(ov::data::model_package(), ef::builtin_pack_layout());
    benchmark::DoNotOptimize(ov::find_procedure(*loaded, "loan_payment"));
  }
}
BENCHMARK(BM_LoadBuiltInPackageAndUseOneProcedure)->Unit(benchmark::kMicrosecond);

void BM_LoadBuiltInPackageAndUseEveryRecord(benchmark::State& state) {
  for (auto _ : state) {
    ov::PackResult<ov::ModelPackage> loaded =
        ov::load_builtin_pack_text(ov::data::model_package(), ef::builtin_pack_layout());
    benchmark::DoNotOptimize(loaded->procedures.all().data());
    benchmark::DoNotOptimize(loaded->forms.all().data());
  }
}
BENCHMARK(BM_LoadBuiltInPackageAndUseEveryRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadBuiltInPackageFindingRecords(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ov::load_builtin_pack_text(ov::data::model_package()));
  }
}
BENCHMARK(BM_LoadBuiltInPackageFindingRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadBuiltInPackageStrictly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ov::load_pack_text(ov::data::model_package()));
}
BENCHMARK(BM_LoadBuiltInPackageStrictly)->Unit(benchmark::kMicrosecond);

}  // namespace
