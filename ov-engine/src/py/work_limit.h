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

// For a caller that does the work of a few ticks without the script operations: whether
// `steps` more ticks stay within the limit, and counting them once done (the same count
// the operations would have made, none of which could have tripped it).
inline bool work_ticks_fit(uint64_t steps) {
  const WorkLimit& w = detail::work_limit;
  return w.counter <= w.limit && w.limit - w.counter >= steps;
}
inline void count_work_ticks(uint64_t steps) { detail::work_limit.counter += steps; }

// limit := counter + allowance (unlimited when that overflows); clears the trip.
void arm_work_limit(uint64_t allowance);

// limit := unlimited; returns whether the limit tripped since arming, and clears it.
bool disarm_work_limit();

}  // namespace ov::py
