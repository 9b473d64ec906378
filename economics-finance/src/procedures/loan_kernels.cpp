#include "procedures/loan_kernels.h"

#include <string>

#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<PyValue> whole_periods(const PyValue& years, const PyValue& per_year,
                                std::string_view name) {
  PY_TRY(bool within_limit, op_le(years, I(1000)));
  PY_CHECK(require_else(within_limit, [&] { return std::string(name) + " must be at most 1000"; }, {name}));
  PY_TRY(PyValue n, op_mul(years, per_year));
  PY_TRY(PyValue r, builtin_round(n));
  // |n - r| <= 1e-9 max(1, |n|): relative above one period, absolute below.
  PY_TRY(PyValue miss, op_sub(n, r));
  PY_TRY(PyValue abs_miss, builtin_abs(miss));
  PY_TRY(PyValue abs_n, builtin_abs(n));
  const PyValue scale_args[] = {F(1.0), abs_n};
  PY_TRY(PyValue scale, builtin_min_max(scale_args, true));
  PY_TRY(PyValue tolerance, op_mul(F(1e-9), scale));
  PY_TRY(bool whole, op_le(abs_miss, tolerance));
  if (whole) {
    PY_TRY(bool at_least_one, op_le(I(1), r));
    whole = at_least_one;
  }
  PY_CHECK(require_else(whole, [&] {
    return std::string(name) +
           " times the number of payments per year must be a whole number "
           "of periods (at least 1)";
  }));
  return builtin_int(r);
}

// PMT = P / a(n, i) with the annuity factor a(n, i) = (1 - (1 + i)^-n) / i, which is
// P i / (1 - (1 + i)^-n), or P / n at a rate of exactly zero.
PyResult<PyValue> loan_terms(const PyValue& principal, const PyValue& annual_rate,
                             const PyValue& years, const PyValue& payments_per_year) {
  PY_TRY(PyValue P, require_positive("principal", principal));
  PY_TRY(PyValue lower, op_neg(F(1e-300)));  // strict: a rate of 0 passes
  PY_TRY(PyValue rate, require_rate("annual_rate", annual_rate, lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("payments_per_year", payments_per_year, 1, 365));
  PY_TRY(PyValue t, require_positive("years", years));
  PY_TRY(PyValue n, whole_periods(t, m, "years"));
  PY_TRY(PyValue i, op_truediv(rate, m));
  PY_TRY(PyValue payment, level_payment(P, i, n, AnnuityFlow::Discount, false));
  return make_tuple({P, i, n, payment});
}

}  // namespace ef
