// Rate conversions and growth: nominal to effective annual rates and back, and the
// constant annual growth rate between two values.
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// EAR = (1 + r/m)^m - 1.
PyResult<PyValue> effective_annual_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", a[0], lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[1], 1, 100000));
  PY_TRY(PyValue q, op_truediv(r, m));
  PY_TRY(PyValue effective, growth_factor_minus_one(q, m));
  PY_TRY(PyValue periodic, op_truediv(r, m));
  return result_dict({{"effective_rate", effective}, {"periodic_rate", periodic}});
}

// p = (1 + e)^(1/m) - 1; nominal rate m p.
PyResult<PyValue> nominal_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue e, require_rate("effective_rate", a[0], lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[1], 1, 100000));
  PY_TRY(PyValue root, op_truediv(I(1), m));
  PY_TRY(PyValue p, growth_factor_minus_one(e, root));
  PY_TRY(PyValue nominal, op_mul(m, p));
  return result_dict({{"nominal_rate", nominal}, {"periodic_rate", p}});
}

// CAGR = (end / begin)^(1/t) - 1; total growth end / begin - 1, as (end - begin) /
// begin, which keeps the digits of a small growth.
PyResult<PyValue> cagr(std::span<const PyValue> a) {
  PY_TRY(PyValue b, require_positive("begin_value", a[0]));
  PY_TRY(PyValue e, require_positive("end_value", a[1]));
  PY_TRY(PyValue t, require_positive("years", a[2]));
  PY_TRY(PyValue growth_rate, growth_rate_over(b, e, t));
  PY_TRY(PyValue gain, op_sub(e, b));
  PY_TRY(PyValue total, op_truediv(gain, b));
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
