// The strict and lenient numeric evaluators, and the high-precision sign.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "sym/evaluate.h"
#include "sym_test_support.h"

namespace ov::sym {
namespace {

using testing::P;
using testing::Q;
using testing::X;

class Values final : public SymbolLookup {
 public:
  explicit Values(double x) : x_(x) {}
  std::optional<double> value_of(std::string_view name) const override {
    if (name == "x") return x_;
    return std::nullopt;
  }

 private:
  double x_;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string show(const EvalfResult& r) {
  if (r.index() == 0) return std::to_string(std::get<double>(r));
  return std::get<SymEvalError>(r) == SymEvalError::Domain ? "Domain" : "NotFiniteReal";
}

std::string show(const NumericResult& r) {
  if (r.index() == 0) return std::to_string(std::get<double>(r));
  switch (std::get<NumericError>(r)) {
    case NumericError::Domain: return "Domain";
    case NumericError::DivideByZero: return "DivideByZero";
    case NumericError::Undefined: return "Undefined";
    case NumericError::IndistinguishableFromZero: return "IndistinguishableFromZero";
  }
  return "?";
}

TEST(SymEvaluate, StrictAndLenientSideBySide) {
  struct Case { Expr e; std::optional<double> x; std::string strict, lenient; };
  const std::string third = std::to_string(1.0 / 3.0);
  const Expr huge = Expr::number(Rational(BigInt(1) << 2000));
  const Case cases[] = {
      {Q(1, 3), std::nullopt, third, third},
      {huge, std::nullopt, "NotFiniteReal", std::to_string(kInf)},
      {X(), std::nullopt, "NotFiniteReal", "Undefined"},
      {X(), 2.0, std::to_string(2.0), std::to_string(2.0)},
      {P("x**-1"), 0.0, "NotFiniteReal", "DivideByZero"},
      {P("sqrt(x)"), -4.0, "Domain", "Domain"},
      {P("x**(1/3)"), -8.0, "Domain", "Domain"},
      {P("log(x)"), 0.0, "NotFiniteReal", std::to_string(-kInf)},
      {P("log(x)"), -1.0, "Domain", "Domain"},
      {P("asin(x)"), 2.0, "Domain", "Domain"},
      {P("csc(x)"), 0.0, "NotFiniteReal", "DivideByZero"},
      {P("exp(x)"), 1000.0, "NotFiniteReal", std::to_string(kInf)},
      {sym_pow(X(), Expr::number(Rational(BigInt(1) << 40))), 1.0, "NotFiniteReal",
       std::to_string(1.0)},
      {Expr::zoo(), std::nullopt, "NotFiniteReal", "Undefined"},
      {Expr::nan(), std::nullopt, "NotFiniteReal", "Undefined"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<SymbolLookup> lookup =
        c.x ? std::unique_ptr<SymbolLookup>(new Values(*c.x)) : std::make_unique<NoSymbols>();
    EXPECT_EQ(show(sym_evalf(c.e, *lookup)), c.strict) << testing::str(c.e);
    EXPECT_EQ(show(sym_numeric(c.e, *lookup)), c.lenient) << testing::str(c.e);
  }
}

TEST(SymEvaluate, ClampedExponentKeepsItsParity) {
  // (sin(1) - 2)**(2**40) is a huge positive number.
  const Expr base = sym_add({sym_function(FunctionKind::Sin, Q(1)), Q(-2)});
  NumericResult even = sym_numeric(sym_pow(base, Expr::number(Rational(BigInt(1) << 40))), NoSymbols{});
  ASSERT_EQ(even.index(), 0u);
  EXPECT_EQ(std::get<double>(even), kInf);
  NumericResult odd =
      sym_numeric(sym_pow(base, Expr::number(Rational((BigInt(1) << 40) + 1))), NoSymbols{});
  ASSERT_EQ(odd.index(), 0u);
  EXPECT_EQ(std::get<double>(odd), -kInf);
}

TEST(SymEvaluate, PowiSquaresOverTheBits) {
  EXPECT_EQ(powi(3.0, 0), 1.0);
  EXPECT_EQ(powi(0.1, 1), 0.1);
  EXPECT_EQ(powi(2.0, -1), 0.5);
  EXPECT_EQ(powi(2.0, 10), 1024.0);
  EXPECT_EQ(powi(-1.0, std::numeric_limits<int32_t>::min()), 1.0);
}

TEST(SymSignPrecise, DecidesWhereDoublesCannot) {
  EXPECT_EQ(sym_sign_precise(P("exp(-1000)")), 1);
  EXPECT_EQ(sym_sign_precise(P("exp(-1000) - exp(-1001)")), 1);
  EXPECT_EQ(sym_sign_precise(sym_add({sym_function(FunctionKind::Exp, Q(799)),
                                      sym_neg(sym_function(FunctionKind::Exp, Q(800)))})), -1);
  EXPECT_EQ(sym_sign_precise(P("x")), std::nullopt);
  EXPECT_EQ(sym_sign_precise(P("log(-1) + 1")), std::nullopt);
}

// What is left of a cancellation is rounding, not a sign: exact zeros and values too small
// to tell from 0 at 512 bits give 0, while a small value that its bound leaves certain
// keeps its sign.
TEST(SymSignPrecise, NoSignWithinTheRounding) {
  struct Case { const char* text; int sign; };
  const Case cases[] = {
      {"sqrt(2)*sqrt(5) - sqrt(10)", 0},
      {"sqrt(3)*sqrt(5) - sqrt(15)", 0},
      {"sqrt(6) - sqrt(2)*sqrt(3)", 0},
      {"(sqrt(2)*sqrt(5) - sqrt(10))**2", 0},  // a square of what may be anything small
      {"log(1 + exp(-1000))", 0},              // e^-1000 is below 512 bits of 1
      {"sin(10**30)**2 + cos(10**30)**2 - 1", 0},
      {"pi - 355/113", -1},
      {"sqrt(2) - 14142135623730951/10**16", -1},
      {"exp(-exp(10))", 1},
      {"tan(355/226)", -1},  // just past pi/2
  };
  for (const Case& c : cases) EXPECT_EQ(sym_sign_precise(P(c.text)), c.sign) << c.text;
}

// Trigonometric functions of arguments beyond the double's resolution reduce the exact
// argument. Expected values from Python's decimal module at 200 digits, the argument
// reduced by 2*pi (Machin's formula) and the Taylor series summed, rounded by float().
TEST(SymEvaluate, LargeTrigArgumentsReducedExactly) {
  struct Case { Expr e; double value; };
  const Case cases[] = {
      {P("sin(92943427327048217111)"), 0.9788743885703038},
      {P("cos(10**30)"), -0.9959311944053957},
      {P("tan(10**22)"), -1.6287782256068988},
      {P("sin(10**15/3)"), 0.33722233774190197},
      {P("sin(123456789)"), 0.9901147518020355},
      {P("sin(2**64*2**64)"), 0.9748685162860586},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(sym_evalf(c.e, NoSymbols{})), std::to_string(c.value)) << testing::str(c.e);
    NumericResult lenient = sym_numeric(c.e, NoSymbols{});
    ASSERT_EQ(lenient.index(), 0u) << testing::str(c.e);
    EXPECT_EQ(std::get<double>(lenient), c.value) << testing::str(c.e);
  }
  // the value of the sum, no longer 0.533
  NumericResult sum = sym_numeric(P("sin(92943427327048217111) - tan(82/9)"), NoSymbols{});
  ASSERT_EQ(sum.index(), 0u);
  EXPECT_NEAR(std::get<double>(sum), 1.3032497704376675, 1e-15);
  // a symbol's value is an exact double: the sine of that double, as the math library gives it
  const Values big_x(1e300);
  EXPECT_EQ(show(sym_evalf(P("sin(x)"), big_x)), std::to_string(std::sin(1e300)));
}

}  // namespace
}  // namespace ov::sym
