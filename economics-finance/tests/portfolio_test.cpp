/*
 * Runs portfolio procedures by name through run() with named inputs and checks what comes back:
 * scalar outputs, weight lists, refusal messages and overflow. Inputs are built by num, integer,
 * numbers and matrix, and the result is read through outcome_of, residual_of, output and
 * list_output, so a solved answer, a refusal and an unusable answer can be told apart as strings.
 * The tables call run() while they are being built, so the procedures have finished before the
 * loops below them compare anything. Two kinds of reference are used: literal doubles for the
 * worked examples, and 256-bit recomputation where cancellation or the range of a double would
 * spoil a literal.
 */
#include <cmath>
#include <string>
#include <vector>

#include "big_float.h"
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Wraps the rows as they are, with no check of shape or content. The refusal cases depend on this,
// since they pass a 2 x 3 matrix, an asymmetric one and one with an infinite entry.
ov::CoercedInput matrix(std::vector<std::vector<double>> rows) { return ov::CoercedMatrix{rows}; }

// Standard deviations 0.2 and 0.3 with correlation 0.1, as 0.1 * 0.2 * 0.3 = 0.006. The "two
// assets" example gives the same risks as scalars, so with weights 0.6 and 0.4 both routes must
// reach 0.36 * 0.04 + 0.16 * 0.09 + 2 * 0.24 * 0.006 = 0.03168. Changing an entry here breaks that
// agreement as well as the tangency values.
const std::vector<std::vector<double>> kCov2 = {{0.04, 0.006}, {0.006, 0.09}};
// Its upper left 2 x 2 block is kCov2. Besides being a valid matrix for the minimum variance
// cases, it serves as the wrong size for a portfolio of two weights.
const std::vector<std::vector<double>> kCov3 = {
    {0.04, 0.006, 0.01}, {0.006, 0.09, 0.02}, {0.01, 0.02, 0.0625}};
// Paired with kMarket by position. The means are 0.026 and 0.018, the deviation products sum to
// 0.00226 and the squared market deviations to 0.00148, which gives beta 0.00226 / 0.00148 =
// 1.527027 and alpha 0.026 - 1.527027 * 0.018 = -0.0014865. Reordering one list without the other
// changes the expected values.
const std::vector<double> kAsset = {0.06, 0.01, -0.02, 0.05, 0.03};
// Five values on purpose of length: the refusal cases set the asset list of five against a list of
// four to get the unequal length message.
const std::vector<double> kMarket = {0.04, 0.02, -0.01, 0.03, 0.01};

// The items of a list output; empty when absent or not a list.
std::vector<double> list_output(const ov::ProcedureResult& r, const char* name) {
  // Stays empty for a refused result too, so a caller has to compare the size with what it expects
  // before it indexes.
  std::vector<double> xs;
  const auto* solved = std::get_if<ov::ProcedureSolved>(&r);
  if (!solved) return xs;
  for (const auto& [key, value] : solved->outputs) {
    if (key != name || !value.is_array()) continue;
    // An item that is no number becomes NaN instead of being dropped, so later items keep their
    // positions. A NaN then fails EXPECT_NEAR, because a comparison with NaN is false.
    for (const auto& item : value.items()) xs.push_back(item.as_double().value_or(NAN));
  }
  return xs;
}

// Expected values: python3 transcriptions of each procedure's steps with
// math.fsum, e.g. for sharpe_ratio
//   R = [0.05, 0.02, -0.01, 0.04]; m = fsum(R) / len(R)
//   s = sqrt(fsum([(r - m) * (r - m) for r in R]) / (len(R) - 1)); (m - 0.005) / s
// The same steps in the same order give the same doubles, so the outputs are held
// to 1e-13 relative besides the shared helper's check.
TEST(Portfolio, WorkedExamples) {
  // The first case by hand: the mean 0.025 less 0.005 is 0.02, the squared deviations sum to
  // 0.0021, divided by 3 that is 0.0007, and 0.02 / sqrt(0.0007) = 0.7559. With 252 periods it is
  // multiplied by sqrt(252), giving 12. For Sortino only -0.01 and -0.03 fall short of 0, so 0.001
  // / 5 = 0.0002 and 0.014 / sqrt(0.0002) = 0.98995; dividing by the two shortfalls instead of the
  // five returns would give another figure.
  const std::vector<WorkedExample> examples = {
      {"sharpe, periods_per_year left out",
       run("sharpe_ratio",
           {{"returns", numbers({0.05, 0.02, -0.01, 0.04})}, {"risk_free", num(0.005)}}),
       {{"sharpe", 0.7559289460184544},
        {"annualized_sharpe", 0.7559289460184544},
        {"mean_excess_return", 0.02},
        {"std_dev", 0.026457513110645908}}},
      {"sharpe, 252 periods a year",
       run("sharpe_ratio", {{"returns", numbers({0.05, 0.02, -0.01, 0.04})},
                            {"risk_free", num(0.005)},
                            {"periods_per_year", integer(252)}}),
       {{"sharpe", 0.7559289460184544}, {"annualized_sharpe", 12.0}}},
      {"sortino, divisor counts every return",
       run("sortino_ratio", {{"returns", numbers({0.05, 0.02, -0.01, 0.04, -0.03})}}),
       {{"sortino", 0.9899494936611667},
        {"downside_deviation", 0.01414213562373095},
        {"mean_return", 0.014000000000000002}}},
      {"sortino above a target",
       run("sortino_ratio",
           {{"returns", numbers({0.05, 0.02, -0.01, 0.04, -0.03})}, {"target", num(0.01)}}),
       {{"sortino", 0.2000000000000001}, {"downside_deviation", 0.02}}},
      {"information ratio",
       run("information_ratio", {{"portfolio_returns", numbers({0.05, 0.02, -0.01, 0.04})},
                                 {"benchmark_returns", numbers({0.04, 0.01, 0.0, 0.03})}}),
       {{"information_ratio", 0.5},
        {"tracking_error", 0.010000000000000002},
        {"mean_active_return", 0.005000000000000001}}},
      {"beta",
       run("beta_regression",
           {{"asset_returns", numbers(kAsset)}, {"market_returns", numbers(kMarket)}}),
       {{"beta", 1.527027027027027},
        {"alpha", -0.0014864864864864817},
        {"correlation", 0.915227315532786},
        {"r_squared", 0.8376410390973498}}},
      {"beta of twice the market",
       run("beta_regression", {{"asset_returns", numbers({0.08, 0.04, -0.02, 0.06, 0.02})},
                               {"market_returns", numbers(kMarket)}}),
       {{"beta", 2.0}, {"alpha", 0.0}, {"correlation", 1.0}, {"r_squared", 1.0}}},
      {"beta of the market itself",
       run("beta_regression",
           {{"asset_returns", numbers(kMarket)}, {"market_returns", numbers(kMarket)}}),
       {{"beta", 1.0}}},
      {"treynor and jensen",
       run("treynor_jensen", {{"portfolio_returns", numbers(kAsset)},
                              {"market_returns", numbers(kMarket)},
                              {"risk_free", num(0.002)}}),
       {{"beta", 1.527027027027027},
        {"treynor", 0.015716814159292037},
        {"jensen_alpha", -0.00043243243243242663},
        {"mean_portfolio_return", 0.026000000000000002},
        {"mean_market_return", 0.018}}},
      {"treynor and jensen, risk_free left out",
       run("treynor_jensen",
           {{"portfolio_returns", numbers(kAsset)}, {"market_returns", numbers(kMarket)}}),
       {{"treynor", 0.017026548672566373}, {"jensen_alpha", -0.0014864864864864817}}},
      {"tangency",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(0.03)}}),
       {{"expected_return", 0.1219879518072289},
        {"std_dev", 0.1814281419927021},
        {"sharpe", 0.5070214069156321}}},
      {"tangency of one asset",
       run("tangency_portfolio", {{"expected_returns", numbers({0.08})},
                                  {"covariance", matrix({{0.0625}})},
                                  {"risk_free", num(0.02)}}),
       {{"expected_return", 0.08}, {"std_dev", 0.25}, {"sharpe", 0.24}}},
      {"global minimum variance",
       run("global_min_variance", {{"covariance", matrix(kCov3)}}),
       {{"variance", 0.025663546608539554}, {"std_dev", 0.16019846006918903}}},
      {"global minimum variance of one asset",
       run("global_min_variance", {{"covariance", matrix({{0.0625}})}}),
       {{"variance", 0.0625}, {"std_dev", 0.25}}},
      {"two assets",
       run("two_asset_portfolio", {{"weight_1", num(0.6)},
                                   {"return_1", num(0.1)},
                                   {"return_2", num(0.15)},
                                   {"sd_1", num(0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(0.1)}}),
       {{"expected_return", 0.12},
        {"std_dev", 0.1779887636902959},
        {"variance", 0.03168},
        {"weight_2", 0.4}}},
      {"two assets, leveraged, correlation -1",
       run("two_asset_portfolio", {{"weight_1", num(1.5)},
                                   {"return_1", num(0.1)},
                                   {"return_2", num(0.15)},
                                   {"sd_1", num(0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(-1)}}),
       {{"expected_return", 0.07500000000000002},
        {"std_dev", 0.45},
        {"variance", 0.2025},
        {"weight_2", -0.5}}},
      {"minimum variance of two",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(0.3)}, {"correlation", num(0.1)}}),
       {{"weight_1", 0.7118644067796609},
        {"weight_2", 0.2881355932203391},
        {"std_dev", 0.17379122483747123}}},
      {"minimum variance of two, correlation -1",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(0.3)}, {"correlation", num(-1)}}),
       {{"weight_1", 0.6}, {"weight_2", 0.4}, {"std_dev", 0.0}}},
      {"minimum variance of two, correlation 1: a short position",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(0.3)}, {"correlation", num(1)}}),
       {{"weight_1", 2.9999999999999973}, {"weight_2", -1.9999999999999973}, {"std_dev", 0.0}}},
      {"portfolio return and risk",
       run("portfolio_return_risk", {{"weights", numbers({0.6, 0.4})},
                                     {"expected_returns", numbers({0.1, 0.15})},
                                     {"covariance", matrix(kCov2)}}),
       {{"expected_return", 0.12}, {"variance", 0.03168}, {"std_dev", 0.1779887636902959}}},
      {"weights off 1 by 5e-10 are accepted",
       run("portfolio_return_risk", {{"weights", numbers({0.6, 0.4000000005})},
                                     {"expected_returns", numbers({0.1, 0.15})},
                                     {"covariance", matrix(kCov2)}}),
       {}},
      // A perfect hedge (correlation 1) whose w'Sw rounds to -4.2e-17.
      {"a variance just below zero is cleared",
       run("portfolio_return_risk",
           {{"weights", numbers({11.000000000000005, -10.000000000000005})},
            {"expected_returns", numbers({0.1, 0.05})},
            {"covariance", matrix({{0.010000000000000002, 0.011000000000000001}, {0.011000000000000001, 0.0121}})}}),
       {{"expected_return", 0.6000000000000002}, {"variance", 0.0}, {"std_dev", 0.0}}},
      {"scenarios",
       run("scenario_return",
           {{"probabilities", numbers({0.3, 0.5, 0.2})}, {"returns", numbers({0.2, 0.1, -0.15})}}),
       {{"expected_return", 0.08}, {"variance", 0.0151}, {"std_dev", 0.12288205727444508}}},
      {"one sure scenario, a zero probability, no upper bound",
       run("scenario_return",
           {{"probabilities", numbers({1, 0})}, {"returns", numbers({2.5, -0.5})}}),
       {{"expected_return", 2.5}, {"variance", 0.0}, {"std_dev", 0.0}}},
      {"mean returns",
       run("mean_returns", {{"returns", numbers({0.1, -0.05, 0.2})}}),
       {{"arithmetic_mean", 0.08333333333333333},
        {"geometric_mean", 0.07836515339093597},
        {"cumulative_return", 0.2540000000000002}}},
      {"mean of one return",
       run("mean_returns", {{"returns", numbers({0.07})}}),
       {{"arithmetic_mean", 0.07},
        {"geometric_mean", 0.07000000000000006},
        {"cumulative_return", 0.07000000000000006}}},
      {"mean of a return near -100%", run("mean_returns", {{"returns", numbers({-0.999})}}), {}},
  };
  // Runs the shared check over the whole table first; the loop after it adds the tighter bound and
  // does not replace it.
  expect_worked_examples(examples);
  for (const WorkedExample& c : examples) {
    SCOPED_TRACE(c.label);
    // An empty expected list makes no comparison here. The cases for weights off by 5e-10 and for
    // a return near -100% are therefore judged by the shared helper alone.
    for (const Expected& e : c.expected) {
      // The tolerance scales with the expected value, so where that is 0, as for the cleared
      // variance or the alpha of twice the market, the output must equal 0 exactly. fabs is needed
      // for negative values such as weight_2 = -0.5, since a negative tolerance could not be met.
      EXPECT_NEAR(output(c.result, e.output), e.value, 1e-13 * std::fabs(e.value)) << e.output;
    }
  }
}

// Covers the list output "weights", which the worked examples leave out because they compare
// single numbers. Item i belongs to row i of the covariance matrix, so a right set of weights in
// the wrong order fails.
TEST(Portfolio, WeightListsInRowOrder) {
  struct Case {
    const char* label;
    RunResult result;
    std::vector<double> weights;
  };
  // Tangency weights are proportional to the inverse covariance times the excess returns. With
  // excesses 0.07 and 0.12 the raw weights are 0.09 * 0.07 - 0.006 * 0.12 = 0.00558 and 0.04 *
  // 0.12 - 0.006 * 0.07 = 0.00438, and dividing by their sum 0.00996 gives 0.5602 and 0.4398. In
  // the last case the covariance 0.057 exceeds the smaller variance 0.04, so the raw weights are
  // 0.033 and -0.017, and dividing by 0.016 gives 2.0625 and -1.0625.
  const Case cases[] = {
      {"tangency",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(0.03)}}),
       {0.5602409638554217, 0.4397590361445783}},
      {"tangency of one asset",
       run("tangency_portfolio", {{"expected_returns", numbers({0.08})},
                                  {"covariance", matrix({{0.0625}})},
                                  {"risk_free", num(0.02)}}),
       {1.0}},
      {"global minimum variance",
       run("global_min_variance", {{"covariance", matrix(kCov3)}}),
       {0.5475060905244262, 0.19040902679830743, 0.2620848826772663}},
      {"diagonal: proportional to 1 / variance",
       run("global_min_variance",
           {{"covariance", matrix({{0.04, 0, 0}, {0, 0.09, 0}, {0, 0, 0.01}})}}),
       {0.18367346938775508, 0.0816326530612245, 0.7346938775510203}},
      {"strongly correlated: a short position",
       run("global_min_variance", {{"covariance", matrix({{0.04, 0.057}, {0.057, 0.09}})}}),
       {2.0625, -1.0625}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A failed ASSERT leaves the whole test function, so the cases after it are not run; the trace
    // label says which one stopped it.
    ASSERT_EQ(outcome_of(c.result), "solved");
    EXPECT_EQ(residual_of(c.result), 0.0);
    std::vector<double> got = list_output(c.result, "weights");
    // Has to be an ASSERT and to come before the loop, which indexes c.weights by the length of
    // got and would read past its end if got were longer.
    ASSERT_EQ(got.size(), c.weights.size());
    // The bound is absolute, unlike the relative one in the worked examples. Near 2.0625
    // neighbouring doubles are about 4.4e-16 apart, so 1e-15 leaves room for two steps there and
    // for many more at the small weights.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.weights[i], 1e-15) << i;
  }
}

// The text for a periodic return outside the open range: both 1.0 and -1.0 are refused, while
// 0.999 and -0.999 pass. It does not apply to scenario_return, which accepts 2.5 and has its own
// message for -100%.
std::string range_message(const char* name) {
  return std::string("invalid: ") + name +
         ": each return is a decimal between -100% and 100% (write 5% or 0.05)";
}

// Compares the complete message, so both the wording and the order of the checks are pinned.
// Several cases carry two faults to show which is reported first: weight_1 is NaN while return_1
// is 1 and the message names weight_1, and three returns with a 2 x 2 matrix are refused for the
// matrix although risk_free is 1 as well. Moving a check inside a procedure can fail a case here
// even if the same inputs are still refused.
TEST(Portfolio, RefusedInputs) {
  const double nan = std::nan("");
  // A valid series of four, used where another input is to be the only fault. Its length also
  // matters: it mismatches the lists of five and of three.
  const std::vector<double> four = {0.05, 0.02, -0.01, 0.04};
  // Starts with a space because it is appended straight to "invalid: risk_free" or "invalid:
  // target". The cases use exactly 1, which shows that the upper bound itself is refused.
  const std::string rate_bounds = " must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  struct Case {
    const char* label;
    // Holds the plain ProcedureResult that the value of run() converts to, which is enough here
    // because only outcome_of reads it.
    ov::ProcedureResult result;
    std::string expected;
  };
  // Some inputs sit just past a limit. Weights 2 and -1 give 4 + 1 - 4 * 1.2500000000000004, about
  // -1.8e-15, which is refused, whereas the -4.2e-17 of the worked example is cleared to 0.
  // Probabilities 1.2 and -0.2 add up to 1, so only the sign can refuse them. Two cases end in "no
  // answer" and not in a message: a deviation of 5e154 squares to 2.5e309, and 1.99 to the power
  // 2000 is near 1e597, both above the largest double, about 1.8e308.
  const Case cases[] = {
      // Performance ratios
      {"one return", run("sharpe_ratio", {{"returns", numbers({0.05})}}),
       "invalid: returns needs at least 2 values"},
      {"NaN return", run("sharpe_ratio", {{"returns", numbers({0.05, nan})}}),
       "invalid: returns must be a finite number"},
      {"return of 100%", run("sharpe_ratio", {{"returns", numbers({0.05, 1.0})}}),
       range_message("returns")},
      {"risk_free of 1", run("sharpe_ratio", {{"returns", numbers(four)}, {"risk_free", num(1)}}),
       "invalid: risk_free" + rate_bounds},
      {"fractional periods",
       run("sharpe_ratio", {{"returns", numbers(four)}, {"periods_per_year", num(12.5)}}),
       "invalid: periods_per_year must be a whole number"},
      {"no periods",
       run("sharpe_ratio", {{"returns", numbers(four)}, {"periods_per_year", integer(0)}}),
       "invalid: periods_per_year must be at least 1"},
      {"too many periods",
       run("sharpe_ratio", {{"returns", numbers(four)}, {"periods_per_year", integer(100001)}}),
       "invalid: periods_per_year must be at most 100000"},
      {"equal returns", run("sharpe_ratio", {{"returns", numbers({0.03, 0.03})}}),
       "invalid: the returns must not all be equal (zero standard deviation)"},
      {"target of 1", run("sortino_ratio", {{"returns", numbers(four)}, {"target", num(1)}}),
       "invalid: target" + rate_bounds},
      {"nothing below the target", run("sortino_ratio", {{"returns", numbers({0.01, 0.02})}}),
       "invalid: no return is below the target: the downside deviation is zero"},
      {"short portfolio series",
       run("information_ratio", {{"portfolio_returns", numbers({0.01})},
                                 {"benchmark_returns", numbers(std::vector<double>(10, 5.0))}}),
       "invalid: portfolio_returns needs at least 2 values"},
      {"benchmark out of range",
       run("information_ratio", {{"portfolio_returns", numbers(four)},
                                 {"benchmark_returns", numbers({0.01, -1.0, 0, 0})}}),
       range_message("benchmark_returns")},
      {"series of 4 and 3",
       run("information_ratio", {{"portfolio_returns", numbers(four)},
                                 {"benchmark_returns", numbers({0.01, 0.02, 0.03})}}),
       "invalid: portfolio_returns and benchmark_returns must have the same number of "
       "observations"},
      {"equal series",
       run("information_ratio",
           {{"portfolio_returns", numbers(four)}, {"benchmark_returns", numbers(four)}}),
       "invalid: the active returns must not all be equal (zero tracking error)"},
      // Beta, Treynor and Jensen
      {"two values",
       run("beta_regression",
           {{"asset_returns", numbers({0.01, 0.02})}, {"market_returns", numbers({0.01})}}),
       "invalid: asset_returns needs at least 3 values"},
      {"market return of 100%",
       run("beta_regression", {{"asset_returns", numbers({0.01, 0.02, 0.03})},
                               {"market_returns", numbers({0.01, 1, 0.03})}}),
       range_message("market_returns")},
      {"unequal series",
       run("beta_regression",
           {{"asset_returns", numbers(kAsset)}, {"market_returns", numbers(four)}}),
       "invalid: asset_returns and market_returns must have the same number of observations"},
      {"constant market, before the asset",
       run("beta_regression", {{"asset_returns", numbers({0.03, 0.03, 0.03})},
                               {"market_returns", numbers({0.03, 0.03, 0.03})}}),
       "invalid: the market returns must not all be equal"},
      {"constant asset",
       run("beta_regression", {{"asset_returns", numbers({0.03, 0.03, 0.03})},
                               {"market_returns", numbers({0.01, 0.02, 0.04})}}),
       "invalid: the asset returns must not all be equal"},
      {"risk_free of 1 after both series",
       run("treynor_jensen", {{"portfolio_returns", numbers(kAsset)},
                              {"market_returns", numbers(kMarket)},
                              {"risk_free", num(1)}}),
       "invalid: risk_free" + rate_bounds},
      {"constant market",
       run("treynor_jensen", {{"portfolio_returns", numbers(kAsset)},
                              {"market_returns", numbers({0.02, 0.02, 0.02, 0.02, 0.02})}}),
       "invalid: the market returns must not all be equal"},
      {"constant portfolio: beta 0",
       run("treynor_jensen", {{"portfolio_returns", numbers({0.02, 0.02, 0.02, 0.02})},
                              {"market_returns", numbers(four)}}),
       "invalid: beta is zero: the Treynor ratio is undefined"},
      // Optimal portfolios
      {"expected return of 100%",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 1})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(0.03)}}),
       range_message("expected_returns")},
      {"three returns, 2 x 2 covariance",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.1, 0.1})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(1)}}),
       "invalid: covariance must be 3 x 3 (one row and column per asset)"},
      {"covariance before risk_free",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                  {"covariance", matrix({{0.04, 0.006}, {0.007, 0.09}})},
                                  {"risk_free", num(1)}}),
       "invalid: covariance must be symmetric"},
      {"risk_free of 1",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(1)}}),
       "invalid: risk_free" + rate_bounds},
      {"singular covariance",
       run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                  {"covariance", matrix({{0.04, 0.04}, {0.04, 0.04}})},
                                  {"risk_free", num(0.03)}}),
       "invalid: the covariance matrix must be positive definite"},
      {"every return below risk_free",
       run("tangency_portfolio", {{"expected_returns", numbers({0.01, 0.02})},
                                  {"covariance", matrix({{0.04, 0}, {0, 0.09}})},
                                  {"risk_free", num(0.03)}}),
       "invalid: no portfolio of positive total weight has the highest Sharpe ratio (the excess "
       "returns do not favour a long position)"},
      {"every return equal to risk_free",
       run("tangency_portfolio", {{"expected_returns", numbers({0.03, 0.03})},
                                  {"covariance", matrix(kCov2)},
                                  {"risk_free", num(0.03)}}),
       "invalid: no portfolio of positive total weight has the highest Sharpe ratio (the excess "
       "returns do not favour a long position)"},
      {"not square", run("global_min_variance", {{"covariance", matrix({{1, 0, 0}, {0, 1, 0}})}}),
       "invalid: covariance must be square"},
      {"negative variance",
       run("global_min_variance", {{"covariance", matrix({{0.04, 0}, {0, -0.01}})}}),
       "invalid: covariance: variances on the diagonal must not be negative"},
      {"infinite entry", run("global_min_variance", {{"covariance", matrix({{INFINITY}})}}),
       "invalid: covariance must be a finite number"},
      {"singular, minimum variance",
       run("global_min_variance", {{"covariance", matrix({{0.04, 0.04}, {0.04, 0.04}})}}),
       "invalid: the covariance matrix must be positive definite (no riskless combination of the "
       "assets)"},
      // Two assets
      {"weight_1 reported before return_1",
       run("two_asset_portfolio", {{"weight_1", num(nan)},
                                   {"return_1", num(1)},
                                   {"return_2", num(0.1)},
                                   {"sd_1", num(0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(0.1)}}),
       "invalid: weight_1 must be a finite number"},
      {"return_1 of 100%",
       run("two_asset_portfolio", {{"weight_1", num(0.5)},
                                   {"return_1", num(1)},
                                   {"return_2", num(0.1)},
                                   {"sd_1", num(0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(0.1)}}),
       range_message("return_1")},
      {"return_2 of -100%",
       run("two_asset_portfolio", {{"weight_1", num(0.5)},
                                   {"return_1", num(0.999)},
                                   {"return_2", num(-1)},
                                   {"sd_1", num(0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(0.1)}}),
       range_message("return_2")},
      {"negative sd_1",
       run("two_asset_portfolio", {{"weight_1", num(0.5)},
                                   {"return_1", num(0.1)},
                                   {"return_2", num(-0.999)},
                                   {"sd_1", num(-0.2)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(0.1)}}),
       "invalid: sd_1 must not be negative"},
      {"correlation 1.5",
       run("two_asset_portfolio", {{"weight_1", num(0.5)},
                                   {"return_1", num(0.1)},
                                   {"return_2", num(0.1)},
                                   {"sd_1", num(0)},
                                   {"sd_2", num(0.3)},
                                   {"correlation", num(1.5)}}),
       "invalid: correlation must lie between -1 and 1"},
      {"sd_1 of 0",
       run("min_variance_two_asset",
           {{"sd_1", num(0)}, {"sd_2", num(0.3)}, {"correlation", num(0.1)}}),
       "invalid: sd_1 must be positive"},
      {"sd_2 negative",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(-0.3)}, {"correlation", num(0.1)}}),
       "invalid: sd_2 must be positive"},
      {"correlation -1.5",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(0.3)}, {"correlation", num(-1.5)}}),
       "invalid: correlation must lie between -1 and 1"},
      {"perfect correlation, equal risk",
       run("min_variance_two_asset",
           {{"sd_1", num(0.2)}, {"sd_2", num(0.2)}, {"correlation", num(1)}}),
       "invalid: the two assets are perfectly correlated with equal risk: every mix has the same "
       "variance"},
      // Portfolio and scenario returns
      {"weights adding up to 1.32",
       run("portfolio_return_risk", {{"weights", numbers({0.92, 0.4})},
                                     {"expected_returns", numbers({0.1, 0.15})},
                                     {"covariance", matrix(kCov2)}}),
       "invalid: the weights must add up to 1"},
      {"no weights",
       run("portfolio_return_risk", {{"weights", numbers({})},
                                     {"expected_returns", numbers({0.1})},
                                     {"covariance", matrix(kCov2)}}),
       "invalid: weights needs at least 1 values"},
      {"two weights, three returns, before the matrix",
       run("portfolio_return_risk", {{"weights", numbers({0.6, 0.4})},
                                     {"expected_returns", numbers({0.1, 0.15, 0.2})},
                                     {"covariance", matrix({{1}})}}),
       "invalid: weights and expected_returns need one entry per asset"},
      {"3 x 3 matrix for two weights",
       run("portfolio_return_risk", {{"weights", numbers({0.6, 0.4})},
                                     {"expected_returns", numbers({0.1, 0.15})},
                                     {"covariance", matrix(kCov3)}}),
       "invalid: covariance must be 2 x 2 (one row and column per asset)"},
      {"expected return of 100%",
       run("portfolio_return_risk", {{"weights", numbers({0.6, 0.4})},
                                     {"expected_returns", numbers({1, 0.15})},
                                     {"covariance", matrix(kCov2)}}),
       range_message("expected_returns")},
      {"variance below -1e-15",
       run("portfolio_return_risk",
           {{"weights", numbers({2, -1})},
            {"expected_returns", numbers({0.1, 0.05})},
            {"covariance", matrix({{1, 1.2500000000000004}, {1.2500000000000004, 1}})}}),
       "invalid: the covariance matrix is not positive semidefinite (negative portfolio variance)"},
      {"one probability too few",
       run("scenario_return",
           {{"probabilities", numbers({0.5, 0.5})}, {"returns", numbers({0.1, 0.2, 0.3})}}),
       "invalid: one probability per scenario return"},
      {"NaN scenario return",
       run("scenario_return", {{"probabilities", numbers({1})}, {"returns", numbers({nan})}}),
       "invalid: returns must be a finite number"},
      {"probabilities adding up to 1.21",
       run("scenario_return",
           {{"probabilities", numbers({0.51, 0.5, 0.2})}, {"returns", numbers({0.2, 0.1, -0.15})}}),
       "invalid: the probabilities must be non-negative and add up to 1"},
      {"a negative probability",
       run("scenario_return",
           {{"probabilities", numbers({1.2, -0.2})}, {"returns", numbers({0.2, 0.1})}}),
       "invalid: the probabilities must be non-negative and add up to 1"},
      {"a return of -100%",
       run("scenario_return",
           {{"probabilities", numbers({0.5, 0.5})}, {"returns", numbers({-1, 0.1})}}),
       "invalid: a return cannot be below -100%"},
      {"a squared deviation that overflows",
       run("scenario_return",
           {{"probabilities", numbers({0.5, 0.5})}, {"returns", numbers({1e155, 0})}}),
       "no answer"},
      {"mean of a return of 100%", run("mean_returns", {{"returns", numbers({0.1, 1.0})}}),
       range_message("returns")},
      {"compounding past the float range",
       run("mean_returns", {{"returns", numbers(std::vector<double>(2000, 0.99))}}), "no answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // EXPECT and not ASSERT, so one wrong message does not hide the cases that follow.
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

// Products that overflow silently are not caught by the procedure: the answer is
// solved in form, and its check refuses it with an infinite residual.
// The variance of a two-asset mix at 256 bits from the same double inputs, and the least
// one, s1² s2² (1 - rho²) / D.
Big mix_variance(double w1, double s1, double s2, double rho) {
  // The signed, weighted risks a and b turn the variance into a² + b² + 2 rho a b. The arguments
  // are widened before they are multiplied, so no product is rounded to a double on the way.
  const Big a = Big(w1) * Big(s1);
  // The second weight is formed in Big from w1. Computing 1 - w1 as a double first could round it,
  // and the reference would then describe a slightly different mix.
  const Big b = (Big(1) - Big(w1)) * Big(s2);
  return a * a + b * b + Big(2) * Big(rho) * a * b;
}
Big least_variance(double s1, double s2, double rho) {
  const Big d = Big(s1) * Big(s1) + Big(s2) * Big(s2) - Big(2) * Big(rho) * Big(s1) * Big(s2);
  return Big(s1) * Big(s1) * Big(s2) * Big(s2) * (Big(1) - Big(rho) * Big(rho)) / d;
}

// A perfect hedge has no risk: at rho = -1 (or 1 with a short position) the variance is
// (w1 s1 - w2 s2)², formed so that no residue of a² + b² - 2ab is left under the root
// (about 1e-9 of standard deviation before). Every case is within a few units in the last
// place of the 256-bit value, which is exactly 0 for the least variance of a perfect hedge.
TEST(Portfolio, PerfectHedgesLeaveNoResidue) {
  // Only the first weight is stored; the second is 1 - w1 both in mix_variance and in the
  // procedure's outputs.
  struct Mix {
    double w1, s1, s2, rho;
  };
  // In decimals the first five are hedges: 0.6 * 0.2 = 0.4 * 0.3 at rho = -1, and 3 * 0.2 - 2 *
  // 0.3 = 0 at rho = 1 with a short second asset. The next three keep some risk, so the ordinary
  // path is held to the same bound. The last has a variance of about 6e-301, small but still
  // within the normal doubles.
  const Mix mixes[] = {
      {0.75, 0.15, 0.45, -1}, {0.6, 0.2, 0.3, -1},  {3, 0.2, 0.3, 1},     {-2, 0.3, 0.2, 1},
      {0.5, 0.2, 0.2, -1},    {0.6, 0.2, 0.1, 0.3}, {1.5, 0.2, 0.1, 0.3}, {-0.5, 0.2, 0.1, -0.7},
      {0.5, 1e-150, 1e-150, 0.2},
  };
  for (const Mix& m : mixes) {
    SCOPED_TRACE(::testing::Message() << "w1 " << m.w1 << ", sd " << m.s1 << " and " << m.s2 << ", rho " << m.rho);
    // The returns are fillers, as only variance and std_dev are compared below.
    const RunResult r = run("two_asset_portfolio", {{"weight_1", num(m.w1)}, {"return_1", num(0.1)},
                                                    {"return_2", num(0.05)}, {"sd_1", num(m.s1)},
                                                    {"sd_2", num(m.s2)}, {"correlation", num(m.rho)}});
    ASSERT_EQ(outcome_of(r), "solved");
    // The reference belongs to the doubles passed in, not to the decimals written above. Three
    // times the double nearest 0.15 misses the double nearest 0.45 by about 2.8e-17, so the first
    // mix has a true variance of about 4.8e-35 and not 0, and the output has to match that tiny
    // value. For 0.5, 0.2, 0.2 the two parts are identical and the variance is exactly 0.
    const Big variance = mix_variance(m.w1, m.s1, m.s2, m.rho);
    EXPECT_NEAR(output(r, "variance"), variance.to_double(), 4e-16 * variance.to_double());
    // The root is taken in Big and rounded once at the end. Rooting the rounded variance would add
    // an error of its own to a reference that is held to 4e-16.
    EXPECT_NEAR(output(r, "std_dev"), sqrt(variance).to_double(), 4e-16 * sqrt(variance).to_double());
  }
  struct Pair {
    double s1, s2, rho;
  };
  // The extreme pairs have answers that fit a double although their squares do not. For 1e200 and
  // 3e200 the squares are near 1e400, yet the least risk is about 7.2e199; for 2e-161 and 3e-301
  // the second square underflows to 0, yet the answer is about 2.98e-301. The pair at rho = -0.999
  // lies close to a perfect hedge without being one.
  const Pair pairs[] = {{0.15, 0.45, -1}, {0.2, 0.3, -1}, {0.2, 0.3, 1}, {0.2, 0.3, 0.1},
                        {0.15, 0.45, -0.999}, {2e-161, 3e-301, 0.1}, {1e200, 3e200, -0.5},
                        {1e155, 0.3, 0.1}};  // squares beyond the doubles were taken for equal risks
  for (const Pair& p : pairs) {
    SCOPED_TRACE(::testing::Message() << "least risk of " << p.s1 << " and " << p.s2 << ", rho " << p.rho);
    const RunResult r =
        run("min_variance_two_asset", {{"sd_1", num(p.s1)}, {"sd_2", num(p.s2)}, {"correlation", num(p.rho)}});
    ASSERT_EQ(outcome_of(r), "solved");
    // At rho = 1 or -1 the factor 1 - rho² is exactly 0, so want and its tolerance are both 0 and
    // only an exact 0 passes.
    const double want = sqrt(least_variance(p.s1, p.s2, p.rho)).to_double();
    EXPECT_NEAR(output(r, "std_dev"), want, 4e-16 * want);
  }
}

// Separates an answer whose outputs overflow from the "no answer" outcome of the refusal cases:
// this one is reported as "an output beyond the doubles" and carries a residual.
TEST(Portfolio, InfiniteOutputsFailTheCheck) {
  // The two larger weights overflow through the weight itself: 1e155 * 0.2 = 2e154 squares to
  // 4e308, above the largest double. The sign flips both parts of the mix, so a long and a short
  // first asset are both tried.
  for (double w1 : {1e150, 1e155, -1e155}) {
    SCOPED_TRACE(w1);
    // At 1e150 a risk of 0.2 would square to only 4e298, so sd_1 is raised to 1e10 to make the
    // product 1e160 and its square 1e320. The expected return stays finite in these runs, which
    // leaves the risk outputs as the ones that overflow.
    RunResult r = run("two_asset_portfolio", {{"weight_1", num(w1)},
                                              {"return_1", num(0.1)},
                                              {"return_2", num(0.1)},
                                              {"sd_1", num(w1 == 1e150 ? 1e10 : 0.2)},
                                              {"sd_2", num(0.3)},
                                              {"correlation", num(0.1)}});
    ASSERT_EQ(outcome_of(r), "an output beyond the doubles");
    // Equality works for infinity and also rejects NaN, so the residual has to be infinite and not
    // merely undefined.
    EXPECT_EQ(residual_of(r), INFINITY);
  }
}

}  // namespace
}  // namespace ef
