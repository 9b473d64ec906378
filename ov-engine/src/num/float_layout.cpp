// Decimal digits of a double and the two layouts (positional, exponent) that repr and the
// general format share.
#include "num/number_text_detail.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace ov::num::detail {
namespace {

// Reads to_chars' scientific text of a positive number, "d[.ddd]e±XX", into digits and exponent.
void read_scientific(const char* first, const char* last, DecimalDigits& out) {
  int n = 0;
  const char* p = first;
  // Needs an 'e' in the text, which the scientific format writes for finite values. 1.25e-07 gives
  // digits 125, count 3 and exponent -7, the power of ten of the first digit.
  for (; *p != 'e'; ++p) {
    if (*p != '.') out.digits[n++] = *p;
  }
  ++p;  // 'e'
  const bool negative = *p == '-';
  int e = 0;
  // The exponent's sign is written even when it is '+', so the first ++p steps over it in both
  // cases.
  for (++p; p != last; ++p) e = e * 10 + (*p - '0');
  out.count = n;
  out.exponent = negative ? -e : e;
}

}  // namespace

// x must be positive because read_scientific would store a '-' as a digit;
// write_repr_from_shortest_digits passes the absolute value and writes the sign itself.
void shortest_digits(double x, DecimalDigits& out) {
  assert(x > 0 && "shortest_digits wants a finite positive value");
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  assert(ec == std::errc{});
  read_scientific(buf, end, out);
}

void rounded_digits(double x, unsigned significant, DecimalDigits& out) {
  assert(x > 0 && "rounded_digits wants a finite positive value");
  assert(significant >= 1 && significant <= kMaxRoundedDigits);
  char buf[kMaxRoundedDigits + 16];
  // The precision counts digits after the point, hence one less. Trailing zeros are kept: 1.5 with
  // 4 significant digits gives 1500.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                 static_cast<int>(significant - 1));
  assert(ec == std::errc{});
  read_scientific(buf, end, out);
}

// Leaves d unchanged and stops at one digit, since the writers below need at least digits[0].
int count_without_trailing_zeros(const DecimalDigits& d) {
  int n = d.count;
  while (n > 1 && d.digits[n - 1] == '0') --n;
  return n;
}

char* write_exponent(char* out, int exponent) {
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  unsigned e = exponent < 0 ? -exponent : exponent;
  // At least two digits are written, as in e-07, and a third from 100 on. Exponents of doubles
  // stay below 1000, so e / 100 is a single digit.
  if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
  *out++ = static_cast<char>('0' + e / 10 % 10);
  *out++ = static_cast<char>('0' + e % 10);
  return out;
}

char* write_exponent_form(char* out, const DecimalDigits& d, int count) {
  *out++ = d.digits[0];
  // A lone digit gets no point: 1e+16.
  if (count > 1) {
    *out++ = '.';
    out = std::copy(d.digits + 1, d.digits + count, out);
  }
  return write_exponent(out, d.exponent);
}

char* write_positional(char* out, const DecimalDigits& d, int count, bool point_zero) {
  const int e = d.exponent;
  if (e < 0) {  // "123", e=-3 -> 0.00123
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -e - 1, '0');
    return std::copy(d.digits, d.digits + count, out);
  }
  // No digit falls after the point here. The fill also restores zeros that a smaller `count` left
  // out.
  if (count <= e + 1) {  // "1", e=2 -> 100 or 100.0
    out = std::copy(d.digits, d.digits + count, out);
    out = std::fill_n(out, e + 1 - count, '0');
    if (point_zero) {
      *out++ = '.';
      *out++ = '0';
    }
    return out;
  }
  // "12325", e=2 -> 123.25
  out = std::copy(d.digits, d.digits + e + 1, out);
  *out++ = '.';
  return std::copy(d.digits + e + 1, d.digits + count, out);
}

}  // namespace ov::num::detail
