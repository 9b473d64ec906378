// Value-or-message results of the package readers. A message names what is wrong with the
// package ("no kinds", "bad forms", "k: bad default"); loading stops at the first one.
#pragma once

#include "support/message_result.h"

namespace ov {

using PackFailure = MessageFailure;
template <typename T>
using PackResult = MessageResult<T>;

}  // namespace ov
