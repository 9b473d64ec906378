// repr of floats and complex numbers.
#include "num/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "num/number_text_detail.h"

namespace ov::num {

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
  // A whole number below 2^53 is exact, and no shorter decimal lies within half a unit of
  // it, so its shortest digits are its own and it prints positionally: 654159.0.
  if (std::fabs(x) < 0x1p53 && x == std::trunc(x)) {
    char whole[24];
    char* end = std::to_chars(whole, whole + sizeof whole, static_cast<int64_t>(x)).ptr;
    *end++ = '.';
    *end++ = '0';
    return std::string(whole, end);
  }

  detail::DecimalDigits d;
  detail::shortest_digits(std::fabs(x), d);
  char buf[40];  // at most "-" + 17 digits + "." + "e-324"
  char* out = buf;
  if (x < 0) *out++ = '-';
  // Positional between 1e-4 and 1e16: 1e16 -> 1e+16, 1e15 -> 1000000000000000.0,
  // 1.5e-7 -> 1.5e-07, 0.0001 -> 0.0001.
  if (d.exponent < -4 || d.exponent > 15) {
    out = detail::write_exponent_form(out, d, d.count);
  } else {
    out = detail::write_positional(out, d, d.count, /*point_zero=*/true);
  }
  return std::string(buf, out);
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
