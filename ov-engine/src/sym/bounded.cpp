/*
 * Does the error arithmetic for high-precision complex values, with magnitudes and bounds held as
 * base-2 logarithms. Infinite logarithms are ordinary inputs, so the helpers test for them before
 * any subtraction that could give NaN.
 */
#include "sym/bounded.h"

#include <algorithm>

namespace ov::sym {

double log2_abs(mpfr_srcptr x) {
  if (mpfr_zero_p(x)) return -HUGE_VAL;
  if (mpfr_inf_p(x)) return HUGE_VAL;
  long exponent = 0;
  // Splitting off the exponent keeps tiny values from underflowing to 0 as a double. For 8 the
  // parts are 0.5 and 4, giving 4 - 1 = 3.
  const double mantissa = mpfr_get_d_2exp(&exponent, x, MPFR_RNDN);  // in [0.5, 1)
  return static_cast<double>(exponent) + std::log2(std::fabs(mantissa));
}

double log2_product(double a, double b) {
  if (a == -HUGE_VAL || b == -HUGE_VAL) return -HUGE_VAL;
  return a + b;
}

double log2_sum(double a, double b) {
  const double hi = std::max(a, b), lo = std::min(a, b);
  // Two equal infinities would make lo - hi NaN below. For finite input, 3 and 3 give 3 + log2(2)
  // = 4, that is 8 + 8 = 16.
  if (hi == -HUGE_VAL || hi == HUGE_VAL) return hi;
  return hi + std::log2(1.0 + std::exp2(lo - hi));
}

double product_error(double log2_x, double ex, double log2_y, double ey) {
  return log2_sum(log2_sum(log2_product(log2_x, ey), log2_product(log2_y, ex)),
                  log2_product(ex, ey));
}

Bounded::Bounded(mpfr_prec_t precision) : precision_(precision) {
  mpc_init2(z_, precision);
  mpc_set_ui(z_, 0, MPC_RNDNN);
}

Bounded::~Bounded() { mpc_clear(z_); }

void Bounded::set_exact(long n) {
  mpc_set_si(z_, n, MPC_RNDNN);
  re_error = im_error = kExact;
}

double Bounded::magnitude() const {
  if (mpfr_zero_p(im())) return re_magnitude();
  if (mpfr_zero_p(re())) return im_magnitude();
  // log2 sqrt(re² + im²)
  return 0.5 * log2_sum(2 * re_magnitude(), 2 * im_magnitude());
}

double Bounded::relative_error() const {
  const double e = error();
  // An exact zero has error and magnitude both at -inf, and their difference would be NaN.
  if (e == kExact) return kExact;
  return e - magnitude();
}

void Bounded::add_rounding(mpfr_srcptr part, double& error, int ternary) const {
  if (ternary == 0) return;
  if (!mpfr_number_p(part)) {
    error = kUnknown;
    return;
  }
  // One unit in the last place is 2^(exponent - precision): 1.5 has exponent 1, so at 53 bits it
  // adds 2^-52. A zero has no exponent, so an inexact one is charged at the smallest exponent in
  // range.
  const double ulp = mpfr_zero_p(part) ? static_cast<double>(mpfr_get_emin())
                                       : static_cast<double>(mpfr_get_exp(part));
  error = log2_sum(error, ulp - static_cast<double>(precision_));
}

}  // namespace ov::sym
