// Requests at the edge of the valid range that used to be answered with a wrong
// number marked SOLVED, or refused as a defect of the engine, asked through the
// whole solve path. Expected values: python3 with math.log1p/expm1 or exact
// Fractions of the same doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/request.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace ef {
namespace {

struct Reply {
  std::string outcome, message;
  ov::json::Value values;
};

Reply ask(const std::string& request) {
  ov::json::ParseResult parsed = ov::json::parse(ov::solve_request_text(get_model(), request));
  EXPECT_TRUE(parsed.ok()) << request;
  if (!parsed.ok()) return {};
  const ov::json::Value& answer = parsed.value();
  return {std::string(answer.get("outcome").as_string().value_or("")),
          std::string(answer.get("message").as_string().value_or("")), answer.get("values")};
}

// The named output of a SOLVED reply, NaN when absent.
double output(const Reply& reply, std::string_view name) {
  for (const ov::json::Value& row : reply.values.items()) {
    if (row.items()[0].as_string() == name) return row.items()[1].as_double().value_or(NAN);
  }
  return NAN;
}

// A list of `count` copies of `value` after `first`, as JSON.
std::string flows(double first, double value, int count) {
  std::string text = "[" + std::to_string(first);
  for (int i = 0; i < count; ++i) text += "," + std::to_string(value);
  return text + "]";
}

struct Solved {
  const char* label;
  std::string request;
  const char* output;
  double expected;
  double tolerance;  // absolute
};

TEST(BorderlineRequests, SolvedWithTheRightNumber) {
  const Solved cases[] = {
      // npv's check measures against the gross present value: an NPV of zero passes.
      {"npv zero up to rounding", R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-100,110]}})", "npv", 0.0,
       0.0},
      {"npv over 7,500 flows", R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":)" + flows(-1000, 100, 7499) + "}}",
       "npv", 0.0, 1e-9},
      // 1 + 1e-17 rounds to 1: the factor comes from log1p/expm1.
      {"eaa at a rate of 1e-17",
       R"({"key":"equivalent_annual_annuity","inputs":{"rate":1e-17,"cash_flows":[-1000,300,400,500]}})", "eaa",
       200.0 / 3, 1e-9},
      // Payback in period 1 even though (1 - 0.99)^169 underflows.
      {"discounted payback stops at payback",
       R"({"key":"discounted_payback","inputs":{"rate":-0.99,"cash_flows":)" + flows(-1000, 100, 169) + "}}",
       "discounted_payback", 0.1, 1e-12},
      // q1 + q2 overflows; the means come from halved operands.
      {"arc elasticity past the float range",
       R"({"key":"arc_price_elasticity","inputs":{"price_1":1,"quantity_1":1e308,"price_2":2,"quantity_2":1.5e308}})",
       "elasticity", 0.6, 1e-12},
      // The exact sum of the shares overflows; only proportions enter.
      {"herfindahl of [1e308, 1e308]", R"({"key":"herfindahl_index","inputs":{"market_shares":[1e308,1e308]}})",
       "hhi", 5000.0, 1e-9},
      // Sums of squares of 1e300 overflow.
      {"correlation of x near 1e300",
       R"({"key":"correlation","inputs":{"x":[1e300,2e300,3e300,4e300,5e300],"y":[2.1,3.9,6.2,7.8,10.1]}})",
       "correlation", 0.9986517555689655, 1e-12},
      {"ols intercept with x near 1e300",
       R"({"key":"ols_simple","inputs":{"x":[1e300,2e300,3e300,4e300,5e300],"y":[2.1,3.9,6.2,7.8,10.1]}})",
       "intercept", 0.05, 1e-12},
      {"ols slope with x near 1e300",
       R"({"key":"ols_simple","inputs":{"x":[1e300,2e300,3e300,4e300,5e300],"y":[2.1,3.9,6.2,7.8,10.1]}})",
       "slope", 1.9899999999999998e-300, 1e-312},
      // 2 B overflows: Q = (A - c) / (2 B), P = A - B Q.
      {"monopoly with a slope of 1e308",
       R"({"key":"monopoly","inputs":{"price_intercept":100,"price_slope":1e308,"marginal_cost":20}})", "price",
       60.0, 1e-12},
      // end / begin underflows to 0.
      {"cagr from 1e15 to 5e-324 over 1e15 years",
       R"({"key":"cagr","inputs":{"begin_value":1e15,"end_value":5e-324,"years":1e15}})", "cagr",
       -7.789788483159884e-13, 1e-24},
      // 1 + r rounds to 1: (1 + r)^-n = exp(-n log1p(r)).
      {"present value at 1e-300 over 1e300 periods",
       R"({"key":"present_value","inputs":{"future_value":1,"rate":1e-300,"periods":1e300}})", "discount_factor",
       0.36787944117144233, 1e-15},
      {"present value at -1e-300 over 1e300 periods",
       R"({"key":"present_value","inputs":{"future_value":1,"rate":-1e-300,"periods":1e300}})", "discount_factor",
       2.718281828459045, 1e-15},
      // The budget share of a subnormal income underflows.
      {"cobb-douglas with subnormal inputs",
       R"({"key":"cobb_douglas_demand","inputs":{"alpha":0.5,"beta":0.2,"income":1e-310,"price_x":5e-314,"price_y":1e-313}})",
       "x", 1428.5714286230232, 1e-9},
      // The total of the incomes overflows.
      {"gini of [1e308, 1e307]", R"({"key":"gini_coefficient","inputs":{"incomes":[1e308,1e307]}})", "gini",
       0.4090909090909091, 1e-15},
      // y = 9.8e-629 underflows to 0.0, yet y^beta is 1 for beta = 5e-324: U = 100^0.3.
      {"cobb-douglas utility of an underflowed good",
       R"({"key":"cobb_douglas_demand","inputs":{"alpha":0.3,"beta":5e-324,"income":1000,"price_x":10,"price_y":1.7e308}})",
       "utility", 3.9810717055349722, 1e-14},
      // 500^200 overflows while U = 500^200 0.0005^200 = 3.87e-121 does not (decimal, 50 digits).
      {"cobb-douglas utility past an overflowing power",
       R"({"key":"cobb_douglas_demand","inputs":{"alpha":200,"beta":200,"income":1,"price_x":1e-3,"price_y":1e3}})",
       "utility", 3.8725919148493183e-121, 1e-132},
      // Active returns 1e-9 apart are a real, if tiny, tracking error, far above rounding.
      {"information ratio with a tracking error of 5e-10",
       R"({"key":"information_ratio","inputs":{"portfolio_returns":[0.05,0.020000001,-0.01,0.040000001],"benchmark_returns":[0.04,0.01,-0.02,0.03]}})",
       "tracking_error", 5.773502688857341e-10, 1e-18},
      // log(1 + 1e-12) keeps four digits; log1p all of them.
      {"doubling time at 1e-12", R"({"key":"doubling_time","inputs":{"rate":1e-12}})", "periods",
       693147180560.2919, 1e-3},
  };
  for (const Solved& c : cases) {
    SCOPED_TRACE(c.label);
    const Reply reply = ask(c.request);
    ASSERT_EQ(reply.outcome, "SOLVED") << reply.message;
    EXPECT_NEAR(output(reply, c.output), c.expected, c.tolerance);
  }
}

struct Refused {
  const char* label;
  std::string request;
  const char* outcome;
  const char* message;
};

TEST(BorderlineRequests, RefusedWithTheRightReason) {
  const Refused cases[] = {
      // All items equal: constant, though the computed variance is about 1e-33.
      {"sharpe ratio of a constant series",
       R"({"key":"sharpe_ratio","inputs":{"returns":[0.1,0.1,0.1],"risk_free":0.02}})", "INVALID_INPUT",
       "Sharpe ratio: the returns must not all be equal (zero standard deviation)."},
      {"ols with a constant x", R"({"key":"ols_simple","inputs":{"x":[0.1,0.1,0.1],"y":[1,2,3]}})",
       "INVALID_INPUT", "Simple linear regression (OLS): x must not be constant."},
      {"correlation with a constant y", R"({"key":"correlation","inputs":{"x":[1,2,3],"y":[0.1,0.1,0.1]}})",
       "INVALID_INPUT", "Correlation and covariance of two series: neither variable may be constant."},
      {"information ratio of constant active returns",
       R"({"key":"information_ratio","inputs":{"portfolio_returns":[0.2,0.2,0.2],"benchmark_returns":[0.1,0.1,0.1]}})",
       "INVALID_INPUT",
       "Information ratio and tracking error: the active returns must not all be equal (zero tracking error)."},
      // 0.05 - 0.04 and 0.02 - 0.01 differ in their last bits only: a tracking error of 1e-18
      // is rounding, not risk.
      {"information ratio of active returns equal but for rounding",
       R"({"key":"information_ratio","inputs":{"portfolio_returns":[0.05,0.02,-0.01,0.04],"benchmark_returns":[0.04,0.01,-0.02,0.03]}})",
       "INVALID_INPUT",
       "Information ratio and tracking error: the active returns must not all be equal (zero tracking error)."},
      {"beta on a constant market",
       R"({"key":"beta_regression","inputs":{"asset_returns":[0.01,0.02,0.03],"market_returns":[0.1,0.1,0.1]}})",
       "INVALID_INPUT", "Beta of an asset from return series: the market returns must not all be equal."},
      {"multiple regression of a constant y",
       R"({"key":"multiple_regression","inputs":{"X":[[1],[2],[4]],"y":[0.1,0.1,0.1]}})",
       "INVALID_INPUT", "Multiple linear regression (OLS): y must not be constant."},
      // The price is beyond the range of doubles: said so, with the input that took it there.
      {"two-stage ddm of a dividend of 1e308",
       R"({"key":"two_stage_ddm","inputs":{"dividend":1e308,"high_growth":0.15,"high_growth_years":5,"stable_growth":0.04,"required_return":0.1}})",
       "INTERNAL_ERROR",
       "Two-stage dividend discount model: a result is beyond the range of numbers this program "
       "computes with (about 1e308): make dividend smaller."},
      {"loan payment on a principal of 1e308",
       R"({"key":"loan_payment","inputs":{"principal":1e308,"annual_rate":0.06,"years":30}})",
       "INTERNAL_ERROR",
       "Loan payment (amortizing loan): a result is beyond the range of numbers this program "
       "computes with (about 1e308): make principal smaller."},
      // an Overflow error on the way
      {"two-asset portfolio of a weight of 1e300",
       R"({"key":"two_asset_portfolio","inputs":{"weight_1":1e300,"return_1":0.1,"return_2":0.05,"sd_1":0.2,"sd_2":0.1,"correlation":0.3}})",
       "INTERNAL_ERROR",
       "Two-asset portfolio return and risk: a result is beyond the range of numbers this program "
       "computes with (about 1e308): make weight_1 smaller."},
      {"two-asset portfolio of a weight of -1e300",
       R"({"key":"two_asset_portfolio","inputs":{"weight_1":-1e300,"return_1":0.1,"return_2":0.05,"sd_1":0.2,"sd_2":0.1,"correlation":0.3}})",
       "INTERNAL_ERROR",
       "Two-asset portfolio return and risk: a result is beyond the range of numbers this program "
       "computes with (about 1e308): make weight_1 smaller in size."},
      {"cobb-douglas with an alpha of 1e300",
       R"({"key":"cobb_douglas_demand","inputs":{"alpha":1e300,"beta":0.7,"income":1000,"price_x":10,"price_y":20}})",
       "INTERNAL_ERROR",
       "Utility-maximising demand (Cobb-Douglas): a result is beyond the range of numbers this "
       "program computes with (about 1e308): make alpha smaller."},
      // a tiny input that a division carries past the doubles is to be made larger
      {"cobb-douglas with a price of 5e-324",
       R"({"key":"cobb_douglas_demand","inputs":{"alpha":0.3,"beta":0.7,"income":1000,"price_x":5e-324,"price_y":20}})",
       "INTERNAL_ERROR",
       "Utility-maximising demand (Cobb-Douglas): a result is beyond the range of numbers this "
       "program computes with (about 1e308): make price_x larger."},
      {"npv of flows of 1.7e308",
       R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-100,1.7e308,1.7e308]}})", "INTERNAL_ERROR",
       "Net present value: a result is beyond the range of numbers this program computes with "
       "(about 1e308): make cash_flows smaller."},
      {"binomial tree on a subnormal spot",
       R"({"key":"binomial_option","inputs":{"spot":5e-324,"strike":100,"time":1,"rate":0.05,"volatility":0.2,"steps":10}})",
       "INVALID_INPUT",
       "Binomial option price (Cox-Ross-Rubinstein): spot is too small: the prices in the tree fall below the "
       "range of numbers."},
      // A - B = [0, -600, 1e308]: the crossover lies near r = 1.7e305.
      {"crossover beyond the solver's reach",
       R"({"key":"crossover_rate","inputs":{"cash_flows_a":[-1000,100,1e308],"cash_flows_b":[-1000,700,500]}})",
       "INVALID_INPUT",
       "NPV crossover rate of two projects: the internal rate of return is too large to be found (above 1e90 per "
       "period)."},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.label);
    const Reply reply = ask(c.request);
    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_EQ(reply.message, c.message);
  }
}

}  // namespace
}  // namespace ef
