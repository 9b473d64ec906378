// Walks over an expression: derivative, expansion, substitution and containment.
// Each rebuilds through the canonical constructors and never fails.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sym/expr.h"

namespace ov::sym {

Expr sym_derivative(const Expr& e, std::string_view variable);
Expr sym_expand(const Expr& e);
// Sum of every product of a term of a with a term of b (a and b expanded).
Expr expand_product(const Expr& a, const Expr& b);

using SubsPairs = std::vector<std::pair<std::string, Expr>>;
// Simultaneous: x -> y together with y -> x swaps them.
Expr sym_subs(const Expr& e, const SubsPairs& pairs);
bool sym_has(const Expr& e, const Expr& target);

}  // namespace ov::sym
