#include "engine/beyond_range.h"

#include <cmath>
#include <span>

namespace ov {

namespace {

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

// "make principal smaller", "make rate larger in size", ...
std::string advice(const std::string& name, double value) {
  if (value > 1) return "make " + name + " smaller";
  if (value < -1) return "make " + name + " smaller in size";
  if (value > 0) return "make " + name + " larger";
  return "make " + name + " larger in size";
}

}  // namespace

std::string beyond_range_message(const ProcedureSpec& spec, const CoercedInputs& inputs) {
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
  return spec.name +
         ": a result is beyond the range of numbers this program computes with (about 1e308): " +
         (culprit ? advice(*culprit, furthest.value) : "make the inputs smaller") + ".";
}

}  // namespace ov
