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

// Recomputations one message may cost, each a whole run of the procedure: moves to the
// worked example first, then probes of the inputs furthest from 1.
constexpr std::size_t kMaxExampleMoves = 4;
constexpr std::size_t kMaxProbedInputs = 3;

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

// The number that stands for an input's size: itself, or a list's or matrix's item
// largest in size (its sign kept). Nothing for other inputs, or when every item is 0.
std::optional<double> size_of(const CoercedInput& input) {
  std::optional<double> largest;
  auto consider = [&](double x) {
    if (x != 0 && std::isfinite(x) && (!largest || std::fabs(x) > std::fabs(*largest))) largest = x;
  };
  if (const auto* n = std::get_if<CoercedNumber>(&input)) consider(n->value);
  if (const auto* i = std::get_if<CoercedInteger>(&input)) consider(static_cast<double>(i->value));
  if (const auto* list = std::get_if<CoercedNumberList>(&input)) {
    for (double x : list->values) consider(x);
  }
  if (const auto* matrix = std::get_if<CoercedMatrix>(&input)) {
    for (const std::vector<double>& row : matrix->rows) {
      for (double x : row) consider(x);
    }
  }
  return largest;
}

// The input with its size moved to `target` (same sign): a number set to it, a whole
// number only to a whole value, a list or matrix scaled as a whole, each item x becoming
// (x / size) target, which stays finite where the factor target / size would not (items of
// 1e-323 towards 3). Nothing where no such input exists (a whole number beyond 2^53, a
// target that is 0 or not finite).
std::optional<CoercedInput> resized(const CoercedInput& input, double size, double target) {
  if (target == 0 || !std::isfinite(target)) return std::nullopt;
  if (std::holds_alternative<CoercedNumber>(input)) return CoercedNumber{target};
  if (std::holds_alternative<CoercedInteger>(input)) {
    if (target != std::trunc(target) || std::fabs(target) > 0x1p53) return std::nullopt;
    return CoercedInteger{static_cast<int64_t>(target)};
  }
  auto scale = [&](double x) { return x / size * target; };
  if (const auto* list = std::get_if<CoercedNumberList>(&input)) {
    CoercedNumberList scaled = *list;
    for (double& x : scaled.values) x = scale(x);
    return scaled;
  }
  if (const auto* matrix = std::get_if<CoercedMatrix>(&input)) {
    CoercedMatrix scaled = *matrix;
    for (std::vector<double>& row : scaled.rows) {
      for (double& x : row) x = scale(x);
    }
    return scaled;
  }
  return std::nullopt;
}

// The size a fraction of the way from `size` to `target` in orders of magnitude (same
// signs), a whole number for a whole-number input; nothing across 0.
std::optional<double> part_way(const CoercedInput& input, double size, double target, double fraction) {
  if ((size < 0) != (target < 0)) return std::nullopt;
  const double from = std::log10(std::fabs(size));
  const double orders = from + fraction * (std::log10(std::fabs(target)) - from);
  const double x = std::copysign(std::pow(10.0, orders), size);
  return std::holds_alternative<CoercedInteger>(input) ? std::round(x) : x;
}

// The items of a list or matrix with the spread of their orders of magnitude cut to
// `fraction` of itself about its middle ([1e-300, 1e300] -> [1e-150, 1e150] at a half);
// zeros stay 0. Nothing for other inputs, or items of one size.
std::optional<CoercedInput> closer_in_size(const CoercedInput& input, double fraction) {
  std::vector<double*> items;
  CoercedInput changed = input;
  if (auto* list = std::get_if<CoercedNumberList>(&changed)) {
    for (double& x : list->values) items.push_back(&x);
  } else if (auto* matrix = std::get_if<CoercedMatrix>(&changed)) {
    for (std::vector<double>& row : matrix->rows) {
      for (double& x : row) items.push_back(&x);
    }
  }
  double low = INFINITY, high = -INFINITY;
  for (const double* x : items) {
    if (*x == 0 || !std::isfinite(*x)) continue;
    low = std::min(low, std::log10(std::fabs(*x)));
    high = std::max(high, std::log10(std::fabs(*x)));
  }
  if (!(high > low)) return std::nullopt;
  const double middle = (low + high) / 2;
  for (double* x : items) {
    if (*x == 0 || !std::isfinite(*x)) continue;
    *x = std::copysign(std::pow(10.0, middle + fraction * (std::log10(std::fabs(*x)) - middle)), *x);
  }
  return changed;
}

// A size at the far end of the doubles' range in the direction of `target` from `size`:
// the largest change a probe of "smaller" or "larger" tries.
double far_size(double size, double target) {
  const double far = std::fabs(target) < std::fabs(size) ? 1e-300 : 1e300;
  return std::copysign(far, size);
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

// The size of an example's value: a number, or the item of a list (of rows) largest in size.
std::optional<double> example_size(const json::Value& v) {
  if (std::optional<double> x = v.as_double()) return *x != 0 && std::isfinite(*x) ? x : std::nullopt;
  std::optional<double> largest;
  for (const json::Value& item : v.items()) {
    const std::optional<double> x = example_size(item);
    if (x && (!largest || std::fabs(*x) > std::fabs(*largest))) largest = x;
  }
  return largest;
}

// One input changed in size, and the advice that names the change.
struct Move {
  const std::string* name;
  CoercedInput changed;
  std::string advice;
  double orders = 0;  // how far it goes, in decimal orders of magnitude
  // Where it goes from and to, for the moves part of the way.
  const CoercedInput* given = nullptr;
  double size = 0, target = 0;
};

// The inputs given otherwise than in the worked example, each moved to the example's size
// (a list or matrix scaled as a whole), furthest first.
std::vector<Move> moves_towards_example(const ProcedureSpec& spec, const CoercedInputs& inputs) {
  const json::Value example = example_inputs(spec);
  std::vector<Move> moves;
  for (const InputSpec& declared : spec.inputs) {
    auto given = inputs.find(declared.symbol);
    const json::Value* example_value = example.find(declared.symbol);
    if (given == inputs.end() || !example_value) continue;
    std::optional<double> size = size_of(given->second);
    if (const auto* zero = std::get_if<CoercedNumber>(&given->second); zero && zero->value == 0) size = 0.0;
    const std::optional<double> target = example_size(*example_value);
    if (!size || !target || *size == *target) continue;
    std::optional<CoercedInput> changed = resized(given->second, *size, *target);
    if (!changed) continue;
    moves.push_back({&declared.symbol, std::move(*changed), advice_towards(declared.symbol, *size, *target),
                     orders_apart(*size, *target), &given->second, *size, *target});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.orders > b.orders; });
  if (moves.size() > kMaxExampleMoves) moves.resize(kMaxExampleMoves);
  return moves;
}

// An input's distance from 1, in decimal orders of magnitude.
double orders_from_one(double size) { return std::fabs(std::log10(std::fabs(size))); }

// The inputs furthest from 1 (list and matrix items count for their input; the first in
// declared order on a tie), each with the two changes that test its advice: to 1, and on
// to the far end of the range the same way.
std::vector<std::vector<Move>> probes_of_extremes(const ProcedureSpec& spec, const CoercedInputs& inputs) {
  struct Extreme {
    const std::string* name;
    const CoercedInput* input;
    double size;
  };
  std::vector<Extreme> extremes;
  for (const InputSpec& declared : spec.inputs) {
    auto given = inputs.find(declared.symbol);
    if (given == inputs.end()) continue;
    if (std::optional<double> size = size_of(given->second)) extremes.push_back({&declared.symbol, &given->second, *size});
  }
  std::stable_sort(extremes.begin(), extremes.end(), [](const Extreme& a, const Extreme& b) {
    return orders_from_one(a.size) > orders_from_one(b.size);
  });
  if (extremes.size() > kMaxProbedInputs) extremes.resize(kMaxProbedInputs);
  std::vector<std::vector<Move>> probes;
  for (const Extreme& e : extremes) {
    std::vector<Move> tries;
    const double one = std::copysign(1.0, e.size);
    for (double target : {one, far_size(e.size, one)}) {
      if (std::optional<CoercedInput> changed = resized(*e.input, e.size, target)) {
        tries.push_back({e.name, std::move(*changed), advice(*e.name, e.size), 0, e.input, e.size, target});
      }
    }
    probes.push_back(std::move(tries));
  }
  return probes;
}

bool back_in_range(const ProcedureResult& result) {
  const auto* solved = std::get_if<ProcedureSolved>(&result);
  return solved && !solved->beyond_range && solved->residual <= 1e-9;
}

bool cures(const Model& model, const ProcedureSpec& spec, const CoercedInputs& inputs, const Move& move) {
  CoercedInputs changed = inputs;
  changed.insert_or_assign(*move.name, move.changed);
  return back_in_range(model.runner(spec.key, changed));
}

// The same moves a quarter, a half and three quarters of the way in orders of magnitude
// (an intercept of 1e202 that only a size near 1e105 brings back), and the items of each
// list or matrix moved brought closer together in size.
std::vector<Move> moves_part_way(const std::vector<Move>& moves) {
  std::vector<Move> part_way_moves;
  for (const Move& move : moves) {
    for (double fraction : {0.25, 0.5, 0.75}) {
      const std::optional<double> x = part_way(*move.given, move.size, move.target, fraction);
      if (!x) continue;
      if (std::optional<CoercedInput> changed = resized(*move.given, move.size, *x)) {
        part_way_moves.push_back({move.name, std::move(*changed), move.advice});
      }
    }
  }
  std::vector<const std::string*> spread;
  for (const Move& move : moves) {
    if (std::find(spread.begin(), spread.end(), move.name) != spread.end()) continue;
    spread.push_back(move.name);
    for (double fraction : {0.5, 0.25}) {
      if (std::optional<CoercedInput> changed = closer_in_size(*move.given, fraction)) {
        part_way_moves.push_back(
            {move.name, std::move(*changed), "bring the items of " + *move.name + " closer together in size"});
      }
    }
  }
  return part_way_moves;
}

// The advice of a change that is seen to cure the result: first a move to the worked
// example, else a change of an input far from 1 towards it and beyond, else those moves
// part of the way; nothing when none does (no advice is given that its input cannot follow).
std::optional<std::string> cure(const Model& model, const ProcedureSpec& spec, const CoercedInputs& inputs) {
  if (!model.runner) return std::nullopt;
  std::vector<Move> tried = moves_towards_example(spec, inputs);
  for (std::vector<Move>& tries : probes_of_extremes(spec, inputs)) {
    for (Move& move : tries) tried.push_back(std::move(move));
  }
  for (const Move& move : tried) {
    if (cures(model, spec, inputs, move)) return move.advice;
  }
  for (const Move& move : moves_part_way(tried)) {
    if (cures(model, spec, inputs, move)) return move.advice;
  }
  return std::nullopt;
}

// The guess made without recomputing: the number furthest from 1.
std::string furthest_from_one(const ProcedureSpec& spec, const CoercedInputs& inputs) {
  const std::string* culprit = nullptr;
  double furthest = 0;
  for (const InputSpec& declared : spec.inputs) {
    auto given = inputs.find(declared.symbol);
    if (given == inputs.end()) continue;
    const std::optional<double> size = size_of(given->second);
    if (size && (!culprit || orders_from_one(*size) > orders_from_one(furthest))) {
      furthest = *size;
      culprit = &declared.symbol;
    }
  }
  return culprit ? advice(*culprit, furthest) : "make the inputs smaller";
}

}  // namespace

std::string beyond_range_message(const Model& model, const ProcedureSpec& spec,
                                 const CoercedInputs& inputs, FailureDetail detail, BeyondRange where) {
  std::string change;
  if (detail == FailureDetail::OutcomeOnly) {
    change = furthest_from_one(spec, inputs);
  } else {
    std::optional<std::string> cured = cure(model, spec, inputs);
    change = cured ? *cured
                   : "no change tried brings it back (each input moved towards its worked example's value "
                     "and towards 1, the items of a list also closer together in size); give inputs of "
                     "more everyday sizes";
  }
  const char* what = where == BeyondRange::Result ? ": a result is beyond"
                                                  : ": a step of the computation goes beyond";
  return spec.name + what + " the range of numbers this program computes with (about 1e308): " + change + ".";
}

}  // namespace ov
