/*
 * Tells from a number's text and the double read from it whether the reading overflowed or
 * underflowed, and words the complaint.
 */
#include "num/beyond_doubles.h"

#include <cmath>

namespace ov::num {

std::optional<Beyond> beyond_doubles(std::string_view written, double value) {
  if (std::isinf(value)) return Beyond::Large;
  if (value != 0) return std::nullopt;
  // The exponent is cut off first: in 0e-999 its nines would otherwise pass for nonzero digits.
  const std::string_view mantissa = written.substr(0, written.find_first_of("eE"));
  if (mantissa.find_first_of("123456789") == std::string_view::npos) return std::nullopt;
  return Beyond::Small;
}

std::string beyond_doubles_text(std::string_view written, Beyond which) {
  return "the number " + std::string(written) +
         (which == Beyond::Large ? " is too large" : " is too small");
}

}  // namespace ov::num
