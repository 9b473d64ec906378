// The message of a procedure whose result left the range of doubles (still an internal
// error): which input to change, and which way, since the user cannot see which
// intermediate overflowed.
#pragma once

#include <string>

#include "coerce/coerced_inputs.h"
#include "engine/answer.h"
#include "engine/model.h"
#include "pack/model_package.h"

namespace ov {

// "{name}: a result is beyond the range of numbers this program computes with (about 1e308):
// make years smaller." The input named is one whose change cures it: given as a number
// unlike the worked example's, it is moved to the example's value and the procedure
// recomputed, the inputs furthest from their example first and at most a few of them,
// until the result comes back into range. When none does, the number furthest from 1 in
// decimal orders of magnitude is named instead (list and matrix items count for their
// input; the first in declared order on a tie), a tiny one to be made larger. For a
// caller that reads only the outcome nothing is recomputed: that input is named at once.
[[nodiscard]] std::string beyond_range_message(const Model& model, const ProcedureSpec& spec,
                                               const CoercedInputs& inputs, FailureDetail detail);

}  // namespace ov
