// round() with one argument, and rounding of exact fractions, both half to even.
#include <cmath>

#include "num/exact.h"
#include "py/builtins.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "pymath/int_of_double.h"
#include "pymath/math.h"

namespace ov::py {

namespace {

// The whole double nearest to finite x, ties to even, without depending on the
// floating-point environment's rounding mode.
double round_half_even(double x) {
  double r = std::round(x);  // ties away from zero
  // x - r is exact here: below 2^52 both lie within one unit, above every x is whole.
  if (std::fabs(x - r) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

}  // namespace

PyResult<PyValue> int_of_whole_double(double whole) {
  if (std::isnan(whole)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(whole)) return overflow_error();
  return f64_to_int_value(whole);
}

num::BigInt fraction_round(const num::Rational& q) { return num::round_half_even(q); }

PyResult<PyValue> builtin_round(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Int:
    case PyValueTag::BigInt: return v;
    case PyValueTag::Fraction: return normalize_bigint(fraction_round(fraction_of(v)));
    default: {
      PY_TRY(double x, value_to_f64(v));
      if (!std::isfinite(x)) return int_of_whole_double(x);
      return int_of_whole_double(round_half_even(x));
    }
  }
}

}  // namespace ov::py
