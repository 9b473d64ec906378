// Elasticities: three midpoint (arc) elasticities between two observed points,
// each with a verbal reading, and the point elasticity of a linear demand curve.
//
// The midpoint elasticities are output as floats but read on their exact value:
// the four inputs taken as the exact rationals their floats hold. So the reading
// never flips on rounding: 0.1, 0.6, 0.2, 0.3 prints -1.0000000000000002 yet is
// "unit elastic", since 0.6 and 0.2 are exactly twice the floats 0.3 and 0.1.
#include <cfloat>
#include <string>

#include "procedures/market.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::market {

namespace {

struct Elasticity {
  PyValue rounded;  // float
  PyValue exact;    // Fraction
};

// (b - a) / ((a + b) / 2) for positive a and b. Where a + b leaves the float range
// the mean is taken from halved operands; where it is so small that halving it
// rounds (subnormal), the change is 2 (b - a) / (a + b) instead. Both give the
// ordinary path's value wherever that one is exact.
PyResult<PyValue> midpoint_change(const PyValue& a, const PyValue& b) {
  PY_TRY(PyValue d, op_sub(b, a));
  PY_TRY(PyValue sum, op_add(a, b));
  PY_TRY(PyValue finite, math("isfinite", sum));
  if (!is_truthy(finite)) {
    PY_TRY(PyValue half_a, op_truediv(a, I(2)));
    PY_TRY(PyValue half_b, op_truediv(b, I(2)));
    PY_TRY(PyValue mean, op_add(half_a, half_b));
    return op_truediv(d, mean);
  }
  PY_TRY(bool tiny, op_lt(sum, F(2 * DBL_MIN)));
  if (tiny) {
    PY_TRY(PyValue twice_d, op_mul(d, I(2)));
    return op_truediv(twice_d, sum);
  }
  PY_TRY(PyValue mean, op_truediv(sum, I(2)));
  return op_truediv(d, mean);
}

// ((q2 - q1) / mean q) / ((x2 - x1) / mean x), for the moving variable x (price,
// income or the other good's price) named by its stem: inputs `{stem}_1`, `{stem}_2`.
PyResult<Elasticity> midpoint_elasticity(std::span<const PyValue> args, std::string_view x_stem,
                                         std::string_view q_stem) {
  std::string x_name(x_stem), q_name(q_stem);
  PY_TRY(PyValue x1, require_positive(x_name + "_1", args[0]));
  PY_TRY(PyValue q1, require_positive(q_name + "_1", args[1]));
  PY_TRY(PyValue x2, require_positive(x_name + "_2", args[2]));
  PY_TRY(PyValue q2, require_positive(q_name + "_2", args[3]));
  if (value_eq(x1, x2)) {
    const PyValue blank_args[] = {S("_"), S(" ")};
    PY_TRY(PyValue readable, call_method(S(x_stem), "replace", blank_args));
    PY_TRY(PyValue text, format_value(readable, ""));
    PY_CHECK(require(false, "the two " + str_text(text) + "s must differ", {x_name + "_1", x_name + "_2"}));
  }

  PY_TRY(PyValue q_change, midpoint_change(q1, q2));
  PY_TRY(PyValue x_change, midpoint_change(x1, x2));
  PY_TRY(PyValue e, op_truediv(q_change, x_change));

  // The halvings cancel exactly; distinct floats have distinct exact values, so
  // nothing here divides by zero.
  PY_TRY(PyValue fx1, builtin_fraction(x1));
  PY_TRY(PyValue fq1, builtin_fraction(q1));
  PY_TRY(PyValue fx2, builtin_fraction(x2));
  PY_TRY(PyValue fq2, builtin_fraction(q2));
  PY_TRY(PyValue exact_dq, op_sub(fq2, fq1));
  PY_TRY(PyValue exact_q_sum, op_add(fq1, fq2));
  PY_TRY(PyValue exact_q_change, op_truediv(exact_dq, exact_q_sum));
  PY_TRY(PyValue exact_dx, op_sub(fx2, fx1));
  PY_TRY(PyValue exact_x_sum, op_add(fx1, fx2));
  PY_TRY(PyValue exact_x_change, op_truediv(exact_dx, exact_x_sum));
  PY_TRY(PyValue exact, op_truediv(exact_q_change, exact_x_change));
  return Elasticity{e, exact};
}

}  // namespace

// Classified by the exact magnitude, so a quantity rising with the price reads
// like one falling: 0 perfectly inelastic, 1 unit elastic, above 1 elastic.
PyResult<PyValue> arc_price_elasticity(std::span<const PyValue> args) {
  PY_TRY(Elasticity e, midpoint_elasticity(args, "price", "quantity"));
  PY_TRY(PyValue magnitude, builtin_abs(e.exact));
  const char* reading = "inelastic";
  if (value_eq(e.exact, I(0))) {
    reading = "perfectly inelastic";
  } else if (value_eq(magnitude, I(1))) {
    reading = "unit elastic";
  } else {
    PY_TRY(bool elastic, op_lt(I(1), magnitude));
    if (elastic) reading = "elastic";
  }
  PY_TRY(PyValue abs_e, builtin_abs(e.rounded));
  return result_dict(
      {{"elasticity", e.rounded}, {"abs_elasticity", abs_e}, {"classification", S(reading)}});
}

// By the signed exact value: below 0 inferior, 0 neutral, above 1 a luxury, and
// up to 1 (1 included) a necessity.
PyResult<PyValue> income_elasticity(std::span<const PyValue> args) {
  PY_TRY(Elasticity e, midpoint_elasticity(args, "income", "quantity"));
  PY_TRY(bool inferior, op_lt(e.exact, I(0)));
  const char* reading = "normal good (necessity)";
  if (inferior) {
    reading = "inferior good";
  } else if (value_eq(e.exact, I(0))) {
    reading = "neutral";
  } else {
    PY_TRY(bool luxury, op_lt(I(1), e.exact));
    if (luxury) reading = "normal good (luxury)";
  }
  return result_dict({{"elasticity", e.rounded}, {"classification", S(reading)}});
}

// Demand for this good rising with the other good's price: substitutes; falling:
// complements; unchanged: independent.
PyResult<PyValue> cross_price_elasticity(std::span<const PyValue> args) {
  PY_TRY(Elasticity e, midpoint_elasticity(args, "price_other", "quantity"));
  PY_TRY(bool substitutes, op_lt(I(0), e.exact));
  const char* relationship = "independent";
  if (substitutes) {
    relationship = "substitutes";
  } else {
    PY_TRY(bool complements, op_lt(e.exact, I(0)));
    if (complements) relationship = "complements";
  }
  return result_dict({{"elasticity", e.rounded}, {"relationship", S(relationship)}});
}

// On Q = a - bP: E = (dQ/dP)(P/Q) = -bP / Q. Revenue PQ peaks at P = a / 2b.
PyResult<PyValue> point_elasticity(std::span<const PyValue> args) {
  PY_TRY(PyValue a, require_positive("demand_intercept", args[0]));
  PY_TRY(PyValue b, require_positive("demand_slope", args[1]));
  PY_TRY(PyValue P, require_positive("price", args[2]));
  PY_TRY(PyValue bP, op_mul(b, P));
  PY_TRY(PyValue Q, op_sub(a, bP));
  PY_TRY(bool demanded, op_lt(I(0), Q));
  PY_CHECK(require(demanded, "the price is at or above the choke price a/b: nothing is demanded"));
  PY_TRY(PyValue minus_b, op_neg(b));
  PY_TRY(PyValue slope_times_P, op_mul(minus_b, P));
  PY_TRY(PyValue elasticity, op_truediv(slope_times_P, Q));
  PY_TRY(PyValue revenue, op_mul(P, Q));
  PY_TRY(PyValue twice_b, op_mul(I(2), b));
  PY_TRY(PyValue peak_price, op_truediv(a, twice_b));
  return result_dict({{"quantity", Q},
                      {"elasticity", elasticity},
                      {"revenue", revenue},
                      {"revenue_maximizing_price", peak_price}});
}

}  // namespace ef::market
