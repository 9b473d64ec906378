#include "num/exact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "support/defect.h"

namespace ov::num {

static_assert(sizeof(long) == 8, "GMP's si/ui accessors must carry 64 bits");

namespace {

constexpr int kMantissaBits = 53;
constexpr long kMinUlpExponent = -1074;  // the ulp of subnormals, 2^-1074
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;

// |n| as a read-only view that shares n's limbs (no copy).
struct Magnitude {
  explicit Magnitude(const BigInt& n) {
    mpz_roinit_n(view, mpz_limbs_read(n.get_mpz_t()), static_cast<mp_size_t>(mpz_size(n.get_mpz_t())));
  }
  mpz_srcptr get() const { return view; }
  mpz_t view;
};

// The double q * 2^exp2 with the given sign. q <= 2^53 and either exp2 is -1074
// (subnormals and the first binade) or q >= 2^52. With the bias folded in, the bit
// pattern is ((exp2 + 1074) << 52) + q: q's leading bit lands on the exponent's
// lowest bit, and a rounding carry to q = 2^53 moves on to the next binade (or to
// infinity) by itself.
double compose(std::uint64_t q, long exp2, bool negative) {
  std::uint64_t bits = (static_cast<std::uint64_t>(exp2 - kMinUlpExponent) << 52) + q;
  if (bits >= kInfinityBits) bits = kInfinityBits;
  double d = std::bit_cast<double>(bits);
  return negative ? -d : d;
}

double signed_infinity(bool negative) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return negative ? -inf : inf;
}

}  // namespace

double nearest_double(const BigInt& n) {
  if (mpz_fits_slong_p(n.get_mpz_t())) {
    return static_cast<double>(mpz_get_si(n.get_mpz_t()));  // the hardware rounds to nearest
  }
  const bool negative = sgn(n) < 0;
  Magnitude m(n);
  const long bits = static_cast<long>(mpz_sizeinbase(m.get(), 2));
  if (bits > 1024) return signed_infinity(negative);
  // Keep 54 bits: 53 for the result and the half bit; the bits below are sticky.
  const long shift = bits - (kMantissaBits + 1);
  mpz_class top;
  mpz_tdiv_q_2exp(top.get_mpz_t(), m.get(), shift);
  std::uint64_t q = mpz_get_ui(top.get_mpz_t());
  const bool sticky = mpz_scan1(m.get(), 0) < static_cast<mp_bitcnt_t>(shift);
  const bool half = q & 1;
  q >>= 1;
  if (half && (sticky || (q & 1))) ++q;
  return compose(q, shift + 1, negative);
}

double nearest_double(const BigInt& num, const BigInt& den) {
  if (sgn(den) == 0) internal_defect("nearest_double: zero denominator");
  if (sgn(num) == 0) return 0.0;
  const bool negative = (sgn(num) < 0) != (sgn(den) < 0);
  Magnitude a(num), b(den);
  const long bits_a = static_cast<long>(mpz_sizeinbase(a.get(), 2));
  const long bits_b = static_cast<long>(mpz_sizeinbase(b.get(), 2));
  if (bits_a <= kMantissaBits && bits_b <= kMantissaBits) {
    // Both convert exactly, and IEEE division rounds the quotient correctly.
    const double d = mpz_get_d(a.get()) / mpz_get_d(b.get());
    return negative ? -d : d;
  }

  // a/b lies in [2^(d-1), 2^(d+1)).
  const long d = bits_a - bits_b;
  if (d > 1024) return signed_infinity(negative);
  if (d < -1075) return negative ? -0.0 : 0.0;  // below 2^-1075, half the least subnormal

  // Scale so that q = floor(a/b / 2^ulp) holds 53 or 54 bits (fewer for subnormals).
  long ulp = std::max(d - kMantissaBits, kMinUlpExponent);
  mpz_class scaled_a, scaled_b, q_big, r;
  mpz_srcptr dividend = a.get();
  mpz_srcptr divisor = b.get();
  if (ulp < 0) {
    mpz_mul_2exp(scaled_a.get_mpz_t(), a.get(), -ulp);
    dividend = scaled_a.get_mpz_t();
  } else {
    mpz_mul_2exp(scaled_b.get_mpz_t(), b.get(), ulp);
    divisor = scaled_b.get_mpz_t();
  }
  mpz_tdiv_qr(q_big.get_mpz_t(), r.get_mpz_t(), dividend, divisor);
  std::uint64_t q = mpz_get_ui(q_big.get_mpz_t());

  bool round_up;
  if (q >> kMantissaBits) {
    // 54 bits: the lowest is the half bit, the remainder is sticky.
    const bool half = q & 1;
    q >>= 1;
    ++ulp;
    round_up = half && (sgn(r) != 0 || (q & 1));
  } else {
    mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
    const int cmp = mpz_cmp(r.get_mpz_t(), divisor);  // twice the remainder against a whole ulp
    round_up = cmp > 0 || (cmp == 0 && (q & 1));
  }
  if (round_up) ++q;
  return compose(q, ulp, negative);
}

double nearest_double(const Rational& q) {
  return nearest_double(q.get_num(), q.get_den());
}

BigInt bigint_from_double(double d) {
  if (!std::isfinite(d)) internal_defect("bigint_from_double: not a finite double");
  return BigInt(d);  // mpz_set_d truncates toward zero, exactly
}

Rational rational_from_double(double d) {
  if (!std::isfinite(d)) internal_defect("rational_from_double: not a finite double");
  Rational q(d);  // mpq_set_d is exact
  q.canonicalize();
  return q;
}

BigInt floor(const Rational& q) {
  BigInt r;
  mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return r;
}

BigInt ceil(const Rational& q) {
  BigInt r;
  mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return r;
}

BigInt trunc(const Rational& q) {
  BigInt r;
  mpz_tdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return r;
}

BigInt round_half_even(const Rational& q) {
  BigInt down, rem;
  mpz_fdiv_qr(down.get_mpz_t(), rem.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  // q = down + rem/den with 0 <= rem < den: compare the fraction with 1/2.
  rem <<= 1;
  const int cmp = mpz_cmp(rem.get_mpz_t(), q.get_den_mpz_t());
  if (cmp > 0 || (cmp == 0 && mpz_odd_p(down.get_mpz_t()))) ++down;
  return down;
}

BigInt floor_div(const BigInt& a, const BigInt& b) {
  if (sgn(b) == 0) internal_defect("floor_div: zero divisor");
  BigInt r;
  mpz_fdiv_q(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return r;
}

bool fits_i64(const BigInt& n) { return mpz_fits_slong_p(n.get_mpz_t()); }

std::int64_t to_i64(const BigInt& n) {
  if (!fits_i64(n)) internal_defect("to_i64: integer beyond 64 bits");
  return mpz_get_si(n.get_mpz_t());
}

}  // namespace ov::num
