// ov-figures: the figures the program draws for a solve request, as SVG text before it is
// rasterised (light theme), for looking at figures and checking them in bulk.
//
//   ov-figures '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-figures < requests.jsonl     one request per line, one record per line
//   ov-figures --examples           the worked example of every capability, in package order
//   ov-figures --examples --scaled  and after each, each input in turn with its numbers
//                                   scaled by 0.01, 0.1, 10, 100 and 1000
//   ov-figures --width 380 ...      figures laid out on a canvas this wide, as a narrow window
//                                   asks for them (360 to 520; 520 without it)
//   ov-figures --check [request]    instead of the records, what is wrong with the figures as a
//                                   reader sees them (texts off the canvas, touching, crossed
//                                   by a series or on the frame, marked points on the frame,
//                                   texts cut inside brackets, axis titles that are formulas or
//                                   symbols, points drawn nowhere, categories in two colours,
//                                   captions that leave a drawn series out, lines through
//                                   samples too far apart for their bend, bars of distinct
//                                   values labelled alike),
//                                   one fault a line; the exit status is 1 when there is any.
//                                   A line that is itself a record (it has "figures") is
//                                   checked as it stands, so saved records can be checked again;
//                                   --check --examples checks the worked examples
//
// The worked examples are sent as the window sends them: every input a JSON string of the
// text its field is prefilled with from the model index ("5, 5, 10", "[[0.04, 0.006], ...]"),
// so that what is checked is what the window draws.
//   ov-figures --help               this usage
//
// Each record is {"outcome": the answer's outcome, "figures": [{"slug", "title", "svg",
// "caption"}, ...]}. As in the program, the request is solved first and its answer, with
// the work it took, is handed to the planner; an answer that is not solved has no figures.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop_documents.h"
#include "engine/page_input.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "figures/figure.h"
#include "figures/layout_audit.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "num/number_text.h"
#include "py/work_limit.h"

namespace {

using ov::json::Value;

Value figures_record(const ov::Model& model, std::string_view request_text, double canvas_width) {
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
                                                            request.target, std::nullopt, measured,
                                                            canvas_width)) {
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

using FieldTexts = std::vector<std::pair<std::string, std::string>>;

// The worked example of `spec` as the window sends it: its fields prefilled from the model
// index, in declaration order, each text as the page sends it (engine/page_input.h).
FieldTexts window_example_fields(const ov::Model& model, const Value& index, const ov::ProcedureSpec& spec) {
  const Value* cap = index.get("caps").find(spec.key);
  const Value* example = cap != nullptr ? cap->find("example") : nullptr;
  FieldTexts fields;
  for (const ov::InputSpec& input : spec.inputs) {
    const Value* field = example != nullptr ? example->find(input.symbol) : nullptr;
    if (field == nullptr || field->items().size() != 2) continue;
    const ov::KindSpec* kind = ov::find_kind(model.package, input.kind);
    const std::string kind_unit = kind != nullptr ? kind->unit : std::string();
    const std::string_view value = field->items()[0].as_string().value_or("");
    const std::string_view unit = field->items()[1].as_string().value_or("");
    std::string text = ov::page_input_text(value, unit.empty() ? std::string_view(kind_unit) : unit, kind_unit);
    if (!text.empty()) fields.emplace_back(input.symbol, std::move(text));
  }
  return fields;
}

// {"key", "inputs", "target"} with every input a JSON string, as the window writes it.
std::string window_request(std::string_view key, const FieldTexts& fields) {
  Value inputs = Value::object();
  for (const auto& [name, text] : fields) inputs.set(name, Value::from_string(text));
  Value request = Value::object();
  request.set("key", Value::from_string(std::string(key)));
  request.set("inputs", std::move(inputs));
  request.set("target", Value());
  return ov::json::write(request);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Every number written in the text times `factor`, with 12 significant digits: "0.05, -3"
// by 10 is "0.5, -30". Digits inside a name ("x2") are left alone.
std::string scaled_numbers(std::string_view text, double factor) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool after_name = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    const bool starts = !after_name && (is_digit(text[i]) || (text[i] == '-' && i + 1 < text.size() && is_digit(text[i + 1])));
    double x = 0;
    const auto [end, error] = starts ? std::from_chars(text.data() + i, text.data() + text.size(), x)
                                     : std::from_chars_result{text.data() + i, std::errc::invalid_argument};
    if (error != std::errc()) {
      out += text[i++];
      continue;
    }
    out += ov::num::format_sig_digits(x * factor, 12);
    i = static_cast<std::size_t>(end - text.data());
  }
  return out;
}

// The worked examples as the window sends them; with `scaled`, after each, every input in
// turn with its numbers scaled by 0.01, 0.1, 10, 100 and 1000.
std::vector<std::string> window_examples(const ov::Model& model, bool scaled) {
  const ov::json::ParseResult index = ov::json::parse(ov::data::model_index());
  std::vector<std::string> requests;
  for (const ov::ProcedureSpec& spec : model.package.procedures) {
    const FieldTexts fields = index.ok() ? window_example_fields(model, index.value(), spec) : FieldTexts{};
    requests.push_back(window_request(spec.key, fields));
    if (!scaled) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (std::none_of(fields[i].second.begin(), fields[i].second.end(), is_digit)) continue;
      for (const double factor : {0.01, 0.1, 10.0, 100.0, 1000.0}) {
        FieldTexts changed = fields;
        changed[i].second = scaled_numbers(fields[i].second, factor);
        requests.push_back(window_request(spec.key, changed));
      }
    }
  }
  return requests;
}

// The faults of the record's figures, each line led by the capability key and the slug.
std::size_t print_faults(std::string_view key, const Value& record) {
  std::size_t count = 0;
  std::vector<std::string_view> svgs;
  for (const Value& figure : record.get("figures").items()) {
    const std::string_view svg = figure.get("svg").as_string().value_or("");
    svgs.push_back(svg);
    for (const std::string& fault : ov::figures::figure_layout_faults(svg)) {
      std::cout << key << ": " << figure.get("slug").as_string().value_or("") << ": " << fault << '\n';
      ++count;
    }
  }
  for (const std::string& fault : ov::figures::category_colour_faults(svgs)) {
    std::cout << key << ": " << fault << '\n';
    ++count;
  }
  return count;
}

constexpr const char* kUsage =
    "usage: ov-figures [--check] [--width W] [REQUEST | --examples [--scaled]]\n"
    "  REQUEST      a solve request as JSON; without one, one request per line on standard input\n"
    "  --examples   the worked example of every capability, its inputs sent as the window sends them\n"
    "  --scaled     after each example, each input in turn scaled by 0.01, 0.1, 10, 100 and 1000\n"
    "  --width W    lay the figures out on a canvas W units wide (360 to 520)\n"
    "  --check      print what a reader would miss in the figures instead; exit 1 if anything\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (std::find(args.begin(), args.end(), "--help") != args.end() ||
      std::find(args.begin(), args.end(), "-h") != args.end()) {
    std::cout << kUsage;
    return 0;
  }
  const ov::Model& model = ef::get_model();
  const bool check = !args.empty() && args.front() == "--check";
  if (check) args.erase(args.begin());
  double canvas_width = 520;
  if (args.size() >= 2 && args.front() == "--width") {
    std::from_chars(args[1].data(), args[1].data() + args[1].size(), canvas_width);
    args.erase(args.begin(), args.begin() + 2);
  }
  const bool examples = !args.empty() && args.front() == "--examples";
  std::size_t faults = 0;
  const auto answer = [&](std::string_view line) {
    if (!check) {
      std::cout << ov::json::write(figures_record(model, line, canvas_width)) << std::endl;
      return;
    }
    ov::json::ParseResult parsed = ov::json::parse(line);
    const bool is_record = parsed.ok() && parsed.value().find("figures") != nullptr;
    const std::string key(parsed.ok() ? parsed.value().get("key").as_string().value_or("") : "");
    faults += print_faults(key, is_record ? parsed.value() : figures_record(model, line, canvas_width));
    std::cout.flush();
  };
  if (examples) {
    const bool scaled = args.size() >= 2 && args[1] == "--scaled";
    for (const std::string& request : window_examples(model, scaled)) answer(request);
  } else if (!args.empty()) {
    answer(args.front());
  } else {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) answer(line);
  }
  return faults > 0 ? 1 : 0;
}
