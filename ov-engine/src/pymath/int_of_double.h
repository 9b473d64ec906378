// The int of a whole double, shared by ceil/floor/trunc and round().
#pragma once

#include "py/value.h"

namespace ov::py {

// Value "cannot convert float NaN to integer" for NaN, Overflow for an infinity,
// else the exact int of `whole` (which has no fraction part).
PyResult<PyValue> int_of_whole_double(double whole);

}  // namespace ov::py
