// The power constructor and exact powers and roots of rationals.
#include <gmp.h>

#include <optional>

#include "num/exact.h"
#include "sym/expr.h"

namespace ov::sym {

namespace {

std::size_t bit_length(const BigInt& n) {
  // mpz_sizeinbase reports 1 for zero, so zero is handled apart. The sign is ignored.
  return sgn(n) == 0 ? 0 : mpz_sizeinbase(n.get_mpz_t(), 2);
}

// r**n for n >= 0, or nothing when the result would pass kMaxExactPowerBits.
std::optional<Rational> bounded_power(const Rational& r, const BigInt& n) {
  const std::size_t bits = std::max(bit_length(r.get_num()), bit_length(r.get_den()));
  // This case also keeps bits - 1 from being zero in the division below.
  if (bits <= 1) {
    // 0, 1 or -1: no growth, only the sign can change.
    if (sgn(n) == 0) return Rational(1);
    if (sgn(r) < 0 && mpz_even_p(n.get_mpz_t())) return Rational(-r);
    return r;
  }
  // |r|**n has at least n * (bits - 1) bits in its numerator or denominator.
  if (!n.fits_ulong_p() || n.get_ui() > kMaxExactPowerBits / (bits - 1)) return std::nullopt;
  const unsigned long k = n.get_ui();
  Rational out;
  mpz_pow_ui(out.get_num_mpz_t(), r.get_num_mpz_t(), k);
  mpz_pow_ui(out.get_den_mpz_t(), r.get_den_mpz_t(), k);
  return out;  // already reduced: powers of coprime numbers stay coprime
}

bool fits_i64(const BigInt& n) { return num::fits_i64(n); }

}  // namespace

// Splits a positive n into {a, m} with n = a**q * m, for q of at least 2. For 72 and q = 2, c = 2
// takes out 4 and leaves 18, c = 3 takes out 9 and leaves 2, giving {6, 2}. Composite c do no
// harm, because the powers of their primes are already gone.
std::pair<BigInt, BigInt> extract_perfect_power(const BigInt& n, unsigned long q) {
  BigInt a = 1, m = n;
  for (unsigned long c = 2; c <= 99999; ++c) {
    if (BigInt(c) * c > m) break;
    // c**q > m whenever q * (bits(c) - 1) >= bits(m); larger c only grow.
    const std::size_t c_bits = bit_length(BigInt(c));
    if ((c_bits - 1) != 0 && q >= bit_length(m) / (c_bits - 1) + 1) break;
    if (q >= bit_length(m)) break;  // even 2**q exceeds m
    BigInt cq;
    mpz_ui_pow_ui(cq.get_mpz_t(), c, q);
    while (mpz_divisible_p(m.get_mpz_t(), cq.get_mpz_t())) {
      m /= cq;
      a *= c;
    }
  }
  // Catches a root beyond the trial range, but only when the whole remainder is a perfect q-th
  // power. With q at or above the bit length even 2**q is too large, so no root is tried.
  if (m > 1 && q < bit_length(m)) {
    BigInt r;
    if (mpz_root(r.get_mpz_t(), m.get_mpz_t(), q) != 0) {
      a *= r;
      m = 1;
    }
  }
  return {a, m};
}

// Exact r**s, or nothing when the base is negative under a fractional exponent or a size limit is
// passed; sym_pow then keeps the power unevaluated.
std::optional<Expr> rational_power(const Rational& r, const Rational& s) {
  const BigInt& p = s.get_num();
  const BigInt& q = s.get_den();
  if (q == 1) {
    if (!fits_i64(p)) return std::nullopt;
    if (sgn(r) == 0) return sgn(p) > 0 ? Expr::integer(0) : Expr::zoo();
    // bounded_power takes no negative exponents, so the base is inverted and the absolute value
    // passed. Zero has already returned, so 1 / r is defined.
    const Rational base = sgn(p) < 0 ? Rational(1 / r) : r;
    std::optional<Rational> value = bounded_power(base, abs(p));
    if (!value) return std::nullopt;
    return Expr::number(*value);
  }
  if (sgn(r) < 0) return std::nullopt;
  if (sgn(r) == 0) return sgn(p) > 0 ? Expr::integer(0) : Expr::zoo();
  if (!q.fits_ulong_p() || q.get_ui() >= (1ul << 32)) return std::nullopt;
  // Splits s into k + t/q with 0 < t < q, so the remaining root has a positive exponent below 1.
  // For 2**(-1/2), k = -1 and t = 1, giving 1/2 * 2**(1/2).
  const BigInt k = num::floor_div(p, q);
  const BigInt t = p - k * q;
  if (!fits_i64(k)) return std::nullopt;
  const Rational base = sgn(k) < 0 ? Rational(1 / r) : r;
  std::optional<Rational> coefficient = bounded_power(base, abs(k));
  if (!coefficient) return std::nullopt;

  const unsigned long degree = q.get_ui();
  auto [a1, b1] = extract_perfect_power(r.get_num(), degree);
  auto [a2, b2] = extract_perfect_power(r.get_den(), degree);
  Rational extracted(a1, a2);
  extracted.canonicalize();
  // The extracted root still has to be raised to t: for 8**(2/3) the root is 2 and t is 2, so the
  // scale is 4 and no radical remains.
  std::optional<Rational> scale = bounded_power(extracted, t);
  if (!scale) return std::nullopt;
  *coefficient *= *scale;
  Rational rest_exponent(t, q);
  rest_exponent.canonicalize();

  ExprList parts;
  // The node is built directly, because sym_pow would call rational_power with the same
  // irreducible root and never end.
  if (b1 != 1) parts.push_back(Expr::power_node(Expr::number(Rational(b1)), Expr::number(rest_exponent)));
  if (b2 != 1) parts.push_back(Expr::power_node(Expr::number(Rational(b2)), Expr::number(-rest_exponent)));
  if (parts.empty()) return Expr::number(*coefficient);
  Expr rest = parts.size() == 1 ? parts[0] : Expr::product_node(std::move(parts));
  return make_term(*coefficient, rest);
}

Expr sym_pow(const Expr& b, const Expr& e) {
  if (b.is(ExprKind::Nan) || e.is(ExprKind::Nan)) return Expr::nan();
  // Tested after nan but before the base is looked at, so 0**0 and zoo**0 are both 1 while nan**0
  // stays nan.
  if (e.is_zero()) return Expr::integer(1);
  if (e.is_one()) return b;
  // One to an undefined or infinite power has no value.
  if (b.is_one()) return e.is(ExprKind::Zoo) ? Expr::nan() : Expr::integer(1);
  if (b.is(ExprKind::E)) return sym_function(FunctionKind::Exp, e);
  if (b.is(ExprKind::Zoo)) {
    // Without a number the sign of the exponent is unknown, and it decides between 0 and zoo.
    if (!e.is_number()) return Expr::nan();
    return sgn(e.value()) < 0 ? Expr::integer(0) : Expr::zoo();
  }
  if (!e.is_number()) return Expr::power_node(b, e);

  const Rational& n = e.value();
  const bool whole = n.get_den() == 1;
  // |u|**(2k) is u**(2k) only where u is real.
  if (b.is(ExprKind::Function) && b.function() == FunctionKind::Abs && whole &&
      mpz_even_p(n.get_num_mpz_t()) && !has_nonreal_part(b.argument())) {
    return sym_pow(b.argument(), e);
  }
  if (b.is(ExprKind::Power) && n == Rational(1, 2)) {
    const Expr& d = b.exponent();
    if (d.is_integer() && sgn(d.value()) > 0 && mpz_even_p(d.value().get_num_mpz_t()) &&
        !has_no_symbols(b.base()) && !has_nonreal_part(b.base())) {
      // sqrt(x**2) becomes |x|, and sqrt(x**4) becomes |x|**2, which the rule above then turns
      // into x**2.
      return sym_pow(sym_function(FunctionKind::Abs, b.base()), Expr::number(d.value() / 2));
    }
  }
  if (b.is_number()) {
    if (std::optional<Expr> exact = rational_power(b.value(), n)) return *exact;
    // Reached only for integer exponents outside 64 bits, since rational_power settles the other
    // powers of zero.
    if (b.is_zero()) return sgn(n) < 0 ? Expr::zoo() : Expr::integer(0);
  }
  // These rules hold for integer exponents only: with 1/2, (x**2)**(1/2) would become x, wrong for
  // x = -1, and sqrt(x*y) would split into sqrt(x)*sqrt(y), wrong when both are -1.
  if (whole) {
    if (b.is(ExprKind::Function) && b.function() == FunctionKind::Exp) {
      return sym_function(FunctionKind::Exp, sym_mul(b.argument(), e));
    }
    if (b.is(ExprKind::Power)) return sym_pow(b.base(), sym_mul(b.exponent(), e));
    if (b.is(ExprKind::Product)) {
      ExprList factors;
      factors.reserve(b.args().size());
      for (const Expr& f : b.args()) factors.push_back(sym_pow(f, e));
      return sym_mul_list(std::move(factors));
    }
  }
  return Expr::power_node(b, e);
}

}  // namespace ov::sym
