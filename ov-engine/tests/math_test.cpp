/*
 * Table-driven checks that the runtime's math functions, their kernels and round() give the
 * results Python gives, down to the last bit and the sign of zero. Most rows hold an argument and
 * the text show() must produce, so a value, its kind and an error are compared in the same way.
 * math_call is exercised by function name, which covers argument conversion and error kinds as
 * well as the arithmetic. The gamma, lgamma and sin_pi kernels are then called directly on
 * doubles, and builtin_round comes last.
 */
#include "pymath/math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "pympf/mpf.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// Shifting a BigInt keeps powers such as 2^70 or 2^2000 exact, where a machine integer would
// overflow.
num::BigInt pow2(unsigned e) { return num::BigInt(1) << e; }
// GMP writes the power straight into n, which owns the storage. Integer arithmetic keeps all 401
// digits of 10^400, a number no double can hold.
num::BigInt pow10(unsigned e) {
  num::BigInt n;
  mpz_ui_pow_ui(n.get_mpz_t(), 10, e);
  return n;
}
// For integers beyond 64 bits: the smallest magnitude passed here is 2^70.
PyValue Int(const num::BigInt& n) { return normalize_bigint(n); }

// The expected column is text so that one table can mix floats, ints, bools and errors. The kind
// is part of the text: floor(-2.5) must be "int -3", and "float -3.0" would fail.
struct CallCase {
  const char* name;
  PyValue arg;
  std::string expected;  // show() of the result
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names the
// failing call, for example sqrt(int -1).
void check_calls(const std::vector<CallCase>& cases) {
  for (const CallCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "(" + show(c.arg) + ")");
    // Comparing text lets nan match nan and tells -0.0 from 0.0, neither of which == on doubles
    // would do.
    EXPECT_EQ(show(math_call(c.name, c.arg)), c.expected);
  }
}

// Each expected text is Python's answer for the same argument:
//   python3 -c "import math; print(repr(math.<name>(<arg>)))"
// with ValueError as Value("<its message>") and OverflowError as Overflow.
TEST(MathCall, AgreesWithPython) {
  // Many rows sit at a limit. exp(710) is about 2.2e308, past the largest double of about 1.8e308,
  // and gamma(172) is 171!, about 1.2e309. The logarithms must accept integers that have no
  // double: log10(10^400) is 400.0, while sqrt(10^400) overflows. 2^1024 - 2^970 + 1 lies just
  // past the midpoint between the largest double and 2^1024, so converting it to a double would
  // overflow, yet its log2 must be 1024.0. The floor, ceil and trunc rows use negative arguments
  // because that is where the three differ: -7/2 gives -4, -3 and -3.
  check_calls({
      {"sqrt", I(-1), "Value(\"math domain error\")"},
      {"sqrt", F(-0.0), "float -0.0"},
      {"sqrt", F(NAN), "float nan"},
      {"sqrt", F(INFINITY), "float inf"},
      {"sqrt", I(2), "float 1.4142135623730951"},
      {"log", I(0), "Value(\"math domain error\")"},
      {"log", I(-1), "Value(\"math domain error\")"},
      {"log", F(INFINITY), "float inf"},
      {"log", F(NAN), "float nan"},
      {"log", Frac(1, 3), "float -1.0986122886681098"},
      // A Fraction beyond the double range cannot be converted: Overflow, not inf.
      {"log", make_fraction(num::Rational(num::BigInt("1" + std::string(400, '0')), 3)), "Overflow"},
      {"erf", make_fraction(num::Rational(num::BigInt("1" + std::string(400, '0')), 3)), "Overflow"},
      {"log1p", I(-1), "Value(\"math domain error\")"},
      {"log1p", F(-0.5), "float -0.6931471805599453"},
      {"log1p", F(1e-20), "float 1e-20"},
      {"log2", F(0.0), "Value(\"math domain error\")"},
      {"log10", F(-0.0), "Value(\"math domain error\")"},
      {"log10", I(1000), "float 3.0"},
      {"asin", I(2), "Value(\"math domain error\")"},
      {"asin", F(-1.0), "float -1.5707963267948966"},
      {"acos", F(1.0000000000000002), "Value(\"math domain error\")"},
      {"acosh", F(0.5), "Value(\"math domain error\")"},
      {"acosh", F(NAN), "float nan"},
      {"acosh", I(1), "float 0.0"},
      {"atanh", I(1), "Value(\"math domain error\")"},
      {"atanh", I(-1), "Value(\"math domain error\")"},
      {"atanh", F(NAN), "float nan"},
      {"atanh", F(0.5), "float 0.5493061443340548"},
      {"sin", F(INFINITY), "Value(\"math domain error\")"},
      {"cos", F(-INFINITY), "Value(\"math domain error\")"},
      {"tan", F(INFINITY), "Value(\"math domain error\")"},
      {"sin", F(NAN), "float nan"},
      {"tan", F(1e22), "float -1.6287782256068988"},
      {"exp", I(710), "Overflow"},
      {"exp", I(-1000), "float 0.0"},
      {"exp", F(INFINITY), "float inf"},
      {"exp", F(-INFINITY), "float 0.0"},
      {"exp", F(NAN), "float nan"},
      {"exp", I(1), "float 2.718281828459045"},
      {"expm1", I(710), "Overflow"},
      {"expm1", F(1e-10), "float 1.00000000005e-10"},
      {"expm1", F(-INFINITY), "float -1.0"},
      {"sinh", I(1000), "Overflow"},
      {"sinh", F(-INFINITY), "float -inf"},
      {"cosh", I(1000), "Overflow"},
      {"cosh", I(-1000), "Overflow"},
      {"cosh", F(-INFINITY), "float inf"},
      {"tanh", I(1000), "float 1.0"},
      {"asinh", F(-0.0), "float -0.0"},
      {"atan", F(INFINITY), "float 1.5707963267948966"},
      {"fabs", F(-0.0), "float 0.0"},
      {"fabs", I(-3), "float 3.0"},
      {"erf", F(0.5), "float 0.5204998778130465"},
      {"erfc", I(30), "float 0.0"},
      {"erfc", F(-INFINITY), "float 2.0"},
      {"radians", I(180), "float 3.141592653589793"},
      {"degrees", F(3.141592653589793), "float 180.0"},
      {"isnan", F(NAN), "bool True"},
      {"isnan", I(1), "bool False"},
      {"isinf", F(-INFINITY), "bool True"},
      {"isfinite", F(INFINITY), "bool False"},
      {"isfinite", B(true), "bool True"},
      {"isfinite", Frac(1, 3), "bool True"},
      {"gamma", I(5), "float 24.0"},
      {"gamma", F(0.5), "float 1.7724538509055159"},
      {"gamma", I(-1), "Value(\"math domain error\")"},
      {"gamma", I(172), "Overflow"},
      {"gamma", F(-200.5), "float -0.0"},
      {"gamma", F(0.0), "Value(\"math domain error\")"},
      {"gamma", F(-INFINITY), "Value(\"math domain error\")"},
      {"gamma", F(INFINITY), "float inf"},
      {"lgamma", I(1), "float 0.0"},
      {"lgamma", I(2), "float 0.0"},
      {"lgamma", I(0), "Value(\"math domain error\")"},
      {"lgamma", I(-3), "Value(\"math domain error\")"},
      {"lgamma", F(-INFINITY), "float inf"},
      {"lgamma", F(1e308), "Overflow"},
      {"floor", F(-2.5), "int -3"},
      {"ceil", F(-2.5), "int -2"},
      {"trunc", F(-2.5), "int -2"},
      {"floor", I(7), "int 7"},
      {"ceil", I(INT64_MAX), "int 9223372036854775807"},
      {"floor", F(NAN), "Value(\"cannot convert float NaN to integer\")"},
      {"ceil", F(INFINITY), "Overflow"},
      {"floor", F(1e300), "int(big) 1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"},
      {"trunc", B(true), "int 1"},
      {"floor", F(-0.5), "int -1"},
      {"floor", Frac(-7, 2), "int -4"},
      {"ceil", Frac(-7, 2), "int -3"},
      {"trunc", Frac(-7, 2), "int -3"},
      {"ceil", Frac(7, 1), "int 7"},
      {"floor", Int(pow10(29) + 1), "int(big) 100000000000000000000000000001"},
      {"log10", Int(pow10(400)), "float 400.0"},
      {"log2", Int(pow2(2000)), "float 2000.0"},
      {"log", Int(pow10(500)), "float 1151.2925464970226"},
      {"log", Int(-pow10(400)), "Value(\"math domain error\")"},
      {"log", Int(-pow2(70)), "Value(\"math domain error\")"},
      {"log2", Int(pow2(1024)), "float 1024.0"},
      {"log", Int(pow2(1023)), "float 709.0895657128241"},
      {"log2", Int(pow2(1024) - pow2(970) + 1), "float 1024.0"},
      {"sqrt", Int(pow10(400)), "Overflow"},
  });
}

// Where the module deliberately answers differently from Python's.
TEST(MathCall, Departures) {
  // The two "nonexistent" rows fix the order of the checks: the number 1 gets as far as the
  // unknown name, but the string is refused as an argument first. Swapping those steps would
  // change the second error. A complex is refused even when its imaginary part is 0.
  check_calls({
      // Python gives nan; a NaN fails the domain check |x| <= 1 here.
      {"asin", F(NAN), "Value(\"math domain error\")"},
      {"acos", F(NAN), "Value(\"math domain error\")"},
      // Python's message names the type; the runtime's conversion message is shared.
      {"isnan", S("x"), "Type(\"a number is required\")"},
      {"floor", C(1, 0), "Type(\"a number is required\")"},
      // Python has math.pi and raises AttributeError for unknown names.
      {"pi", I(1), "Unsupported(\"math.pi\")"},
      {"nonexistent", I(1), "Unsupported(\"math.nonexistent\")"},
      {"nonexistent", S("x"), "Type(\"a number is required\")"},
  });
}

// Both arguments, 2 and -2.5, are exact as doubles, so the results must equal those of the plain
// numbers, and sqrt gives an ordinary float. The dereference relies on "2" being readable as a
// number.
TEST(MathCall, MpfArgumentIsItsNearestDouble) {
  check_calls({
      {"sqrt", *make_mpf_from_text("2", kMpfWorkBits), "float 1.4142135623730951"},
      {"floor", make_mpf(-2.5), "int -3"},
  });
}

struct KernelCase {
  double x;
  // The value counts only when the fault is None; show_kernel ignores it otherwise, so the
  // overflow rows simply carry 0.
  KernelResult gamma, lgamma;
};

// Turns a result into text that is equal only for the same fault or the same double, so one
// comparison covers both parts.
std::string show_kernel(KernelResult r) {
  switch (r.fault) {
    case MathFault::Domain: return "domain";
    case MathFault::Overflow: return "overflow";
    case MathFault::None: break;
  }
  // The longest finite double in this form, such as -0x1.fffffffffffffp+1023, takes 24 characters,
  // so nothing is cut off.
  char text[64];
  // Hexadecimal output loses no bits: neighbouring doubles print differently, and so do the two
  // zeros. Expected and actual values pass through the same formatter, so its choice of spelling
  // cannot cause a mismatch.
  std::snprintf(text, sizeof text, "%a", r.value);
  return text;
}

// Bit-exact against CPython's Lanczos implementation on the same C library:
//   python3 -c "import math; print(math.gamma(x).hex(), math.lgamma(x).hex())"
// for each x, over both sides of every branch (tiny, table, reflection, the 140
// power split, overflow near 171.6, the signed zeros beyond -200).
TEST(MathKernels, GammaAndLgammaMatchPython) {
  // In decimal, 0x1.57p+7 is 171.5, where gamma still fits, and the next row is 171.7, where gamma
  // overflows but lgamma is only about 710.2. The rows 139.9 and 140.5 straddle the power split.
  // Below zero the sign of gamma flips from one unit interval to the next, and it must survive
  // underflow: -180.5 gives -0.0, -199.9 gives 0.0, -200.25 gives -0.0 and -201.5 gives 0.0.
  // lgamma is the logarithm of the magnitude, so the first two rows, about 1e-21 and its negative,
  // share one lgamma value.
  const KernelCase cases[] = {
      {0x1.2e3b40a0e9b4fp-70, {0x1.b1ae4d6e2ef51p+69, MathFault::None}, {0x1.82d59465dffacp+5, MathFault::None}},
      {-0x1.2e3b40a0e9b4fp-70, {-0x1.b1ae4d6e2ef51p+69, MathFault::None}, {0x1.82d59465dffacp+5, MathFault::None}},
      {0x1.56e1fc2f8f359p-997, {0x1.7e43c8800759bp+996, MathFault::None}, {0x1.5963447f87fb5p+9, MathFault::None}},
      {0x1.999999999999ap-4, {0x1.306ea7b280d88p+3, MathFault::None}, {0x1.2058e35f3deedp+1, MathFault::None}},
      {0x1.0000000000000p-1, {0x1.c5bf891b4ef6ap+0, MathFault::None}, {0x1.250d048e7a1c0p-1, MathFault::None}},
      {0x1.8000000000000p+0, {0x1.c5bf891b4ef6bp-1, MathFault::None}, {-0x1.eeb95b094c1a0p-4, MathFault::None}},
      {0x1.4000000000000p+1, {0x1.544fa6d47b391p+0, MathFault::None}, {0x1.2383e809a67f0p-2, MathFault::None}},
      {0x1.800000d6bf94dp+1, {0x1.0000018c5537ap+1, MathFault::None}, {0x1.62e433084e0c0p-1, MathFault::None}},
      {0x1.6000000000000p+2, {0x1.a2be0247739f2p+5, MathFault::None}, {0x1.fa99a5e94985ap+1, MathFault::None}},
      {0x1.61eb851eb851fp+2, {0x1.b78483668c620p+5, MathFault::None}, {0x1.00662ce3b8dd1p+2, MathFault::None}},
      {0x1.c000000000000p+2, {0x1.6800000000000p+9, MathFault::None}, {0x1.a51273acf01cbp+2, MathFault::None}},
      {0x1.5000000000000p+3, {0x1.14ade639225c9p+20, MathFault::None}, {0x1.be199a0f64394p+3, MathFault::None}},
      {0x1.7000000000000p+4, {0x1.e77526159f06cp+69, MathFault::None}, {0x1.83c4faba84f05p+5, MathFault::None}},
      {0x1.8000000000000p+4, {0x1.5e5c335f8a4ccp+74, MathFault::None}, {0x1.9cda78b856a45p+5, MathFault::None}},
      {0x1.e800000000000p+4, {0x1.305adf049c819p+105, MathFault::None}, {0x1.23d05ac006be7p+6, MathFault::None}},
      {0x1.9100000000000p+6, {0x1.b7d035f47bc47p+519, MathFault::None}, {0x1.6848d8e681f59p+8, MathFault::None}},
      {0x1.17ccccccccccdp+7, {0x1.2066162e9fa7cp+793, MathFault::None}, {0x1.12e476fa34012p+9, MathFault::None}},
      {0x1.1900000000000p+7, {0x1.5d2232bafc8e8p+797, MathFault::None}, {0x1.145fd178d9c2ap+9, MathFault::None}},
      {0x1.5700000000000p+7, {0x1.0e1863dcad78ap+1023, MathFault::None}, {0x1.6292532a8beaap+9, MathFault::None}},
      {0x1.5766666666666p+7, {0, MathFault::Overflow}, {0x1.6315f769af3d8p+9, MathFault::None}},
      {0x1.6345785d8a000p+56, {0, MathFault::Overflow}, {0x1.a77b9ddb24c21p+61, MathFault::None}},
      {-0x1.0000000000000p-1, {-0x1.c5bf891b4ef6bp+1, MathFault::None}, {0x1.43f89a3f0edd4p+0, MathFault::None}},
      {-0x1.8000000000000p+0, {0x1.2e7fb0bcdf4f1p+1, MathFault::None}, {0x1.b858151820f88p-1, MathFault::None}},
      {-0x1.000000d6bf94dp+1, {-0x1.312cfe2fe9eecp+22, MathFault::None}, {0x1.ed992d58315c2p+3, MathFault::None}},
      {-0x1.499999999999ap+3, {-0x1.1a855ea0eea18p-21, MathFault::None}, {-0x1.cea3f76b8a358p+3, MathFault::None}},
      {-0x1.92ccccccccccdp+6, {-0x1.726b186592245p-528, MathFault::None}, {-0x1.6d9cbccb29bdcp+8, MathFault::None}},
      {-0x1.1700000000000p+7, {0x1.26dad316d3c0fp-796, MathFault::None}, {-0x1.13cd4af692859p+9, MathFault::None}},
      {-0x1.2c80000000000p+7, {-0x1.65de469bae0f2p-873, MathFault::None}, {-0x1.2e6428ff3cc1ap+9, MathFault::None}},
      {-0x1.5533333333333p+7, {-0x0.efa4853ec2b5cp-1022, MathFault::None}, {-0x1.623b31775602bp+9, MathFault::None}},
      {-0x1.6900000000000p+7, {-0x0.0p+0, MathFault::None}, {-0x1.7bd9d934c358bp+9, MathFault::None}},
      {-0x1.8fccccccccccdp+7, {0x0.0p+0, MathFault::None}, {-0x1.ae3100f5115f4p+9, MathFault::None}},
      {-0x1.9080000000000p+7, {-0x0.0p+0, MathFault::None}, {-0x1.af88741ba051dp+9, MathFault::None}},
      {-0x1.9300000000000p+7, {0x0.0p+0, MathFault::None}, {-0x1.b305a452ca0fbp+9, MathFault::None}},
      {-0x1.2a05f1ffc0000p+33, {0x0.0p+0, MathFault::None}, {-0x1.9a43710f996e2p+37, MathFault::None}},
  };
  for (const KernelCase& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(show_kernel(gamma_f64(c.x)), show_kernel(c.gamma));
    EXPECT_EQ(show_kernel(lgamma_f64(c.x)), show_kernel(c.lgamma));
  }
}

// Computing sin(pi * x) directly would not pass, because pi is rounded: sin of the double nearest
// pi is about 1.2e-16, not 0. Zeros take the sign of x, so 1.0 gives 0.0 and -1.0 gives -0.0. The
// double 1e300 is a whole number, so it must give 0.0 too.
TEST(MathKernels, SinPiIsExactAtWholeAndHalfNumbers) {
  struct Case {
    double x, expected;
  } cases[] = {
      {0.0, 0.0},  {-0.0, -0.0}, {1.0, 0.0},  {-1.0, -0.0}, {2.0, 0.0},
      {0.5, 1.0},  {1.5, -1.0},  {-0.5, -1.0}, {2.5, 1.0},  {1e300, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    double r = sin_pi(c.x);
    EXPECT_EQ(r, c.expected);
    // The comparison above treats 0.0 and -0.0 as equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
  }
}

// Python: python3 -c "print(round(<arg>))".
TEST(Round, HalfToEven) {
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Adding 0.5 and taking the floor would
  // fail for 0.49999999999999994, because that sum rounds to 1.0 in doubles. 4503599627370495.5 is
  // 2^52 - 0.5, a tie whose even neighbour is 2^52. Fractions must be rounded exactly, without
  // passing through a double: (2^70 + 1) / 2 is 2^69 + 0.5, and the tie goes to 2^69. The result
  // is an int, so -0.5 gives a plain 0 with no sign.
  const std::vector<std::pair<PyValue, std::string>> cases = {
      {F(2.5), "int 2"},
      {F(3.5), "int 4"},
      {F(-0.5), "int 0"},
      {F(-1.5), "int -2"},
      {F(0.49999999999999994), "int 0"},
      {F(4503599627370495.5), "int 4503599627370496"},
      {F(-2.7), "int -3"},
      {F(1e20), "int(big) 100000000000000000000"},
      {B(true), "int 1"},
      {I(-7), "int -7"},
      {Int(pow2(70)), "int(big) 1180591620717411303424"},
      {Frac(5, 2), "int 2"},
      {Frac(7, 2), "int 4"},
      {Frac(-5, 2), "int -2"},
      {Frac(1, 3), "int 0"},
      {Frac(-1, 3), "int 0"},
      {make_fraction(num::Rational(pow2(70) + 1, 2)), "int(big) 590295810358705651712"},
      {make_mpf(2.5), "int 2"},
      {F(INFINITY), "Overflow"},
      {F(-INFINITY), "Overflow"},
      {F(NAN), "Value(\"cannot convert float NaN to integer\")"},
      {S("2"), "Type(\"a number is required\")"},
  };
  for (const auto& [arg, expected] : cases) {
    SCOPED_TRACE(show(arg));
    EXPECT_EQ(show(builtin_round(arg)), expected);
  }
}

}  // namespace
}  // namespace ov::py
