#include "procedures/bond_kernels.h"

#include "procedures/loan_kernels.h"
#include "procedures/script.h"
#include "procedures/small_rates.h"
#include "procedures/validators.h"

namespace ef {

PyResult<BondTerms> bond_inputs(const PyValue& face, const PyValue& coupon_rate,
                                const PyValue& years, const PyValue& frequency) {
  PY_TRY(PyValue F, require_positive("face", face));
  PY_TRY(PyValue c, require_finite_number("coupon_rate", coupon_rate));
  PY_TRY(bool in_range, op_le(I(0), c));  // 0 <= c < 1, chained
  if (in_range) {
    PY_TRY(in_range, op_lt(c, I(1)));
  }
  PY_CHECK(require(in_range, "coupon_rate must be a decimal between 0 and 1 (write 5% or 0.05)"));
  PY_TRY(PyValue m, require_whole_number("frequency", frequency, 1, 12));
  PY_TRY(PyValue twelve_mod_m, op_mod(I(12), m));
  PY_CHECK(require(value_eq(twelve_mod_m, I(0)), "frequency is 1, 2, 3, 4, 6 or 12 coupons a year"));
  PY_TRY(PyValue t, require_positive("years", years));
  PY_TRY(PyValue N, whole_periods(t, m, "years"));
  PY_TRY(PyValue Fc, op_mul(F, c));
  PY_TRY(PyValue C, op_truediv(Fc, m));
  return BondTerms{F, c, m, N, C};
}

PyResult<PyValue> require_ytm(const PyValue& ytm) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  return require_rate("ytm", ytm, lower, F(1.0));
}

// At ordinary yields v and 1 - v are formed the plain way. Below kSmallRate that
// cancels: 1 + y drops the low digits of y, and (1 - v) / y loses them all near a
// yield of 0 (at y = -2^-54, 1 + y rounds to 1.0 and the coupons vanished from the
// price), so a yield found there failed its own repricing check. There v - 1 comes
// from power_minus_one instead, which keeps full precision.
PyResult<PyValue> bond_price_at(const PyValue& face, const PyValue& coupon,
                                const PyValue& periods, const PyValue& yield) {
  if (value_eq(yield, I(0))) {
    PY_TRY(PyValue coupons, op_mul(coupon, periods));
    return op_add(coupons, face);
  }
  PY_TRY(PyValue minus_n, op_neg(periods));
  PY_TRY(PyValue size, builtin_abs(yield));
  PY_TRY(bool small, op_lt(size, F(kSmallRate)));
  PyValue v, one_minus_v;
  if (small) {
    PY_TRY(PyValue v_minus_one, power_minus_one(yield, minus_n));
    PY_TRY(v, op_add(I(1), v_minus_one));
    PY_TRY(one_minus_v, op_neg(v_minus_one));
  } else {
    PY_TRY(PyValue base, op_add(I(1), yield));
    PY_TRY(v, op_pow(base, minus_n));
    PY_TRY(one_minus_v, op_sub(I(1), v));
  }
  PY_TRY(PyValue coupons, op_mul(coupon, one_minus_v));
  PY_TRY(PyValue coupons_value, op_truediv(coupons, yield));
  PY_TRY(PyValue face_value, op_mul(face, v));
  return op_add(coupons_value, face_value);
}

}  // namespace ef
