// Lists of amounts rescaled by a power of two before statistics whose squares,
// products or sums would leave the double range at 1e300 or underflow at 1e-300.
// A power of two changes no digit, so ordinary lists go through unchanged and the
// results are scaled back exactly.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// A list of floats scaled by a power of two, which keeps every digit: list = 2^exponent
// scaled. The exponent is 0 (the list itself) unless the largest item in size lies
// beyond 2^-200 .. 2^200, where squares, products of deviations and their quotients
// could overflow or underflow; then the largest scaled item lies in [0.5, 1).
struct ScaledSeries {
  PyValue scaled;
  int exponent = 0;
};
ScaledSeries scaled_series(const PyValue& list);

// A matrix (a list of row lists of floats) scaled as a whole in the same way.
ScaledSeries scaled_matrix(const PyValue& rows);

// A float times 2^exponent (an int or float value); other values as they are.
PyValue times_power_of_two(const PyValue& value, int exponent);

// sqrt(value 2^exponent) for a float value >= 0, as 2^(exponent / 2) sqrt(value 2^r) with
// r the exponent's remainder: a variance scaled back to its standard deviation without
// passing through a number beyond (or below) the doubles.
PyResult<PyValue> root_times_power_of_two(const PyValue& value, int exponent);

}  // namespace ef
