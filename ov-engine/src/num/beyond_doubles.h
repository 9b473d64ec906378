// A decimal number written in full that no double holds: what every reader of number text
// says of it, so that an expression, a request and a typed field word it alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ov::num {

enum class Beyond : std::uint8_t { Large, Small };

// Whether the decimal text `written` (digits, an optional point and exponent, no words such
// as inf), read as `value`, lies beyond the doubles: an infinity (Large), or a zero although
// a digit before the exponent is not 0 (Small). 1e400 is Large, 1e-999 Small, 0e-999 and
// 1e-320 (a subnormal) are neither.
[[nodiscard]] std::optional<Beyond> beyond_doubles(std::string_view written, double value);

// "the number 1e400 is too large", "the number 1e-999 is too small".
[[nodiscard]] std::string beyond_doubles_text(std::string_view written, Beyond which);

}  // namespace ov::num
