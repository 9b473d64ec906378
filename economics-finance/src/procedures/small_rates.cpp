/*
 * Chooses for each rate between log1p with expm1 and the plain 1 + x form, by comparing the
 * absolute rate with kSmallRate; a failing step ends the function with its error.
 */
#include "procedures/small_rates.h"

#include "procedures/script.h"

namespace ef {

namespace {

PyResult<bool> is_small(const PyValue& x) {
  PY_TRY(PyValue size, builtin_abs(x));
  return op_lt(size, F(kSmallRate));
}

}  // namespace

PyResult<PyValue> power_minus_one(const PyValue& x, const PyValue& e) {
  PY_TRY(bool small, is_small(x));
  if (small) {
    PY_TRY(PyValue log_growth, math("log1p", x));
    // Rests on (1 + x)^e = exp(e ln(1 + x)), so 1 + x is never formed here.
    PY_TRY(PyValue exponent, op_mul(e, log_growth));
    return math("expm1", exponent);
  }
  PY_TRY(PyValue base, op_add(I(1), x));
  PY_TRY(PyValue power, op_pow(base, e));
  return op_sub(power, I(1));
}

PyResult<PyValue> log_one_plus(const PyValue& x) {
  PY_TRY(bool small, is_small(x));
  if (small) return math("log1p", x);
  PY_TRY(PyValue base, op_add(I(1), x));
  return math("log", base);
}

}  // namespace ef
