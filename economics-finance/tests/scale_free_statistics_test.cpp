// Statistics whose answer does not depend on the units of the data: a regressor in small
// units is no more collinear than in large ones, returns of 1e-200 are as spread as
// returns of 1, and a market of tiny slopes crosses where the exact numbers say.
// References: exact Fractions of the same doubles in python3 (least squares by the normal
// equations; square roots in 40-digit decimals).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef::testing {
namespace {

using Rows = std::vector<std::vector<double>>;

RunResult regress(Rows X, std::vector<double> y) {
  return run("multiple_regression", {{"X", ov::CoercedMatrix{std::move(X)}}, {"y", numbers(std::move(y))}});
}

// The coefficient at `index`, NaN when the answer has none.
double coefficient(const RunResult& r, size_t index) {
  const auto* solved = std::get_if<ov::ProcedureSolved>(&r);
  if (!solved) return NAN;
  for (const auto& [key, value] : solved->outputs) {
    if (key == "coefficients" && index < value.items().size()) return value.items()[index].as_double().value_or(NAN);
  }
  return NAN;
}

TEST(ScaleFreeStatistics, RegressorsOfAnyScaleAreNotCollinear) {
  struct Case {
    const char* label;
    RunResult result;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"one column of 1e-11", regress({{1e-11}, {2e-11}, {3e-11}, {5e-11}}, {1, 2.1, 2.9, 5.2}),
       {-0.05999999999999985, 104000000000.0}},
      {"one column of 1e154", regress({{1e154}, {2e154}, {3e154}, {5e154}}, {1, 2.1, 2.9, 5.2}),
       {-0.060000000000000143, 1.04e-154}},
      {"a second column of 1e150", regress({{1, 1e150}, {2, 3e150}, {3, 2e150}, {4, 5e150}, {5, 1e150}}, {1, 2, 3, 5, 4}),
       {-0.39999999999999997, 0.8222222222222222, 3.8888888888888885e-151}},
      {"a second column of 1e-300",
       regress({{1, 1e-300}, {2, 3e-300}, {3, 2e-300}, {4, 5e-300}, {5, 1e-300}}, {1, 2, 3, 5, 4}),
       {-0.4, 0.8222222222222222, 3.888888888888889e+299}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(outcome_of(c.result), "solved");
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(coefficient(c.result, i), c.expected[i], 1e-9 * std::max(1.0, std::fabs(c.expected[i]))) << i;
    }
  }
  // Collinear stays collinear at every scale.
  const std::string collinear = "invalid: the columns of X are (nearly) collinear";
  EXPECT_EQ(outcome_of(regress({{1e-200, 2e100}, {2e-200, 4e100}, {3e-200, 6e100}, {4e-200, 8e100}}, {1, 2, 3, 5})),
            collinear);
  EXPECT_EQ(outcome_of(regress({{1, 7e-250}, {2, 7e-250}, {3, 7e-250}, {4, 7e-250}}, {1, 2, 3, 5})), collinear);
}

// One column scaled by every power of ten from 1e-300 to 1e300: the fit is the same, its
// coefficient scaled back.
TEST(ScaleFreeStatistics, SweepOfRegressorScales) {
  const Rows base = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6}, {6, 2}};
  const std::vector<double> y = {2, 1, 4, 6, 5, 7};
  const RunResult reference = regress(base, y);
  ASSERT_EQ(outcome_of(reference), "solved");
  for (int power = -300; power <= 300; power += 7) {
    const double scale = std::pow(10.0, power);
    Rows scaled = base;
    for (auto& row : scaled) row[1] *= scale;
    SCOPED_TRACE(power);
    const RunResult r = regress(scaled, y);
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_NEAR(coefficient(r, 1), coefficient(reference, 1), 1e-9);
    EXPECT_NEAR(coefficient(r, 2) * scale, coefficient(reference, 2), 1e-9);
  }
}

TEST(ScaleFreeStatistics, TinyReturnsHaveASpread) {
  expect_solved(run("sharpe_ratio", {{"returns", numbers({1e-200, 2e-200, 3e-200, 5e-200})}}),
                {{"sharpe", 1.6102351203650798}, {"std_dev", 1.707825127659933e-200}});
  expect_solved(run("sharpe_ratio", {{"returns", numbers({0, 1e-300})}}), {{"sharpe", 0.7071067811865476}});
  // The same Sharpe ratio at every scale of a series with no risk-free rate.
  const std::vector<double> base = {0.01, 0.03, -0.02, 0.05, 0.04};
  const RunResult reference = run("sharpe_ratio", {{"returns", numbers(base)}});
  ASSERT_EQ(outcome_of(reference), "solved");
  for (int power = -300; power <= -2; power += 9) {
    std::vector<double> scaled;
    for (double x : base) scaled.push_back(x * std::pow(10.0, power));
    SCOPED_TRACE(power);
    const RunResult r = run("sharpe_ratio", {{"returns", numbers(scaled)}});
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_NEAR(output(r, "sharpe"), output(reference, "sharpe"), 1e-12);
  }
}

RunResult market(double a, double b, double c, double d) {
  return run("market_equilibrium",
             {{"demand_intercept", num(a)}, {"demand_slope", num(b)}, {"supply_intercept", num(c)}, {"supply_slope", num(d)}});
}

TEST(ScaleFreeStatistics, TinySlopesCrossWhereTheExactNumbersSay) {
  // a d + b c = 100 x 2e-323 - 4e-319 < 0: no positive quantity.
  EXPECT_EQ(outcome_of(market(100, 2e-160, -2e-159, 2e-323)),
            "invalid: the curves do not cross at a positive price and quantity");
  // 100 x 1e-320 (a subnormal, 9.99988671826831e-321) - 4e-319 > 0.
  expect_solved(market(100, 2e-160, -2e-159, 1e-320), {{"quantity", 2.999944335913415e-159}, {"price", 5e161}});

  // At random: solved exactly when a d + b c > 0, the sign read from long doubles, whose
  // range holds these products and whose rounding keeps their order.
  std::mt19937_64 rng(323);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(150, 320);
  int solved = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const double a = mantissa(rng) * 10;
    const double b = mantissa(rng) * std::pow(10.0, -exponent(rng) / 2);
    const double c = -mantissa(rng) * std::pow(10.0, -exponent(rng) / 2);
    const double d = mantissa(rng) * std::pow(10.0, -exponent(rng));
    if (d == 0.0) continue;
    const long double cross = static_cast<long double>(a) * d + static_cast<long double>(b) * c;
    SCOPED_TRACE(trial);
    const RunResult r = market(a, b, c, d);
    if (cross > 0) {
      ASSERT_EQ(outcome_of(r), "solved");
      const double quantity = static_cast<double>(cross / (static_cast<long double>(b) + d));
      EXPECT_NEAR(output(r, "quantity"), quantity, 1e-12 * quantity);
      ++solved;
    } else {
      EXPECT_EQ(outcome_of(r), "invalid: the curves do not cross at a positive price and quantity");
    }
  }
  EXPECT_GT(solved, 20);
}

}  // namespace
}  // namespace ef::testing
