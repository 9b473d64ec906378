// The general format with n significant digits (format "g" and the engine's answer texts).
#include "num/number_text.h"

#include <algorithm>
#include <cmath>

#include "num/number_text_detail.h"

namespace ov::num {

std::string format_sig_digits(double x, unsigned digits) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  const bool negative = std::signbit(x);
  if (x == 0) return negative ? "-0" : "0";
  if (digits == 0) digits = 1;

  // Beyond the exact expansion rounding only adds zeros, which the layout drops anyway.
  detail::DecimalDigits d;
  detail::rounded_digits(std::fabs(x), std::min(digits, detail::kMaxRoundedDigits), d);
  const int count = detail::count_without_trailing_zeros(d);

  // Longest text: sign, 309 integer digits or up to kMaxRoundedDigits digits with a point.
  char buf[detail::kMaxRoundedDigits + 16];
  char* out = buf;
  if (negative) *out++ = '-';
  // Rounding may carry into a new digit: 999999.7 with 6 digits is 1.00000e+06 -> 1e+06.
  if (d.exponent < -4 || d.exponent >= static_cast<long long>(digits)) {
    out = detail::write_exponent_form(out, d, count);  // 1234567.0, 6 -> 1.23457e+06
  } else {
    out = detail::write_positional(out, d, count, /*point_zero=*/false);  // 100000.0 -> 100000
  }
  return std::string(buf, out);
}

namespace {
// No point, exponent or "inf"/"nan": digits of a whole number.
bool reads_as_whole(std::string_view text) { return text.find_first_of(".en") == std::string_view::npos; }
}  // namespace

std::string format_sig_digits_not_whole(double x, unsigned digits) {
  constexpr unsigned kMostDigits = 17;
  std::string text = format_sig_digits(x, digits);
  const double whole = std::round(x);
  if (!reads_as_whole(text) || !(std::fabs(x) < 1000) || std::fabs(x - whole) <= 1e-9 * std::fabs(whole)) return text;
  for (unsigned more = digits + 1; more <= kMostDigits && reads_as_whole(text); ++more) text = format_sig_digits(x, more);
  return text;
}

}  // namespace ov::num
