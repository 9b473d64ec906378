// The message of a procedure whose result left the range of doubles (still an internal
// error): which input to bring back toward 1, since the user cannot see which
// intermediate overflowed.
#pragma once

#include <string>

#include "coerce/coerced_inputs.h"
#include "pack/model_package.h"

namespace ov {

// "{name}: a result is beyond the range of numbers this program computes with (about 1e308):
// make principal smaller." The input named is the number furthest from 1 in decimal orders
// of magnitude (list and matrix items count for their input), the first in declared order
// on a tie; a tiny one is to be made larger.
[[nodiscard]] std::string beyond_range_message(const ProcedureSpec& spec,
                                               const CoercedInputs& inputs);

}  // namespace ov
