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

}  // namespace
}  // namespace ov::sym
