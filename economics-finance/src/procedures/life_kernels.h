// Kernels shared by the actuarial families: the validated life table, its survival
// probabilities, the discount factor of a life-contingent value and the value of a
// unit death benefit.
//
// A life table is a list of one-year death probabilities q[0..m-1] from the
// current age on; q[k] is the chance that someone alive k years from now dies
// within the following year. A closed table ends with q = 1.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The input `mortality_rates` as a new list of floats, each in [0, 1]. Messages:
// those of number_list, "each mortality rate q is a probability between 0 and 1",
// and with `must_end_at_one` (the whole-life quantities) "the table must end with
// q = 1 (no one survives past its last age)" unless the last rate is exactly 1.
PyResult<PyValue> mortality_table(const PyValue& rates, bool must_end_at_one);

// p[0] = 1.0, p[k + 1] = p[k] (1 - q[k]): the chance of surviving k more years, as a
// new list of len(q) + 1 floats. A plain running product, no compensation.
PyResult<PyValue> survival_probabilities(const PyValue& q);

// v = 1 / (1 + i) for an annual rate -1 < i < 1; the rate's message otherwise.
PyResult<PyValue> life_discount_factor(const PyValue& interest_rate);

// The net single premium of a unit benefit paid at the end of the year of death
// within `term` years: fsum over k < term of v^(k+1) p[k] q[k]. The caller has
// checked 0 <= term <= len(q).
PyResult<PyValue> insurance_apv_sum(const PyValue& q, const PyValue& v, const PyValue& term);

// The annuity-due value of a unit payment over n years: fsum over k < n of v^k p[k].
PyResult<PyValue> annuity_due_apv_sum(const PyValue& q, const PyValue& v, const PyValue& n);

// v^n p[n]: a unit paid to a survivor at the end of n years, valued now; 0 <= n <= len(q).
PyResult<PyValue> pure_endowment_value(const PyValue& q, const PyValue& v, const PyValue& n);

// In the three above, v^k and p[k] are each in range up to v = 1 (a rate of 0 or more),
// and so each term is v ** k times p[k] there. Above it both may leave the doubles while
// their product does not (2^1100 times 0.5^1100 at -50%), so there v^k p[k] is the running
// product of v (1 - q[k]) in extended precision, each term rounded once; a term or sum
// beyond the doubles is an Overflow.

}  // namespace ef
