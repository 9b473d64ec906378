#include "procedures/annuity_kernels.h"

#include "procedures/script.h"
#include "procedures/small_rates.h"
#include "procedures/validators.h"

namespace ef {

namespace {

enum class Flow { Discount, Accumulate };

// The annuity factor for a rate other than 0:
//   Discount:   (1 - (1 + r)^-n) / r
//   Accumulate: ((1 + r)^n - 1) / r
// with the power taken by power_minus_one, accurate for small rates. 1 - p is the
// exact negation of p - 1. A finite exponent whose power exceeds the double range is
// an Overflow.
PyResult<PyValue> nonzero_rate_factor(const PyValue& rate, const PyValue& periods, Flow flow) {
  PyValue growth;  // (1 + r)^n - 1, or 1 - (1 + r)^-n
  if (flow == Flow::Discount) {
    PY_TRY(PyValue m, op_neg(periods));
    PY_TRY(PyValue g, power_minus_one(rate, m));
    PY_TRY(growth, op_neg(g));
  } else {
    PY_TRY(growth, power_minus_one(rate, periods));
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
  std::optional<bool> known = text_among(timing, {"ordinary", "due"});
  if (!known) {
    PY_TRY(known, op_contains(make_tuple({S("ordinary"), S("due")}), timing));
  }
  PY_CHECK(require(*known, "timing is 'ordinary' (end of period) or 'due' (beginning of period)"));
  const std::optional<bool> due = text_among(timing, {"due"});
  return I((due ? *due : value_eq(timing, S("due"))) ? 1 : 0);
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
