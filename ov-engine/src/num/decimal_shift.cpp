#include "num/decimal_shift.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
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

double divide_as_written(double x, long long divisor) {
  if (!std::isfinite(x) || divisor == 0) return x / static_cast<double>(divisor);
  // x as its shortest digits d and exponent e, x = d * 10^e with d whole.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
  const std::string_view scientific(text, written.ptr - text);
  const std::size_t e_at = scientific.find('e');
  int exponent = 0;
  std::from_chars(scientific.data() + e_at + 1 + (scientific[e_at + 1] == '+'), scientific.data() + scientific.size(),
                  exponent);
  __int128 digits = 0;
  bool negative = false;
  int fraction_digits = 0;
  bool after_point = false;
  for (const char c : scientific.substr(0, e_at)) {
    if (c == '-') negative = true;
    if (c == '.') after_point = true;
    if (c < '0' || c > '9') continue;
    digits = digits * 10 + (c - '0');
    if (after_point) ++fraction_digits;
  }
  exponent -= fraction_digits;
  // Ten more digits at most make the quotient whole, where its decimals end at all.
  constexpr int kMostExtraDigits = 20;
  for (int extra = 0; extra <= kMostExtraDigits; ++extra, digits *= 10, --exponent) {
    if (digits % divisor != 0) continue;
    __int128 quotient = digits / divisor;
    char out[96];
    char* end = out + sizeof out;
    char* p = end;
    if (quotient < 0) quotient = -quotient;
    do {
      *--p = static_cast<char>('0' + static_cast<int>(quotient % 10));
      quotient /= 10;
    } while (quotient != 0);
    if (negative != (divisor < 0)) *--p = '-';
    std::string number(p, end);
    number += "e" + std::to_string(exponent);
    double result = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), result);
    if (read.ec == std::errc()) return result;
    break;
  }
  return x / static_cast<double>(divisor);
}

}  // namespace ov::num
