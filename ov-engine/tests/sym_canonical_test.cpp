// Canonical order, sums, products, powers, functions and their printed forms.
#include <gtest/gtest.h>

#include "sym_test_support.h"

namespace ov::sym {
namespace {

using testing::P;
using testing::Q;
using testing::str;
using testing::X;
using testing::Y;

// The kind of node decides first: numbers, pi, E, symbols, sums, products, powers, functions, zoo,
// nan. Neighbours are compared in both directions, so a comparison that is not antisymmetric fails
// here too. Canonical sums rely on this order for their stored terms, so changing it also changes
// which term args()[0] returns.
TEST(SymOrder, AscendsThroughTheVariants) {
  const std::vector<Expr> ascending = {Q(3), Expr::pi(), Expr::e(), X(), P("x + 1"), P("2*x"),
                                       P("x**2"), P("sin(x)"), Expr::zoo(), Expr::nan()};
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(sym_cmp(ascending[i], ascending[i + 1]), 0) << str(ascending[i]);
    EXPECT_GT(sym_cmp(ascending[i + 1], ascending[i]), 0) << str(ascending[i]);
    EXPECT_EQ(sym_cmp(ascending[i], ascending[i]), 0);
  }
  // Within one kind the content decides: a name sorts before a longer name that it begins, and
  // numbers sort by value, not by numerator or denominator.
  EXPECT_LT(sym_cmp(X(), Expr::symbol("xy")), 0);
  EXPECT_LT(sym_cmp(Q(-1, 2), Q(1, 3)), 0);
}

// The coefficient is the rational factor, and coefficient times rest gives the expression back. A
// bare number is all coefficient with rest 1, while a sum or pi has coefficient 1 and is its own
// rest. This split is what lets like terms meet: 3*x and 2*x share the rest x.
TEST(SymSplit, CoefficientAndRest) {
  struct Case { Expr e; std::string coefficient, rest; };
  const Case cases[] = {
      {Q(3), "3", "1"},      {P("-2*x"), "-2", "x"},    {P("2*x*y"), "2", "x*y"},
      {P("x*y"), "1", "x*y"}, {P("x + 1"), "1", "x + 1"}, {Expr::pi(), "1", "pi"},
      {Q(-3, 4), "-3/4", "1"},
  };
  for (const Case& c : cases) {
    auto [coefficient, rest] = sym_split_coeff(c.e);
    EXPECT_EQ(coefficient.get_str(), c.coefficient) << str(c.e);
    EXPECT_EQ(str(rest), c.rest) << str(c.e);
  }
}

// The flag and the extraction must agree: an expression is extracted exactly where the flag is
// true. A false answer does not mean that the negation would give true, since x - y and its
// negation -x + y both give false.
TEST(SymSign, ReadsAsNegativeAndExtractsMinus) {
  struct Case { const char* text; bool negative; const char* extracted; };
  const Case cases[] = {
      {"-x", true, "x"},        {"x", false, nullptr},  {"-x - y", true, "x + y"},
      {"1 - x", true, "x - 1"}, {"x - y", false, nullptr}, {"-x + y", false, nullptr},
      {"-3", true, "3"},
  };
  for (const Case& c : cases) {
    const Expr e = P(c.text);
    EXPECT_EQ(sym_could_extract_minus(e), c.negative) << c.text;
    std::optional<Expr> m = sym_extract_minus(e);
    // An empty result and a null expectation are both mapped to "none", because a null pointer
    // must not reach a string comparison.
    EXPECT_EQ(m ? str(*m) : "none", c.extracted ? c.extracted : "none") << c.text;
  }
  EXPECT_TRUE(sym_is_one(Q(1)));
  EXPECT_FALSE(sym_is_one(Q(-1)));
  EXPECT_FALSE(sym_is_one(X()));
}

// Each row: an expression built by the constructors and its printed form.
struct Printed { Expr e; const char* text; };

// Compares printed text alone. Printing has its own term order, so a test that cares about stored
// order has to look at args() as well. The checks are not fatal, so one wrong row does not hide
// the rows after it.
void expect_printed(std::initializer_list<Printed> rows) {
  for (const Printed& r : rows) EXPECT_EQ(str(r.e), r.text);
}

// Undefined values take precedence over the usual shortcuts: 0*x is 0, but 0*zoo and 0*nan are
// nan, and zoo + zoo is nan while zoo + 1 stays zoo. E counts as exp(1) when powers merge, so
// E*exp(x) becomes exp(x + 1). A number is distributed over a sum when the two are the whole
// product; with a further factor, as in 2*z*(x + y), the sum stays closed.
TEST(SymSumProduct, CanonicalForms) {
  const Expr x = X(), y = Y(), z = Expr::symbol("z");
  expect_printed({
      {sym_add({}), "0"},
      {sym_mul_list({}), "1"},
      {sym_add({x}), "x"},
      {sym_add({x, sym_neg(x)}), "0"},
      {sym_add({sym_mul(Q(2), x), sym_neg(sym_mul(Q(2), x)), Q(3)}), "3"},
      {sym_add({sym_mul(Q(3), x), sym_mul(Q(2), x)}), "5*x"},
      {sym_add({sym_mul(x, y), sym_mul(y, x)}), "2*x*y"},
      {sym_add({Q(1), x, Q(2)}), "x + 3"},
      {sym_add({Expr::zoo(), Q(1)}), "zoo"},
      {sym_add({Expr::zoo(), Expr::zoo()}), "nan"},
      {sym_add({x, Expr::nan()}), "nan"},
      {sym_mul(Expr::zoo(), x), "zoo"},
      {sym_mul(Expr::zoo(), Expr::zoo()), "zoo"},
      {sym_mul(Expr::zoo(), Q(0)), "nan"},
      {sym_mul(Q(0), x), "0"},
      {sym_mul(Expr::nan(), Q(0)), "nan"},
      {sym_mul(x, x), "x**2"},
      {sym_mul(sym_pow(x, Q(2)), sym_pow(x, Q(-2))), "1"},
      {sym_mul(sym_sqrt(Q(2)), sym_sqrt(Q(2))), "2"},
      {sym_mul(sym_function(FunctionKind::Exp, x), sym_function(FunctionKind::Exp, sym_neg(x))), "1"},
      {sym_mul(Expr::e(), sym_function(FunctionKind::Exp, x)), "exp(x + 1)"},
      {sym_mul(Expr::e(), Expr::e()), "exp(2)"},
      {sym_mul(Q(2), sym_add({x, y})), "2*x + 2*y"},
      {sym_neg(sym_add({x, sym_neg(y)})), "y - x"},
      {sym_mul_list({Q(2), z, sym_add({x, y})}), "2*z*(x + y)"},
      {sym_mul_list({Q(2), x, Q(3)}), "6*x"},
  });
  // The stored order of -(x - y) is y, then -x.
  const Expr negated = sym_neg(sym_add({x, sym_neg(y)}));
  // Guards the indexing below. A plain symbol sorts before a product, which puts y ahead of -x.
  ASSERT_TRUE(negated.is(ExprKind::Sum));
  EXPECT_EQ(str(negated.args()[0]), "y");
}

// Splitting a root can expose a factor that merges with another root, so merging has to see the
// split parts. Two fourth roots of 12 make sqrt(12) = 2*sqrt(3), and a further sqrt(3) gives 2*3 =
// 6.
TEST(SymSumProduct, RootsSplitFromDifferentNumbersMerge) {
  const Expr root4_12 = sym_pow(Q(12), Q(1, 4));
  EXPECT_EQ(str(sym_mul_list({root4_12, root4_12, sym_sqrt(Q(3))})), "6");
  EXPECT_EQ(str(sym_mul_list({sym_sqrt(Q(12)), sym_sqrt(Q(3)), X()})), "6*x");
}

TEST(SymSumProduct, NanFactorMakesTheProductNan) {
  // Built directly as a node, so that the power rules cannot simplify it first. Equal bases merge
  // by adding exponents, and zoo + zoo is nan.
  const Expr x_zoo = Expr::power_node(X(), Expr::zoo());
  EXPECT_EQ(str(sym_mul_list({Q(2), x_zoo, x_zoo})), "nan");
}

// Exponent 0 gives 1 even for zoo, but not for nan. 0**x stays as it is because its value depends
// on the sign of x. Symbols count as real, so sqrt(x**2) is Abs(x), while sqrt(x**4) needs no Abs
// because x**2 is not negative. (-8)**(1/3) is kept and not turned into -2, since the principal
// cube root is complex. Rational roots give up their perfect powers: 12 = 2**2*3 yields 2*sqrt(3).
TEST(SymPower, Rules) {
  const Expr x = X();
  expect_printed({
      {sym_pow(x, Q(0)), "1"},
      {sym_pow(Expr::zoo(), Q(0)), "1"},
      {sym_pow(Expr::nan(), Q(0)), "nan"},
      {sym_pow(x, Q(1)), "x"},
      {sym_pow(Q(1), x), "1"},
      {sym_pow(Expr::zoo(), Q(2)), "zoo"},
      {sym_pow(Expr::zoo(), Q(-1)), "0"},
      {sym_pow(Expr::zoo(), x), "nan"},
      {sym_pow(Q(0), Q(-1)), "zoo"},
      {sym_pow(Q(0), Q(1, 2)), "0"},
      {sym_pow(Q(0), x), "0**x"},
      {sym_pow(Expr::e(), x), "exp(x)"},
      {sym_pow(Expr::e(), Q(1)), "E"},
      {sym_pow(Expr::e(), Q(2)), "exp(2)"},
      {sym_pow(sym_mul(Q(2), x), Q(3)), "8*x**3"},
      {sym_pow(sym_pow(x, Q(2)), Q(3)), "x**6"},
      {sym_pow(sym_sqrt(x), Q(2)), "x"},
      {sym_pow(sym_function(FunctionKind::Exp, x), Q(2)), "exp(2*x)"},
      {sym_pow(sym_add({x, Q(1)}), Q(2)), "(x + 1)**2"},
      {sym_sqrt(sym_pow(x, Q(2))), "Abs(x)"},
      {sym_sqrt(sym_pow(x, Q(4))), "x**2"},
      {sym_pow(sym_function(FunctionKind::Abs, x), Q(2)), "x**2"},
      {sym_pow(sym_function(FunctionKind::Abs, x), Q(3)), "Abs(x)**3"},
      {sym_sqrt(sym_pow(Expr::pi(), Q(2))), "sqrt(pi**2)"},
      {sym_pow(Q(2), Q(10)), "1024"},
      {sym_pow(Q(2, 3), Q(-2)), "9/4"},
      {sym_pow(Q(-2), Q(3)), "-8"},
      {sym_pow(Q(-8), Q(1, 3)), "(-8)**(1/3)"},
      {sym_pow(Q(12), Q(1, 2)), "2*sqrt(3)"},
      {sym_pow(Q(4), Q(3, 2)), "8"},
      {sym_pow(Q(8), Q(2, 3)), "4"},
      {sym_pow(Q(1, 8), Q(1, 3)), "1/2"},
      {sym_pow(Q(4), Q(-1, 2)), "1/2"},
      {sym_pow(Q(2, 3), Q(1, 2)), "sqrt(2)/sqrt(3)"},
      {sym_pow(Q(2), Q(1, 2)), "sqrt(2)"},
  });
  // 2**63 is one more than the largest signed 64-bit integer, so this exponent must not be
  // narrowed to that type.
  const Expr big_exponent = Expr::number(Rational(BigInt(1) << 63));
  EXPECT_TRUE(sym_pow(Q(2), big_exponent).is(ExprKind::Power));
}

// The shortcut 1**x = 1 must not swallow an undefined exponent.
TEST(SymPower, OneToAnUndefinedPowerIsNan) {
  EXPECT_EQ(str(sym_pow(Q(1), Expr::zoo())), "nan");
  EXPECT_EQ(str(sym_pow(Q(1), Expr::nan())), "nan");
}

// An exact power is computed while its result stays small enough, otherwise the node is kept. The
// limit concerns the size of the result and not the exponent alone: base -1 accepts 2**62 + 1,
// which is odd and so gives -1.
TEST(SymPower, ExactPowersAreBoundedInSize) {
  // 2**(2**20) would be a million bits: it stays a power node.
  const Expr huge = sym_pow(Q(2), Expr::number(Rational(BigInt(1) << 20)));
  ASSERT_TRUE(huge.is(ExprKind::Power));
  EXPECT_EQ(str(huge), "2**1048576");
  // Within the bound the value is exact.
  const Expr fits = sym_pow(Q(2), Q(4096));
  ASSERT_TRUE(fits.is_number());
  // 2**4096 is a one followed by 4096 zero bits, hence 4097.
  EXPECT_EQ(mpz_sizeinbase(fits.value().get_num_mpz_t(), 2), 4097u);
  // One and minus one never grow.
  EXPECT_EQ(str(sym_pow(Q(-1), Expr::number(Rational((BigInt(1) << 62) + 1)))), "-1");
}

// Splits n into a**q * b, with a as large as possible: 72 for q = 2 is 6**2 * 2, and 7 has nothing
// to take out, so a is 1. The last row has a large root, 1000003, which a search through small
// factors alone would miss. Its product needs a 64-bit long.
TEST(SymPower, PerfectPowersAreExtracted) {
  struct Case { long n; unsigned long q; long a, b; };
  const Case cases[] = {{12, 2, 2, 3}, {8, 3, 2, 1}, {72, 2, 6, 2}, {7, 2, 1, 7},
                        {1, 5, 1, 1},  {1024, 10, 2, 1}, {1000003L * 1000003L, 2, 1000003, 1}};
  for (const Case& c : cases) {
    auto [a, b] = extract_perfect_power(BigInt(c.n), c.q);
    EXPECT_EQ(a, c.a) << c.n << " " << c.q;
    EXPECT_EQ(b, c.b) << c.n << " " << c.q;
  }
  // A root degree far beyond the number's size finds nothing, at once.
  auto [a, b] = extract_perfect_power(BigInt(1) << 40, 4294967295ul);
  // A factor of 2 or more raised to this degree would far exceed 2**40, so 1 is the sole candidate
  // and the number comes back whole as b.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, BigInt(1) << 40);
}

// Multiples of pi with a known value become exact, also beyond the first quadrant: sin(7*pi/6) is
// -1/2. Others, such as pi/5, stay symbolic. Odd functions move a minus sign outside and even ones
// drop it, which gives sin(-x) and -sin(x) one form. Poles give zoo, but sin(zoo) is nan because
// sine has no limit there.
TEST(SymFunction, ExactValuesAndSymmetry) {
  using FK = FunctionKind;
  const Expr x = X();
  auto pi_times = [](long n, long d) { return sym_mul(Q(n, d), Expr::pi()); };
  expect_printed({
      {sym_function(FK::Sin, Q(0)), "0"},
      {sym_function(FK::Cos, Q(0)), "1"},
      {sym_function(FK::Csc, Q(0)), "zoo"},
      {sym_function(FK::Cot, Q(0)), "zoo"},
      {sym_function(FK::Tan, pi_times(1, 2)), "zoo"},
      {sym_function(FK::Sin, pi_times(1, 6)), "1/2"},
      {sym_function(FK::Cos, pi_times(1, 3)), "1/2"},
      {sym_function(FK::Sin, pi_times(7, 6)), "-1/2"},
      {sym_function(FK::Sin, pi_times(1, 4)), "sqrt(2)/2"},
      {sym_function(FK::Tan, pi_times(1, 4)), "1"},
      {sym_function(FK::Sin, sym_neg(x)), "-sin(x)"},
      {sym_function(FK::Cos, sym_neg(x)), "cos(x)"},
      {sym_function(FK::Sin, pi_times(1, 5)), "sin(pi/5)"},
      {sym_function(FK::Asin, Q(1)), "pi/2"},
      {sym_function(FK::Acos, Q(-1)), "pi"},
      {sym_function(FK::Atan, Q(-1)), "-pi/4"},
      {sym_function(FK::Cosh, sym_neg(x)), "cosh(x)"},
      {sym_function(FK::Tanh, sym_neg(x)), "-tanh(x)"},
      {sym_function(FK::Exp, sym_function(FK::Log, x)), "x"},
      {sym_function(FK::Log, sym_function(FK::Exp, x)), "x"},
      {sym_function(FK::Log, Expr::e()), "1"},
      {sym_function(FK::Log, Q(1)), "0"},
      {sym_function(FK::Log, Q(0)), "zoo"},
      {sym_function(FK::Log, Expr::zoo()), "zoo"},
      {sym_function(FK::Sin, Expr::zoo()), "nan"},
      {sym_function(FK::Abs, Q(-3, 2)), "3/2"},
      {sym_function(FK::Abs, sym_neg(x)), "Abs(x)"},
      {sym_function(FK::Abs, sym_function(FK::Abs, x)), "Abs(x)"},
      {sym_function(FK::Abs, sym_pow(x, Q(2))), "x**2"},
      {sym_neg(sym_neg(x)), "x"},
      {sym_neg(Q(0)), "0"},
      {sym_div(x, x), "1"},
      {sym_div(Q(1), x), "1/x"},
      {sym_sqrt(x), "sqrt(x)"},
  });
}

TEST(SymFunction, RealIdentitiesSkipNonRealArguments) {
  using FK = FunctionKind;
  // The imaginary unit appears here as an unevaluated square root, so rules meant for real
  // arguments have to recognise it inside a larger expression.
  const Expr i = sym_sqrt(Q(-1));
  // |i|**2 is 1, never i**2 = -1.
  EXPECT_EQ(str(sym_pow(sym_function(FK::Abs, i), Q(2))), "Abs(sqrt(-1))**2");
  // The inner power is evaluated first, to the real number -1, so the absolute value is exact.
  EXPECT_EQ(str(sym_function(FK::Abs, sym_pow(i, Q(2)))), "1");
  // log(exp(7i)) is not 7i.
  EXPECT_EQ(str(sym_function(FK::Log, sym_function(FK::Exp, sym_mul(Q(7), i)))),
            "log(exp(7*sqrt(-1)))");
  // With a real symbol the logarithm undoes the exponential. For 7i it would not: the principal
  // logarithm keeps the imaginary part within pi of 0, which gives 7 - 2*pi, about 0.717.
  EXPECT_EQ(str(sym_function(FK::Log, sym_function(FK::Exp, sym_mul(Q(7), X())))), "7*x");
}

// Sums print higher powers first and numbers last, the reverse of how 1, 2*x, x**2 are stored. A
// lone x**(-2) keeps its exponent, but inside a product it moves below the line, as in y/x**2.
// Parentheses go around a denominator of several factors, a negative or fractional base, and an
// exponent that is not a plain number or symbol, so that the text reads back with the same
// grouping.
TEST(SymPrint, Layout) {
  const Expr x = X(), y = Y(), z = Expr::symbol("z");
  expect_printed({
      {sym_add({Q(-1), x}), "x - 1"},
      {sym_add({Q(1), sym_neg(x)}), "-x + 1"},
      {sym_add({sym_neg(x), sym_pow(x, Q(2))}), "x**2 - x"},
      {sym_add({x, Expr::pi()}), "x + pi"},
      {sym_add({Q(1), Expr::pi()}), "pi + 1"},
      {sym_add({x, y}), "x + y"},
      {sym_add({sym_neg(x), y}), "y - x"},
      {sym_add({Q(1), sym_mul(Q(2), x), sym_pow(x, Q(2))}), "x**2 + 2*x + 1"},
      {sym_neg(x), "-x"},
      {sym_neg(sym_pow(x, Q(-1))), "-1/x"},
      {sym_div(sym_mul(Q(2), x), Q(3)), "2*x/3"},
      {sym_div(sym_neg(x), Q(2)), "-x/2"},
      {sym_div(Q(1), sym_mul(Q(2), x)), "1/(2*x)"},
      {sym_div(Q(-1), sym_mul(x, y)), "-1/(x*y)"},
      {sym_div(sym_mul(x, y), sym_mul(Q(2), z)), "x*y/(2*z)"},
      {sym_mul(y, sym_add({x, Q(1)})), "y*(x + 1)"},
      {sym_div(y, sym_add({x, Q(1)})), "y/(x + 1)"},
      {sym_div(y, sym_sqrt(x)), "y/sqrt(x)"},
      {sym_div(y, sym_pow(x, Q(2))), "y/x**2"},
      {sym_pow(sym_add({x, Q(1)}), Q(2)), "(x + 1)**2"},
      {sym_pow(x, Q(-2)), "x**(-2)"},
      {sym_pow(x, Q(-3)), "x**(-3)"},
      {sym_pow(x, Q(1, 3)), "x**(1/3)"},
      {sym_sqrt(sym_add({x, Q(1)})), "sqrt(x + 1)"},
      {sym_pow(sym_add({x, Q(1)}), Q(-1)), "1/(x + 1)"},
      {sym_pow(x, Q(-1, 2)), "1/sqrt(x)"},
      {sym_pow(Q(-2), x), "(-2)**x"},
      {sym_pow(Q(1, 2), x), "(1/2)**x"},
      {sym_pow(Q(2), x), "2**x"},
      {sym_pow(Q(2), sym_add({x, Q(1)})), "2**(x + 1)"},
      {Expr::power_node(Expr::e(), sym_mul(Q(2), x)), "E**(2*x)"},
      {sym_pow(sym_function(FunctionKind::Sin, x), Q(2)), "sin(x)**2"},
      {Q(0), "0"},
      {Q(-7), "-7"},
      {Q(-3, 4), "-3/4"},
      {Expr::number(Rational(BigInt("123456789012345678901234567890"))),
       "123456789012345678901234567890"},
  });
}

}  // namespace
}  // namespace ov::sym
