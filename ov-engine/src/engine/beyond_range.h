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

// Where a number left the range of doubles: in an output, or in a step on the way (an
// Overflow error, or the check), where the result itself may lie within the doubles.
enum class BeyondRange { Result, Step };

// "{name}: a result is beyond the range of numbers this program computes with (about 1e308):
// make years smaller." ("a step of the computation goes beyond ..." for a step). The input
// named is one whose change cures it: given as a number unlike the worked example's, it is
// moved to the example's value and the procedure recomputed, the inputs furthest from
// their example first and at most a few of them; then the inputs furthest from 1 towards
// 1 and beyond; then each of those moves a quarter, a half and three quarters of the way
// in orders of magnitude, and the items of each list or matrix brought closer together in
// size, until the result comes back into range. A list or matrix moves as a whole, item by
// item, so that lists of subnormals move too. When none does, the message says what was
// tried. For a caller that reads only the outcome nothing is recomputed: the number
// furthest from 1 in decimal orders of magnitude is named at once (list and matrix items
// count for their input; the first in declared order on a tie), a tiny one to be made
// larger.
[[nodiscard]] std::string beyond_range_message(const Model& model, const ProcedureSpec& spec,
                                               const CoercedInputs& inputs, FailureDetail detail,
                                               BeyondRange where);

}  // namespace ov
