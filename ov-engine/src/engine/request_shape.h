// Whether a parsed JSON text has the shape of a solve request, and if not, what the user
// reads instead of an answer about a capability.
#pragma once

#include <optional>
#include <string>

#include "json/json.h"

namespace ov {

// Nothing for an object whose "key" is a text and whose "inputs", when present and not
// null, is an object or a list of pairs; otherwise the message that says what is wrong
// and what a request looks like: "the request's "key" is a number, not a capability's
// name in quotes; a request is a JSON object such as {"key": "<capability>", ...}".
[[nodiscard]] std::optional<std::string> request_shape_refusal(const json::Value& request);

}  // namespace ov
