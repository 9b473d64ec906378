// The console report, then for each family of benchmarks (the runs whose names start
// with its prefix) the median of their CPU times: one figure for a whole set of
// requests, steadier than wall time on a shared machine.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Runs named `prefix`... are one family; the closing line reads
  // "median over N <items>: T us per <item>" with their times in microseconds.
  void add_family(std::string prefix, std::string items, std::string item) {
    families_.push_back({std::move(prefix), std::move(items), std::move(item), {}});
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      for (Family& family : families_) {
        if (!run.benchmark_name().starts_with(family.prefix)) continue;
        family.us.push_back(run.GetAdjustedCPUTime() * microseconds_per(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (Family& family : families_) {
      if (family.us.empty()) continue;
      std::sort(family.us.begin(), family.us.end());
      const size_t n = family.us.size();
      const double median = n % 2 ? family.us[n / 2] : (family.us[n / 2 - 1] + family.us[n / 2]) / 2;
      std::printf("median over %zu %s: %.2f us per %s\n", n, family.items.c_str(), median,
                  family.item.c_str());
    }
  }

 private:
  struct Family {
    std::string prefix, items, item;
    std::vector<double> us;
  };

  static double microseconds_per(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-3;
      case benchmark::kMicrosecond: return 1;
      case benchmark::kMillisecond: return 1e3;
      case benchmark::kSecond: return 1e6;
    }
    return 1;
  }

  std::vector<Family> families_;
};
