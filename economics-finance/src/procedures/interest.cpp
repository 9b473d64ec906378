// Interest and compounding: simple, periodic and continuous growth of a principal,
// and the time a sum needs to double.
#include "procedures/families.h"
#include "procedures/script.h"
#include "procedures/growth_factors.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// I = P r t, A = P + I.
PyResult<PyValue> simple_interest(std::span<const PyValue> a) {
  PY_TRY(PyValue P, require_positive("principal", a[0]));
  PY_TRY(PyValue lower, op_neg(F(1e-300)));  // strict: a rate of 0 passes
  PY_TRY(PyValue r, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue t, require_nonnegative("years", a[2]));
  PY_TRY(PyValue Pr, op_mul(P, r));
  PY_TRY(PyValue interest, op_mul(Pr, t));
  PY_TRY(PyValue amount, op_add(P, interest));
  return result_dict({{"interest", interest}, {"amount", amount}});
}

// A = P (1 + r/m)^(m t), I = P ((1 + r/m)^(m t) - 1): each from its own factor, so that
// the interest keeps its digits when it is small beside the principal, and the amount
// when a steep fall leaves little of it (1,000 at -50% over 50 years is 8.88e-13).
PyResult<PyValue> compound_interest(std::span<const PyValue> a) {
  PY_TRY(PyValue P, require_positive("principal", a[0]));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue t, require_nonnegative("years", a[2]));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[3], 1, 100000));
  PY_TRY(PyValue x, op_truediv(r, m));
  PY_TRY(PyValue e, op_mul(m, t));
  PY_TRY(PyValue amount, as_output(compounded(P, x, e)));
  PY_TRY(PyValue interest, as_output(compounded_gain(P, x, e)));
  return result_dict({{"amount", amount}, {"interest", interest}});
}

// A = P e^(r t), I = P (e^(r t) - 1) with expm1, exact for a tiny r t.
PyResult<PyValue> continuous_compounding(std::span<const PyValue> a) {
  PY_TRY(PyValue P, require_positive("principal", a[0]));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue t, require_nonnegative("years", a[2]));
  PY_TRY(PyValue x, op_mul(r, t));
  PY_TRY(PyValue growth, math("exp", x));
  PY_TRY(PyValue growth_less_one, math("expm1", x));
  PY_TRY(PyValue amount, op_mul(P, growth));
  PY_TRY(PyValue interest, op_mul(P, growth_less_one));
  return result_dict({{"amount", amount}, {"interest", interest}});
}

// n = ln 2 / ln(1 + r), beside the rule of 72: 72 / (100 r).
PyResult<PyValue> doubling_time(std::span<const PyValue> a) {
  PY_TRY(PyValue r, require_rate("rate", a[0], F(0.0), F(1.0)));
  PY_TRY(PyValue ln2, math("log", I(2)));
  PY_TRY(PyValue c, log_one_plus(r));  // not log(1 + r), which is 0 once 1 + r rounds to 1
  PY_TRY(PyValue periods, op_truediv(ln2, c));
  PY_TRY(PyValue percent, op_mul(I(100), r));
  PY_TRY(PyValue rule, op_truediv(I(72), percent));
  return result_dict({{"periods", periods}, {"rule_of_72", rule}});
}

constexpr Param kPrincipalRateYears[] = {
    {"principal", required()}, {"rate", required()}, {"years", required()}};
constexpr Param kCompoundInterest[] = {{"principal", required()},
                                       {"rate", required()},
                                       {"years", required()},
                                       {"periods_per_year", or_int(1)}};
constexpr Param kRate[] = {{"rate", required()}};

constexpr Capability kCapabilities[] = {
    {"simple_interest", simple_interest, kPrincipalRateYears},
    {"compound_interest", compound_interest, kCompoundInterest},
    {"continuous_compounding", continuous_compounding, kPrincipalRateYears},
    {"doubling_time", doubling_time, kRate},
};

}  // namespace

std::span<const Capability> interest_capabilities() { return kCapabilities; }

}  // namespace ef
