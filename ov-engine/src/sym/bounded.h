// A complex number at a working precision together with bounds on the error of its real
// and imaginary parts: the value type of the high-precision evaluator.
//
// Every bound is kept as log2 of an absolute error, so bounds far outside the double range
// (2^-3000) stay representable; -inf marks an exact part, +inf an unknown error. A real
// value is a complex one whose imaginary part is an exact +0.
#pragma once

#include <mpc.h>
#include <mpfr.h>

#include <cmath>

namespace ov::sym {

inline constexpr double kExact = -HUGE_VAL;
inline constexpr double kUnknown = HUGE_VAL;

// log2 |x|; -inf for 0, +inf for an infinity.
double log2_abs(mpfr_srcptr x);

// log2(2^a · 2^b), where an exact zero (-inf) wins over an unknown bound (+inf): nothing
// times an exact 0 is still exactly 0.
double log2_product(double a, double b);

// log2(2^a + 2^b).
double log2_sum(double a, double b);

// The error bound of x·y for x within 2^ex of X and y within 2^ey of Y, given log2 |x| and
// log2 |y|: |xy - XY| <= |x| eY + |y| eX + eX eY.
double product_error(double log2_x, double ex, double log2_y, double ey);

class Bounded {
 public:
  explicit Bounded(mpfr_prec_t precision);
  ~Bounded();
  Bounded(const Bounded&) = delete;
  Bounded& operator=(const Bounded&) = delete;

  mpfr_prec_t precision() const { return precision_; }
  mpc_ptr z() { return z_; }
  mpc_srcptr z() const { return z_; }
  mpfr_ptr re() { return mpc_realref(z_); }
  mpfr_srcptr re() const { return mpc_realref(z_); }
  mpfr_ptr im() { return mpc_imagref(z_); }
  mpfr_srcptr im() const { return mpc_imagref(z_); }

  // On the real line: the imaginary part is exactly 0 and so is its error.
  bool is_real() const { return mpfr_zero_p(im()) && im_error == kExact; }
  // Sets the value to the exact real number n.
  void set_exact(long n);

  double re_magnitude() const { return log2_abs(re()); }
  double im_magnitude() const { return log2_abs(im()); }
  double magnitude() const;  // log2 |z|
  // A bound on |z - exact value|, the modulus of the error.
  double error() const { return log2_sum(re_error, im_error); }
  // log2 of the error relative to |z|; +inf for a zero value that is not exact.
  double relative_error() const;

  // Adds the rounding of the operation that just gave a part (its ternary result).
  void rounded_re(int ternary) { add_rounding(re(), re_error, ternary); }
  void rounded_im(int ternary) { add_rounding(im(), im_error, ternary); }
  void rounded(int mpc_ternary) {
    rounded_re(MPC_INEX_RE(mpc_ternary));
    rounded_im(MPC_INEX_IM(mpc_ternary));
  }
  // Adds an error of modulus 2^e to both parts.
  void add_error(double e) {
    re_error = log2_sum(re_error, e);
    im_error = log2_sum(im_error, e);
  }

  double re_error = kExact;  // log2 of the bound on |re - exact re|
  double im_error = kExact;  // log2 of the bound on |im - exact im|

 private:
  void add_rounding(mpfr_srcptr part, double& error, int ternary) const;

  mpc_t z_;
  mpfr_prec_t precision_;
};

}  // namespace ov::sym
