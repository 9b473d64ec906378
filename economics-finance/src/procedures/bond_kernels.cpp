/*
 * Validates the terms of a coupon bond, derives its period count and coupon per period, and prices
 * it as an annuity plus a final sum. Pricing checks nothing itself, so inputs should pass through
 * bond_inputs and require_ytm first.
 */
#include "procedures/bond_kernels.h"

#include "procedures/growth_factors.h"
#include "procedures/loan_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<BondTerms> bond_inputs(const PyValue& face, const PyValue& coupon_rate,
                                const PyValue& years, const PyValue& frequency) {
  // From here F is the face and hides the float helper F(...), so the bounds below are ints.
  PY_TRY(PyValue F, require_positive("face", face));
  PY_TRY(PyValue c, require_finite_number("coupon_rate", coupon_rate));
  PY_TRY(bool in_range, op_le(I(0), c));  // 0 <= c < 1, chained
  if (in_range) {
    PY_TRY(in_range, op_lt(c, I(1)));
  }
  PY_CHECK(require(in_range, "coupon_rate must be a decimal between 0 and 1 (write 5% or 0.05)"));
  PY_TRY(PyValue m, require_whole_number("frequency", frequency, 1, 12));
  // Coupons must divide the year evenly: 4 leaves 0 and passes, 5 leaves 2 and is refused.
  PY_TRY(PyValue twelve_mod_m, op_mod(I(12), m));
  PY_CHECK(require(value_eq(twelve_mod_m, I(0)), "frequency is 1, 2, 3, 4, 6 or 12 coupons a year"));
  PY_TRY(PyValue t, require_positive("years", years));
  PY_TRY(PyValue N, whole_periods(t, m, "years"));
  PY_TRY(PyValue Fc, op_mul(F, c));
  // A face of 1000 at 0.05 with m = 2 gives 50 / 2 = 25 per period.
  PY_TRY(PyValue C, op_truediv(Fc, m));
  return BondTerms{F, c, m, N, C};
}

PyResult<PyValue> require_ytm(const PyValue& ytm) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  return require_rate("ytm", ytm, lower, F(1.0));
}

// C (1 - v) / y + F v with v = (1 + y)^-N: the coupons as a level annuity and the face
// repaid with the last of them.
PyResult<PyValue> bond_price_at(const PyValue& face, const PyValue& coupon,
                                const PyValue& periods, const PyValue& yield) {
  return annuity_with_final_sum(coupon, face, yield, periods);
}

}  // namespace ef
