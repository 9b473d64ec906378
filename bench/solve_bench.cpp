// solve on each capability's worked example, request JSON to answer JSON, the way the
// desktop and ov-solve ask: one benchmark per capability of the built-in package, each
// cycling through copies of its example whose fractional numbers are jittered by up to
// 5% (fixed seed, so every run times the same requests). The closing report gives the
// median over the capabilities of the time per request.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/request.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "median_reporter.h"
#include "registrations.h"

namespace {

namespace json = ov::json;

// The value with every non-integer number scaled by a factor in [0.95, 1.05].
json::Value jittered(const json::Value& v, std::mt19937& random) {
  switch (v.kind()) {
    case json::Kind::Number: {
      std::string_view text = *v.number_text();
      if (text.find_first_of(".eE") == std::string_view::npos) return v;
      std::uniform_real_distribution<double> factor(0.95, 1.05);
      return json::Value::from_double(*v.as_double() * factor(random));
    }
    case json::Kind::Array: {
      json::Value out = json::Value::array();
      for (const json::Value& item : v.items()) out.push_back(jittered(item, random));
      return out;
    }
    case json::Kind::Object: {
      json::Value out = json::Value::object();
      for (const json::Member& m : v.members()) out.set(m.name, jittered(m.value, random));
      return out;
    }
    default: return v;
  }
}

std::vector<std::string> jittered_requests(const std::string& example, std::mt19937& random) {
  constexpr int kCopies = 64;
  json::ParseResult parsed = json::parse(example);
  std::vector<std::string> requests{example};
  for (int i = 1; i < kCopies && parsed.ok(); ++i) {
    requests.push_back(json::write(jittered(parsed.value(), random)));
  }
  return requests;
}

void BM_Solve(benchmark::State& state, std::vector<std::string> requests) {
  const ov::Model& model = ef::get_model();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ov::solve_request_text(model, requests[next]));
    next = next + 1 == requests.size() ? 0 : next + 1;
  }
}

}  // namespace

void register_solve_benchmarks(MedianReporter& reporter) {
  std::mt19937 random(20261212);
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    std::string example = ef::request_of_structured_example(spec.structured_example).value_or("");
    benchmark::RegisterBenchmark(("BM_Solve/" + spec.key).c_str(), BM_Solve,
                                 jittered_requests(example, random))
        ->Unit(benchmark::kMicrosecond);
  }
  reporter.add_family("BM_Solve/", "capabilities", "request");
}
