// Solving one relation numerically for one quantity: candidates from the solved forms,
// a few Newton steps on the residual, a check against the whole relation, the target's sign
// word and duplicate removal. All values are doubles in base units.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "expr/eval_node.h"
#include "formula/formula_outcome.h"
#include "pack/model_package.h"

namespace ov::formula {

// (sum of the terms' real parts, sum of their error bounds) with `target` set to x; none
// when a term fails, is not finite or not real.
[[nodiscard]] std::optional<std::pair<double, double>> residual_sum_at(
    std::span<const expr::ExprNode> terms, const expr::QuantityValues& values,
    std::string_view target, double x);

// (relative residual, relative error bound) of the relation with every quantity valued;
// both are measured against the larger of the residual terms' moduli and the bounded
// terms' moduli, (0, 0) when that scale is 0. None when a term fails or is not finite.
[[nodiscard]] std::optional<std::pair<double, double>> residual_norm(
    const FormulaSpec& relation, const expr::QuantityValues& values);

// Whether a residual passes: within 4 bounds, or below 1e-9 relative.
[[nodiscard]] inline bool residual_accepted(const std::pair<double, double>& norm) noexcept {
  return norm.first <= 1e-9 || norm.first <= 4 * norm.second;
}

// Whether the tree holds a log1p anywhere (sums, products, powers, function arguments).
[[nodiscard]] bool contains_log1p(const expr::ExprNode& node);

// The target's value from the given quantities (the target not among them). Never fails
// otherwise: evaluation failures only discard candidates.
[[nodiscard]] FormulaOutcome solve_for_target(const FormulaSpec& relation, std::string_view target,
                                              const expr::QuantityValues& given);

}  // namespace ov::formula
