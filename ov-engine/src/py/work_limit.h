// The per-thread step budget. Only +, -, *, /, < and <= tick it; the figure planner
// arms it around one budgeted recomputation, and callers measure work as the
// difference of two counter readings.
#pragma once

#include <cstdint>

#include "py/result.h"

namespace ov::py {

struct WorkLimit {
  uint64_t counter = 0;      // never reset
  uint64_t limit = UINT64_MAX;  // unlimited unless armed
  bool tripped = false;
};

namespace detail {
inline thread_local WorkLimit work_limit;
}

// Counts one step; past the limit, trips and fails with Unsupported "work limit".
inline PyStatus work_tick() {
  WorkLimit& w = detail::work_limit;
  if (++w.counter > w.limit) [[unlikely]] {
    w.tripped = true;
    return unsupported_error("work limit");
  }
  return Unit{};
}

inline uint64_t work_counter() { return detail::work_limit.counter; }

// limit := counter + allowance (unlimited when that overflows); clears the trip.
void arm_work_limit(uint64_t allowance);

// limit := unlimited; returns whether the limit tripped since arming, and clears it.
bool disarm_work_limit();

}  // namespace ov::py
