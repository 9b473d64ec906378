// Products and quotients of floats whose steps may leave the double range while the
// result does not: 1e160 × 1.07e160 / 1e160 overflows as floats, though the result is
// 1.07e160.
#pragma once

#include <initializer_list>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// factors[0] × factors[1] × ... ÷ (divisors[0] × divisors[1] × ...), carried in extended
// precision (exponents to about ±4932, 64 bits of mantissa) and rounded once. A result
// beyond the doubles is an infinity, below them 0.0, as float arithmetic gives them; a
// division by zero is the ZeroDivision error of the float division.
PyResult<PyValue> wide_product(std::initializer_list<PyValue> factors, std::initializer_list<PyValue> divisors = {});

}  // namespace ef
