// Evaluation with a first-order bound on rounding and propagated error: how far the computed
// value may lie from the exact value of the tree for exact inputs.
#pragma once

#include "expr/eval_node.h"

namespace ov::expr {

struct ValueWithError {
  double re = 0.0;
  double im = 0.0;
  double err = 0.0;  // >= 0, possibly +infinity; never NaN (see below)

  [[nodiscard]] Complex value() const noexcept { return {re, im}; }
};

// The value as eval_node computes it (a Power has no cube-root shortcut here) with its bound.
// Every literal and symbol carries one rounding (|v|·2^-52); sums add bounds plus one rounding
// per term; a product adds relative bounds once; powers and functions propagate through
// their derivative. A bound that would come out NaN (0 × ∞ when a zero factor meets an
// overflowing one) is reported as +infinity: an unknown error is never taken for a small one.
// Failures are those of eval_node.
[[nodiscard]] ExprResult<ValueWithError> eval_with_error(const ExprNode& node,
                                                        const QuantityValues& values);

}  // namespace ov::expr
