// ov-figures: the figures the program draws for a solve request, as SVG text before it is
// rasterised (light theme), for looking at figures and checking them in bulk.
//
//   ov-figures '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-figures < requests.jsonl     one request per line, one record per line
//
// Each record is {"outcome": the answer's outcome, "figures": [{"slug", "title", "svg",
// "caption"}, ...]}. As in the program, the request is solved first and its answer, with
// the work it took, is handed to the planner; an answer that is not solved has no figures.
#include <iostream>
#include <string>
#include <string_view>

#include "engine/request.h"
#include "engine/solve.h"
#include "figures/figure.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "py/work_limit.h"

namespace {

using ov::json::Value;

Value figures_record(const ov::Model& model, std::string_view request_text) {
  Value record = Value::object();
  ov::json::ParseResult parsed = ov::json::parse(request_text);
  if (!parsed.ok()) {
    record.set("outcome", Value::from_string(ov::outcome::kUnrecognizedFormat));
    record.set("figures", Value::array());
    return record;
  }
  const ov::SolveRequest request = ov::read_solve_request(parsed.value());
  const std::uint64_t before = ov::py::work_counter();
  ov::Answer answer = ov::solve(model, request.key, request.given, request.target);
  const std::uint64_t work = ov::py::work_counter() - before;
  record.set("outcome", Value::from_string(answer.outcome));
  Value figures = Value::array();
  if (answer.outcome == ov::outcome::kSolved) {
    const ov::figures::MeasuredAnswer measured{std::move(answer), work};
    for (ov::figures::Figure& f : ov::figures::plan_figures(model, request.key, request.given, std::nullopt,
                                                            request.target, std::nullopt, measured)) {
      Value figure = Value::object();
      figure.set("slug", Value::from_string(std::move(f.slug)));
      figure.set("title", Value::from_string(std::move(f.title)));
      figure.set("svg", Value::from_string(std::move(f.svg)));
      figure.set("caption", Value::from_string(std::move(f.caption)));
      figures.push_back(std::move(figure));
    }
  }
  record.set("figures", std::move(figures));
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  const ov::Model& model = ef::get_model();
  if (argc > 1) {
    std::cout << ov::json::write(figures_record(model, argv[1])) << '\n';
    return 0;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::json::write(figures_record(model, line)) << std::endl;
  }
  return 0;
}
