// A solve request read straight from its text, without a value tree, when it has the
// usual shape: an object whose "key" and "target" are strings and whose "inputs" is an
// object of texts and numbers, each name once. Other members with a scalar value are
// passed over, as read_solve_request passes them over.
#pragma once

#include <optional>
#include <string_view>

#include "engine/request.h"

namespace ov {

// The request as read_solve_request would read it from the parsed text, or nothing when
// the text has another shape or is not JSON (the tree reader then gives the answer).
std::optional<SolveRequest> read_flat_solve_request(std::string_view text);

}  // namespace ov
