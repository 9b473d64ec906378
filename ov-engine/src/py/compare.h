// Equality, ordering, identity and membership. value_eq is the one notion of
// sameness in the runtime: dict keys, set items and `in` all use it.
#pragma once

#include <optional>
#include <vector>

#include "num/rational.h"
#include "py/hooks.h"
#include "py/value.h"

namespace ov::py {

// Python's ==; never fails (a failed conversion counts as not equal).
bool value_eq(const PyValue& a, const PyValue& b);

// Three-way comparison for sorting, min and max.
PyResult<Ordering> value_cmp(const PyValue& a, const PyValue& b);

PyResult<bool> op_lt(const PyValue& a, const PyValue& b);  // a < b; ticks the work limit
PyResult<bool> op_le(const PyValue& a, const PyValue& b);  // a <= b; ticks the work limit
bool op_is(const PyValue& a, const PyValue& b);
PyResult<bool> op_contains(const PyValue& container, const PyValue& item);

// Every item of set a equals some item of set b.
bool set_is_subset(const PyValue& a, const PyValue& b);

// Keeps the first of each group of equal values, in order.
std::vector<PyValue> dedup_values(std::vector<PyValue> values);

// Exact comparison of two numbers of which one is a big int or a Fraction;
// nothing when unordered (a NaN).
PyResult<std::optional<Ordering>> exact_cmp(const PyValue& a, const PyValue& b);

// The exact rational of a finite double; Value for NaN, Overflow for infinities.
PyResult<num::Rational> float_to_rational(double d);

}  // namespace ov::py
