#include "sym/precise_eval.h"

#include <cmath>
#include <numbers>

namespace ov::sym {

namespace {

// The value may be anything within `bound` (log2) of 0 in either part; a real base keeps
// its result real.
void set_near_zero(Bounded& out, double bound, bool real) {
  mpc_set_ui(out.z(), 0, MPC_RNDNN);
  out.re_error = bound;
  out.im_error = real ? kExact : bound;
}

// Whether a real value is certainly positive.
bool certainly_positive(const Bounded& v) {
  return v.is_real() && mpfr_sgn(v.re()) > 0 && v.re_error < v.re_magnitude() - 1.0;
}

}  // namespace

bool PreciseEvaluator::eval(const Expr& e, Bounded& out) {
  if (!eval_node(e, out)) return false;
  return mpfr_number_p(out.re()) && mpfr_number_p(out.im());
}

bool PreciseEvaluator::eval_node(const Expr& e, Bounded& out) {
  switch (e.kind()) {
    case ExprKind::Number:
      out.rounded_re(mpfr_set_q(out.re(), e.value().get_mpq_t(), MPFR_RNDN));
      return true;
    case ExprKind::Pi: out.rounded_re(mpfr_const_pi(out.re(), MPFR_RNDN)); return true;
    case ExprKind::E:
      mpfr_set_ui(out.re(), 1, MPFR_RNDN);
      out.rounded_re(mpfr_exp(out.re(), out.re(), MPFR_RNDN));
      return true;
    case ExprKind::Symbol: {
      std::optional<double> v = lookup_.value_of(e.name());
      if (!v) return false;
      mpfr_set_d(out.re(), *v, MPFR_RNDN);  // a double is exact at any precision here
      return true;
    }
    case ExprKind::Sum: return sum(e, out);
    case ExprKind::Product: return product(e, out);
    case ExprKind::Power: return power(e, out);
    case ExprKind::Function: return function(e, out);
    default: return false;
  }
}

bool PreciseEvaluator::sum(const Expr& e, Bounded& out) {
  Bounded term(precision_);
  for (const Expr& t : e.args()) {
    term.set_exact(0);
    if (!eval(t, term)) return false;
    out.re_error = log2_sum(out.re_error, term.re_error);
    out.rounded_re(mpfr_add(out.re(), out.re(), term.re(), MPFR_RNDN));
    if (term.is_real()) continue;
    out.im_error = log2_sum(out.im_error, term.im_error);
    out.rounded_im(mpfr_add(out.im(), out.im(), term.im(), MPFR_RNDN));
  }
  return true;
}

bool PreciseEvaluator::product(const Expr& e, Bounded& out) {
  out.set_exact(1);
  Bounded factor(precision_);
  for (const Expr& f : e.args()) {
    factor.set_exact(0);
    if (!eval(f, factor)) return false;
    if (out.is_real() && factor.is_real()) {
      out.re_error =
          product_error(out.re_magnitude(), out.re_error, factor.re_magnitude(), factor.re_error);
      out.rounded_re(mpfr_mul(out.re(), out.re(), factor.re(), MPFR_RNDN));
      continue;
    }
    // (a + bi)(c + di) = (ac - bd) + (ad + bc)i, each of the four products with its error
    const double a = out.re_magnitude(), b = out.im_magnitude();
    const double c = factor.re_magnitude(), d = factor.im_magnitude();
    const double ea = out.re_error, eb = out.im_error, ec = factor.re_error, ed = factor.im_error;
    out.re_error = log2_sum(product_error(a, ea, c, ec), product_error(b, eb, d, ed));
    out.im_error = log2_sum(product_error(a, ea, d, ed), product_error(b, eb, c, ec));
    out.rounded(mpc_mul(out.z(), out.z(), factor.z(), MPC_RNDNN));
  }
  return true;
}

bool PreciseEvaluator::power(const Expr& e, Bounded& out) {
  Bounded base(precision_);
  if (!eval(e.base(), base)) return false;
  const Expr& x = e.exponent();
  if (x.is_integer()) return integer_power(base, x.value().get_num(), out);
  return general_power(base, x, out);
}

bool PreciseEvaluator::integer_power(const Bounded& base, const BigInt& n, Bounded& out) {
  const bool real = base.is_real();
  const double relative = base.relative_error();
  const double log2_n = std::log2(std::fabs(mpz_get_d(n.get_mpz_t())));
  if (relative == kExact || relative + log2_n <= -3.0) {
    if (relative == kExact && mpc_cmp_si(base.z(), 0) == 0) {
      if (sgn(n) < 0) return false;  // 0 to a negative power
      out.set_exact(0);
      return true;
    }
    if (real) {
      out.rounded_re(mpfr_pow_z(out.re(), base.re(), n.get_mpz_t(), MPFR_RNDN));
    } else {
      out.rounded(mpc_pow_z(out.z(), base.z(), n.get_mpz_t(), MPC_RNDNN));
    }
    if (relative == kExact) return true;
    // (1 + r)^|n| - 1 stays below 2 |n| r while |n| r is at most 1/8
    const double error = log2_product(out.magnitude(), relative + log2_n + 1.0);
    out.re_error = log2_sum(out.re_error, error);
    if (!real) out.im_error = log2_sum(out.im_error, error);
    return true;
  }
  // The base may be anything small: so may a positive power of it, |b|^n <= (|b| + e)^n,
  // while a negative power may be anything large.
  if (sgn(n) < 0) {
    set_near_zero(out, kUnknown, real);
    return true;
  }
  const double radius = log2_sum(base.magnitude(), base.error());  // log2(|b| + e)
  double bound =
      log2_n == HUGE_VAL ? (radius < 0 ? -HUGE_VAL : HUGE_VAL) : std::exp2(log2_n) * radius;
  if (bound == -HUGE_VAL) bound = -1e300;  // tiny beyond measure, but not exact
  set_near_zero(out, bound, real);
  return true;
}

bool PreciseEvaluator::general_power(const Bounded& base, const Expr& x, Bounded& out) {
  Bounded w(precision_);
  if (!eval(x, w)) return false;
  const bool half = x.is_number() && x.value() == Rational(1, 2);
  const double relative_base = base.relative_error();
  if (relative_base == kExact && mpc_cmp_si(base.z(), 0) == 0) {
    // 0 to a positive power is 0; to any other it has no value
    if (!certainly_positive(w)) return false;
    out.set_exact(0);
    return true;
  }
  if (!(relative_base <= -3.0)) {
    // The base may be anything small. For a real exponent w above some w0 > 0,
    // |b^w| <= (|b| + e)^w0 while |b| + e <= 1; otherwise nothing is known.
    const double radius = log2_sum(base.magnitude(), base.error());
    double bound = kUnknown;
    if (certainly_positive(w) && radius <= 0) {
      const double w0 = mpfr_get_d(w.re(), MPFR_RNDZ) - std::exp2(w.re_error + 1.0);
      if (w0 > 0) bound = std::max(w0 * radius, -1e300);
    }
    set_near_zero(out, bound, false);
    return true;
  }
  if (base.is_real() && mpfr_sgn(base.re()) > 0 && w.is_real()) {
    out.rounded_re(half ? mpfr_sqrt(out.re(), base.re(), MPFR_RNDN)
                        : mpfr_pow(out.re(), base.re(), w.re(), MPFR_RNDN));
    // d(b^w)/b^w = w db/b + ln(b) dw
    const double log_of_base = std::log2(std::fabs(base.re_magnitude()) * std::numbers::ln2);
    const double relative = log2_sum(log2_product(w.re_magnitude(), relative_base),
                                     log2_product(log_of_base, w.re_error));
    if (relative == kExact) return true;
    out.re_error = relative <= -3.0
                       ? log2_sum(out.re_error, log2_product(out.re_magnitude(), relative + 1.0))
                       : kUnknown;
    return true;
  }
  // A negative base (on its branch cut, taken from above: (-8)**(1/3) = 1 + 1.73i), a
  // complex base or a complex exponent: the principal value through MPC.
  out.rounded(half ? mpc_sqrt(out.z(), base.z(), MPC_RNDNN)
                   : mpc_pow(out.z(), base.z(), w.z(), MPC_RNDNN));
  const bool across_cut =
      !base.is_real() && mpfr_sgn(base.re()) < 0 && base.im_magnitude() <= base.error();
  if (across_cut) {
    out.re_error = out.im_error = kUnknown;
    return true;
  }
  // |d(b^w)| / |b^w| <= |w| |db|/|b| + |ln b| |dw|, with |ln b| <= |ln |b|| + pi
  const double log_of_base = log2_sum(std::log2(std::fabs(base.magnitude()) * std::numbers::ln2),
                                      std::log2(std::numbers::pi));
  const double relative =
      log2_sum(log2_product(w.magnitude(), relative_base), log2_product(log_of_base, w.error()));
  if (relative == kExact) return true;
  if (relative <= -3.0) {
    out.add_error(log2_product(out.magnitude(), relative + 1.0));
  } else {
    out.re_error = out.im_error = kUnknown;
  }
  return true;
}

bool PreciseEvaluator::function(const Expr& e, Bounded& out) {
  Bounded a(precision_);
  if (!eval(e.argument(), a)) return false;
  if (in_real_domain(e.function(), a)) return real_function(e.function(), a, out);
  return complex_function(e.function(), a, out);
}

}  // namespace ov::sym
