// Expressions and polynomials as script values: the runtime's operators, printing,
// truth, equality, JSON, the module functions and the methods.
#include <gtest/gtest.h>

#include <cmath>

#include "json/json.h"
#include "py/arith.h"
#include "py/boundary.h"
#include "py/compare.h"
#include "py/methods.h"
#include "py/sym_method_hooks.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using testing::F;
using testing::Frac;
using testing::I;
using testing::L;
using testing::show;

// S(text) as the module gives it; a test failure when it does not read.
PyValue S(const char* text) {
  // make_str gives a plain script string, which the module function S then parses. The string
  // builder S of the support header is deliberately absent from the using declarations, as both
  // take a const char*.
  PyValue arg = make_str(text);
  PyResult<PyValue> r = sym_call("S", std::span<const PyValue>(&arg, 1));
  if (!r.ok()) {
    // ADD_FAILURE records the failure without leaving the function, so None is returned and the
    // remaining cases of the test still run.
    ADD_FAILURE() << text << ": " << show(r);
    return PyValue();
  }
  return r.value();
}

PyResult<PyValue> call(const char* name, std::vector<PyValue> args) { return sym_call(name, args); }
PyValue Poly(PyValue e, const char* generator) {
  PyResult<PyValue> r = call("Poly", {std::move(e), make_str(generator)});
  // The fatal ASSERT form cannot be used in a function that returns a value, so a failed
  // construction is reported here and None stands in for the polynomial.
  EXPECT_TRUE(r.ok()) << show(r);
  return r.ok() ? r.value() : PyValue();
}
PyResult<PyValue> method(const PyValue& receiver, const char* name, std::vector<PyValue> args = {}) {
  return call_method(receiver, name, args);
}

TEST(SymValues, Operators) {
  const PyValue x = S("x"), y = S("y");
  struct Case { PyResult<PyValue> result; const char* shown; };
  // What decides the kind of the result: a polynomial stays one under +, - and * with numbers, and
  // with another polynomial if that one is constant, as with 3 in y; generators x and y together
  // fall back to an expression. A power stays a polynomial for a whole exponent of 0 or more,
  // whether it comes as int 2, float 2.0 or the expression 2, while -1 and 0.5 give expressions.
  // Division by 2 gives an expression as well. Floats enter exactly, so 0.5 turns into x/2, but a
  // NaN is refused like a string.
  const Case cases[] = {
      {op_add(I(1), I(2)), "int 3"},
      {op_truediv(S("1"), I(0)), "Expr zoo"},
      {op_truediv(I(1), S("0")), "Expr zoo"},
      {op_truediv(S("0"), I(0)), "Expr nan"},
      {op_add(x, make_str("a")), "Type(\"unsupported operand for +\")"},
      {op_add(Poly(x, "x"), make_str("a")), "Type(\"cannot use str as an expression\")"},
      {op_mul(x, F(0.5)), "Expr x/2"},
      {op_add(x, F(NAN)), "Type(\"unsupported operand for +\")"},
      {op_add(Poly(S("x**2"), "x"), I(1)), "Poly Poly(x**2 + 1, x, domain='QQ')"},
      {op_sub(I(3), Poly(x, "x")), "Poly Poly(-x + 3, x, domain='QQ')"},
      {op_mul(op_mul(Poly(x, "x"), I(2)).value(), x), "Poly Poly(2*x**2, x, domain='QQ')"},
      {op_add(Poly(x, "x"), Poly(y, "y")), "Expr x + y"},
      {op_add(Poly(x, "x"), Poly(S("3"), "y")), "Poly Poly(x + 3, x, domain='QQ')"},
      {op_pow(Poly(S("x + 1"), "x"), I(2)), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {op_pow(Poly(S("x + 1"), "x"), F(2.0)), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {op_pow(Poly(S("x + 1"), "x"), S("2")), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {op_pow(Poly(S("x + 1"), "x"), I(-1)), "Expr 1/(x + 1)"},
      {op_pow(Poly(S("x + 1"), "x"), F(0.5)), "Expr sqrt(x + 1)"},
      {op_truediv(Poly(x, "x"), I(2)), "Expr x/2"},
      {op_neg(S("x - y")), "Expr y - x"},
      {op_neg(Poly(S("x + 1"), "x")), "Poly Poly(-x - 1, x, domain='QQ')"},
      {op_pow(x, Frac(1, 2)), "Expr sqrt(x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.result), c.shown);
  // Only the kind is checked, as the full text is of no interest. The degree would be just 513,
  // less than the 8192 allowed below, so the degree alone does not decide when a power stays
  // unexpanded.
  EXPECT_EQ(show(op_pow(Poly(S("x + 1"), "x"), I(513))).substr(0, 5), "Expr ");
  // A power of degree 64 * 512 would take minutes: it stays an expression.
  EXPECT_EQ(show(op_pow(Poly(S("x**64 + x"), "x"), I(512))), "Expr (x**64 + x)**512");
  // The degree is 64 * 128 = 8192, and this power is still multiplied out.
  EXPECT_EQ(show(method(op_pow(Poly(S("x**64 + 1"), "x"), I(128)).value(), "degree")), "int 8192");
  // n/0 is complex infinity, but nan/0 stays nan.
  const PyValue nan = op_mul(op_truediv(S("1"), I(0)).value(), I(0)).value();
  // Complex infinity times zero is undefined, which is how the test obtains a symbolic nan.
  EXPECT_EQ(show(nan), "Expr nan");
  EXPECT_EQ(show(op_truediv(nan, I(0))), "Expr nan");
}

TEST(SymValues, TruthEqualityAndJson) {
  EXPECT_FALSE(is_truthy(S("x - x")));
  EXPECT_TRUE(is_truthy(S("x")));
  EXPECT_FALSE(is_truthy(Poly(S("0"), "x")));
  // 1/2 has an exact double, so the exact and the float value can be equal.
  EXPECT_TRUE(value_eq(S("1/2"), F(0.5)));
  EXPECT_TRUE(value_eq(S("x + 1"), S("1 + x")));
  // A symbol is not equal to the string that spells its name.
  EXPECT_FALSE(value_eq(S("x"), make_str("x")));
  EXPECT_TRUE(value_eq(Poly(S("x + 1"), "x"), Poly(S("1 + x"), "x")));
  // An expression without symbols is written as a JSON number, here 2 + 1/2. With a symbol left in
  // it, it becomes a string, and a polynomial is written as its bare expression without the
  // Poly(...) wrapper.
  EXPECT_EQ(json::write(value_to_json(S("sqrt(4) + 1/2"))), "2.5");
  EXPECT_EQ(json::write(value_to_json(S("x + 1"))), "\"x + 1\"");
  EXPECT_EQ(json::write(value_to_json(Poly(S("x**2"), "x"))), "\"x**2\"");
  EXPECT_EQ(testing::show_plain(value_to_f64(S("x"))), "Type(\"Cannot convert expression to float\")");
}

// In the diff rows each variable may be followed by a count, and a count of 0 or less changes
// nothing. Derivatives of sin repeat every 4 orders: 1e19 is divisible by 4 and gives sin(x) back,
// whereas an order clamped to 2**63 - 1 would leave remainder 3 and give -cos(x). The limit of 100
// orders stops tan but not x**5, whose derivatives end at 0; x**x is within the limit and is
// stopped by its size instead.
TEST(SymModule, Functions) {
  const PyValue x = S("x"), log_minus_1 = call("log", {I(-1)}).value();
  struct Case { PyResult<PyValue> result; const char* shown; };
  // The sign and N rows go beyond plain doubles: exp(-1000) underflows, exp(800) overflows, and
  // the fraction subtracted from pi is the double nearest to it, so the difference would vanish.
  // sqrt(2)*sqrt(5) - sqrt(10) is exactly zero, which digits alone cannot prove, so sign refuses
  // it. Under the power 1/64 a rounding residue of 1e-17 would come out as a plausible 0.54, hence
  // the error. acos(2) and asin(-8) are not real, though the results built from them are.
  const Case cases[] = {
      {call("Poly", {S("sin(x)"), make_str("x")}), "Other(\"PolynomialError\")"},
      {call("Poly", {x}), "Unsupported(\"Poly without a generator\")"},
      {call("Poly", {}), "Type(\"sympy.Poly() missing an argument\")"},
      {call("diff", {S("x**3"), x, I(2)}), "Expr 6*x"},
      {call("diff", {S("x**3"), x, I(0)}), "Expr x**3"},
      {call("diff", {S("x**3"), x, I(-1)}), "Expr x**3"},
      {call("diff", {S("x**3")}), "Type(\"diff() needs a variable\")"},
      {call("diff", {S("x**3"), I(2)}), "Type(\"a variable is expected\")"},
      {call("diff", {S("x**2*y**2"), x, I(2), S("y")}), "Expr 4*y"},
      {call("diff", {S("sin(x)"), make_str("x"), F(1e19)}), "Expr sin(x)"},
      {call("diff", {S("sin(x)"), make_str("x"), F(1e300)}), "Expr -cos(x)"},
      {call("diff", {S("exp(2x)"), make_str("x"), I(3)}), "Expr 8*exp(2*x)"},
      {call("diff", {S("x**5"), make_str("x"), I(1000000)}), "Expr 0"},
      {call("diff", {S("tan(x)"), make_str("x"), I(101)}),
       "Unsupported(\"diff() of order above 100\")"},
      {call("diff", {S("x**x"), make_str("x"), I(100)}), "Unsupported(\"diff() result too large\")"},
      {call("prod", {L({})}), "Expr 1"},
      {call("prod", {L({I(2), I(3)})}), "Expr 6"},
      {call("sign", {op_truediv(S("-3"), I(2)).value()}), "Expr -1"},
      {call("sign", {S("pi")}), "Expr 1"},
      {call("sign", {x}), "Unsupported(\"sign\")"},
      {call("sign", {make_str("x")}), "Type(\"sign() of this value\")"},
      {call("sign", {S("exp(-1000)")}), "Expr 1"},
      {call("sign", {S("exp(800) - exp(799)")}), "Expr 1"},
      {call("sign", {S("sqrt(2)*sqrt(5) - sqrt(10)")}), "Unsupported(\"sign\")"},
      {call("sign", {S("sqrt(3)*sqrt(5) - sqrt(15)")}), "Unsupported(\"sign\")"},
      {call("sign", {S("sin(92943427327048217111)")}), "Expr 1"},
      {call("N", {I(2)}), "float 2.0"},
      {call("N", {x}), "float nan"},
      {call("N", {log_minus_1}), "complex 3.141592653589793j"},
      {call("N", {S("acos(2)**2")}), "float -1.7343781022726361"},
      {call("N", {S("(pi - 884279719003555/281474976710656)*10**16")}),
       "float 1.224646799147353"},
      {call("N", {S("(sqrt(2)*sqrt(5) - sqrt(10))**(1/64)")}),
       "Value(\"the value cannot be told from zero\")"},
      {call("sign", {S("csc(asin(-8))")}), "Expr -1"},
      {call("N", {S("(sin(1)-2)**(64)")}), "float 12303.893596397404"},
      {call("S", {make_str("1/0")}), "Value(\"division by zero in the expression\")"},
      {call("sqrt", {I(8)}), "Expr 2*sqrt(2)"},
      {call("Abs", {I(-3)}), "Expr 3"},
      {call("LambertW", {x}), "Unsupported(\"sympy.LambertW\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.result), c.shown);
  const PyValue p = Poly(x, "x");
  // same_cell asks for identity, which is stricter than equality: S hands back a value that is
  // already symbolic instead of rebuilding it.
  EXPECT_TRUE(call("S", {p}).value().same_cell(p));
}

TEST(SymModule, LenientPowerKeepsParityOfAHugeExponent) {
  // N((sin(1) - 2)**(2**40)) is +inf: the base is negative, the exponent even.
  PyValue base = S("sin(1) - 2");
  // The base is about -1.16, so its size at this exponent is far beyond the largest double, and
  // only the parity decides between inf and -inf.
  PyValue power = op_pow(base, normalize_bigint(num::BigInt(1) << 40)).value();
  EXPECT_EQ(show(call("N", {power})), "float inf");
}

TEST(SymModule, NonRealIdentities) {
  PyValue i = call("sqrt", {I(-1)}).value();
  PyValue abs_i = call("Abs", {i}).value();
  // Abs(u)**2 equals u**2 only for real u. Here Abs(i)**2 is 1 while i**2 is -1, so the power must
  // stay as written.
  EXPECT_EQ(show(op_pow(abs_i, I(2))), "Expr Abs(sqrt(-1))**2");
  PyValue seven_i = op_mul(I(7), i).value();
  // log(exp(u)) equals u only for real u. The principal logarithm of exp(7i) is (7 - 2 pi)i, about
  // 0.717i, so cancelling the pair to 7i would be wrong.
  EXPECT_EQ(show(call("log", {call("exp", {seven_i}).value()})), "Expr log(exp(7*sqrt(-1)))");
}

TEST(SymMethods, ExprAndPoly) {
  const PyValue x = S("x");
  // The coefficient of x is the symbol y, not a rational number. Such a polynomial still answers
  // degree and as_expr, but monic refuses it.
  const PyValue irrational = Poly(S("y*x + 1"), "x");
  struct Case { PyResult<PyValue> result; const char* shown; };
  // The zero polynomial has degree -inf, a float, while a nonzero constant has the int 0. eval
  // follows its point: int 2 gives an exact 4 and float 2.0 a float. subs applies all pairs of a
  // dict, but of flat arguments only the first pair, so y remains. has does not read a string as a
  // symbol. The refused expansion has 5 terms to the power 64, which makes C(68, 4) = 814385
  // terms.
  const Case cases[] = {
      {method(irrational, "degree"), "int 1"},
      {method(irrational, "as_expr"), "Expr x*y + 1"},
      {method(irrational, "monic"),
       "Unsupported(\"method .monic of a polynomial with irrational coefficients\")"},
      {method(Poly(S("0"), "x"), "degree"), "float -inf"},
      {method(Poly(S("5"), "x"), "degree"), "int 0"},
      {method(Poly(S("x**2"), "x"), "eval", {I(2)}), "Expr 4"},
      {method(Poly(S("x**2"), "x"), "eval", {F(2.0)}), "float 4.0"},
      {method(Poly(S("x**2"), "x"), "eval"), "Type(\"eval() needs a point\")"},
      {method(Poly(S("x**2"), "x"), "eval", {make_str("a")}), "Type(\"a number is required\")"},
      {method(Poly(S("2x + 4"), "x"), "monic"), "Poly Poly(x + 2, x, domain='QQ')"},
      {method(Poly(S("x**3"), "x"), "diff"), "Poly Poly(3*x**2, x, domain='QQ')"},
      {method(S("x + y"), "has", {x}), "bool True"},
      {method(S("x + y"), "has", {make_str("x")}), "bool False"},
      {method(S("x + y"), "subs", {testing::D({{x, I(1)}, {S("y"), I(2)}})}), "Expr 3"},
      {method(S("x + y"), "subs", {x, I(1), S("y"), I(2)}), "Expr y + 1"},
      {method(S("x + y"), "subs"), "Type(\".subs() missing an argument\")"},
      {method(S("x + y"), "subs", {x}), "Type(\"subs() arguments\")"},
      {method(S("(x+1)^2"), "expand"), "Expr x**2 + 2*x + 1"},
      {method(S("(x+y+z+t+1)^64"), "expand"),
       "Unsupported(\"the expansion is too large to multiply out (try a lower power or fewer "
       "terms)\")"},
      {method(S("x**3"), "diff", {x}), "Expr 3*x**2"},
      {method(S("sqrt(2)"), "evalf"), "float 1.4142135623730951"},
      {method(S("x"), "factor"), "Unsupported(\"expression method .factor\")"},
      {method(Poly(x, "x"), "roots"), "Unsupported(\"polynomial method .roots\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.result), c.shown);
}

}  // namespace
}  // namespace ov::py
