// str() and repr() of script values, in Python's wording.
#pragma once

#include <string>

#include "py/value.h"

namespace ov::py {

// str(): a str is itself, a Fraction is "n/d" (or "n" when d is 1), the rest as repr.
std::string value_to_string(const PyValue& v);

// repr(): "None", "True", "[1, 'a']", "(1,)", "{'k': 1}", "set()", "Fraction(1, 3)", ...
std::string value_repr(const PyValue& v);

}  // namespace ov::py
