// Annuity rate and growing annuity: the rate per period at which a level annuity
// is worth a given amount, found by bisection, and the value of payments that grow
// at a constant rate.
#include <cmath>

#include "procedures/annuity_kernels.h"
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// annuity_pv(payment, r, periods, due) - present_value at a trial rate r. A power
// beyond the double range (r near -0.99 over many periods) counts as +inf, which the
// search reads as "the root lies above r".
PyResult<PyValue> annuity_rate_objective(const PyValue& payment, const PyValue& periods,
                                         const PyValue& due, const PyValue& present_value,
                                         std::span<const PyValue> args) {
  PyValue r = args.empty() ? PyValue() : args[0];
  PyResult<PyValue> v = annuity_pv(payment, r, periods, due);
  if (v.failed() && v.error().kind == PyErrorKind::Overflow) return F(INFINITY);
  if (!v.ok()) return v;
  PyResult<PyValue> d = op_sub(v.value(), present_value);
  if (d.failed() && d.error().kind == PyErrorKind::Overflow) return F(INFINITY);
  return d;
}

// One payment due now is worth itself whatever the rate: no rate is found by it.
PyStatus refuse_single_payment_now(const PyValue& present_value, const PyValue& payment,
                                   const PyValue& periods, const PyValue& due) {
  if (!is_truthy(due) || !value_eq(periods, I(1))) return ov::py::Unit{};
  if (value_eq(present_value, payment)) {
    return require(false, "one payment due now is worth itself at every rate, so the rate is undetermined");
  }
  return require(false, "one payment due now is worth itself at every rate, so no rate gives another present value");
}

// Bisects PV(r) = present_value over -99%..99% until the midpoint meets an end of
// the bracket (about 60 halvings, at most 200); the objective falls as r rises.
PyResult<PyValue> annuity_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue present_value, require_positive("present_value", a[0]));
  PY_TRY(PyValue payment, require_positive("payment", a[1]));
  PY_TRY(PyValue periods, require_whole_number("periods", a[2], 1, 100000));
  PY_TRY(PyValue due, timing_is_due(a[3]));
  PY_CHECK(refuse_single_payment_now(present_value, payment, periods, due));
  PyValue f = make_function([payment, periods, due, present_value](std::span<const PyValue> args) {
    return annuity_rate_objective(payment, periods, due, present_value, args);
  });

  PY_TRY(PyValue lo, op_neg(F(0.99)));
  PyValue hi = F(0.99);
  PY_TRY(PyValue at_lo, call_value(f, lo));
  PY_TRY(bool bracketed, op_lt(I(0), at_lo));
  if (bracketed) {
    PY_TRY(PyValue at_hi, call_value(f, hi));
    PY_TRY(bracketed, op_lt(at_hi, I(0)));
  }
  PY_CHECK(require(bracketed, "no rate between -99% and 99% per period gives this present value"));

  for (int i = 0; i < 200; ++i) {
    PY_TRY(PyValue sum, op_add(lo, hi));
    PY_TRY(PyValue mid, op_truediv(sum, I(2)));
    PY_TRY(bool closed, op_contains(make_tuple({lo, hi}), mid));
    if (closed) break;
    PY_TRY(PyValue y, call_value(f, mid));
    PY_TRY(bool root_above, op_lt(I(0), y));  // a zero or NaN moves hi
    if (root_above) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  PY_TRY(PyValue sum, op_add(lo, hi));
  PY_TRY(PyValue rate, op_truediv(sum, I(2)));
  return result_dict({{"rate", rate}});
}

// PV = C1 / (r - g) (1 - ((1 + g) / (1 + r))^n), or C1 n / (1 + r) when r and g
// agree within 1e-15; FV = PV (1 + r)^n.
PyResult<PyValue> growing_annuity(std::span<const PyValue> a) {
  PY_TRY(PyValue C1, require_finite_number("first_payment", a[0]));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue rate, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue growth, require_rate("growth", a[2], lower, F(1.0)));
  PY_TRY(PyValue periods, require_whole_number("periods", a[3], 1, 100000));

  PY_TRY(PyValue spread, op_sub(rate, growth));
  PY_TRY(PyValue spread_size, builtin_abs(spread));
  PY_TRY(bool equal_rates, op_lt(spread_size, F(1e-15)));
  PyValue pv;
  if (equal_rates) {
    PY_TRY(PyValue total, op_mul(C1, periods));
    PY_TRY(PyValue r1, op_add(I(1), rate));
    PY_TRY(pv, op_truediv(total, r1));
  } else {
    PY_TRY(PyValue q, op_truediv(C1, spread));
    PY_TRY(PyValue ratio_minus_one, relative_growth_factor_minus_one(growth, rate, periods));
    PY_TRY(PyValue shortfall, op_neg(ratio_minus_one));  // 1 - ((1 + g) / (1 + r))^n
    PY_TRY(pv, op_mul(q, shortfall));
  }
  // rounded once from pv (1 + r)^n, whose power may leave the doubles while the value does not
  PY_TRY(PyValue fv, as_output(compounded(pv, rate, periods)));
  return result_dict({{"present_value", pv}, {"future_value", fv}});
}

constexpr Param kAnnuityRate[] = {{"present_value", required()},
                                  {"payment", required()},
                                  {"periods", required()},
                                  {"timing", or_str("ordinary")}};
constexpr Param kGrowingAnnuity[] = {{"first_payment", required()},
                                     {"rate", required()},
                                     {"growth", required()},
                                     {"periods", required()}};

constexpr Capability kCapabilities[] = {
    {"annuity_rate", annuity_rate, kAnnuityRate},
    {"growing_annuity", growing_annuity, kGrowingAnnuity},
};

}  // namespace

std::span<const Capability> annuity_rate_capabilities() { return kCapabilities; }

}  // namespace ef
