// The bond procedures' compute bodies, shared between the files of the family:
// bond_price_change calls the others directly, and bond.cpp lists them all in the
// family's capability table. Each takes its arguments in its table's parameter
// order (the yield before the years, except for bond_ytm, which has no yield).
#pragma once

#include <span>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// (face, coupon_rate, ytm, years, frequency) -> {price, current_yield, coupon}
PyResult<PyValue> bond_price(std::span<const PyValue> a);

// (price, face, coupon_rate, years, frequency) -> {ytm, current_yield}
PyResult<PyValue> bond_ytm(std::span<const PyValue> a);

// The check of bond_ytm: reprices the bond at the reported yield (the result's
// "ytm") from the inputs read back in bond_ytm's parameter order.
PyResult<PyValue> bond_ytm_residual(const PyValue& first, std::span<const PyValue> a);

// (face, coupon_rate, ytm, years, frequency) -> {macaulay_duration,
// modified_duration, price}
PyResult<PyValue> bond_duration(std::span<const PyValue> a);

// (face, coupon_rate, ytm, years, frequency) -> {convexity, price}
PyResult<PyValue> bond_convexity(std::span<const PyValue> a);

// (face, coupon_rate, ytm, years, yield_change, frequency) -> {duration_estimate,
// duration_convexity_estimate, actual_change, new_price, price}
PyResult<PyValue> bond_price_change(std::span<const PyValue> a);

}  // namespace ef
