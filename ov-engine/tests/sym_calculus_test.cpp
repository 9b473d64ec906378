// Derivatives, expansion, substitution and containment.
#include <gtest/gtest.h>

#include "sym/calculus.h"
#include "sym_test_support.h"

namespace ov::sym {
namespace {

using testing::P;
using testing::Q;
using testing::str;
using testing::X;
using testing::Y;

TEST(SymDerivative, ByNodeKind) {
  struct Case { Expr e; const char* text; };
  const Case cases[] = {
      {P("x**2"), "2*x"},
      {P("x**-1"), "-1/x**2"},
      {P("2**x"), "2**x*log(2)"},
      {P("x**x"), "(log(x) + 1)*x**x"},
      {P("y"), "0"},
      {Expr::pi(), "0"},
      {Q(7), "0"},
      {Expr::zoo(), "nan"},
      {P("x*y"), "y"},
      {P("x*y*z"), "y*z"},
      {P("sin(x**2)"), "2*x*cos(x**2)"},
      {P("exp(2*x)"), "2*exp(2*x)"},
      {P("log(x)"), "1/x"},
      {sym_function(FunctionKind::Abs, X()), "x/Abs(x)"},
      {P("tan(x)"), "tan(x)**2 + 1"},
      {P("acos(x)"), "-1/sqrt(-x**2 + 1)"},
      {P("sin(y)"), "0"},
      {P("asin(x)"), "1/sqrt(-x**2 + 1)"},
      {P("atan(x)"), "1/(x**2 + 1)"},
      {P("sec(x)"), "tan(x)*sec(x)"},
      {P("csc(x)"), "-csc(x)*cot(x)"},
      {P("cot(x)"), "-cot(x)**2 - 1"},
      {P("tanh(x)"), "-tanh(x)**2 + 1"},
      {P("cosh(x)"), "sinh(x)"},
      {P("cos(x)"), "-sin(x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(sym_derivative(c.e, "x")), c.text) << str(c.e);
  // The derivative of x**x is the product of the sum 1 + log(x) and x**x.
  const Expr d = sym_derivative(P("x**x"), "x");
  ASSERT_TRUE(d.is(ExprKind::Product));
  EXPECT_TRUE(d.args()[0].is(ExprKind::Sum));
  // A function of an argument without x gives the number 0, not a product with 0.
  EXPECT_TRUE(sym_derivative(P("sin(y)"), "x").is_zero());
}

TEST(SymExpand, MultipliesOut) {
  struct Case { const char* text; const char* expanded; };
  const Case cases[] = {
      {"(x + 1)**2", "x**2 + 2*x + 1"},
      {"x*(y + z)", "x*y + x*z"},
      {"(x + 1)**(1/2)", "sqrt(x + 1)"},
      {"sin(x*(y + 1))", "sin(x*y + x)"},
      {"(x + y)*(x - y)", "-y**2 + x**2"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(sym_expand(P(c.text)).value()), c.expanded) << c.text;
  // The terms of (x + 1)**2 are stored as 1, 2*x, x**2.
  const Expr square = sym_expand(P("(x + 1)**2")).value();
  ASSERT_EQ(square.args().size(), 3u);
  EXPECT_EQ(str(square.args()[0]), "1");
  EXPECT_EQ(str(square.args()[2]), "x**2");
}

TEST(SymExpand, PowersOfSumsUpTo64) {
  const Expr x_plus_1 = sym_add({X(), Q(1)});
  const Expr e64 = sym_expand(sym_pow(x_plus_1, Q(64))).value();
  ASSERT_TRUE(e64.is(ExprKind::Sum));
  EXPECT_EQ(e64.args().size(), 65u);
  EXPECT_EQ(str(e64.args()[1]), "64*x");
  for (const Expr& kept : {sym_pow(x_plus_1, Q(65)), sym_pow(x_plus_1, Q(-1))}) {
    EXPECT_TRUE(sym_expand(kept).value().is(ExprKind::Power)) << str(kept);
  }
}

TEST(SymExpand, RefusedWhereTheProductsWouldExplode) {
  // (x + y + z + t + 1)**11 has 1365 terms, formed by 15015 products on the way; so do
  // two powers of 64 multiplied together.
  const std::optional<Expr> eleventh = sym_expand(P("(x + y + z + t + 1)**11"));
  ASSERT_TRUE(eleventh);
  ASSERT_TRUE(eleventh->is(ExprKind::Sum));
  EXPECT_EQ(eleventh->args().size(), 1365u);
  const std::optional<Expr> both = sym_expand(P("(x + 1)**64*(y + 1)**64"));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->args().size(), 65u * 65u);
  // Too many products: refused as a whole, never left half multiplied out.
  const char* refused[] = {
      "(x + y + z + t + 1)**64",                          // about 800000 terms
      "(x + y + 1)**64",                                  // 2145 terms, 137280 products
      "(x+y(+x-1-x*y-xyx)^22x)^2y(x+x-1-xx-1-x*y-xy^x)22x",  // fewer products of larger terms
      "(x+y(x+x-1-x*y-xyx)^22x)^2y(x+x-1-x*y-xyx)^22x",  // millions of products
      "sin((x + y + z + t + 1)**64) + 1",                 // inside a function too
  };
  for (const char* text : refused) EXPECT_FALSE(sym_expand(P(text))) << text;
}

TEST(SymSubs, SimultaneousReplacement) {
  const Expr x = X(), y = Y();
  struct Case { Expr e; SubsPairs pairs; const char* text; };
  const Case cases[] = {
      {P("x + y"), {{"x", y}}, "2*y"},
      {P("x + y"), {{"x", y}, {"y", x}}, "x + y"},
      {P("x - y"), {{"x", y}, {"y", x}}, "y - x"},
      {P("x"), {{"x", Q(1)}, {"x", Q(2)}}, "1"},
      {P("x**-1"), {{"x", Q(0)}}, "zoo"},
      {P("x + 1"), {{"t", Q(5)}}, "x + 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(sym_subs(c.e, c.pairs)), c.text) << str(c.e);
}

TEST(SymHas, WholeNodesOnly) {
  struct Case { Expr e, t; bool found; };
  const Case cases[] = {
      {P("x + y"), X(), true},      {P("sin(x)"), X(), true},      {P("x**2"), Q(2), true},
      {P("x + y + z"), P("x + y"), false}, {X(), X(), true},       {P("sin(y)"), X(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(sym_has(c.e, c.t), c.found) << str(c.e) << " " << str(c.t);
}

}  // namespace
}  // namespace ov::sym
