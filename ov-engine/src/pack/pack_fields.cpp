/*
 * Reads single members of a JSON record by key into owned strings, lists, flags and expression
 * trees, copying text out so that the results hold no views into the JSON.
 */
#include "pack/pack_fields.h"

#include <utility>

#include "expr/read_expr_node.h"

namespace ov {

std::string text_member(const json::Value& record, std::string_view key) {
  return std::string(record.get(key).as_string().value_or(std::string_view{}));
}

std::vector<std::string> text_list_member(const json::Value& record, std::string_view key) {
  std::vector<std::string> texts;
  const auto items = record.get(key).items();
  texts.reserve(items.size());
  for (const json::Value& item : items) {
    if (auto text = item.as_string()) texts.emplace_back(*text);
  }
  return texts;
}

bool flag_member(const json::Value& record, std::string_view key, bool fallback) {
  return record.get(key).as_bool().value_or(fallback);
}

PackResult<expr::ExprNode> node_member(const json::Value& record, std::string_view key) {
  auto node = expr::read_expr_node(record.get(key));
  // Only the message is carried over into the package's own failure type.
  if (!node) return PackFailure{std::move(node).take_failure().message};
  return std::move(node).value();
}

PackResult<std::vector<expr::ExprNode>> node_list_member(const json::Value& record,
                                                         std::string_view key) {
  const json::Value& list = record.get(key);
  // Checked before the items are read, because a non-array yields no items and would otherwise
  // pass for an empty list of nodes.
  if (!list.is_array()) return PackFailure{"expected a list"};
  auto nodes = expr::parse_expr_items(list.items());
  if (!nodes) return PackFailure{std::move(nodes).take_failure().message};
  return std::move(nodes).value();
}

}  // namespace ov
