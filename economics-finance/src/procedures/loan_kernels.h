// Kernels shared by the loan procedures and the bond procedures: a whole number of
// periods from a term in years, and the validated terms of a level-payment loan.
#pragma once

#include <string_view>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// round(years * per_year) as an int. `years` is a float the caller has found
// positive and finite, `per_year` an int. The product may miss a whole number by
// the representation error of a decimal fraction (0.3333333333 * 3): within 1e-9
// relative (absolute below 1) it counts as whole. Value errors, both starting
// with `name`: "{name} must be at most 1000", "{name} times the number of
// payments per year must be a whole number of periods (at least 1)".
PyResult<PyValue> whole_periods(const PyValue& years, const PyValue& per_year,
                                std::string_view name);

// The terms of an amortizing loan as the tuple (principal, periodic rate i, number
// of payments n, level payment), all floats but n. Validates principal,
// annual_rate (-1e-300 < rate < 1), payments_per_year (1..365) and years, in this
// order, then n through whole_periods; the first failure is the result.
PyResult<PyValue> loan_terms(const PyValue& principal, const PyValue& annual_rate,
                             const PyValue& years, const PyValue& payments_per_year);

}  // namespace ef
