// Complex double arithmetic as the expression evaluator defines it. Real arguments take real
// paths that keep the imaginary part exactly 0 (std::complex would produce -0 and NaN parts
// there), and every modulus goes through std::hypot, so it neither overflows nor underflows.
#pragma once

#include <cmath>

namespace ov::expr {

struct Complex {
  double re = 0.0;
  double im = 0.0;
  friend bool operator==(const Complex&, const Complex&) = default;
};

// |z| without overflow or underflow in the squares.
[[nodiscard]] inline double modulus(Complex z) noexcept { return std::hypot(z.re, z.im); }

[[nodiscard]] inline bool is_finite(Complex z) noexcept {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

[[nodiscard]] inline Complex complex_add(Complex a, Complex b) noexcept {
  return {a.re + b.re, a.im + b.im};
}

// Two real factors give a real product with imaginary part exactly 0, even when one is
// infinite and the other 0 (then the real part is NaN and the imaginary part still 0).
[[nodiscard]] inline Complex complex_mul(Complex a, Complex b) noexcept {
  if (a.im == 0.0 && b.im == 0.0) return {a.re * b.re, 0.0};
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// n · conj(d) / |d|², the squared modulus taken directly.
[[nodiscard]] Complex complex_div(Complex n, Complex d) noexcept;

[[nodiscard]] Complex complex_exp(Complex z) noexcept;
// Principal branch: (ln |z|, atan2(im, re)); a positive real gives (ln re, 0).
[[nodiscard]] Complex complex_log(Complex z) noexcept;
[[nodiscard]] Complex complex_sin(Complex z) noexcept;
[[nodiscard]] Complex complex_cos(Complex z) noexcept;
[[nodiscard]] Complex complex_asin(Complex z) noexcept;
[[nodiscard]] Complex complex_acos(Complex z) noexcept;

// z^w on the principal branch. Real operands stay real where the real power exists
// ((-8)^2 = 64, 0^-1 = +inf); a negative real base with a non-whole exponent gives the
// principal complex value ((-8)^(1/3) ≈ 1 + 1.732i).
[[nodiscard]] Complex principal_pow(Complex z, Complex w) noexcept;

}  // namespace ov::expr
