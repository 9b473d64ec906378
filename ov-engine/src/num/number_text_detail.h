// Helpers shared by the number-text files (float layout, UTF-8 counting). Not engine API:
// include only from ov-engine/src/num/*.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmp.h>

namespace ov::num::detail {

// A double's exact decimal expansion has at most 767 significant digits, so rounding to more
// than 801 only appends zeros; the writers below never ask for more.
inline constexpr unsigned kMaxRoundedDigits = 801;

// The decimal digits d1..dn of a finite nonzero magnitude, read as d1.d2...dn × 10^exponent.
struct DecimalDigits {
  char digits[kMaxRoundedDigits + 7];
  int count;     // n >= 1; d1 is not '0'
  int exponent;  // decimal exponent of d1
};

// Shortest digits that read back to the same double (no trailing zeros).
// x must be finite, nonzero and positive.
void shortest_digits(double x, DecimalDigits& out);

// x correctly rounded to `significant` digits (1..kMaxRoundedDigits); trailing zeros kept.
// x must be finite, nonzero and positive.
void rounded_digits(double x, unsigned significant, DecimalDigits& out);

// Number of digits left once trailing zeros are dropped (at least 1).
int count_without_trailing_zeros(const DecimalDigits& d);

// Writers into a caller's buffer; each returns the new end. `count` digits of `d` are used.
//   exponent form:  "12345", e=-7  -> 1.2345e-07    "1", e=16 -> 1e+16
//   positional:     "123",   e=-3  -> 0.00123       "12325", e=2 -> 123.25
//                   "1",     e=2   -> 100 (or 100.0 with point_zero)
char* write_exponent_form(char* out, const DecimalDigits& d, int count);
char* write_positional(char* out, const DecimalDigits& d, int count, bool point_zero);

// repr of a finite nonzero double from its shortest digits, positional or in exponent
// form by where they start: 1e16 -> 1e+16, 0.00123 -> 0.00123, 1e-05 -> 1e-05.
char* write_repr_from_shortest_digits(char* out, double x);

// "e", the sign, and at least two exponent digits: 3 -> e+03, -324 -> e-324.
char* write_exponent(char* out, int exponent);

// ---- big integers ----
// The message of a decimal text beyond the digit limit (kIntMaxStrDigits).
inline constexpr std::string_view kIntDigitLimitMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; "
    "use sys.set_int_max_str_digits() to increase the limit";

// Appends the decimal digits of |value| to `out`, or leaves `out` as it was and returns false
// when they are more than kIntMaxStrDigits.
bool append_decimal_magnitude(std::string& out, mpz_srcptr value);

// Appends the digits of |value| in base 2, 8, 10 or 16 (upper-case letters on request).
void append_magnitude_digits(std::string& out, mpz_srcptr value, int base, bool upper);

// ---- UTF-8 ----
// Characters (code points) in UTF-8 text: bytes that are not continuation bytes.
inline std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Appends the UTF-8 form of a code point (callers pass at most 0x10FFFF).
inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace ov::num::detail
