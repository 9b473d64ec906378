// Level-annuity arithmetic shared by the annuity, perpetuity, annuity-rate and loan
// procedures: the payment-timing choice and the present and accumulated values of
// a level annuity.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The int 1 for "due" (payments at the start of each period), the int 0 for
// "ordinary" (at the end). Anything else, including "Due" or a non-str, is the
// Value error "timing is 'ordinary' (end of period) or 'due' (beginning of period)".
PyResult<PyValue> timing_is_due(const PyValue& timing);

// payment * (1 - (1 + r)^-n) / r, times (1 + r) when `due` is truthy; the factor is
// n itself at a rate of exactly 0. Overflow when the value exceeds the double range
// (a rate near -1 over many periods).
PyResult<PyValue> annuity_pv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due);

// payment * ((1 + r)^n - 1) / r, times (1 + r) when `due` is truthy: the value at
// the end of the last period; n at a rate of exactly 0. Overflow when the value
// exceeds the double range.
PyResult<PyValue> annuity_fv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due);

}  // namespace ef
