// repr of floats and complex numbers.
#include "num/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "num/number_text_detail.h"

namespace ov::num {

namespace {

char* write_text(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

}  // namespace

namespace detail {

char* write_repr_from_shortest_digits(char* out, double x) {
  DecimalDigits d;
  shortest_digits(std::fabs(x), d);
  if (x < 0) *out++ = '-';
  // Positional between 1e-4 and 1e16: 1e16 -> 1e+16, 1e15 -> 1000000000000000.0,
  // 1.5e-7 -> 1.5e-07, 0.0001 -> 0.0001.
  if (d.exponent < -4 || d.exponent > 15) return write_exponent_form(out, d, d.count);
  return write_positional(out, d, d.count, /*point_zero=*/true);
}

}  // namespace detail

char* write_float_repr(char* out, double x) {
  if (std::isnan(x)) return write_text(out, "nan");
  if (std::isinf(x)) return write_text(out, x > 0 ? "inf" : "-inf");
  if (x == 0) return write_text(out, std::signbit(x) ? "-0.0" : "0.0");
  // A whole number below 2^53 is exact, and no shorter decimal lies within half a unit of
  // it, so its shortest digits are its own and it prints positionally: 654159.0.
  if (std::fabs(x) < 0x1p53 && x == std::trunc(x)) {
    out = std::to_chars(out, out + 24, static_cast<int64_t>(x)).ptr;
    *out++ = '.';
    *out++ = '0';
    return out;
  }

  // Below 2^53 what is left is not whole, hence below 2^52; from 1e-4 up its shortest digits
  // start between 10^-4 and 10^15, where repr lays them out positionally: exactly to_chars'
  // shortest fixed text, in one call instead of digits read back and laid out again.
  const double magnitude = std::fabs(x);
  if (magnitude >= 1e-4 && magnitude < 0x1p53) {
    return std::to_chars(out, out + kFloatReprCapacity, x, std::chars_format::fixed).ptr;
  }
  return detail::write_repr_from_shortest_digits(out, x);
}

std::string float_repr(double x) {
  char buf[kFloatReprCapacity];
  return std::string(buf, write_float_repr(buf, x));
}

namespace {

// One part of a complex text: repr without a trailing ".0" (2.0 -> 2, -0.0 -> -0, 1e+16 stays).
std::string complex_part(double x) {
  std::string text = float_repr(x);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace

std::string complex_repr(double re, double im) {
  std::string imag = complex_part(im);
  // Only a real part of +0.0 is left out: complex(-0.0, 1) is (-0+1j).
  if (re == 0 && !std::signbit(re)) {
    imag.push_back('j');
    return imag;
  }
  std::string text = "(";
  text += complex_part(re);
  if (imag.front() != '-') text.push_back('+');
  text += imag;
  text += "j)";
  return text;
}

}  // namespace ov::num
