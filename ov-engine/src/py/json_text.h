// The Python-style text of a parsed JSON value, used to quote given inputs in
// messages.
#pragma once

#include <string>

#include "json/json.h"

namespace ov::py {

// null -> None, true -> True, 5 -> 5, -0 -> 0, 1e0 -> 1.0, 1e999 -> nan,
// "a" -> 'a', [1, "x"] -> [1, 'x'], {"k": 1} -> {'k': 1}.
std::string format_value_list(const json::Value& v);

}  // namespace ov::py
