// The edges of every procedure: typed inputs become script values, and a result
// value becomes JSON.
#pragma once

#include "coerce/coerced_input.h"
#include "json/json.h"
#include "py/value.h"

namespace ov::py {

// A new, unshared value: number -> float, integer -> int, text -> str, boolean ->
// bool, number list -> list of floats, matrix -> list of lists, edge list -> list of
// (from, to) or (from, to, weight) tuples.
PyValue input_to_value(const CoercedInput& input);

// Never fails: what has no JSON form (NaN, infinities, functions, patterns, matches,
// integers past the digit limit) becomes null. Dict keys become member names through
// str(); a later key of the same name replaces the earlier value in place.
json::Value value_to_json(const PyValue& v);

}  // namespace ov::py
