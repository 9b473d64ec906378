#include "engine/beyond_range.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "json/json.h"
#include "pack/structured_example.h"

namespace ov {

namespace {

// Recomputations one message may cost: each is a whole run of the procedure.
constexpr std::size_t kMaxRecomputations = 4;

// "make principal smaller", "make rate larger in size", ...
std::string advice(const std::string& name, double value) {
  if (value > 1) return "make " + name + " smaller";
  if (value < -1) return "make " + name + " smaller in size";
  if (value > 0) return "make " + name + " larger";
  return "make " + name + " larger in size";
}

// Which way to move `given` to reach `target`; a negative one by its size, unless the
// target lies further off on the positive side.
std::string advice_towards(const std::string& name, double given, double target) {
  if (given < 0 && std::fabs(target) <= std::fabs(given)) return "make " + name + " smaller in size";
  if (given < 0 && target < given) return "make " + name + " larger in size";
  return "make " + name + (target > given ? " larger" : " smaller");
}

// How far an input lies from 1, in decimal orders of magnitude, and its sign there.
struct Distance {
  double orders = -1;  // none yet
  double value = 0;

  void consider(double x) {
    if (x == 0 || !std::isfinite(x)) return;
    const double orders_of_x = std::fabs(std::log10(std::fabs(x)));
    if (orders_of_x > orders) {
      orders = orders_of_x;
      value = x;
    }
  }
};

Distance distance_of(const CoercedInput& input) {
  Distance d;
  if (const auto* n = std::get_if<CoercedNumber>(&input)) d.consider(n->value);
  if (const auto* i = std::get_if<CoercedInteger>(&input)) d.consider(static_cast<double>(i->value));
  if (const auto* list = std::get_if<CoercedNumberList>(&input)) {
    for (double x : list->values) d.consider(x);
  }
  if (const auto* matrix = std::get_if<CoercedMatrix>(&input)) {
    for (const std::vector<double>& row : matrix->rows) {
      for (double x : row) d.consider(x);
    }
  }
  return d;
}

// The guess made without recomputing: the number furthest from 1.
std::string furthest_from_one(const ProcedureSpec& spec, const CoercedInputs& inputs) {
  const std::string* culprit = nullptr;
  Distance furthest;
  for (const InputSpec& declared : spec.inputs) {
    auto given = inputs.find(declared.symbol);
    if (given == inputs.end()) continue;
    const Distance d = distance_of(given->second);
    if (d.orders > furthest.orders) {
      furthest = d;
      culprit = &declared.symbol;
    }
  }
  return culprit ? advice(*culprit, furthest.value) : "make the inputs smaller";
}

// A number input given otherwise than in the worked example.
struct Move {
  const std::string* name;
  double given;
  CoercedInput target;
  double target_value;
  double orders;  // how far apart the two are, in decimal orders of magnitude
};

std::optional<double> given_number(const CoercedInput& input) {
  if (const auto* n = std::get_if<CoercedNumber>(&input)) return n->value;
  if (const auto* i = std::get_if<CoercedInteger>(&input)) return static_cast<double>(i->value);
  return std::nullopt;
}

// The example's value in the form the input was given in; nothing for a whole number
// input whose example is not whole.
std::optional<CoercedInput> as_given(const CoercedInput& given, double example) {
  if (std::holds_alternative<CoercedNumber>(given)) return CoercedNumber{example};
  if (example != std::trunc(example) || std::fabs(example) > 0x1p53) return std::nullopt;
  return CoercedInteger{static_cast<int64_t>(example)};
}

// Orders of magnitude between two numbers, across 1 when their signs differ.
double orders_apart(double a, double b) {
  auto orders = [](double x) { return std::log10(std::fabs(x)); };
  if (a == 0 || b == 0) return INFINITY;
  if ((a < 0) == (b < 0)) return std::fabs(orders(a) - orders(b));
  return std::fabs(orders(a)) + std::fabs(orders(b));
}

// The worked example's inputs, as an object; null when the example does not read.
json::Value example_inputs(const ProcedureSpec& spec) {
  std::optional<std::string> request = request_of_structured_example(spec.structured_example);
  if (!request) return json::Value();
  json::ParseResult parsed = json::parse(*request);
  if (!parsed.ok()) return json::Value();
  return parsed.value().get("inputs");
}

// The moves to try, furthest first.
std::vector<Move> moves_towards_example(const ProcedureSpec& spec, const CoercedInputs& inputs) {
  const json::Value example = example_inputs(spec);
  std::vector<Move> moves;
  for (const InputSpec& declared : spec.inputs) {
    auto given = inputs.find(declared.symbol);
    const json::Value* example_value = example.find(declared.symbol);
    if (given == inputs.end() || !example_value) continue;
    const std::optional<double> x = given_number(given->second);
    const std::optional<double> target = example_value->as_double();
    if (!x || !target || !std::isfinite(*x) || *x == *target) continue;
    std::optional<CoercedInput> moved = as_given(given->second, *target);
    if (!moved) continue;
    moves.push_back({&declared.symbol, *x, std::move(*moved), *target, orders_apart(*x, *target)});
  }
  std::stable_sort(moves.begin(), moves.end(),
                   [](const Move& a, const Move& b) { return a.orders > b.orders; });
  return moves;
}

bool back_in_range(const ProcedureResult& result) {
  const auto* solved = std::get_if<ProcedureSolved>(&result);
  return solved && !solved->beyond_range && solved->residual <= 1e-9;
}

// The advice of the first move that cures the result, if any does.
std::optional<std::string> cure(const Model& model, const ProcedureSpec& spec,
                                const CoercedInputs& inputs) {
  if (!model.runner) return std::nullopt;
  std::vector<Move> moves = moves_towards_example(spec, inputs);
  if (moves.size() > kMaxRecomputations) moves.resize(kMaxRecomputations);
  for (const Move& move : moves) {
    CoercedInputs changed = inputs;
    changed.insert_or_assign(*move.name, move.target);
    if (back_in_range(model.runner(spec.key, changed))) {
      return advice_towards(*move.name, move.given, move.target_value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string beyond_range_message(const Model& model, const ProcedureSpec& spec,
                                 const CoercedInputs& inputs, FailureDetail detail) {
  std::optional<std::string> cured;
  if (detail == FailureDetail::Explained) cured = cure(model, spec, inputs);
  const std::string change = cured ? *cured : furthest_from_one(spec, inputs);
  return spec.name +
         ": a result is beyond the range of numbers this program computes with (about 1e308): " +
         change + ".";
}

}  // namespace ov
