/*
 * Builds an expression tree from JSON by mutual recursion: read_expr_node tests the keys in a
 * fixed order, makes leaves on the spot and hands argument arrays to parse_expr_list, which goes
 * through parse_expr_items back to read_expr_node for each item. The first failure at any depth
 * stops the reading and travels up unchanged through take_failure, so a caller gets a whole tree
 * or one message. The reading is driven by the JSON alone and keeps no state between calls.
 */
#include "expr/read_expr_node.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace ov::expr {

namespace {

// Named constants become plain number nodes with these doubles, so the tree does not record that
// they were written by name.
constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;

ExprFailure failure(std::string_view head, std::string_view detail = {}) {
  std::string m;
  m.reserve(head.size() + detail.size());
  m.append(head).append(detail);
  return {std::move(m)};
}

// A JSON number whose text rounds to a finite double; "1e400" and "3" (a string) are not.
std::optional<double> finite_number(const json::Value* v) {
  // Null is accepted so that the result of a key lookup can be passed straight in.
  if (v == nullptr) return std::nullopt;
  const auto x = v->as_double();
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

// Positional shortest round-trip text, as the branch appears in messages: -2, 0.5, 1e20 as
// 100000000000000000000.
std::string plain_number_text(double x) {
  // Room for the longest fixed text of a double: about 310 characters for the largest, under 330
  // for the tiniest with sign and leading zeros. to_chars writes no terminator, hence the string
  // is built from the two pointers.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// Both callers have checked that `items` is an array. An item that is not a finite number takes a
// default instead of failing: ["x", 3] reads as 0/3, [1, "x"] as 1/1, and a complex part as 0.
// Items after the second are ignored.
ExprResult<ExprNode> read_pair(const json::Value& items, bool rational) {
  if (items.size() < 2) return rational ? failure("bad number") : failure("bad complex");
  const auto first = finite_number(&items.items()[0]);
  const auto second = finite_number(&items.items()[1]);
  if (rational) return ExprNode::rational(first.value_or(0.0), second.value_or(1.0));
  return ExprNode::complex(first.value_or(0.0), second.value_or(0.0));
}

ExprResult<ExprNode> read_power(const json::Value& list) {
  // Every item is parsed, so an unreadable one fails the node even when it stands before the last
  // two and would not be used.
  auto items = parse_expr_list(list);
  if (!items) return std::move(items).take_failure();
  std::vector<ExprNode>& v = items.value();
  if (v.size() < 2) return failure("bad power");
  // {"^": [a, b, c]} is b^c: only the last two items count.
  return ExprNode::power(std::move(v[v.size() - 2]), std::move(v[v.size() - 1]));
}

// The LambertW branch from its arguments: principal with one argument, else the second must be
// {"n": 0} or {"n": -1}.
ExprResult<ExprFunctionKind> lambert_branch(const json::Value& args) {
  if (!args.is_array() || args.size() < 1 || args.size() > 2) {
    return failure("bad LambertW arguments");
  }
  if (args.size() == 1) return ExprFunctionKind::LambertW;
  const json::Value& marker = args.items()[1];
  const auto branch = marker.is_object() ? finite_number(marker.find("n")) : std::nullopt;
  if (!branch) return failure("bad LambertW branch");
  // This comparison also accepts -0.0 as the principal branch.
  if (*branch == 0.0) return ExprFunctionKind::LambertW;
  if (*branch == -1.0) return ExprFunctionKind::LambertWLower;
  return failure("unsupported LambertW branch ", plain_number_text(*branch));
}

ExprResult<ExprNode> read_function(const json::Value& f, const json::Value& args) {
  const std::string_view name = f.as_string().value_or(std::string_view{});
  auto kind = function_kind_named(name);
  if (!kind) return failure("unsupported function ", name);
  // The branch is settled from the raw JSON before the arguments are parsed, so its messages win:
  // a non-array gives "bad LambertW arguments" here, not "bad list".
  if (*kind == ExprFunctionKind::LambertW) {
    auto branch = lambert_branch(args);
    if (!branch) return std::move(branch).take_failure();
    kind = *branch;
  }
  auto items = parse_expr_list(args);
  if (!items) return std::move(items).take_failure();
  if (items->empty()) return failure("bad list");
  // A LambertW branch marker stays in the list: with two arguments the node carries the branch in
  // its kind and the marker as its second argument.
  return ExprNode::function(*kind, std::move(items).value());
}

}  // namespace

ExprResult<ExprNode> read_expr_node(const json::Value& json) {
  if (!json.is_object()) return failure("an expression node must be an object");

  if (const json::Value* n = json.find("n")) {
    const auto x = finite_number(n);
    if (!x) return failure("bad number");
    return ExprNode::number(*x);
  }
  // Unlike "n", "c" or "s", the keys "k" and "q" count only with a value of the right type. {"k":
  // 5} falls through to the later keys and, with none of them, ends as "unknown expression node".
  if (const json::Value* k = json.find("k"); k != nullptr && k->is_string()) {
    const std::string_view name = *k->as_string();
    if (name == "e") return ExprNode::number(kE);
    if (name == "pi") return ExprNode::number(kPi);
    return failure("unknown constant ", name);
  }
  if (const json::Value* q = json.find("q"); q != nullptr && q->is_array()) {
    return read_pair(*q, /*rational=*/true);
  }
  if (const json::Value* c = json.find("c")) {
    if (!c->is_array()) return failure("bad complex");
    return read_pair(*c, /*rational=*/false);
  }
  if (const json::Value* s = json.find("s")) {
    const auto name = s->as_string();
    if (!name) return failure("bad symbol");
    return ExprNode::symbol(std::string(*name));
  }
  // An empty array is passed on as a sum of no terms, and likewise for products below; only
  // functions refuse an empty list.
  if (const json::Value* terms = json.find("+")) {
    auto items = parse_expr_list(*terms);
    if (!items) return std::move(items).take_failure();
    return ExprNode::sum(std::move(items).value());
  }
  if (const json::Value* factors = json.find("*")) {
    auto items = parse_expr_list(*factors);
    if (!items) return std::move(items).take_failure();
    return ExprNode::product(std::move(items).value());
  }
  if (const json::Value* power = json.find("^")) return read_power(*power);

  const json::Value* f = json.find("f");
  const json::Value* a = json.find("a");
  if (f == nullptr || a == nullptr) return failure("unknown expression node");
  return read_function(*f, *a);
}

ExprResult<std::vector<ExprNode>> parse_expr_list(const json::Value& json) {
  if (!json.is_array()) return failure("bad list");
  return parse_expr_items(json.items());
}

ExprResult<std::vector<ExprNode>> parse_expr_items(std::span<const json::Value> items) {
  std::vector<ExprNode> nodes;
  nodes.reserve(items.size());
  for (const json::Value& item : items) {
    auto node = read_expr_node(item);
    // Nodes already read are dropped with the vector, so no partial list gets out.
    if (!node) return std::move(node).take_failure();
    nodes.push_back(std::move(node).value());
  }
  return nodes;
}

}  // namespace ov::expr
