// Vectors and a covariance matrix written as a few numbers: variances with covariances, a
// pair of values named by its input, and the shares of a split ("60% and 40%", "70/30").
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_solved_by;
using ask_test::expect_reading;

TEST(AskStatedVectors, VariancesAndCovariancesAreTheCovarianceMatrix) {
  const Expected cases[] = {
      // Covariances of three assets in the order (1,2), (1,3), (2,3).
      {"Three funds have variances 0.05, 0.07 and 0.03 and covariances 0.01, 0.02 and 0.015. Which weights "
       "give the lowest variance?",
       "SOLVED", "global_min_variance", R"({"covariance":[[0.05,0.01,0.02],[0.01,0.07,0.015],[0.02,0.015,0.03]]})"},
      // The pair of returns ends at its comma, before the variances.
      {"Assets expected to return 7% and 11% have variances 0.03 and 0.06 and covariance 0.012; the risk-free "
       "rate is 2.5%. Which portfolio has the best Sharpe ratio?",
       "SOLVED", "tangency_portfolio",
       R"({"expected_returns":[0.07,0.11],"covariance":[[0.03,0.012],[0.012,0.06]],"risk_free":0.025})"},
      // Too few covariances for the variances: no matrix is made up.
      {"Three funds have variances 0.05, 0.07 and 0.03 and covariance 0.01. Which weights give the lowest "
       "variance?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskStatedVectors, PairsAndSplitsAreVectorsOfTwo) {
  const Expected cases[] = {
      {"With weights 0.25 and 0.75, expected returns of 5% and 9%, variances 0.02 and 0.06 and covariance "
       "0.01, what are the portfolio's expected return and standard deviation?",
       "SOLVED", "portfolio_return_risk",
       R"({"weights":[0.25,0.75],"expected_returns":[0.05,0.09],"covariance":[[0.02,0.01],[0.01,0.06]]})"},
      // Percents that add up to 100% are the weights of a split.
      {"I hold 30% and 70% of two assets expecting 4% and 8% with variances 0.01 and 0.05 and covariance "
       "0.002. What is my expected return?",
       "SOLVED", "portfolio_return_risk",
       R"({"weights":[0.3,0.7],"expected_returns":[0.04,0.08],"covariance":[[0.01,0.002],[0.002,0.05]]})"},
      {"A portfolio is split 70/30 between two assets with variances 0.04 and 0.01 and covariance 0.004. What "
       "is its 95% value at risk?",
       "SOLVED", "portfolio_var", R"({"weights":[0.7,0.3],"covariance":[[0.04,0.004],[0.004,0.01]],"confidence":0.95})"},
      // The only two percents put into something, adding up to 100%, are the split too.
      {"I put 30% into a bond fund expecting 4% with 6% volatility and 70% into an equity fund expecting 9% "
       "with 16% volatility; correlation 0.25. What are the expected return and standard deviation?",
       "SOLVED", "two_asset_portfolio",
       R"({"weight_1":0.3,"return_1":0.04,"return_2":0.09,"sd_1":0.06,"sd_2":0.16,"correlation":0.25})"},
      {"With 45% in one asset and 55% in another, variances 0.03 and 0.05 and covariance 0.006, what is the 99% "
       "VaR?",
       "SOLVED", "portfolio_var",
       R"({"weights":[0.45,0.55],"covariance":[[0.03,0.006],[0.006,0.05]],"confidence":0.99})"},
      // Three shares are no split of two.
      {"I put 20% in cash, 30% in bonds and 50% in stocks expecting 2%, 4% and 8%. What is my expected return?",
       "NEEDS_INPUT", "", ""},
      // Two numbers that name scalar inputs stay a pair, as before.
      {"Two funds have volatilities of 20% and 10% and a correlation of 0.3. Which weights minimise the risk?",
       "SOLVED", "min_variance_two_asset", R"({"sd_1":0.2,"sd_2":0.1,"correlation":0.3})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "100 in 2019, 103 in 2020, ...": values each said with the calendar year it holds in are a
// series in the order of their years, with no year left out; "in 2021" after "in 2019" is no
// such series, nor is any part of it.
TEST(AskStatedVectors, ValuesByCalendarYearAreASeries) {
  expect_reading({"The index stood at 240 in 2016, 246 in 2017, 251 in 2018 and 259 in 2019. What was the yearly "
                  "inflation on average?",
                  "SOLVED", "inflation_adjustment", R"({"price_levels":[240.0,246.0,251.0,259.0]})"});
  expect_not_solved_by("The index stood at 240 in 2016, 251 in 2018 and 259 in 2019. What was the yearly inflation on "
                       "average?",
                       "inflation_adjustment");
  // Years written as the items' labels, one by one: "2016: 240, 2017: 246", "2016 240; 2017 246".
  for (const char* series : {"2016: 240, 2017: 246, 2018: 251, 2019: 259", "2016 240; 2017 246; 2018 251; 2019 259"}) {
    expect_reading({(std::string("Price index - ") + series + ". What was the yearly inflation on average?").c_str(),
                    "SOLVED", "inflation_adjustment", R"({"price_levels":[240.0,246.0,251.0,259.0]})"});
  }
  // The years a series spans ("2016 through 2019") are no amount.
  expect_reading({"The index for 2016 through 2019 read 240, 246, 251 and 259. What was the yearly inflation on "
                  "average?",
                  "SOLVED", "inflation_adjustment", R"({"price_levels":[240.0,246.0,251.0,259.0]})"});
}

}  // namespace
