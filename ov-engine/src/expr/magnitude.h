// Structural estimates of an expression's size, sign and trustworthiness, for values that
// overflow or underflow a double or drown in rounding. None of these fails with a message:
// an evaluation failure makes the answer nullopt or false.
#pragma once

#include <optional>

#include "expr/eval_node.h"

namespace ov::expr {

// log10 |v| of the directly evaluated value; nullopt when it fails, is not finite or is 0.
[[nodiscard]] std::optional<double> log10_abs(const ExprNode& node, const QuantityValues& values);

// The decimal exponent of the value, possibly far beyond the double range: products add
// their factors' exponents, x^p multiplies, exp(a) gives a / ln 10, and a sum whose value is
// out of reach takes its largest term when that one dominates every other by more than 17
// decades. exp(1000) gives 434.29..., 10^400 gives 400, 1e300·1e300 + 1 gives 600.
[[nodiscard]] std::optional<double> magnitude_log10(const ExprNode& node,
                                                    const QuantityValues& values);

// +1 or -1, also for values that overflow: (-2)^3 gives -1, (-2)^2 gives +1, exp(...) +1;
// nullopt when it cannot be told ((-2)^0.5, a zero, a sum without a dominant term).
[[nodiscard]] std::optional<double> sign_of(const ExprNode& node, const QuantityValues& values);

// Whether the value is known to within half its modulus: it evaluates with finite parts and
// a finite error bound of at most |v|/2.
[[nodiscard]] bool value_resolved(const ExprNode& node, const QuantityValues& values);

// Whether the decimal exponent (magnitude_log10) is known to within half a decade.
[[nodiscard]] bool magnitude_reliable(const ExprNode& node, const QuantityValues& values);

}  // namespace ov::expr
