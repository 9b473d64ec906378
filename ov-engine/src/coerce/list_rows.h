// Rows of a list value, shared by the matrix and edge readers.
#pragma once

#include <optional>
#include <vector>

#include "engine/input_value.h"

namespace ov {

// Each element of the list becomes a row: a text element gives one one-character
// text per character, any other element its own list. Nothing when the value or
// an element is not a list.
std::optional<std::vector<std::vector<InputValue>>> rows_of_list_value(const InputValue& value);

}  // namespace ov
