// The compounding conventions a yield may be quoted under, as the dict
// {"annual": 1, "semiannual": 2, "quarterly": 4, "monthly": 12, "continuous": 0}
// of compounding periods per year (0 for continuous compounding).
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The calling thread's table: built on the thread's first call, then the same dict
// (a new reference) on every call of that thread, and released when the thread
// ends. Script values never cross threads, so every thread keeps its own.
PyResult<PyValue> compounding_table();

}  // namespace ef
