// A 256-bit MPFR number for the tests' references: the formulas computed from the same
// double inputs with digits to spare.
#pragma once

#include <mpfr.h>

namespace ef {

// A 256-bit MPFR number with value semantics; every operation rounds to nearest.
class Big {
 public:
  Big(double x = 0.0) {  // NOLINT: doubles convert implicitly, as in the formulas
    mpfr_init2(v_, 256);
    mpfr_set_d(v_, x, MPFR_RNDN);
  }
  Big(const Big& o) {
    mpfr_init2(v_, 256);
    mpfr_set(v_, o.v_, MPFR_RNDN);
  }
  Big& operator=(const Big& o) {
    mpfr_set(v_, o.v_, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(v_); }

  double to_double() const { return mpfr_get_d(v_, MPFR_RNDN); }

  friend Big operator+(const Big& a, const Big& b) { return a.apply(mpfr_add, b); }
  friend Big operator-(const Big& a, const Big& b) { return a.apply(mpfr_sub, b); }
  friend Big operator*(const Big& a, const Big& b) { return a.apply(mpfr_mul, b); }
  friend Big operator/(const Big& a, const Big& b) { return a.apply(mpfr_div, b); }
  friend Big pow(const Big& a, const Big& b) { return a.apply(mpfr_pow, b); }
  friend Big log(const Big& a) { return a.apply(mpfr_log); }
  friend Big log1p(const Big& a) { return a.apply(mpfr_log1p); }
  friend Big exp(const Big& a) { return a.apply(mpfr_exp); }
  friend Big expm1(const Big& a) { return a.apply(mpfr_expm1); }
  friend Big sqrt(const Big& a) { return a.apply(mpfr_sqrt); }
  friend Big abs(const Big& a) { return a.apply(mpfr_abs); }

 private:
  using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  Big apply(Binary f, const Big& b) const {
    Big r;
    f(r.v_, v_, b.v_, MPFR_RNDN);
    return r;
  }
  Big apply(Unary f) const {
    Big r;
    f(r.v_, v_, MPFR_RNDN);
    return r;
  }
  mpfr_t v_;
};

}  // namespace ef
