// The printed text of an expression, as str() and repr() show it: "x**2 + 2*x + 1",
// "-x/2", "1/(x + 1)", "sqrt(x)".
#pragma once

#include <string>
#include <vector>

#include "sym/expr.h"

namespace ov::sym {

std::string sym_to_string(const Expr& e);
// The degree that orders the terms of a printed sum (highest first).
Rational sym_term_degree(const Expr& e);
bool sym_print_before(const Expr& x, const Expr& y);

}  // namespace ov::sym
