// Formula layout trees: JSON arrays whose first element names the node kind. The model
// index stores each capability's formula and conditions this way, e.g.
//   ["g", [["i","P"], ["i","V"], ["o","="], ["f", ["g",[["i","C"]]], ["g",[["i","r"]]]]]]
// Kinds: "g" row, "i" identifier, "k" bold symbol, "n" number, "o" operator, "p"
// punctuation, "r" upright symbol, "t" prose, "s" space in em, "^" "_" "^_" scripts,
// "a" accent, "f" fraction, "q" root, "L" large operator, "d" fenced group, "m" matrix.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "json/json.h"

namespace orvane::math {

// Nothing when the tree can be laid out, else the first problem met walking it depth
// first, e.g. "not a node: 7", "i: text", "unknown node L with 2 arguments". Needs no fonts.
[[nodiscard]] std::optional<std::string> validate_formula_tree(const ov::json::Value& node);

// ---- reading nodes (shared by validation and layout) ---------------------------------------

// The head of a node (an array whose first element is a text), or nothing.
[[nodiscard]] std::optional<std::string_view> node_head(const ov::json::Value& node);
// Argument i of a node (1 is the first after the head), or a null value when absent.
[[nodiscard]] const ov::json::Value& node_arg(const ov::json::Value& node, std::size_t i);
// Argument i as a text; the empty text when absent or not a text.
[[nodiscard]] std::string_view node_text(const ov::json::Value& node, std::size_t i);
// The node ["g", children]: a row of the given nodes.
[[nodiscard]] ov::json::Value group_node_of(std::span<const ov::json::Value> children);

}  // namespace orvane::math
