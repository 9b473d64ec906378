/*
 * Checks the conversions between doubles and exact GMP integers and rationals, and the ways a
 * rational is rounded to an integer. Tables pin the hard cases of nearest_double: ties, overflow,
 * subnormals and signed zero. A seeded random sweep then builds exact midpoints with
 * rational_from_double and feeds them back to nearest_double, so an error in either conversion
 * shows up there. Operands are composed from exact powers, since most would not survive being
 * written as doubles. The tests share no state and can run in any order.
 */
#include "num/exact.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace ov::num {
namespace {

// Serves both as the expected result of an overflow and as the direction in which nextafter steps.
constexpr double kInf = std::numeric_limits<double>::infinity();

// GMP computes the power as a big integer, so exponents such as 1075 or 1200, far past the width
// of a machine word, stay exact.
BigInt pow2(unsigned long k) {
  BigInt r;
  mpz_ui_pow_ui(r.get_mpz_t(), 2, k);
  return r;
}

// Used up to 10^600, while doubles end near 1.8 · 10^308, so these operands can only be held as
// integers.
BigInt pow10(unsigned long k) {
  BigInt r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, k);
  return r;
}

// The constructor from two integers does not reduce the fraction, and GMP's rational arithmetic
// and comparison expect lowest terms with a positive denominator. So -4/2 has to become -2/1
// first. The denominator must not be zero.
Rational ratio(const BigInt& num, const BigInt& den) {
  Rational q(num, den);
  q.canonicalize();
  return q;
}

// Bitwise, so that -0.0 and 0.0 differ.
void expect_same_double(double actual, double expected) {
  // The hexfloat setting stays on the stream, so the expected value is printed in hexadecimal too
  // and a difference in the last bit is visible.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
      << "actual " << std::hexfloat << actual << ", expected " << expected;
}

// A double holds 53 significant bits, so at 2^60 neighbours lie 2^8 apart and 2^60 + 2^7 is an
// exact tie. One unit more must break it upwards, even though that unit sits far below the last
// kept bit. At the top, 2^1024 - 2^970 is halfway between the largest finite double and 2^1024 and
// goes to infinity; one less stays finite.
TEST(ExactNearestDouble, OfIntegersRoundsToNearestEven) {
  // python3 -c "print(float(n).hex())"; overflow where Python raises OverflowError
  struct Case {
    const char* label;
    BigInt n;
    double expected;
  };
  const Case cases[] = {
      {"0", 0, 0.0},
      {"2^53+1 (tie, down to even)", pow2(53) + 1, 0x1p53},
      {"2^53+3 (tie, up to even)", pow2(53) + 3, 0x1.0000000000002p+53},
      {"2^64-1", pow2(64) - 1, 0x1p64},
      {"-(2^63+1)", -(pow2(63) + 1), -0x1p63},
      {"2^60+2^7 (tie, down)", pow2(60) + pow2(7), 0x1p60},
      {"2^60+2^7+1 (sticky breaks the tie)", pow2(60) + pow2(7) + 1, 0x1.0000000000001p+60},
      {"2^60+3*2^7 (tie, up)", pow2(60) + 3 * pow2(7), 0x1.0000000000002p+60},
      {"10^22", pow10(22), 1e22},
      {"10^23", pow10(23), 1e23},
      {"3^100", [] { BigInt r; mpz_ui_pow_ui(r.get_mpz_t(), 3, 100); return r; }(),
       0x1.69194f299cddap+158},
      {"2^1024-2^970-1 (max finite)", pow2(1024) - pow2(970) - 1, 0x1.fffffffffffffp+1023},
      {"2^1024-2^970 (tie to 2^1024)", pow2(1024) - pow2(970), kInf},
      {"10^400", pow10(400), kInf},
      {"-10^400", -pow10(400), -kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expect_same_double(nearest_double(c.n), c.expected);
    // The same integer as a rational with denominator 1 must round identically, which ties the two
    // overloads together.
    expect_same_double(nearest_double(Rational(c.n)), c.expected);
  }
}

// Numerator and denominator may each overflow a double while the quotient is ordinary:
// 10^400/(10^400+1) is 1, but dividing converted doubles would give inf/inf, a NaN. Near zero,
// spacing is fixed at 2^-1074, so 1/2^1075 is a tie that goes to the even 0, and adding 1/10^400
// tips it up to the least subnormal.
TEST(ExactNearestDouble, OfRationalsRoundsToNearestEven) {
  // python3 -c "from fractions import Fraction as F; print(float(F(n, d)).hex())"
  struct Case {
    const char* label;
    Rational q;
    double expected;
  };
  // For (2^55+5)/4 the value is 2^53 + 1.25. Doubles just above 2^53 are 2 apart, so 1.25 is past
  // the halfway point and the result is 2^53 + 2, while + 0.25 and + 0.75 fall back to 2^53.
  const Case cases[] = {
      {"1/3", ratio(1, 3), 0x1.5555555555555p-2},
      {"-1/10", ratio(-1, 10), -0.1},
      {"10^400/(10^400+1)", ratio(pow10(400), pow10(400) + 1), 1.0},
      {"(10^400+1)/10^400", ratio(pow10(400) + 1, pow10(400)), 1.0},
      {"10^100/10^400", ratio(pow10(100), pow10(400)), 1e-300},
      {"7*10^300/10^600", ratio(7 * pow10(300), pow10(600)), 7e-300},
      {"(2^55+1)/4 (below half an ulp)", ratio(pow2(55) + 1, 4), 0x1p53},
      {"(2^55+3)/4", ratio(pow2(55) + 3, 4), 0x1p53},
      {"(2^55+5)/4", ratio(pow2(55) + 5, 4), 0x1.0000000000001p+53},
      {"1/2^1074 (least subnormal)", ratio(1, pow2(1074)), 0x0.0000000000001p-1022},
      {"1/2^1075 (tie, down to 0)", ratio(1, pow2(1075)), 0.0},
      {"3/2^1076", ratio(3, pow2(1076)), 0x0.0000000000001p-1022},
      {"1/2^1075 + 1/10^400", ratio(1, pow2(1075)) + ratio(1, pow10(400)), 0x0.0000000000001p-1022},
      {"1/(3*2^1050) (subnormal)", ratio(1, 3 * pow2(1050)), 0x0.0000000555555p-1022},
      {"(2^53-1)/2^1075 (carries into the least normal)", ratio(pow2(53) - 1, pow2(1075)),
       0x1p-1022},
      {"1/10^400", ratio(1, pow10(400)), 0.0},
      {"-1/10^400 (keeps the sign)", ratio(-1, pow10(400)), -0.0},
      {"10^400/3", ratio(pow10(400), 3), kInf},
      {"-10^400/3", ratio(-pow10(400), 3), -kInf},
      {"2^1024-2^970 as a rational", Rational(pow2(1024) - pow2(970)), kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expect_same_double(nearest_double(c.q), c.expected);
  }
  // An unreduced quotient with a negative denominator rounds the same.
  expect_same_double(nearest_double(BigInt(-6), BigInt(-18)), 0x1.5555555555555p-2);
  // Both parts exceed the double range, share the factor 3 · 10^400 and carry the sign in the
  // denominator; the result is still -1/3.
  expect_same_double(nearest_double(3 * pow10(400), -9 * pow10(400)), -0x1.5555555555555p-2);
}

// Doubles of every binade, subnormals and huge integers included: each converts to a
// rational and back unchanged, and the exact midpoint to its upper neighbour goes to
// the neighbour with the even mantissa, a hair off the midpoint to the nearer one.
TEST(ExactNearestDouble, RoundTripsAndSplitsMidpoints) {
  // The fixed seed makes every run test the same doubles, so a failure can be repeated.
  std::mt19937_64 random(20240601);
  // 2^-1200 is smaller than the least distance from a midpoint to its neighbours, 2^-1075 between
  // subnormals. Adding or subtracting it therefore breaks the tie without ever reaching the next
  // double.
  const Rational hair = ratio(1, pow2(1200));
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = random() >> 1;  // positive
    // Clearing the exponent bits gives every fourth sample a subnormal, which random bits would
    // produce only about once in 2048 draws.
    if (i % 4 == 0) bits &= 0x000FFFFFFFFFFFFF;  // subnormal
    const double x = std::bit_cast<double>(bits);
    const double above = std::nextafter(x, kInf);
    // Skips NaN and infinity, which have no rational value, and the largest finite double, whose
    // upper neighbour is infinity.
    if (!std::isfinite(x) || !std::isfinite(above)) continue;
    SCOPED_TRACE(testing::Message() << std::hexfloat << x);

    const Rational exact = rational_from_double(x);
    expect_same_double(nearest_double(exact), x);
    // Negating a GMP number yields an expression object, not a Rational, so it is wrapped to pick
    // the intended overload. The sums and differences below are wrapped for the same reason.
    expect_same_double(nearest_double(Rational(-exact)), -x);

    const Rational mid = (exact + rational_from_double(above)) / 2;
    // Neighbouring positive doubles have consecutive bit patterns, so exactly one of x and above
    // ends in a 0 bit, and that one wins the tie.
    const bool x_is_even = (bits & 1) == 0;
    expect_same_double(nearest_double(mid), x_is_even ? x : above);
    expect_same_double(nearest_double(Rational(mid - hair)), x);
    expect_same_double(nearest_double(Rational(mid + hair)), above);

    // From 2^54 on neighbours are at least 4 apart, so the midpoint is at least 2 away from both,
    // and one unit to either side still lies strictly between them.
    if (x >= 0x1p54) {  // the midpoint is an integer: the big-integer path
      const BigInt mid_int = mid.get_num();
      expect_same_double(nearest_double(mid_int), x_is_even ? x : above);
      expect_same_double(nearest_double(BigInt(mid_int - 1)), x);
      expect_same_double(nearest_double(BigInt(mid_int + 1)), above);
      EXPECT_EQ(bigint_from_double(x), exact.get_num());
    }
  }
}

// The integer conversion drops the fraction towards zero, so -2.5 gives -2 and -0.75 gives 0. The
// rational keeps every bit: 0.1 is really 3602879701896397/2^55. Negative zero becomes plain 0, as
// GMP numbers have no signed zero.
TEST(ExactFromDouble, IsExact) {
  // python3 -c "print(int(d), Fraction(d))"
  struct Case {
    double d;
    const char* integer;
    // Null where the value is an integer, so that the long digits of 1e300 are not written twice;
    // the loop then compares with the integer text.
    const char* rational;
  };
  const Case cases[] = {
      {-2.5, "-2", "-5/2"},
      {0.99, "0", "4458563631096791/4503599627370496"},
      {-0.0, "0", "0"},
      {0.1, "0", "3602879701896397/36028797018963968"},
      {-0.75, "0", "-3/4"},
      {3.0, "3", "3"},
      {0x1p63, "9223372036854775808", "9223372036854775808"},
      {1e300,
       "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
       "0804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302"
       "3379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
       "5669472196386865459400540160",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d);
    EXPECT_EQ(bigint_from_double(c.d).get_str(), c.integer);
    const Rational q = rational_from_double(c.d);
    EXPECT_EQ(q.get_str(), c.rational ? c.rational : c.integer);
  }
  // The least subnormal must come out as exactly 1/2^1074 instead of being flushed to zero.
  EXPECT_EQ(rational_from_double(0x1p-1074), ratio(1, pow2(1074)));
}

// Negative values are what separate the four functions: -5/2 floors to -3 but truncates to -2, and
// its tie goes to the even -2, while -7/2 goes to -4. Whole values such as 7 and -4/2 must pass
// through unchanged.
TEST(ExactRounding, FloorCeilTruncAndHalfEven) {
  // python3 -c "print(math.floor(q), math.ceil(q), int(q), round(q))"
  struct Case {
    Rational q;
    long floor, ceil, trunc, half_even;
  };
  const Case cases[] = {
      {ratio(5, 2), 2, 3, 2, 2},      {ratio(-5, 2), -3, -2, -2, -2},
      {ratio(7, 2), 3, 4, 3, 4},      {ratio(-7, 2), -4, -3, -3, -4},
      {ratio(3, 2), 1, 2, 1, 2},      {ratio(-1, 2), -1, 0, 0, 0},
      {ratio(1, 3), 0, 1, 0, 0},      {ratio(-1, 3), -1, 0, 0, 0},
      {ratio(2, 3), 0, 1, 0, 1},      {ratio(-2, 3), -1, 0, 0, -1},
      {ratio(7, 1), 7, 7, 7, 7},      {ratio(-4, 2), -2, -2, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q.get_str());
    EXPECT_EQ(floor(c.q), c.floor);
    EXPECT_EQ(ceil(c.q), c.ceil);
    EXPECT_EQ(trunc(c.q), c.trunc);
    EXPECT_EQ(round_half_even(c.q), c.half_even);
  }
  // Past 64 bits: 10^30 + 1/2 goes to the even 10^30, 10^30 + 3/2 to 10^30 + 2.
  EXPECT_EQ(round_half_even(Rational(pow10(30)) + ratio(1, 2)), pow10(30));
  EXPECT_EQ(round_half_even(Rational(pow10(30)) + ratio(3, 2)), pow10(30) + 2);
}

// Built-in integer division cuts towards zero and would give -3 for -7/2; here the quotient has to
// be -4 whenever the signs differ and a remainder is left. The last case does the same past 64
// bits, where truncation would end in 857.
TEST(ExactRounding, FloorDivRoundsTowardMinusInfinity) {
  EXPECT_EQ(floor_div(7, 2), 3);
  EXPECT_EQ(floor_div(-7, 2), -4);
  EXPECT_EQ(floor_div(7, -2), -4);
  EXPECT_EQ(floor_div(-7, -2), 3);
  EXPECT_EQ(floor_div(-pow10(30), 7), BigInt("-142857142857142857142857142858"));
}

// The range is lopsided, from -2^63 to 2^63 - 1, so both ends are tested along with the first
// value outside each. Conversion is tried only on values that fit.
TEST(ExactInt64, FitsAndConverts) {
  const BigInt max = pow2(63) - 1;
  const BigInt min = -pow2(63);
  EXPECT_TRUE(fits_i64(max));
  EXPECT_TRUE(fits_i64(min));
  EXPECT_FALSE(fits_i64(max + 1));
  EXPECT_FALSE(fits_i64(min - 1));
  EXPECT_EQ(to_i64(max), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(to_i64(min), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace ov::num
