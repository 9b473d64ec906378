/*
 * Multiplies factors and divisors separately in long double and divides once at the end, counting
 * each value as work, so a failed tick or conversion ends the call early.
 */
#include "procedures/wide_product.h"

#include "procedures/script.h"
#include "py/work_limit.h"

namespace ef {

PyResult<PyValue> wide_product(std::initializer_list<PyValue> factors, std::initializer_list<PyValue> divisors) {
  long double numerator = 1, denominator = 1;
  for (const PyValue& x : factors) {
    PY_CHECK(work_tick());
    PY_TRY(double f, value_to_f64(x));
    numerator *= f;
  }
  for (const PyValue& x : divisors) {
    PY_CHECK(work_tick());
    PY_TRY(double d, value_to_f64(x));
    denominator *= d;
  }
  // Handed to the float division for its error, since a long double quotient would give an
  // infinity or a nan.
  if (denominator == 0) return op_truediv(F(1.0), F(0.0));
  return F(static_cast<double>(numerator / denominator));
}

}  // namespace ef
