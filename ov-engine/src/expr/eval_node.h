// Plain evaluation of expression trees in complex double precision.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/complex_math.h"
#include "expr/expr_node.h"
#include "expr/expr_result.h"

namespace ov::expr {

// Lets QuantityValues be searched by string_view without building a string.
struct QuantityNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    return std::hash<std::string_view>{}(name);
  }
};

// Quantity symbol to its value in base units. Evaluation only reads it; the formula solver
// evaluates trial values on a copy with the target added.
using QuantityValues =
    std::unordered_map<std::string, double, QuantityNameHash, std::equal_to<>>;

// The complex value of the tree. Arithmetic never fails (overflow and invalid operations give
// infinities and NaNs for the caller to test); the failures are
//   "no value for {}" (a symbol missing from the map), "complex atan",
//   "LambertW of a complex number" and the messages of lambert_w.
// In a Sum or Product the first failing child decides; a Power evaluates its base first.
// Real cube roots: x^(1/3) and x^(-1/3) use cbrt for a real x >= 0; a negative base gets the
// principal complex root ((-8)^(1/3) ≈ 1 + 1.732i, not -2).
[[nodiscard]] ExprResult<Complex> eval_node(const ExprNode& node, const QuantityValues& values);

}  // namespace ov::expr
