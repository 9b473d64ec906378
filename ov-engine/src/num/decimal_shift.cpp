/*
 * Computes on the shortest decimal text that reads back as a double, so the binary error of the
 * input does not reach the result. shift_point_left stays in text: it rewrites the exponent and
 * parses again. The other two functions go through as_written to an exact fraction, and
 * nearest_double then rounds once. Zeros and non-finite values return early, before any text is
 * taken apart.
 */
#include "num/decimal_shift.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "num/exact.h"

namespace ov::num {
namespace {

// x's shortest text that reads back as it, as an exact fraction: 0.199 is 199/1000.
Rational as_written(double x) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
  const std::string_view scientific(text, written.ptr - text);
  const std::size_t e_at = scientific.find('e');
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so a '+' is stepped over.
  std::from_chars(scientific.data() + e_at + 1 + (scientific[e_at + 1] == '+'), scientific.data() + scientific.size(),
                  exponent);
  std::string digits;
  bool after_point = false;
  for (const char c : scientific.substr(0, e_at)) {
    if (c == '-') digits += c;
    if (c == '.') after_point = true;
    if (c < '0' || c > '9') continue;
    digits += c;
    // 0.199 is written 1.99e-01: two digits after the point take the exponent from -1 to -3,
    // giving 199/1000.
    if (after_point) --exponent;
  }
  BigInt power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
  Rational q{BigInt(digits)};
  if (exponent >= 0) q *= power;
  else q /= power;
  q.canonicalize();
  return q;
}

}  // namespace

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
  // The precision `e` copies just the mantissa: 7.2e+00 with places 2 becomes 7.2e-2.
  const int length = std::snprintf(shifted, sizeof shifted, "%.*se%d", static_cast<int>(e),
                                   digits.data(), exponent - places);
  double out = 0;
  const auto read = std::from_chars(shifted, shifted + length, out);
  // On this error `out` is still +0, which would lose x's sign on underflow and turn an overflow
  // into zero.
  if (read.ec == std::errc::result_out_of_range) return std::pow(10.0, -places) * x;
  return out;
}

double divide_as_written(double x, long long divisor) {
  // A zero divisor stays in double arithmetic, which gives an infinity or NaN; a rational cannot
  // hold either.
  if (!std::isfinite(x) || x == 0 || divisor == 0) return x / static_cast<double>(divisor);
  return nearest_double(as_written(x) / Rational(static_cast<long>(divisor)));
}

double scale_as_written(double x, double times, double per) {
  if (!std::isfinite(x) || x == 0 || !std::isfinite(times) || !std::isfinite(per) || per == 0 || times == 0) {
    return x * times / per;
  }
  // Only x is taken as its decimal text; `times` and `per` enter with their exact binary values.
  return nearest_double(as_written(x) * rational_from_double(times) / rational_from_double(per));
}

}  // namespace ov::num
