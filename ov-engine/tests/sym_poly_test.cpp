// Polynomials in one generator: arithmetic, and reading them out of expressions.
#include <gtest/gtest.h>

#include "sym/poly.h"
#include "sym_test_support.h"

namespace ov::sym {
namespace {

using testing::P;
using testing::str;

// Coefficients run from the constant term upward, so index i belongs to the i-th power: {5, 0, 3}
// stands for 3*x**2 + 5.
Coeffs C(std::initializer_list<Rational> values) { return Coeffs(values); }
std::shared_ptr<const std::string> gen(const char* name) {
  return std::make_shared<const std::string>(name);
}

std::string coeff_text(const Coeffs& c) {
  std::string out = "[";
  for (std::size_t i = 0; i < c.size(); ++i) out += (i ? ", " : "") + c[i].get_str();
  return out + "]";
}

TEST(SymPoly, Arithmetic) {
  const Poly x_plus_1 = poly_new(C({1, 1}), gen("x"));
  // Adding -1 - x cancels both terms. The result must drop its trailing zeros, since the zero
  // polynomial is the empty list and not [0, 0].
  EXPECT_EQ(coeff_text(poly_add(x_plus_1, C({-1, -1})).coeffs), "[]");
  EXPECT_EQ(str(poly_as_expr(poly_add(x_plus_1, C({-1, -1})))), "0");
  // The right operand has no coefficients and names no generator, so the product has to take "x"
  // from the left one.
  const Poly product = poly_mul(x_plus_1, {});
  EXPECT_EQ(coeff_text(product.coeffs), "[]");
  EXPECT_EQ(*product.generator, "x");
  // Zero to the power 0 is 1 here, as for any other base.
  EXPECT_EQ(coeff_text(poly_pow(poly_new({}, gen("x")), 0).coeffs), "[1]");
  EXPECT_EQ(coeff_text(poly_pow(x_plus_1, 2).coeffs), "[1, 2, 1]");
  EXPECT_EQ(coeff_text(poly_diff(poly_new(C({7}), gen("x"))).coeffs), "[]");
  EXPECT_EQ(coeff_text(poly_diff(poly_new(C({5, 0, 3}), gen("x"))).coeffs), "[0, 6]");
  // Dividing by the leading coefficient 4 turns 2 + 4x into 1/2 + x. The zero polynomial below has
  // no leading coefficient to divide by and stays empty.
  EXPECT_EQ(coeff_text(poly_monic(poly_new(C({2, 4}), gen("x"))).coeffs), "[1/2, 1]");
  EXPECT_EQ(coeff_text(poly_monic(poly_new({}, gen("x"))).coeffs), "[]");
  // 1 + 2*(1/2) + (1/2)**2 = 9/4, exact because the arithmetic is rational.
  EXPECT_EQ(poly_eval_rational(C({1, 2, 1}), Rational(1, 2)), Rational(9, 4));
  EXPECT_EQ(coeff_text(poly_neg(x_plus_1).coeffs), "[-1, -1]");
  EXPECT_EQ(str(poly_as_expr(poly_new(C({0, 1}), gen("x")))), "x");
  EXPECT_EQ(str(poly_as_expr(poly_new(C({3, 0, 1}), gen("x")))), "x**2 + 3");
}

TEST(SymPoly, ReadFromExpressions) {
  struct Case { Expr e; const char* outcome; };
  // NotPolynomial covers x in a place no polynomial allows, and also a degree above 512.
  // NonNumericCoefficient covers terms whose power of x is fine but whose factor holds another
  // symbol.
  const Case cases[] = {
      {P("2*x/3"), "[0, 2/3]"},
      {P("(x + 1)**2"), "[1, 2, 1]"},
      {P("x**-1"), "NotPolynomial"},
      {P("x**(1/2)"), "NotPolynomial"},
      {P("2**x"), "NotPolynomial"},
      {P("sin(x)"), "NotPolynomial"},
      {sym_pow(testing::X(), testing::Q(513)), "NotPolynomial"},
      {P("sin(y)"), "NonNumericCoefficient"},
      {P("x*y"), "NonNumericCoefficient"},
      {P("0"), "[]"},
      {P("5"), "[5]"},
  };
  for (const Case& c : cases) {
    auto read = sym_to_poly(c.e, "x");
    std::string outcome;
    if (read.index() == 0) {
      outcome = coeff_text(std::get<Poly>(read).coeffs);
    } else {
      outcome = std::get<PolyError>(read) == PolyError::NotPolynomial ? "NotPolynomial"
                                                                       : "NonNumericCoefficient";
    }
    EXPECT_EQ(outcome, c.outcome) << str(c.e);
  }
  // Degree 512 is the largest accepted, the other side of the 513 case above; it needs 513
  // coefficients, counting the constant term.
  auto x512 = sym_to_poly(sym_pow(testing::X(), testing::Q(512)), "x");
  ASSERT_EQ(x512.index(), 0u);
  EXPECT_EQ(std::get<Poly>(x512).coeffs.size(), 513u);
  // Unlike sym_to_poly, this reader allows symbolic coefficients: x*y, refused above, gives 0 for
  // the constant term and y for x.
  std::optional<ExprList> xy = expr_poly_coeffs(P("x*y"), "x");
  ASSERT_TRUE(xy);
  ASSERT_EQ(xy->size(), 2u);
  EXPECT_EQ(str((*xy)[0]), "0");
  EXPECT_EQ(str((*xy)[1]), "y");
}

}  // namespace
}  // namespace ov::sym
