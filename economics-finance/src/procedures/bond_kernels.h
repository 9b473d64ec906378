// Level-coupon bond arithmetic shared by the bond procedures: the validated terms
// of a bond and its closed-form price at a yield per coupon period.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The terms of a level-coupon bond, as the procedures compute with them.
struct BondTerms {
  PyValue face;          // F, float > 0
  PyValue coupon_rate;   // c, float in [0, 1)
  PyValue per_year;      // m, int: 1, 2, 3, 4, 6 or 12 coupons a year
  PyValue periods;       // N, int: years x m, 1 to 12000
  PyValue coupon;        // C, float: (F c) / m per period
};

// Validates face, coupon_rate, frequency and years, in this order, and stops at the
// first failure with its Value error:
//   "face must be a finite number" / "face must be positive"
//   "coupon_rate must be a finite number"
//   "coupon_rate must be a decimal between 0 and 1 (write 5% or 0.05)"
//   "frequency must be a whole number" / "... at least 1" / "... at most 12"
//   "frequency is 1, 2, 3, 4, 6 or 12 coupons a year"
//   "years must be a finite number" / "years must be positive"
//   the two messages of whole_periods for "years".
PyResult<BondTerms> bond_inputs(const PyValue& face, const PyValue& coupon_rate,
                                const PyValue& years, const PyValue& frequency);

// The yield of a bond, nominal annual: -1 < ytm < 1, strictly. Value errors "ytm
// must be a finite number", "ytm must be a decimal rate between -1 and 1 (write 5%
// or 0.05)". Returns float(ytm).
PyResult<PyValue> require_ytm(const PyValue& ytm);

// P = C (1 - v) / y + F v with v = (1 + y)^-N, y the yield per period; C N + F at a
// yield of exactly 0. Validates nothing. Overflow when the price leaves the double
// range (a yield near -100% over many periods); a v that underflows prices at C / y.
PyResult<PyValue> bond_price_at(const PyValue& face, const PyValue& coupon,
                                const PyValue& periods, const PyValue& yield);

}  // namespace ef
