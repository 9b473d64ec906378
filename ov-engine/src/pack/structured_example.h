// The package's structured examples, "solve('key', a=1, b=[1, 2], c='due')", read as
// solve requests: the worked example of every procedure capability.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ov {

// The compact JSON request {"key": ..., "inputs": {...}} of a structured example, or
// nothing when the text is not of that form. Values are copied as written, single
// quotes becoming double quotes.
std::optional<std::string> request_of_structured_example(std::string_view example);

}  // namespace ov
