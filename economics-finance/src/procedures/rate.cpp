// Rate conversions and growth: nominal to effective annual rates and back, and the
// constant annual growth rate between two values.
#include <cfloat>
#include <cmath>

#include "procedures/families.h"
#include "procedures/script.h"
#include "procedures/small_rates.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// EAR = (1 + r/m)^m - 1, the power through power_minus_one so that a small rate
// keeps its digits instead of cancelling against the 1.
PyResult<PyValue> effective_annual_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", a[0], lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[1], 1, 100000));
  PY_TRY(PyValue q, op_truediv(r, m));
  PY_TRY(PyValue effective, power_minus_one(q, m));
  PY_TRY(PyValue periodic, op_truediv(r, m));
  return result_dict({{"effective_rate", effective}, {"periodic_rate", periodic}});
}

// p = (1 + e)^(1/m) - 1 through power_minus_one; nominal rate m p.
PyResult<PyValue> nominal_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue e, require_rate("effective_rate", a[0], lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[1], 1, 100000));
  PY_TRY(PyValue root, op_truediv(I(1), m));
  PY_TRY(PyValue p, power_minus_one(e, root));
  PY_TRY(PyValue nominal, op_mul(m, p));
  return result_dict({{"nominal_rate", nominal}, {"periodic_rate", p}});
}

// CAGR = (end / begin)^(1/t) - 1; total growth end / begin - 1.
// lo < x < hi.
PyResult<bool> strictly_inside(const PyValue& x, double lo, double hi) {
  PY_TRY(bool above, op_lt(F(lo), x));
  if (!above) return false;
  return op_lt(x, F(hi));
}

// g^k - 1 for g = e / b. Where g is not a normal float (e / b underflowed or
// overflowed) or g^k lies within kSmallRate of 1 (the subtraction would cancel its
// digits), expm1(k ln g) instead, with ln g as ln e - ln b when g itself is lost.
PyResult<PyValue> root_minus_one(const PyValue& g, const PyValue& k, const PyValue& e,
                                 const PyValue& b) {
  PY_TRY(bool normal, op_lt(F(DBL_MIN), g));
  PY_TRY(bool finite, op_lt(g, F(INFINITY)));
  if (normal && finite) {
    PY_TRY(PyValue h, op_pow(g, k));
    PY_TRY(PyValue growth, op_sub(h, I(1)));
    PY_TRY(PyValue size, builtin_abs(growth));
    PY_TRY(bool small, op_lt(size, F(kSmallRate)));
    if (!small) return growth;
    // For e and b within a factor of 2, ln g as log1p((e - b) / b): the difference is
    // exact there, where e / b has already rounded away digits of a g close to 1.
    PY_TRY(PyValue log_g, math("log", g));
    PY_TRY(bool near_one, strictly_inside(g, 0.5, 2.0));
    if (near_one) {
      PY_TRY(PyValue gain, op_sub(e, b));
      PY_TRY(PyValue relative_gain, op_truediv(gain, b));
      PY_TRY(log_g, math("log1p", relative_gain));
    }
    PY_TRY(PyValue exponent, op_mul(k, log_g));
    return math("expm1", exponent);
  }
  PY_TRY(PyValue log_e, math("log", e));
  PY_TRY(PyValue log_b, math("log", b));
  PY_TRY(PyValue log_g, op_sub(log_e, log_b));
  PY_TRY(PyValue exponent, op_mul(k, log_g));
  // A growth beyond the float range is inf, as g ** k gives it, for the check to refuse.
  PY_TRY(bool beyond, op_lt(F(std::log(DBL_MAX)), exponent));
  if (beyond) return F(INFINITY);
  return math("expm1", exponent);
}

PyResult<PyValue> cagr(std::span<const PyValue> a) {
  PY_TRY(PyValue b, require_positive("begin_value", a[0]));
  PY_TRY(PyValue e, require_positive("end_value", a[1]));
  PY_TRY(PyValue t, require_positive("years", a[2]));
  PY_TRY(PyValue g, op_truediv(e, b));
  PY_TRY(PyValue k, op_truediv(I(1), t));
  PY_TRY(PyValue growth_rate, root_minus_one(g, k, e, b));
  PY_TRY(PyValue ratio, op_truediv(e, b));
  PY_TRY(PyValue total, op_sub(ratio, I(1)));
  return result_dict({{"cagr", growth_rate}, {"total_growth", total}});
}

constexpr Param kRatePerYear[] = {{"rate", required()}, {"periods_per_year", required()}};
constexpr Param kEffectivePerYear[] = {{"effective_rate", required()},
                                       {"periods_per_year", required()}};
constexpr Param kGrowth[] = {
    {"begin_value", required()}, {"end_value", required()}, {"years", required()}};

constexpr Capability kCapabilities[] = {
    {"effective_annual_rate", effective_annual_rate, kRatePerYear},
    {"nominal_rate", nominal_rate, kEffectivePerYear},
    {"cagr", cagr, kGrowth},
};

}  // namespace

std::span<const Capability> rate_capabilities() { return kCapabilities; }

}  // namespace ef
