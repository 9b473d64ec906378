// solve on each capability's worked example, request JSON to answer JSON, the way
// the desktop asks: one benchmark per capability of the built-in package.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/request.h"
#include "lib/model_instance.h"

namespace {

// Turns "solve('key', a=1, b=[1, 2], c='due')" into a JSON request text.
std::string request_of_example(const std::string& example) {
  size_t open = example.find('\'');
  size_t close = example.find('\'', open + 1);
  std::string request = "{\"key\":\"" + example.substr(open + 1, close - open - 1) + "\",\"inputs\":{";
  size_t pos = example.find(',', close);
  bool first = true;
  while (pos != std::string::npos && pos < example.size()) {
    size_t eq = example.find('=', pos);
    if (eq == std::string::npos) break;
    size_t name_start = example.find_first_not_of(", ", pos);
    std::string name = example.substr(name_start, eq - name_start);
    size_t value_start = eq + 1;
    size_t value_end = value_start;
    int depth = 0;
    for (; value_end < example.size(); ++value_end) {
      char c = example[value_end];
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (depth == 0 && (c == ',' || c == ')')) break;
    }
    std::string value = example.substr(value_start, value_end - value_start);
    for (char& c : value) {
      if (c == '\'') c = '"';
    }
    request += (first ? "\"" : ",\"") + name + "\":" + value;
    first = false;
    pos = value_end;
  }
  return request + "}}";
}

void BM_Solve(benchmark::State& state, std::string request) {
  const ov::Model& model = ef::get_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request_text(model, request));
}

int register_capabilities() {
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    benchmark::RegisterBenchmark(("BM_Solve/" + spec.key).c_str(), BM_Solve,
                                 request_of_example(spec.structured_example));
  }
  return 0;
}

const int registered = register_capabilities();

}  // namespace
