#include "compute/rounding_residue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "coerce/coerce_value.h"

namespace orvane {

namespace {

using ov::json::Value;
using ov::ValueDimension;

double largest_magnitude(const ov::CoercedInput& input) {
  double largest = 0;
  auto see = [&](double x) { largest = std::max(largest, std::fabs(x)); };
  if (const auto* n = std::get_if<ov::CoercedNumber>(&input)) see(n->value);
  if (const auto* i = std::get_if<ov::CoercedInteger>(&input)) see(static_cast<double>(i->value));
  if (const auto* list = std::get_if<ov::CoercedNumberList>(&input)) {
    for (double x : list->values) see(x);
  }
  if (const auto* matrix = std::get_if<ov::CoercedMatrix>(&input)) {
    for (const auto& row : matrix->rows) {
      for (double x : row) see(x);
    }
  }
  return largest;
}

// Rates, shares and pure numbers are worked out beside 1 (1 + r, weights that add up to
// one, a factor of one): their last place is never finer than that of 1. Amounts, counts
// and spans have no such measure; a small one may be the product of a small rate the user
// gave (interest of 1e-12 on 1000 at 1e-15), so they are shown as they are.
bool measured_against_one(ValueDimension dimension) {
  return dimension == ValueDimension::rate || dimension == ValueDimension::share ||
         dimension == ValueDimension::number;
}

// Per dimension, the largest magnitude among the inputs as given.
std::map<ValueDimension, double> input_scales(const ov::ProcedureSpec& spec,
                                              const std::vector<ov::GivenInput>& given) {
  std::map<ValueDimension, double> scales;
  for (const ov::InputSpec& input : spec.inputs) {
    for (const ov::GivenInput& g : given) {
      if (g.name != input.symbol) continue;
      const ov::CoerceResult coerced = ov::coerce_value(input, g.value);
      if (const auto* value = std::get_if<ov::CoercedInput>(&coerced)) {
        double& scale = scales[input.dimension];
        scale = std::max(scale, largest_magnitude(*value));
      }
    }
  }
  return scales;
}

std::optional<double> residue_bound(const std::map<ValueDimension, double>& scales,
                                    ValueDimension dimension) {
  if (!measured_against_one(dimension)) return std::nullopt;
  auto found = scales.find(dimension);
  const double scale = std::max(found == scales.end() ? 0.0 : found->second, 1.0);
  return scale * kResidueUlps * std::numeric_limits<double>::epsilon();
}

bool is_residue(const Value& v, double bound) {
  std::optional<double> x = v.as_double();
  return v.is_number() && x && *x != 0 && std::fabs(*x) <= bound;
}

// Writes each residue in `v` (a number, or a list of them at any depth) as 0.
void zero_residues(Value& v, double bound) {
  if (is_residue(v, bound)) {
    v = Value::from_int(0);
    return;
  }
  for (Value& item : v.items()) zero_residues(item, bound);
}

struct Output {
  Value* value;
  std::optional<double> bound;
  std::optional<double> residue;  // the value it had when it is one
};

}  // namespace

Value without_rounding_residues(const Value& answer, const ov::ProcedureSpec& spec,
                                const std::vector<ov::GivenInput>& given) {
  Value shown = answer;
  if (!shown.get("values").is_array()) return shown;
  const std::map<ValueDimension, double> scales = input_scales(spec, given);
  std::vector<Output> outputs;
  for (Value& triple : shown.find("values")->items()) {
    std::span<Value> parts = triple.items();
    if (parts.size() < 2) continue;
    const std::optional<std::string_view> name = parts[0].as_string();
    for (const ov::OutputSpec& output : spec.outputs) {
      if (name && output.symbol == *name) outputs.push_back({&parts[1], residue_bound(scales, output.dimension)});
    }
  }
  for (Output& out : outputs) {
    if (!out.bound) continue;
    if (is_residue(*out.value, *out.bound)) out.residue = out.value->as_double();
    zero_residues(*out.value, *out.bound);
  }
  // The root of a residue: its square is, to a factor of two, another output's residue
  // (a variance of 1.1e-16 and its standard deviation 1.05e-8).
  for (Output& root : outputs) {
    const std::optional<double> x = root.value->as_double();
    if (!root.value->is_number() || !x || *x == 0) continue;
    for (const Output& square : outputs) {
      if (!square.residue) continue;
      const double ratio = *x * *x / std::fabs(*square.residue);
      if (ratio >= 0.5 && ratio <= 2) *root.value = Value::from_int(0);
    }
  }
  return shown;
}

}  // namespace orvane
