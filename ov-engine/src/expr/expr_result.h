// Value-or-message results of the expression module. Evaluation never throws: a failure is
// the message text the solver turns into an outcome ("no value for x", "complex atan").
#pragma once

#include "support/message_result.h"

namespace ov::expr {

using ExprFailure = MessageFailure;
template <typename T>
using ExprResult = MessageResult<T>;

}  // namespace ov::expr
