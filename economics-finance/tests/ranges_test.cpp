// Results that lie in a range by their nature stay in it when rounding would carry them a
// hair past its end: a correlation within [-1, 1] and an R² within [0, 1] on exactly linear
// data, an option's delta within [-1, 1]; and a call price on its no-arbitrage bound, as
// black_scholes itself gives it, is inside the bounds.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Random exactly linear sets y = a + b x (b of either sign), many of which round to a
// correlation of magnitude 1 + 2^-52 or an R² of 1 + 2^-51 when left unclamped.
TEST(Ranges, CorrelationAndRSquaredOnExactlyLinearData) {
  std::mt19937 random(3811);
  std::uniform_real_distribution<double> value(-100, 100);
  std::uniform_int_distribution<int> count(3, 12);
  int on_the_bound = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const double a = std::round(value(random)), b = std::round(value(random) / 10) + (trial % 2 ? 0.5 : -0.5);
    std::vector<double> x(count(random)), y;
    for (double& xi : x) {
      xi = std::round(value(random));
      y.push_back(a + b * xi);
    }
    if (std::all_of(x.begin(), x.end(), [&](double v) { return v == x[0]; })) continue;
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ": y = " << a << " + " << b << " x");
    const RunResult r = run("correlation", {{"x", numbers(x)}, {"y", numbers(y)}});
    ASSERT_EQ(outcome_of(r), "solved");
    const double rho = output(r, "correlation");
    EXPECT_LE(std::fabs(rho), 1.0);
    EXPECT_LE(output(r, "r_squared"), 1.0);
    EXPECT_NEAR(std::fabs(rho), 1.0, 1e-15);
    on_the_bound += std::fabs(rho) == 1.0;

    // The market x and the asset y as returns, scaled into -100%..100%.
    std::vector<double> market, asset;
    for (size_t i = 0; i < x.size(); ++i) {
      market.push_back(x[i] / 128);
      asset.push_back(y[i] / 2048);
    }
    const RunResult beta = run("beta_regression", {{"asset_returns", numbers(asset)}, {"market_returns", numbers(market)}});
    ASSERT_EQ(outcome_of(beta), "solved");
    EXPECT_LE(std::fabs(output(beta, "correlation")), 1.0);
    EXPECT_LE(output(beta, "r_squared"), 1.0);
    EXPECT_GE(output(beta, "r_squared"), 0.0);
  }
  EXPECT_GT(on_the_bound, 100);
}

TEST(Ranges, BinomialDeltaOfDeepInTheMoneyOptions) {
  struct Case {
    double spot, strike, time, rate, volatility;
    int64_t steps;
    const char* type;
  };
  const Case cases[] = {
      {100, 1, 1, 0.05, 0.2, 1000, "call"},   {100, 10, 2, 0.1, 0.1, 500, "call"},
      {1e6, 3, 0.5, 0.02, 0.3, 1000, "call"}, {100, 1e6, 1, 0.0, 0.2, 1000, "put"},
      {1, 1e4, 3, 0.01, 0.4, 999, "put"},     {50, 0.5, 1, -0.02, 0.05, 1000, "call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.spot << " / " << c.strike);
    const RunResult r = run("binomial_option", {{"spot", num(c.spot)}, {"strike", num(c.strike)},
                                                {"time", num(c.time)}, {"rate", num(c.rate)},
                                                {"volatility", num(c.volatility)}, {"steps", integer(c.steps)},
                                                {"option_type", text(c.type)}});
    ASSERT_EQ(outcome_of(r), "solved");
    const double delta = output(r, "delta");
    EXPECT_LE(std::fabs(delta), 1.0);
    EXPECT_NEAR(std::fabs(delta), 1.0, 1e-9);
  }
}

// The call that black_scholes gives for these markets (deep in the money, so on its lower
// bound to the last digit) is inside the bounds of put_call_parity, at every scale, and
// the put it gives is not below 0.
TEST(Ranges, ACallOnItsLowerBoundIsInsideTheBounds) {
  struct Market {
    double spot, strike, time, rate, volatility;
  };
  const Market markets[] = {
      {98.9, 56.85, 0.1, -0.0067, 0.2}, {100, 50, 0.25, 0.05, 0.1},
      {100, 1, 1, 0.03, 0.2},           {1e6, 2e5, 0.5, 0.0, 0.15},
  };
  for (const Market& m : markets) {
    for (double scale : {1.0, 1000.0, 1e-3}) {
      SCOPED_TRACE(::testing::Message() << m.spot << " / " << m.strike << " scaled by " << scale);
      const RunResult bs = run("black_scholes", {{"spot", num(m.spot * scale)}, {"strike", num(m.strike * scale)},
                                                 {"time", num(m.time)}, {"rate", num(m.rate)},
                                                 {"volatility", num(m.volatility)}});
      ASSERT_EQ(outcome_of(bs), "solved");
      const RunResult parity = run("put_call_parity", {{"call_price", num(output(bs, "call"))},
                                                      {"spot", num(m.spot * scale)}, {"strike", num(m.strike * scale)},
                                                      {"time", num(m.time)}, {"rate", num(m.rate)}});
      ASSERT_EQ(outcome_of(parity), "solved");
      EXPECT_GE(output(parity, "put_price"), 0.0);
      EXPECT_NEAR(output(parity, "put_price"), output(bs, "put"), 1e-12 * m.spot * scale);
    }
  }
}

}  // namespace
}  // namespace ef
