// Walks over an expression: derivative, expansion, substitution and containment.
// Each rebuilds through the canonical constructors; only expansion can be refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sym/expr.h"

namespace ov::sym {

Expr sym_derivative(const Expr& e, std::string_view variable);
// The work one expansion may do, in nodes of terms copied into products, about 100 ms:
// (x + 1)**64 takes about 23000, (x + y + z + t + 1)**11 about 190000.
inline constexpr std::size_t kMaxExpandWork = 200000;
// The expanded form (powers of sums up to 64 multiplied out), or nothing when that would
// take more than kMaxExpandWork: (x + y + z + t + 1)**64 has 814385 terms.
std::optional<Expr> sym_expand(const Expr& e);
// Why sym_expand gave nothing, in the words its callers report it with.
inline constexpr const char* kExpandRefused =
    "the expansion is too large to multiply out (try a lower power or fewer terms)";
// Sum of every product of a term of a with a term of b (a and b expanded).
Expr expand_product(const Expr& a, const Expr& b);

using SubsPairs = std::vector<std::pair<std::string, Expr>>;
// Simultaneous: x -> y together with y -> x swaps them.
Expr sym_subs(const Expr& e, const SubsPairs& pairs);
bool sym_has(const Expr& e, const Expr& target);

}  // namespace ov::sym
