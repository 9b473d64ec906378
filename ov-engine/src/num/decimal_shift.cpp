#include "num/decimal_shift.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace ov::num {

double shift_point_left(double x, int places) {
  if (!std::isfinite(x) || x == 0) return x;
  // The shortest scientific text, "7.2e+00": its digits stay, its exponent moves.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
  const std::string_view digits(text, written.ptr - text);
  const size_t e = digits.find('e');
  int exponent = 0;
  std::from_chars(digits.data() + e + 1 + (digits[e + 1] == '+'), digits.data() + digits.size(),
                  exponent);
  char shifted[80];
  const int length = std::snprintf(shifted, sizeof shifted, "%.*se%d", static_cast<int>(e),
                                   digits.data(), exponent - places);
  double out = 0;
  const auto read = std::from_chars(shifted, shifted + length, out);
  if (read.ec == std::errc::result_out_of_range) return std::pow(10.0, -places) * x;
  return out;
}

}  // namespace ov::num
