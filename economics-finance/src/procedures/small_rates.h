// Growth factors of a rate, (1 + x)^e - 1 and ln(1 + x), kept accurate for small x.
//
// At ordinary rates they are formed the plain way, 1 + x first, which keeps the
// published digits of the worked examples. Below kSmallRate in size that way loses
// the rate: forming 1 + x rounds away its low digits (all of them below 1.1e-16),
// and the difference with 1 then cancels, so an annuity factor at 1e-15 came out 11%
// off and at 1e-17 as 0. There they go through log1p and expm1 instead, which keep
// full precision down to the smallest rates.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

inline constexpr double kSmallRate = 1e-4;

// (1 + x) ** e - 1; an infinite power from finite operands is an Overflow.
PyResult<PyValue> power_minus_one(const PyValue& x, const PyValue& e);

// ln(1 + x): math "log" of 1 + x, or "log1p" of x for a small x.
PyResult<PyValue> log_one_plus(const PyValue& x);

}  // namespace ef
