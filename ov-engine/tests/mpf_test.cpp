/*
 * Checks the high-precision number kind built on MPFR: its operators, its conversions to and from
 * the other kinds, comparison and decimal parsing. An operator brings the other operand to an MPFR
 * number, computes at high precision and rounds the result to a double, which is why the
 * arithmetic tables expect plain floats. The conversion tests cover the two ends of that path
 * separately, value_to_mpf on the way in and mpf_to_f64 on the way out.
 */
#include "pympf/mpf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <thread>

#include "py/arith.h"
#include "py/compare.h"
#include "py/hooks.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// Starts from a double, so Mpf(0.1) carries that double's error, which MpfText("0.1") does not.
PyValue Mpf(double d) { return make_mpf(d); }
// Decimal text at the working precision, as mpmath's mpf('...') with mp.prec = 117.
PyValue MpfText(const char* text) { return *make_mpf_from_text(text, kMpfWorkBits); }
// Exactly m * 2^e.
PyValue MpfExact(const num::BigInt& m, long e) {
  // 512 bits hold the widest m used here, about 101 bits, without rounding.
  MpfNumber x(512);
  mpfr_set_z(x.get(), m.get_mpz_t(), MPFR_RNDN);
  // Scaling by a power of two changes only the exponent, so the value stays exact: m = 3 and e =
  // -1 give 1.5.
  mpfr_mul_2si(x.get(), x.get(), e, MPFR_RNDN);
  return make_mpf(x.get());
}
num::BigInt pow2(unsigned e) { return num::BigInt(1) << e; }

// As text, -0.0 and 0.0 differ, which == on the doubles would miss.
std::string bits_of(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", d);
  return text;
}

struct OpCase {
  const char* label;
  PyValue a, b;
  const char* op;
  std::string expected;  // show() of the result
};

// An operation can end in a value, an error or "declined", meaning that the rule leaves the
// operands to others; show() gives each its own text.
void check_ops(const std::vector<OpCase>& cases) {
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(show(mpf_binary_op(c.a, c.b, c.op)), c.expected);
  }
}

// Expected floats from mpmath 1.3: python3 -c "from mpmath import mp, mpf; mp.prec = 117;
// print(repr(float(<expression>)))", conversions of other kinds at mp.prec = 64.
TEST(MpfArith, ComputesAtHighPrecisionAndRoundsOnce) {
  // In doubles 0.1 * 3 is 0.30000000000000004; computed at high precision and rounded once it is
  // 0.3. Likewise 1 + 2^-60 would collapse to 1 as a double and the difference to 0, where the
  // exact answer is 2^-60, about 8.67e-19.
  check_ops({
      {"mpf + int gives a float", Mpf(1.5), I(2), "+", "float 3.5"},
      {"0.1 * 3 rounds once", MpfText("0.1"), I(3), "*", "float 0.3"},
      {"0.1 + 0.2 rounds once", MpfText("0.1"), MpfText("0.2"), "+", "float 0.3"},
      {"difference below a double's reach", MpfText("1.000000000000000000001"), F(1.0), "-",
       "float 9.99999999999997e-22"},
      {"(1 + 2^-60) - 1", MpfExact(pow2(60) + 1, -60), F(1.0), "-", "float 8.673617379884035e-19"},
      {"Fraction at 64 bits", Frac(1, 3), Mpf(0), "+", "float 0.3333333333333333"},
      // 2^64 + 2^11 + 1 rounds to 2^64 + 2^11 at 64 bits, a tie at 53 bits that goes
      // to even; Python's float() of the int gives 1.8446744073709556e+19.
      {"big int rounded at 64 bits first", Big("18446744073709553665"), Mpf(0), "+",
       "float 1.8446744073709552e+19"},
      {"overflow is an infinity, not an error", Mpf(1e308), I(10), "*", "float inf"},
      {"inf - inf", Mpf(INFINITY), Mpf(INFINITY), "-", "float nan"},
  });
}

TEST(MpfArith, Division) {
  // The zero check comes before the division, so 0 / 0 is an error rather than nan, and dividing
  // by -0.0 gives no infinity.
  check_ops({
      {"by 0", Mpf(1), I(0), "/", "ZeroDivision"},
      {"by 0.0", Mpf(1), F(-0.0), "/", "ZeroDivision"},
      {"by False", Mpf(1), B(false), "/", "ZeroDivision"},
      {"zero by zero", Mpf(0), Mpf(0), "/", "ZeroDivision"},
      {"by inf", Mpf(1), F(INFINITY), "/", "float 0.0"},
      // mpf zeros are unsigned, so no -0.0 comes out.
      {"-1 by inf", Mpf(-1), F(INFINITY), "/", "float 0.0"},
      {"by nan", Mpf(1), F(NAN), "/", "float nan"},
      {"int by mpf", I(1), Mpf(3), "/", "float 0.3333333333333333"},
  });
}

TEST(MpfArith, Power) {
  // A whole exponent is allowed on a negative base, even when written as a float: (-2) ** -1.0 is
  // -0.5. Any other exponent there would need a complex result and is refused. The row with 2^20
  // shows that precision survives many multiplications: (1 + 2^-60) ** 2^20 is about 1 + 2^-40, or
  // 1 + 9.09e-13.
  check_ops({
      {"sqrt 2 at 117 bits", Mpf(2), F(0.5), "**", "float 1.4142135623730951"},
      {"3 ** 2.5", Mpf(3), F(2.5), "**", "float 15.588457268119896"},
      {"(1 + 2^-60) ** 2^20", MpfExact(pow2(60) + 1, -60), I(1 << 20), "**",
       "float 1.0000000000009095"},
      {"negative base, whole exponent", Mpf(-8), I(3), "**", "float -512.0"},
      {"negative whole exponent", Mpf(3), I(-2), "**", "float 0.1111111111111111"},
      {"whole exponent as a float", Mpf(-2), F(-1.0), "**", "float -0.5"},
      {"negative base, fraction exponent", Mpf(-8), F(1.0 / 3), "**",
       "Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"negative base, exponent 1e9 is not taken as whole", Mpf(-8), F(1e9), "**",
       "Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"-inf base", Mpf(-INFINITY), F(0.5), "**",
       "Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"exponent 1e9 takes the general power", Mpf(1.0000001), F(1e9), "**",
       "float 2.6881038582144647e+43"},
      {"0 ** -1", Mpf(0), I(-1), "**", "ZeroDivision"},
      {"0 ** -0.5", Mpf(0), F(-0.5), "**", "ZeroDivision"},
      {"0 ** -inf", Mpf(0), F(-INFINITY), "**", "ZeroDivision"},
      {"0 ** 2", Mpf(0), I(2), "**", "float 0.0"},
      {"0 ** 0.5", Mpf(0), F(0.5), "**", "float 0.0"},
      {"0 ** nan", Mpf(0), F(NAN), "**", "float 0.0"},
      {"0 ** 0", Mpf(0), I(0), "**", "float 1.0"},
      // Departure from mpmath (which gives nan): a whole exponent is an empty product.
      {"nan ** 0", Mpf(NAN), I(0), "**", "float 1.0"},
      {"inf ** -2", Mpf(INFINITY), I(-2), "**", "float 0.0"},
      {"2 ** -inf", Mpf(2), F(-INFINITY), "**", "float 0.0"},
  });
}

TEST(MpfArith, DeclinesOrRefusesOtherOperands) {
  // Declining and refusing are different outcomes: a complex operand is passed on to later rules,
  // while a str, None or list next to an mpf is a type error at once, on either side.
  check_ops({
      {"no mpf operand", I(1), F(2.0), "+", "declined"},
      {"complex goes on to the complex rules", Mpf(1), C(1, 1), "+", "declined"},
      {"str", Mpf(1), S("a"), "+", "Type(\"unsupported operand type(s) for +\")"},
      {"None on the left", None(), Mpf(1), "**", "Type(\"unsupported operand type(s) for **\")"},
      {"list", L({}), Mpf(1), "*", "Type(\"unsupported operand type(s) for *\")"},
  });
}

TEST(MpfArith, OperatorsTryTheRuleFirst) {
  EXPECT_EQ(show(op_add(Mpf(1), I(2))), "float 3.0");
  EXPECT_EQ(show(op_truediv(MpfText("1"), I(0))), "ZeroDivision");
  // The mpf rule declines here and the complex rule finishes the job: 2 * (1+1j) is 2+2j.
  EXPECT_EQ(show(op_mul(Mpf(2), C(1, 1))), "complex (2+2j)");
}

TEST(MpfToF64, RoundsToNearestEven) {
  // This is 1 + 2^-52. The first tie below, (2^53 + 1) / 2^53, is 1 + 2^-53, halfway between 1 and
  // this value, and goes to the even 1.0. A single set bit further down, even 100 places below the
  // leading one, breaks the tie upwards.
  const double next_after_one = std::nextafter(1.0, 2.0);
  struct Case {
    const char* label;
    PyValue mpf;
    double expected;
  } cases[] = {
      {"exact", MpfExact(3, -1), 1.5},
      {"tie, even kept bit stays", MpfExact(pow2(53) + 1, -53), 1.0},
      {"tie, odd kept bit goes up", MpfExact(pow2(53) + 3, -53), 1.0 + 2 * (next_after_one - 1.0)},
      {"above the tie within the top 64 bits", MpfExact(pow2(60) + pow2(7) + 1, -60),
       next_after_one},
      {"tie in the top 64 bits, a set bit below them", MpfExact(pow2(100) + pow2(47) + 1, -100),
       next_after_one},
      {"below the tie", MpfExact(pow2(60) + pow2(6) + 1, -60), 1.0},
      {"negative rounds by magnitude", MpfExact(-(pow2(100) + pow2(47) + 1), -100),
       -next_after_one},
      {"largest double", MpfExact(pow2(53) - 1, 971), 0x1.fffffffffffffp+1023},
      {"half an ulp past the largest double", MpfExact(pow2(54) - 1, 970), INFINITY},
      {"beyond the double range", MpfExact(1, 5000), INFINITY},
      {"subnormal", MpfExact(3, -1075), 0x1p-1073},
      // Rounded to 53 bits first (to exactly 2^-1075), then as a subnormal (a tie, to
      // 0): mpmath's to_float gives the same; a single rounding would give 2^-1074.
      {"subnormal rounded twice", MpfExact(pow2(60) + 1, -1135), 0.0},
      {"tiny negative keeps its sign", MpfExact(-1, -1200), -0.0},
      {"zero", Mpf(-0.0), 0.0},
      {"infinity", Mpf(-INFINITY), -INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(bits_of(mpf_to_f64(c.mpf)), bits_of(c.expected));
  }
  // A nan is tested by kind, because its printed form may vary in sign.
  EXPECT_TRUE(std::isnan(mpf_to_f64(Mpf(NAN))));
}

TEST(ValueToMpf, ConvertsNumbersAt64Bits) {
  struct Case {
    const char* label;
    PyValue value;
    PyValue expected;  // compared by value and precision
  } cases[] = {
      {"bool", B(true), MpfExact(1, 0)},
      {"int exactly", I(INT64_MIN), MpfExact(num::BigInt("-9223372036854775808"), 0)},
      {"big int rounded to 64 bits", Big("18446744073709553665"), MpfExact(pow2(64) + pow2(11), 0)},
      {"float exactly", F(0.1), Mpf(0.1)},
      {"infinity", F(-INFINITY), Mpf(-INFINITY)},
      {"Fraction divided at 64 bits", Frac(1, 3), MpfText("0.333333333333333333342")},
      // The denominator rounds to 2^64 before the division; the quotient rounded once
      // would be 2^-64 - 2^-128.
      {"Fraction rounded part by part", make_fraction(num::Rational(1, pow2(64) + 1)),
       MpfExact(1, -64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<MpfNumber> x = value_to_mpf(c.value);
    ASSERT_TRUE(x);
    EXPECT_EQ(mpfr_get_prec(x->get()), kMpfConvertBits);
    FixedMpfr<kMpfConvertBits> expected;
    // The expected value is brought to the same 64 bits first. The decimal text for 1/3 is read at
    // 117 bits, so without this rounding it would not equal the 64-bit quotient.
    mpfr_set(expected.get(), mpf_number(c.expected), MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(x->get(), expected.get()));
  }

  std::optional<MpfNumber> zero = value_to_mpf(F(-0.0));
  ASSERT_TRUE(zero);
  // The sign of -0.0 is dropped on conversion, in keeping with the unsigned zeros of mpf.
  EXPECT_TRUE(mpfr_zero_p(zero->get()) && mpfr_signbit(zero->get()) == 0);

  std::optional<MpfNumber> copy = value_to_mpf(MpfText("0.1"));
  ASSERT_TRUE(copy);
  // A value that is already an mpf keeps its 117 bits; cutting it to 64 would lose precision
  // before the operation.
  EXPECT_EQ(mpfr_get_prec(copy->get()), kMpfWorkBits);

  EXPECT_FALSE(value_to_mpf(S("1")));
  EXPECT_FALSE(value_to_mpf(C(1, 0)));
  EXPECT_FALSE(value_to_mpf(None()));
}

// An empty result means "no order" and covers both nan and operands that do not convert. Other
// kinds are rounded to 64 bits first, so 2^64 + 2^11 + 1 compares equal to 2^64 + 2^11.
TEST(MpfCmp, ComparesByValue) {
  struct Case {
    const char* label;
    PyValue a, b;
    std::optional<Ordering> expected;
  } cases[] = {
      {"with an int", Mpf(1.5), I(1), Ordering::Greater},
      {"with a float", F(1.5), Mpf(1.5), Ordering::Equal},
      {"zeros are equal", Mpf(0), F(-0.0), Ordering::Equal},
      {"Fraction at 64 bits lies above the double 1/3", Frac(1, 3), Mpf(1.0 / 3), Ordering::Greater},
      {"big int at 64 bits", Big("18446744073709553665"), MpfText("18446744073709553664"),
       Ordering::Equal},
      {"infinity beyond a huge int", Mpf(INFINITY), Big(("1" + std::string(400, '0')).c_str()),
       Ordering::Greater},
      {"-inf below every finite", Mpf(-INFINITY), F(-1e308), Ordering::Less},
      {"nan", Mpf(NAN), Mpf(NAN), std::nullopt},
      {"float nan", Mpf(1), F(NAN), std::nullopt},
      {"str does not convert", Mpf(1), S("1"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(mpf_cmp(c.a, c.b), c.expected);
  }
}

TEST(MpfValue, RuntimeSeesTheNearestDouble) {
  EXPECT_EQ(value_to_f64(MpfText("0.1")).value(), 0.1);
  EXPECT_FALSE(is_truthy(Mpf(-0.0)));
  EXPECT_TRUE(is_truthy(Mpf(NAN)));
  EXPECT_TRUE(value_eq(Mpf(1), I(1)));
  EXPECT_FALSE(value_eq(Mpf(NAN), Mpf(NAN)));
  EXPECT_EQ(value_repr(MpfText("0.1")), "mpf('0.1')");
}

// The whole text must be a number: leading spaces, trailing characters and empty text are refused.
TEST(MpfValue, ReadsDecimalText) {
  EXPECT_TRUE(make_mpf_from_text("-2.5e-3", 64));
  EXPECT_TRUE(make_mpf_from_text("inf", 64));
  EXPECT_FALSE(make_mpf_from_text("", 64));
  EXPECT_FALSE(make_mpf_from_text("1.5x", 64));
  EXPECT_FALSE(make_mpf_from_text(" 1", 64));
}

TEST(MpfArith, EachThreadHasItsOwnConstants) {
  PyResult<PyValue> here = mpf_binary_op(Mpf(3), F(2.5), "**");
  double there = 0.0;
  std::thread worker([&there] {
    there = mpf_binary_op(Mpf(3), F(2.5), "**").value().as_float();
  });
  // The worker writes to a local variable by reference, so it must finish before that variable is
  // read or goes out of scope.
  worker.join();
  EXPECT_EQ(there, here.value().as_float());
}

}  // namespace
}  // namespace ov::py
