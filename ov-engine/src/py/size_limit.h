// The largest text or list an operation builds by repeating a piece: past it the
// operation is refused rather than left to exhaust memory.
#pragma once

#include <cstddef>

#include "py/result.h"

namespace ov::py {

inline constexpr size_t kMaxBuiltUnits = size_t{1} << 31;

// Refuses `copies` of a piece of `piece_size` units (bytes or items) beyond the limit
// with Unsupported "a repetition beyond memory".
inline PyStatus check_repetition(size_t copies, size_t piece_size) {
  if (piece_size != 0 && copies > kMaxBuiltUnits / piece_size) {
    return unsupported_error("a repetition beyond memory");
  }
  return Unit{};
}

}  // namespace ov::py
