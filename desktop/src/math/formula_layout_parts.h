// The layout of each composite node kind, called by layout_formula's dispatch and by each
// other. Internal to the formula typesetter.
#pragma once

#include <span>
#include <string_view>

#include "json/json.h"
#include "math/formula_box.h"

namespace orvane::math {

[[nodiscard]] FormulaBox layout_row(const FormulaContext& ctx,
                                    std::span<const ov::json::Value> children,
                                    const FormulaStyle& style);
// bar false stacks the parts without a rule, at the same geometry.
[[nodiscard]] FormulaBox layout_fraction(const FormulaContext& ctx, const ov::json::Value& num,
                                         const ov::json::Value& den, bool bar,
                                         const FormulaStyle& style);
// index may be null (a square root).
[[nodiscard]] FormulaBox layout_root(const FormulaContext& ctx, const ov::json::Value& radicand,
                                     const ov::json::Value* index, const FormulaStyle& style);
// sub and sup may be null (absent).
[[nodiscard]] FormulaBox layout_scripts(const FormulaContext& ctx, const ov::json::Value& base,
                                        const ov::json::Value* sub, const ov::json::Value* sup,
                                        const FormulaStyle& style);
// A limit that is null or a JSON null is absent.
[[nodiscard]] FormulaBox layout_large_operator(const FormulaContext& ctx, std::string_view symbol,
                                               const ov::json::Value* lower,
                                               const ov::json::Value* upper,
                                               const FormulaStyle& style);
[[nodiscard]] FormulaBox layout_accent(const FormulaContext& ctx, std::string_view name,
                                       const ov::json::Value& base, const FormulaStyle& style);

// The number of characters (code points) of a text.
[[nodiscard]] std::size_t char_count(std::string_view text);

}  // namespace orvane::math
