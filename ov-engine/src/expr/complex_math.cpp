#include "expr/complex_math.h"

namespace ov::expr {

namespace {
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

Complex complex_div(Complex n, Complex d) noexcept {
  const double den = d.re * d.re + d.im * d.im;
  return {(n.re * d.re + n.im * d.im) / den, (n.im * d.re - n.re * d.im) / den};
}

Complex complex_exp(Complex z) noexcept {
  const double e = std::exp(z.re);
  if (z.im == 0.0) return {e, 0.0};
  return {e * std::cos(z.im), e * std::sin(z.im)};
}

Complex complex_log(Complex z) noexcept {
  if (z.re > 0.0 && z.im == 0.0) return {std::log(z.re), 0.0};
  return {std::log(modulus(z)), std::atan2(z.im, z.re)};
}

Complex complex_sin(Complex z) noexcept {
  if (z.im == 0.0) return {std::sin(z.re), 0.0};
  return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)};
}

Complex complex_cos(Complex z) noexcept {
  if (z.im == 0.0) return {std::cos(z.re), 0.0};
  return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)};
}

namespace {

// log(i·z + sqrt(1 - z²)), shared by asin and acos outside the real interval [-1, 1].
Complex asin_log(Complex z) noexcept {
  const Complex z2 = complex_mul(z, z);
  const Complex s = principal_pow({1.0 - z2.re, 0.0 - z2.im}, {0.5, 0.0});  // 0 - im: keep +0
  return complex_log({s.re - z.im, s.im + z.re});
}

}  // namespace

Complex complex_asin(Complex z) noexcept {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::asin(z.re), 0.0};
  const Complex g = asin_log(z);
  return {g.im, -g.re};
}

Complex complex_acos(Complex z) noexcept {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::acos(z.re), 0.0};
  const Complex g = asin_log(z);
  return {kHalfPi - g.im, g.re};
}

Complex principal_pow(Complex z, Complex w) noexcept {
  const double a = z.re, b = z.im, c = w.re, d = w.im;
  // Real base and exponent: the real power wherever it exists.
  if (b == 0.0 && d == 0.0) {
    if (a > 0.0 || c == std::trunc(c)) return {std::pow(a, c), 0.0};
    if (a == 0.0) return {c > 0.0 ? 0.0 : HUGE_VAL, 0.0};
    // a < 0 (or NaN) with a non-whole exponent: the complex principal value below.
  } else if (b == 0.0 && a == 0.0) {
    // 0 to a complex power.
    return {c > 0.0 ? 0.0 : NAN, 0.0};
  }
  // exp(w · log z).
  const Complex L = complex_log(z);
  if (d == 0.0 && L.im == 0.0) return {std::exp(c * L.re), 0.0};
  const double t = c * L.re - d * L.im;
  const double u = d * L.re + c * L.im;
  const double m = std::exp(t);
  if (u == 0.0) return {m, 0.0};
  return {m * std::cos(u), m * std::sin(u)};
}

}  // namespace ov::expr
