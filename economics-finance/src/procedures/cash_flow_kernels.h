// Discounted-cash-flow arithmetic shared by the capital-budgeting procedures: the
// net present value of a list of flows, the scale its checks divide by, and the
// internal rate of return.
//
// A cash-flow list is a list (or tuple) [CF0, CF1, ..., CFn] with CF0 now and CFt at
// the end of period t; rates are decimals per period. Nothing here validates its
// inputs: callers pass lists made by number_list (or computed from such lists) and
// rates they have checked. Every runtime error is returned unchanged.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// sum CFt / (1 + rate)^t by Horner's rule on v = 1.0 / (1.0 + rate), from the last
// flow to the first; a float, 0.0 for an empty list. ZeroDivision at rate -1.
PyResult<PyValue> npv_sum(const PyValue& rate, const PyValue& cash_flows);

// sum |CFt| (1.0 + rate)^-t by Horner's rule as npv_sum, or the float 1.0 when that sum
// is zero (all flows zero, or no flows), so it can always divide. ZeroDivision at rate
// -1; inf when the sum leaves the double range.
PyResult<PyValue> npv_scale(const PyValue& rate, const PyValue& cash_flows);

// The function value v -> sum CFt v^t (the net present value as a polynomial in the
// discount factor v = 1 / (1 + r)), capturing the list itself.
PyValue npv_polynomial(const PyValue& cash_flows);

// The number of adjacent pairs of non-zero flows whose signs differ (zeros skipped).
PyResult<int64_t> flow_sign_changes(const PyValue& cash_flows);

// The internal rate of return r > -1, given only when it is unique: the flows must
// change sign exactly once (zeros skipped). Value errors:
//   "the cash flows never change sign: there is no internal rate of return"
//   "the cash flows change sign {n} times: the internal rate of return is not unique, so none is given"
//   "the internal rate of return is too close to -100%" (root beyond v = 2^59, or so
//   close that the rate's last digit moves the discounted flows by more than 1e-10)
// The search never overflows: beyond v = 1 it reads the sign of f(v) / v^n. A root
// beyond the bisection's reach (v below 2^-300, a rate above about 2e90) leaves the
// answer far from it, for the check to find; trailing zero flows are no part of the
// search; with `refuse_out_of_reach` it is the Value
// error "the internal rate of return is too large to be found (above 1e90 per period)".
PyResult<PyValue> irr_solve(const PyValue& cash_flows, bool refuse_out_of_reach = false);

}  // namespace ef
