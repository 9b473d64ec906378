// format(value, spec) with Python's format-spec mini-language.
#pragma once

#include <string_view>

#include "py/value.h"

namespace ov::py {

// The text of `v` under `spec`, as a str value. Value errors for integer
// presentation faults, Overflow for a big int beyond the double range under a float
// presentation, Unsupported "format spec {} for this value" for a non-empty spec on
// a kind without number presentations.
PyResult<PyValue> format_value(const PyValue& v, std::string_view spec);

}  // namespace ov::py
