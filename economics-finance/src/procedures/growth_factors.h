// Growth factors of a rate per period, (1 + i)^n, (1 + i)^n - 1 and the level-annuity
// factor built on them: the one place where interest compounds or discounts for the
// interest, present-value, annuity, sinking-fund, loan, bond and rate-conversion
// capabilities.
//
// Each is taken from n ln(1 + i), with ln(1 + i) as log1p(i) and the power less one
// as expm1, carried in extended precision and rounded to a double once at the end.
// The plain (1 + i) ** n - 1 loses digits twice: forming 1 + i rounds away the digits
// of i below 1.1e-16 (a rate of 1e-12 keeps four of them, 1e-17 none), and n times
// that rounding error is lost again, so that 100,000 periods a year over 10 years
// got the interest at 1e-7 wrong in the fifth digit.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// rate: a float above -1; count: a finite int or float. Every result that lies beyond
// the double range is an Overflow error, as the power operator gives it.

// (1 + rate) ** count
PyResult<PyValue> growth_factor(const PyValue& rate, const PyValue& count);

// (1 + rate) ** count - 1
PyResult<PyValue> growth_factor_minus_one(const PyValue& rate, const PyValue& count);

// ((1 + growth) / (1 + rate)) ** count - 1: payments growing at `growth`, discounted
// at `rate`; exact near growth = rate, where the ratio itself would round to 1.
PyResult<PyValue> relative_growth_factor_minus_one(const PyValue& growth, const PyValue& rate,
                                                   const PyValue& count);

// The rate per unit of count that grows (1 + rate_1)^count_1 into (1 + rate_2)^count_2:
// ((1 + rate_2)^count_2 / (1 + rate_1)^count_1)^(1 / (count_2 - count_1)) - 1, for
// count_1 < count_2 (a forward rate between two maturities).
PyResult<PyValue> growth_rate_between(const PyValue& rate_1, const PyValue& count_1,
                                      const PyValue& rate_2, const PyValue& count_2);

// The rate per unit of count that grows `begin` into `end` (both positive):
// (end / begin)^(1 / count) - 1, also where end / begin leaves the double range.
PyResult<PyValue> growth_rate_over(const PyValue& begin, const PyValue& end, const PyValue& count);

// Level annuities: one payment each period for `periods` periods at `rate` per period,
// valued with the annuity factor built on (1 + i)^n - 1:
//   Discount:   a = (1 - (1 + i)^-n) / i, today;
//   Accumulate: s = ((1 + i)^n - 1) / i, at the last payment;
// both n at a rate of exactly 0 (or -0.0). Payments due at each period's start (`due`)
// are worth 1 + i times as much. The products and quotients below are rounded once.
enum class AnnuityFlow { Discount, Accumulate };

// payment × factor × (1 + i if due)
PyResult<PyValue> annuity_value(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                                AnnuityFlow flow, bool due);

// The level payment `amount` stands for: amount ÷ (factor × (1 + i if due)), as a loan's
// payment (Discount) or a sinking fund's (Accumulate).
PyResult<PyValue> level_payment(const PyValue& amount, const PyValue& rate, const PyValue& periods,
                                AnnuityFlow flow, bool due);

// payment × a + final_sum × (1 + i)^-n: payments at each period's end and one sum with
// the last, valued today (a coupon bond's price).
PyResult<PyValue> annuity_with_final_sum(const PyValue& payment, const PyValue& final_sum,
                                         const PyValue& rate, const PyValue& periods);

// The change of that value when a yearly rate paid `per_year` times a year (a rate per
// period of rate / per_year) moves by `change`: the sum over the flows of
// flow × v^k × ((v' / v)^k - 1), terms of one sign, so no two values are subtracted (their
// difference keeps about 5% of the digits of a change of 1e-15). Exactly 0 for a change of 0.
PyResult<PyValue> annuity_with_final_sum_change(const PyValue& payment, const PyValue& final_sum,
                                                const PyValue& rate, const PyValue& change,
                                                const PyValue& per_year, const PyValue& periods);

// amount × (1 + rate) ** count and amount × ((1 + rate) ** count - 1), each rounded once:
// a sum grown (or, for a negative count, discounted) and what it gained.
PyResult<PyValue> compounded(const PyValue& amount, const PyValue& rate, const PyValue& count);
PyResult<PyValue> compounded_gain(const PyValue& amount, const PyValue& rate, const PyValue& count);

// A loan of `principal` repaid by n = `periods` level payments PMT at `rate` per period.
// Over its first k = `paid` payments (0 < k <= n): the principal they repay,
// PMT (1 + i)^-(n-k) a(k), and the interest in them, k PMT less that; and the principal in
// payment number k, PMT (1 + i)^-(n-k+1). The interest is summed from terms that are never
// negative for a rate above 0 (k (i - ln(1 + i)), ...), not as the difference, which keeps
// no digit at a rate of 1e-12; at a rate of exactly 0 it is exactly 0. Each is rounded
// once, from the payment in extended precision.
PyResult<PyValue> loan_principal_repaid(const PyValue& principal, const PyValue& rate,
                                        const PyValue& paid, const PyValue& periods);
PyResult<PyValue> loan_interest_paid(const PyValue& principal, const PyValue& rate,
                                     const PyValue& paid, const PyValue& periods);
PyResult<PyValue> loan_principal_part(const PyValue& principal, const PyValue& rate,
                                      const PyValue& number, const PyValue& periods);

// ln(1 + rate), as log1p: exact for a rate too small to change 1 + rate.
PyResult<PyValue> log_one_plus(const PyValue& rate);

}  // namespace ef
