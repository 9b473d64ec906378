// Reading rules shared by every record of the model package. They are lenient on purpose:
// a member of the wrong JSON type reads as the empty text, the empty list or the default
// flag. Only expression nodes can fail, with the expression reader's message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expr/expr_node.h"
#include "json/json.h"
#include "pack/pack_result.h"

namespace ov {

// The member's string; the empty text when absent or not a string.
[[nodiscard]] std::string text_member(const json::Value& record, std::string_view key);

// The string items of the member's array, in order; other items are dropped, so the
// strings after them move up. Empty when absent or not an array.
[[nodiscard]] std::vector<std::string> text_list_member(const json::Value& record,
                                                        std::string_view key);

// The member's boolean; `fallback` when absent or not a boolean.
[[nodiscard]] bool flag_member(const json::Value& record, std::string_view key, bool fallback);

// An expression tree; an absent member reads as null and fails like any non-node
// ("an expression node must be an object").
[[nodiscard]] PackResult<expr::ExprNode> node_member(const json::Value& record,
                                                     std::string_view key);

// The member's array read item by item; "expected a list" when it is not an array, else
// the first item's failure.
[[nodiscard]] PackResult<std::vector<expr::ExprNode>> node_list_member(const json::Value& record,
                                                                       std::string_view key);

}  // namespace ov
