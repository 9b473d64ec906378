// Which declared inputs a procedure's refusal is about, kept with the answer as data so
// the window outlines the inputs refused instead of guessing them from the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "pack/model_package.h"

namespace ov {

// Sets `answer`'s refused inputs and the inputs its reason depends on. Names the procedure
// does not declare are left out. A refusal that names none (a stated condition, a check
// that gives only its text) refuses each declared input that `reason`, the procedure's
// own words without the capability's name, names as a word: "x" in "x must not be
// constant", not "rate" in "annual_rate".
void set_refused_inputs(Answer& answer, const ProcedureSpec& spec, std::string_view reason,
                        const std::vector<std::string>& refused,
                        const std::vector<std::string>& depends_on);

}  // namespace ov
