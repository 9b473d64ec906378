/*
 * Checks that a JSON tree has the shape the layout code expects, and provides the small readers
 * that both sides use to take nodes apart. Validation recurses: validate_formula_tree reads the
 * head and hands the node to validate_kind, which calls back for each child and passes the first
 * problem up unchanged. The readers do not fail on malformed nodes but return nothing, null or
 * empty text. Texts and arguments they return are views into the tree, so the tree must outlive
 * them.
 */
#include "math/formula_tree.h"


namespace orvane::math {

using ov::json::Value;

// Gives nothing for a non-array, an empty array or a first element that is not a string.
std::optional<std::string_view> node_head(const Value& node) {
  const auto items = node.items();
  if (!node.is_array() || items.empty()) return std::nullopt;
  return items[0].as_string();
}

// The shared static null lets an absent argument be returned by reference like a present one.
const Value& node_arg(const Value& node, std::size_t i) {
  static const Value kNull;
  const auto items = node.items();
  return i < items.size() ? items[i] : kNull;
}

std::string_view node_text(const Value& node, std::size_t i) {
  return node_arg(node, i).as_string().value_or(std::string_view{});
}

// Copies the children, so the new row does not depend on the span it was built from.
Value group_node_of(std::span<const Value> children) {
  std::vector<Value> row(children.begin(), children.end());
  return Value::array({Value::from_string("g"), Value::array(std::move(row))});
}

namespace {

using Problem = std::optional<std::string>;

Problem not_a_node(const Value& v) { return "not a node: " + ov::json::write(v); }

Problem unknown_node(std::string_view head, std::size_t args) {
  return "unknown node " + std::string(head) + " with " + std::to_string(args) + " arguments";
}

// The length test keeps a longer head such as "it" from passing as "i", and guards h[0] against an
// empty head.
bool is_text_kind(std::string_view h) {
  return h.size() == 1 && std::string_view("iknoprt").find(h[0]) != std::string_view::npos;
}

// The rule of one node kind, given its head and argument count; children are checked
// through validate_formula_tree, so the first problem met depth first is the answer.
Problem validate_kind(const Value& node, std::string_view h, std::size_t a) {
  const auto arg = [&](std::size_t i) -> const Value& { return node_arg(node, i); };
  if (h == "g") {
    if (a < 1 || !arg(1).is_array()) return "g: row";
    for (const Value& child : arg(1).items()) {
      if (auto p = validate_formula_tree(child)) return p;
    }
    return std::nullopt;
  }
  if (is_text_kind(h)) {
    if (a < 1 || !arg(1).is_string()) return std::string(h) + ": text";
    return std::nullopt;
  }
  if (h == "s") {
    if (a < 1 || !arg(1).as_double()) return "s: em";
    return std::nullopt;
  }
  if ((h == "^" || h == "_") && a == 2) {
    if (auto p = validate_formula_tree(arg(1))) return p;
    return validate_formula_tree(arg(2));
  }
  if (h == "^_" && a == 3) {
    for (std::size_t i = 1; i <= 3; ++i) {
      if (auto p = validate_formula_tree(arg(i))) return p;
    }
    return std::nullopt;
  }
  if (h == "a" && a == 2) {
    if (!arg(1).is_string()) return "a: text";
    return validate_formula_tree(arg(2));
  }
  // Arguments after the second are accepted without being checked.
  if (h == "f" && a >= 2) {
    if (auto p = validate_formula_tree(arg(1))) return p;
    return validate_formula_tree(arg(2));
  }
  if (h == "q" && a >= 1) {
    if (auto p = validate_formula_tree(arg(1))) return p;
    // The index may be left out, but a null one is rejected as not a node, unlike a null limit of
    // "L".
    if (a >= 2) return validate_formula_tree(arg(2));
    return std::nullopt;
  }
  if (h == "L" && a == 3) {
    if (!arg(1).is_string()) return "L: text";
    for (std::size_t i = 2; i <= 3; ++i) {
      // Null marks an absent limit; both places must still be there for the count to be 3.
      if (arg(i).is_null()) continue;
      if (auto p = validate_formula_tree(arg(i))) return p;
    }
    return std::nullopt;
  }
  if (h == "d" && a == 3) {
    if (!arg(1).is_string() || !arg(2).is_string()) return "d: text";
    return validate_formula_tree(arg(3));
  }
  if (h == "m" && a >= 3) {
    if (!arg(1).is_array()) return "m: rows";
    // Empty rows and rows of unequal length pass, so a valid matrix need not be rectangular.
    for (const Value& row : arg(1).items()) {
      if (!row.is_array()) return "m: row";
      for (const Value& cell : row.items()) {
        if (auto p = validate_formula_tree(cell)) return p;
      }
    }
    if (!arg(2).is_string() || !arg(3).is_string()) return "m: text";
    return std::nullopt;
  }
  return unknown_node(h, a);
}

}  // namespace

std::optional<std::string> validate_formula_tree(const Value& node) {
  const auto head = node_head(node);
  if (!head) return not_a_node(node);
  // A head implies at least one element, so the subtraction cannot wrap below zero.
  return validate_kind(node, *head, node.size() - 1);
}

}  // namespace orvane::math
