// Reading expression trees from their JSON form in the model package:
//   {"n": 2.5}  {"k": "pi"}  {"q": [1, 3]}  {"c": [0, 1]}  {"s": "v"}
//   {"+": [...]}  {"*": [...]}  {"^": [base, exponent]}  {"f": "sin", "a": [...]}
// The first of these keys present decides the node's kind.
#pragma once

#include <span>
#include <vector>

#include "expr/expr_node.h"
#include "expr/expr_result.h"
#include "json/json.h"

namespace ov::expr {

// One node, recursively. Failures, exactly:
//   "an expression node must be an object"   "bad number"   "unknown constant {}"
//   "bad complex"   "bad symbol"   "bad list"   "bad power"   "unknown expression node"
//   "unsupported function {}"   "bad LambertW arguments"   "bad LambertW branch"
//   "unsupported LambertW branch {}"
// A "q" or "c" array of fewer than two items is refused ("bad number", "bad complex"), and
// so is a function with an empty argument list ("bad list").
[[nodiscard]] ExprResult<ExprNode> read_expr_node(const json::Value& json);

// The items of a JSON array, in order; "bad list" for anything but an array.
[[nodiscard]] ExprResult<std::vector<ExprNode>> parse_expr_list(const json::Value& json);

// Each value read as a node, in order; the first failure is returned.
[[nodiscard]] ExprResult<std::vector<ExprNode>> parse_expr_items(
    std::span<const json::Value> items);

}  // namespace ov::expr
