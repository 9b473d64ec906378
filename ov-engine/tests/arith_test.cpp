/*
 * Runs tables of operand pairs through the arithmetic operators of `py/arith.h` and compares the
 * printed outcome with the expected text. Most tables go through `check`, which calls the row's
 * operator and turns either its value or its error into one string with `show`, so type, value and
 * failure are checked together. Negation takes one operand and in-place addition changes a shared
 * list, so those two have tests of their own. The cases sit mostly at edges: the ends of the
 * 64-bit range, zero divisors, signed zeros, NaN and infinities.
 */
#include "py/arith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;
using BinaryOp = PyResult<PyValue> (*)(const PyValue&, const PyValue&);

struct BinaryCase {
  const char* label;
  BinaryOp op;
  PyValue a, b;
  // The text begins with the result's type, so `4 / 2` must give "float 2.0" and not "int 2". An
  // error appears by its kind, as in "ZeroDivision" or "Type(...)".
  std::string expected;  // show() of the result
};

// Rows are independent, and EXPECT_EQ lets the loop go on after a mismatch; the label in the trace
// tells which row failed.
void check(const std::vector<BinaryCase>& cases) {
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(show(c.op(c.a, c.b)), c.expected);
  }
}

// "int" and "int(big)" are different expected texts, so these rows fix the form of a result as
// well as its number. INT64_MAX + 1 must turn big, and 9223372036854775808 - 1 must come back
// inline. The last row divides 10 ** 400, which no double can hold, so true division reports
// Overflow even with a divisor of 1.
TEST(Arith, IntegersNeverWrap) {
  check({
      {"max + 1", op_add, I(INT64_MAX), I(1), "int(big) 9223372036854775808"},
      {"big - 1 back inline", op_sub, Big("9223372036854775808"), I(1), "int 9223372036854775807"},
      {"min - 1", op_sub, I(INT64_MIN), I(1), "int(big) -9223372036854775809"},
      {"min stays inline", op_sub, I(-9223372036854775807), I(1), "int -9223372036854775808"},
      {"product overflow", op_mul, I(INT64_MAX), I(2), "int(big) 18446744073709551614"},
      {"True + True", op_add, B(true), B(true), "int 2"},
      {"3 / 2", op_truediv, I(3), I(2), "float 1.5"},
      {"4 / 2", op_truediv, I(4), I(2), "float 2.0"},
      {"1 / 0", op_truediv, I(1), I(0), "ZeroDivision"},
      {"1.0 / 0.0", op_truediv, F(1.0), F(-0.0), "ZeroDivision"},
      {"nan / nan", op_truediv, F(NAN), F(NAN), "float nan"},
      {"big / big", op_truediv, Big("100000000000000000000"), Big("30000000000000000000"),
       "float 3.3333333333333335"},
      {"big / 0", op_truediv, Big("100000000000000000000"), I(0), "ZeroDivision"},
      {"huge / 1 overflows", op_truediv, op_pow(I(10), I(400)).value(), I(1), "Overflow"},
  });
}

// A Fraction with an integer stays exact, with a float becomes float and with a complex becomes
// complex. A whole result is not reduced to an integer: 2/1 + 1/1 is Fraction(3, 1). For the big
// row, 2**64 + 1/2 = (2**65 + 1)/2, which gives the numerator 36893488147419103233.
TEST(Arith, FractionTower) {
  check({
      {"1/3 + 1", op_add, Frac(1, 3), I(1), "Fraction Fraction(4, 3)"},
      {"1/2 * 0.5", op_mul, Frac(1, 2), F(0.5), "float 0.25"},
      {"1/2 + 1j", op_add, Frac(1, 2), C(0, 1), "complex (0.5+1j)"},
      {"2/1 + 1/1 stays Fraction", op_add, Frac(2, 1), Frac(1, 1), "Fraction Fraction(3, 1)"},
      {"1/2 / 0", op_truediv, Frac(1, 2), I(0), "ZeroDivision"},
      {"1 / (1/3)", op_truediv, I(1), Frac(1, 3), "Fraction Fraction(3, 1)"},
      {"big + 1/2", op_add, Big("18446744073709551616"), Frac(1, 2),
       "Fraction Fraction(36893488147419103233, 2)"},
  });
}

// Repetition takes the count on either side, and zero or a negative count gives an empty sequence.
// A bool count and a tuple operand are type errors here. Subtracting lists gives a set, so the
// repeated 2 and the order of [1, 2, 2, 3] play no part.
TEST(Arith, Containers) {
  check({
      {"str * 3", op_mul, S("ab"), I(3), "str 'ababab'"},
      {"str * -1", op_mul, S("ab"), I(-1), "str ''"},
      {"3 * str", op_mul, I(3), S("a"), "str 'aaa'"},
      {"str * True", op_mul, S("ab"), B(true), "Type(\"unsupported operand for *\")"},
      {"list * 0", op_mul, L({I(1)}), I(0), "list []"},
      {"list * 2", op_mul, L({I(1), S("x")}), I(2), "list [1, 'x', 1, 'x']"},
      {"tuple * 2", op_mul, T({I(1)}), I(2), "Type(\"unsupported operand for *\")"},
      // An empty sequence repeated any number of times is empty at once.
      {"[] * (2**53 + 1)", op_mul, L({}), I((int64_t{1} << 53) + 1), "list []"},
      {"'' * 2**62", op_mul, S(""), I(int64_t{1} << 62), "str ''"},
      {"2**62 * []", op_mul, I(int64_t{1} << 62), L({}), "list []"},
      {"list - list is a set", op_sub, L({I(1), I(2), I(2), I(3)}), L({I(2)}), "set {1, 3}"},
      {"set - set", op_sub, Set({I(1), I(2)}), Set({I(2), I(3)}), "set {1}"},
      {"str + str", op_add, S("a"), S("b"), "str 'ab'"},
      {"list + list", op_add, L({I(1)}), L({F(2.0)}), "list [1, 2.0]"},
      {"tuple + tuple", op_add, T({I(1)}), T({I(2)}), "tuple (1, 2)"},
      {"list + tuple", op_add, L({I(1)}), T({I(2)}), "Type(\"unsupported operand for +\")"},
      {"str + int", op_add, S("a"), I(1), "Type(\"unsupported operand for +\")"},
      {"None / 1", op_truediv, None(), I(1), "Type(\"unsupported operand for /\")"},
  });
}

// The result type follows the operands and the exponent's sign: 2 ** -2 is the float 0.25, while
// (2/3) ** -2 stays exact as 9/4. Bases 1 and -1 are answered even for huge exponents, since only
// parity matters: 4294967297 is odd, so -1 stays -1. Other bases reach a size limit and report
// Unsupported.
TEST(Arith, Powers) {
  check({
      {"2 ** 10", op_pow, I(2), I(10), "int 1024"},
      {"2 ** 64", op_pow, I(2), I(64), "int(big) 18446744073709551616"},
      {"2 ** -2", op_pow, I(2), I(-2), "float 0.25"},
      {"0 ** -1", op_pow, I(0), I(-1), "ZeroDivision"},
      {"-1 ** odd huge", op_pow, I(-1), I(4294967297), "int -1"},
      {"3 ** 2^32", op_pow, I(3), I(4294967296), "Unsupported(\"an integer beyond 64 bits\")"},
      {"2 ** 4194305", op_pow, I(2), I(4194305), "Unsupported(\"an integer beyond 64 bits\")"},
      {"-8 ** (1/3)", op_pow, I(-8), F(1.0 / 3), "complex (1.0000000000000002+1.7320508075688772j)"},
      {"0.0 ** -2.0", op_pow, F(0.0), F(-2.0), "ZeroDivision"},
      {"10.0 ** 400", op_pow, F(10.0), I(400), "Overflow"},
      // A negative infinite base with a non-integer exponent is real, as in Python.
      {"-inf ** 1.5", op_pow, F(-INFINITY), F(1.5), "float inf"},
      {"-inf ** -0.5", op_pow, F(-INFINITY), F(-0.5), "float 0.0"},
      {"-inf ** 3.0", op_pow, F(-INFINITY), F(3.0), "float -inf"},
      {"1.0 ** nan", op_pow, F(1.0), F(NAN), "float 1.0"},
      {"nan ** 0", op_pow, F(NAN), I(0), "float 1.0"},
      {"(2/3) ** -2", op_pow, Frac(2, 3), I(-2), "Fraction Fraction(9, 4)"},
      {"(0/1) ** -1", op_pow, Frac(0, 1), I(-1), "ZeroDivision"},
      {"(2/1) ** 100001", op_pow, Frac(2, 1), I(100001),
       "Unsupported(\"an exact power beyond 100000\")"},
      {"2 ** Fraction(-1)", op_pow, I(2), Frac(-1, 1), "Fraction Fraction(1, 2)"},
      {"4 ** Fraction(1, 2)", op_pow, I(4), Frac(1, 2), "float 2.0"},
      {"2 ** Fraction(3)", op_pow, I(2), Frac(3, 1), "int 8"},
      {"1j ** 2", op_pow, C(0, 1), I(2), "complex (-1+0j)"},
      {"0j ** -1", op_pow, C(0, 0), I(-1), "ZeroDivision"},
      {"big ** 2", op_pow, Big("18446744073709551616"), I(2),
       "int(big) 340282366920938463463374607431768211456"},
      {"big ** -1", op_pow, Big("18446744073709551616"), I(-1), "float 5.421010862427522e-20"},
      {"2 ** big", op_pow, I(2), Big("18446744073709551616"),
       "Unsupported(\"an integer beyond 64 bits\")"},
      {"1 ** big", op_pow, I(1), Big("18446744073709551616"), "int 1"},
      {"str ** 2", op_pow, S("a"), I(2), "Type(\"unsupported operand for **\")"},
  });
  // This is the largest accepted exponent for base 2; the table above refuses 4194305. Only the
  // nine characters of "int(big) " are compared, because the number itself has over a million
  // digits.
  EXPECT_EQ(show(op_pow(I(2), I(4194304))).substr(0, 9), "int(big) ");
}

// Negation can cross the inline range both ways: -INT64_MIN needs 2**63, one more than INT64_MAX,
// while negating a big 2**63 fits inline again.
TEST(Arith, Negation) {
  struct Case {
    PyValue a;
    std::string expected;
  };
  const Case cases[] = {
      {I(INT64_MIN), "int(big) 9223372036854775808"},
      {Big("9223372036854775808"), "int -9223372036854775808"},
      {B(true), "int -1"},
      {F(0.0), "float -0.0"},
      {C(1, -2), "complex (-1+2j)"},
      {Frac(1, 2), "Fraction Fraction(-1, 2)"},
      {S("a"), "Type(\"unsupported operand for unary -\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(op_neg(c.a)), c.expected) << show(c.a);
}

TEST(Arith, InPlaceAddExtendsTheSharedList) {
  PyValue x = L({I(0)});
  // The copy refers to the same list as `x`, so the checks read through `y` to prove that the list
  // was extended in place and not replaced.
  PyValue y = x;
  ASSERT_TRUE(op_iadd(x, L({I(1)})).ok());
  // In-place addition takes a tuple on the right, although plain `list + tuple` is a type error in
  // the Containers table.
  ASSERT_TRUE(op_iadd(x, T({I(2), I(3)})).ok());
  EXPECT_EQ(value_repr(y), "[0, 1, 2, 3]");
  // The right operand is the very list being extended, so its length has to be settled before
  // elements are appended: four elements become eight, no more.
  ASSERT_TRUE(op_iadd(x, x).ok());  // x += x doubles the list
  EXPECT_EQ(value_repr(y), "[0, 1, 2, 3, 0, 1, 2, 3]");
  // Strings are the contrast to lists: the joined text is in the returned value, and `s` still
  // reads 'a' afterwards.
  PyValue s = S("a");
  EXPECT_EQ(show(op_iadd(s, S("b"))), "str 'ab'");
  EXPECT_EQ(value_repr(s), "'a'");
}

// The remainder is a - b * floor(a / b), so it takes the divisor's sign: for -7 % 3 the floor is
// -3 and -7 + 9 = 2, while C++'s own % would give -1. A zero float remainder also takes the
// divisor's sign, hence -0.0 for 0.0 % -5. INT64_MIN % -1 has its own row because the built-in
// operator is undefined there.
TEST(Modulo, FloorSemanticsAcrossTheTower) {
  check({
      {"7 % 3", op_mod, I(7), I(3), "int 1"},
      {"-7 % 3", op_mod, I(-7), I(3), "int 2"},
      {"7 % -3", op_mod, I(7), I(-3), "int -2"},
      {"-7 % -3", op_mod, I(-7), I(-3), "int -1"},
      {"0 % -3", op_mod, I(0), I(-3), "int 0"},
      {"min % -1", op_mod, I(INT64_MIN), I(-1), "int 0"},
      {"True % 2", op_mod, B(true), I(2), "int 1"},
      {"2^70 % 3", op_mod, Big("1180591620717411303424"), I(3), "int 1"},
      {"-2^70 % 3", op_mod, Big("-1180591620717411303424"), I(3), "int 2"},
      {"1/3 % 1/4", op_mod, Frac(1, 3), Frac(1, 4), "Fraction Fraction(1, 12)"},
      {"-1/3 % 1", op_mod, Frac(-1, 3), I(1), "Fraction Fraction(2, 3)"},
      {"5 % Fraction(2)", op_mod, I(5), Frac(2, 1), "Fraction Fraction(1, 1)"},
      {"1/2 % 0.3", op_mod, Frac(1, 2), F(0.3), "float 0.2"},
      {"7.5 % 2", op_mod, F(7.5), I(2), "float 1.5"},
      {"-7.5 % 2", op_mod, F(-7.5), I(2), "float 0.5"},
      {"7.5 % -2", op_mod, F(7.5), I(-2), "float -0.5"},
      {"-0.0 % 5", op_mod, F(-0.0), I(5), "float 0.0"},
      {"0.0 % -5", op_mod, F(0.0), I(-5), "float -0.0"},
      {"inf % 2", op_mod, F(INFINITY), I(2), "float nan"},
      {"-1 % inf", op_mod, F(-1.0), F(INFINITY), "float inf"},
      {"5 % 0", op_mod, I(5), I(0), "ZeroDivision"},
      {"5.0 % 0.0", op_mod, F(5.0), F(0.0), "ZeroDivision"},
      {"1/2 % 0", op_mod, Frac(1, 2), I(0), "ZeroDivision"},
      {"str % 5", op_mod, S("a%b"), I(5), "Type(\"unsupported operand for %\")"},
  });
}

}  // namespace
}  // namespace ov::py
