#include "procedures/annuity_kernels.h"

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

enum class Flow { Discount, Accumulate };

// The annuity factor for a rate other than 0:
//   Discount:   (1 - (1 + r)^-n) / r  =  -expm1(-n log1p(r)) / r
//   Accumulate: ((1 + r)^n - 1) / r   =   expm1(n log1p(r)) / r
// Not written as a power of 1 + r: forming 1 + r rounds away the low digits of a
// small rate (all of them below 1.1e-16), and the difference with 1 then cancels,
// so r = 1e-15 came out 11% off and r = 1e-17 as a factor of 0. log1p and expm1
// keep full precision down to the smallest rates. A finite exponent whose power
// exceeds the double range is an Overflow from expm1, as it would be from **.
PyResult<PyValue> nonzero_rate_factor(const PyValue& rate, const PyValue& periods, Flow flow) {
  PY_TRY(PyValue log_growth, math("log1p", rate));
  PyValue growth;  // (1 + r)^(+-n) - 1
  if (flow == Flow::Discount) {
    PY_TRY(PyValue m, op_neg(periods));
    PY_TRY(PyValue x, op_mul(m, log_growth));
    PY_TRY(PyValue e, math("expm1", x));
    PY_TRY(growth, op_neg(e));
  } else {
    PY_TRY(PyValue x, op_mul(periods, log_growth));
    PY_TRY(growth, math("expm1", x));
  }
  return op_truediv(growth, rate);
}

// payment * factor * (1 + r if due); the factor is n when the rate is exactly 0
// (0.0 and -0.0 alike).
PyResult<PyValue> annuity_value(const PyValue& payment, const PyValue& rate,
                                const PyValue& periods, const PyValue& due, Flow flow) {
  PyValue factor = periods;
  if (!value_eq(rate, I(0))) {
    PY_TRY(factor, nonzero_rate_factor(rate, periods, flow));
  }
  PY_TRY(PyValue t, op_mul(payment, factor));
  PyValue u = I(1);
  if (is_truthy(due)) {
    PY_TRY(u, op_add(I(1), rate));
  }
  return op_mul(t, u);
}

}  // namespace

PyResult<PyValue> timing_is_due(const PyValue& timing) {
  PyValue choices = make_tuple({S("ordinary"), S("due")});
  PY_TRY(bool known, op_contains(choices, timing));
  PY_CHECK(require(known, "timing is 'ordinary' (end of period) or 'due' (beginning of period)"));
  return I(value_eq(timing, S("due")) ? 1 : 0);
}

PyResult<PyValue> annuity_pv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due) {
  return annuity_value(payment, rate, periods, due, Flow::Discount);
}

PyResult<PyValue> annuity_fv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due) {
  return annuity_value(payment, rate, periods, due, Flow::Accumulate);
}

}  // namespace ef
