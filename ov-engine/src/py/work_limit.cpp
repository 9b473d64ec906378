/*
 * Moves the calling thread's step limit, leaving its counter running.
 */
#include "py/work_limit.h"

namespace ov::py {

void arm_work_limit(uint64_t allowance) {
  WorkLimit& w = detail::work_limit;
  // Tested by subtraction because the sum could wrap around.
  w.limit = w.counter > UINT64_MAX - allowance ? UINT64_MAX : w.counter + allowance;
  w.tripped = false;
}

bool disarm_work_limit() {
  WorkLimit& w = detail::work_limit;
  w.limit = UINT64_MAX;
  bool tripped = w.tripped;
  w.tripped = false;
  return tripped;
}

}  // namespace ov::py
