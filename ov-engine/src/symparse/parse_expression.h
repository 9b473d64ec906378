// Reads an expression as a person types it ("2x^2 + 3x - 1", "sin²(x)", "3(x+1)(x-1)",
// "2π") into an exact expression in the variables x, y, z and t, or a one-line
// message saying why it cannot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sym/expr.h"
#include "symparse/syntax.h"

namespace ov::symparse {

// The expression, or the message.
std::variant<sym::Expr, std::string> parse_expression(std::string_view text);

// The syntax tree turned into an expression; `input` is quoted in messages.
std::variant<sym::Expr, std::string> resolve_expression_names(const ParseNode& node,
                                                              std::string_view input);

// |value| of an expression without symbols that evaluates, else nothing.
std::optional<double> exponent_magnitude(const sym::Expr& e);

inline constexpr std::size_t kMaxExpressionCharacters = 300;
inline constexpr uint64_t kMaxExpressionWeight = 160;  // exclusive
inline constexpr double kMaxExponentMagnitude = 64;

}  // namespace ov::symparse
