// Value at risk and maximum drawdown through the model runner. Expected values come
// from the formulas evaluated step by step in Python floats (math.fsum for the sums,
// Fraction(repr(c)) for the tail size, statistics.NormalDist().inv_cdf for z).
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Wraps the rows as the input kind the covariance parameter takes. It does no check of shape, so
// the refusal test can pass a 2 x 3 or an indefinite matrix through it and leave the verdict to
// the procedure.
ov::CoercedInput matrix(std::vector<std::vector<double>> rows) {
  return ov::CoercedMatrix{std::move(rows)};
}

const std::vector<double> kTenReturns = {-0.05, 0.02, -0.03, 0.01, 0.04,
                                         -0.02, 0.03, -0.01, 0.02, 0.015};

// One more return moves the tail from one observation to two: 11 x 0.1 = 1.1 rounds up to 2. The
// two worst are then -0.05 and -0.04, so VaR is the milder, 0.04, and CVaR their average, 0.045.
// The shared constant is copied, not changed.
std::vector<double> eleven_returns() {
  std::vector<double> r = kTenReturns;
  r.push_back(-0.04);
  return r;
}

// Twenty returns at 95%: 20 * (1 - 0.95) is 1.0000000000000009 in doubles, but the
// tail is exactly one return.
const std::vector<double> kTwentyReturns = {-0.05, 0.02, -0.02, 0.05,  0.01, -0.03, 0.04,
                                            0.0,   -0.04, 0.03, -0.01, -0.05, 0.02, -0.02,
                                            0.05,  0.01, -0.03, 0.04,  0.0,   -0.04};

const std::vector<std::vector<double>> kTwoAssets = {{0.04, 0.006}, {0.006, 0.09}};

// Losses are positive and gains negative throughout. Parametric VaR is z x sd x sqrt(horizon) -
// mean x horizon, times the value: 2.32635 x 0.02 x 3.16228 - 0.01 = 0.13713 for the ten-day case.
// Portfolio VaR has no mean term, and the undiversified figure adds the positions' own spreads by
// absolute weight, so the short case sums 1.5 x 0.2 + 0.5 x 0.3 = 0.45 before scaling.
TEST(ValueAtRisk, WorkedExamples) {
  // Each procedure runs while this array is being filled; the comparison comes after. An absent
  // portfolio_value or horizon counts as 1, which is why those cases expect fractions such as 0.05
  // instead of amounts. An example may name just some of the outputs, as the std_dev of 4.99 does
  // with z alone.
  const WorkedExample examples[] = {
      {"historical, 10 returns at 0.9: the worst one",
       run("historical_var", {{"returns", numbers(kTenReturns)},
                              {"confidence", num(0.9)},
                              {"portfolio_value", num(1000000)}}),
       {{"var", 50000}, {"cvar", 50000}, {"tail_observations", 1}}},
      {"historical, 11 returns at 0.9: the two worst",
       run("historical_var", {{"returns", numbers(eleven_returns())},
                              {"confidence", num(0.9)},
                              {"portfolio_value", num(1000000)}}),
       {{"var", 40000}, {"cvar", 45000}, {"tail_observations", 2}}},
      {"historical, exact tail size at 0.95, portfolio_value absent",
       run("historical_var", {{"returns", numbers(kTwentyReturns)}, {"confidence", num(0.95)}}),
       {{"var", 0.05}, {"cvar", 0.05}, {"tail_observations", 1}}},
      {"historical, all gains: negative, unclamped",
       run("historical_var", {{"returns", numbers({0.01, 0.02, 0.03})}, {"confidence", num(0.6)}}),
       {{"var", -0.02}, {"cvar", -0.015}, {"tail_observations", 2}}},
      {"historical, two returns",
       run("historical_var", {{"returns", numbers({0.2, -0.1})}, {"confidence", num(0.99)}}),
       {{"var", 0.1}, {"cvar", 0.1}, {"tail_observations", 1}}},
      {"parametric, 10 days at 0.99",
       run("parametric_var", {{"mean", num(0.001)},
                              {"std_dev", num(0.02)},
                              {"confidence", num(0.99)},
                              {"horizon", num(10)},
                              {"portfolio_value", num(1000000)}}),
       {{"var", 137131.15823719106}, {"cvar", 158562.94777125254}, {"z", 2.3263478740408408}}},
      {"parametric, defaults",
       run("parametric_var", {{"mean", num(0.0005)}, {"std_dev", num(0.015)}, {"confidence", num(0.95)}}),
       {{"var", 0.02417280440427207}, {"cvar", 0.03044069211261143}, {"z", 1.6448536269514715}}},
      {"parametric, half a period and a large mean: a gain",
       run("parametric_var", {{"mean", num(0.1)},
                              {"std_dev", num(0.02)},
                              {"confidence", num(0.95)},
                              {"horizon", num(0.5)}}),
       {{"var", -0.026738256926466534}, {"cvar", -0.02082883572342311}}},
      {"parametric, std_dev just below 5",
       run("parametric_var", {{"mean", num(0)}, {"std_dev", num(4.99)}, {"confidence", num(0.95)}}),
       {{"z", 1.6448536269514715}}},
      {"portfolio, two assets",
       run("portfolio_var", {{"weights", numbers({0.6, 0.4})},
                             {"covariance", matrix(kTwoAssets)},
                             {"confidence", num(0.95)},
                             {"portfolio_value", num(1000000)}}),
       {{"var", 292765.4635125916},
        {"portfolio_sd", 0.1779887636902959},
        {"undiversified_var", 394764.87046835315},
        {"diversification_benefit", 101999.40695576154}}},
      {"portfolio, a short position over 10 periods",
       run("portfolio_var", {{"weights", numbers({1.5, -0.5})},
                             {"covariance", matrix(kTwoAssets)},
                             {"confidence", num(0.99)},
                             {"horizon", num(10)}}),
       {{"var", 2.3667088405930374},
        {"portfolio_sd", 0.3217141588429082},
        {"undiversified_var", 3.3104510603367996},
        {"diversification_benefit", 0.9437422197437622}}},
      {"portfolio, one asset: no benefit",
       run("portfolio_var",
           {{"weights", numbers({1})}, {"covariance", matrix({{0.04}})}, {"confidence", num(0.95)}}),
       {{"var", 0.3289707253902943}, {"portfolio_sd", 0.2}, {"diversification_benefit", 0}}},
      {"portfolio, no weight",
       run("portfolio_var",
           {{"weights", numbers({0, 0})}, {"covariance", matrix(kTwoAssets)}, {"confidence", num(0.95)}}),
       {{"var", 0}, {"portfolio_sd", 0}, {"undiversified_var", 0}, {"diversification_benefit", 0}}},
  };
  expect_worked_examples(examples);
}

// A drawdown is measured from the highest price so far, not from the last local high. In the first
// series the fall is 120 to 80, a third, although 110 lies between them and the later, higher peak
// of 130 loses only 10%. In the second, 95 is no new peak, so the answer is 30 / 100 and not 25 /
// 95.
TEST(MaxDrawdown, WorkedExamples) {
  const WorkedExample examples[] = {
      {"a deeper fall from a higher peak wins",
       run("max_drawdown", {{"prices", numbers({100, 120, 90, 110, 80, 130, 117})}}),
       {{"max_drawdown", 0.33333333333333337}}},
      {"a fall from the first price that never recovers",
       run("max_drawdown", {{"prices", numbers({100, 90, 95, 70})}}),
       {{"max_drawdown", 0.30000000000000004}}},
      {"rising", run("max_drawdown", {{"prices", numbers({1, 2, 3})}}), {{"max_drawdown", 0}}},
      {"flat", run("max_drawdown", {{"prices", numbers({5, 5})}}), {{"max_drawdown", 0}}},
  };
  expect_worked_examples(examples);
}

// Pins the wording of each refusal, the limits themselves and the order of the checks. Cases with
// two or more bad inputs are there for the order: whichever message comes back shows which check
// ran first.
TEST(RiskMeasures, RefusedInputs) {
  // Both ends are excluded: -1 and 1 are each refused below, and one such return among good ones
  // is enough.
  const std::string range = "returns: each return is a decimal between -100% and 100% (write 5% or 0.05)";
  // Open at both ends: 0.5 and 1 are refused as well as 0.4.
  const std::string confidence = "confidence is a decimal between 0.5 and 1 (95% = 0.95)";
  const std::string mean_rate = "mean must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // The default value of 1 is valid, so a case that leaves it out has nothing wrong but the input
  // its label names.
  auto historical = [](std::vector<double> returns, double c, double value = 1.0) {
    return run("historical_var",
               {{"returns", numbers(std::move(returns))}, {"confidence", num(c)}, {"portfolio_value", num(value)}});
  };
  // The horizon comes before the value here, the reverse of the portfolio helper. In parametric(0,
  // 0.2, 0.95, 1, -1) it is the value that is negative.
  auto parametric = [](double mean, double sd, double c, double h = 1.0, double value = 1.0) {
    return run("parametric_var", {{"mean", num(mean)},
                                  {"std_dev", num(sd)},
                                  {"confidence", num(c)},
                                  {"horizon", num(h)},
                                  {"portfolio_value", num(value)}});
  };
  // The value comes before the horizon, matching the order in which portfolio_var checks them:
  // with both at 0 the refusal names portfolio_value, whereas parametric_var names the horizon. A
  // call ending in 1, 0 therefore has a good value and a zero horizon.
  auto portfolio = [](std::vector<double> w, std::vector<std::vector<double>> cov, double c = 0.95,
                      double value = 1.0, double h = 1.0) {
    return run("portfolio_var", {{"weights", numbers(std::move(w))},
                                 {"covariance", matrix(std::move(cov))},
                                 {"confidence", num(c)},
                                 {"portfolio_value", num(value)},
                                 {"horizon", num(h)}});
  };
  // The result is already computed when the case is built. The expected text leaves out the
  // "invalid: " prefix, which the loop adds.
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  // The weights of the indefinite case are chosen for it: 1 and -1 on {{1, 2}, {2, 1}} give a
  // variance of 1 + 1 - 4 = -2, while 0.5 and 0.5 would give a harmless-looking 1.5. The
  // asymmetric case differs by just 2e-12, so the symmetry tolerance must stay below that.
  const Case cases[] = {
      {"one return", historical({0.01}, 0.9), "returns needs at least 2 values"},
      {"NaN return", historical({0.01, NAN}, 0.9), "returns must be a finite number"},
      {"-100%", historical({-1, 0.02}, 0.9), range},
      {"100%", historical({0.5, 1}, 0.9), range},
      {"NaN confidence", historical({0.01, 0.02}, NAN), "confidence must be a finite number"},
      {"confidence 0.5", historical({0.01, 0.02}, 0.5), confidence},
      {"confidence 1", historical({0.01, 0.02}, 1), confidence},
      {"confidence 0.4", historical({0.01, 0.02}, 0.4), confidence},
      {"infinite value", historical({0.01, 0.02}, 0.9, INFINITY), "portfolio_value must be a finite number"},
      {"zero value", historical({0.01, 0.02}, 0.9, 0), "portfolio_value must be positive"},

      {"NaN mean", parametric(NAN, 0.2, 0.95), "mean must be a finite number"},
      {"mean 1", parametric(1, 0.2, 0.95), mean_rate},
      {"mean -1", parametric(-1, 0.2, 0.95), mean_rate},
      {"std_dev 0", parametric(0, 0, 0.95), "std_dev must be positive"},
      {"std_dev 5", parametric(0, 5, 0.95), "std_dev is a decimal (20% = 0.2)"},
      {"std_dev 20", parametric(0, 20, 0.95), "std_dev is a decimal (20% = 0.2)"},
      {"confidence before horizon", parametric(0, 0.2, 1, 0), confidence},
      {"horizon before portfolio_value", parametric(0, 0.2, 0.95, 0, 0), "horizon must be positive"},
      {"portfolio_value", parametric(0, 0.2, 0.95, 1, -1), "portfolio_value must be positive"},

      {"no weights", portfolio({}, kTwoAssets), "weights needs at least 1 values"},
      {"NaN weight", portfolio({NAN}, kTwoAssets), "weights must be a finite number"},
      {"not square", portfolio({0.5, 0.5}, {{1, 0, 0}, {0, 1, 0}}), "covariance must be square"},
      {"3 weights, 2 x 2", portfolio({0.2, 0.3, 0.5}, kTwoAssets),
       "covariance must be 3 x 3 (one row and column per asset)"},
      {"NaN entry", portfolio({0.5, 0.5}, {{1, NAN}, {NAN, 1}}), "covariance must be a finite number"},
      {"asymmetric", portfolio({0.5, 0.5}, {{1, 0.5}, {0.500000000002, 1}}), "covariance must be symmetric"},
      {"negative variance", portfolio({0.5, 0.5}, {{-0.01, 0}, {0, 1}}),
       "covariance: variances on the diagonal must not be negative"},
      {"confidence first", portfolio({0.5, 0.5}, kTwoAssets, 1, 0, 0), confidence},
      {"portfolio_value before horizon", portfolio({0.5, 0.5}, kTwoAssets, 0.95, 0, 0), "portfolio_value must be positive"},
      {"horizon", portfolio({0.5, 0.5}, kTwoAssets, 0.95, 1, 0), "horizon must be positive"},
      {"indefinite", portfolio({1, -1}, {{1, 2}, {2, 1}}), "the covariance matrix is not positive semidefinite"},

      {"one price", run("max_drawdown", {{"prices", numbers({100})}}), "prices needs at least 2 values"},
      {"NaN price", run("max_drawdown", {{"prices", numbers({100, NAN})}}), "prices must be a finite number"},
      {"negative price", run("max_drawdown", {{"prices", numbers({100, -5, 90})}}), "prices must be positive"},
      {"zero price", run("max_drawdown", {{"prices", numbers({0, 1})}}), "prices must be positive"},
  };
  // The trace names the case in a failure, and EXPECT lets the remaining cases still run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), "invalid: " + c.expected);
  }
}

// For a covariance matrix that is one, the portfolio's spread is at most the sum of
// the positions' spreads, so diversification never costs: sweeps of weights (long and
// short) over matrices built as A A' (correlations from -1 to 1, a zero variance, a
// perfectly correlated pair) never give a negative saving.
TEST(ValueAtRisk, DiversificationNeverCosts) {
  // Each factor must be square, since the product below runs k over the row count, and needs at
  // least two rows, since the weights divide by n - 1.
  const std::vector<std::vector<std::vector<double>>> factors = {
      {{0.2, 0}, {0.06, 0.3}},
      {{0.2, 0}, {-0.3, 0.0001}},
      {{0.1, 0}, {0.3, 0}},
      {{0.2, 0, 0}, {0, 0, 0}, {0.1, 0.05, 0.02}},
      {{0.15, 0.01, 0}, {-0.15, 0.02, 0.001}, {0.07, -0.2, 0.03}},
  };
  for (const auto& a : factors) {
    const std::size_t n = a.size();
    // Starts at zero because the products are accumulated into it.
    std::vector<std::vector<double>> cov(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        // Entries (i, j) and (j, i) add the same products in the same order, so they are the same
        // double and rounding cannot trip the symmetry check.
        for (std::size_t k = 0; k < n; ++k) cov[i][j] += a[i][k] * a[j][k];
      }
    }
    for (const double w0 : {-1.5, -0.3, 0.0, 0.25, 0.6, 1.0, 2.0}) {
      // The other assets share what is left equally, so the weights sum to 1: a first weight of
      // -1.5 among three assets leaves 1.25 for each of the other two. A first weight of 1 leaves
      // a single position, where the true saving is 0.
      std::vector<double> w(n, (1 - w0) / static_cast<double>(n - 1));
      w[0] = w0;
      // The subtraction gives the matrix's index only because the loop variable is a reference
      // into factors; a copy would make it meaningless.
      SCOPED_TRACE(::testing::Message() << "matrix " << &a - factors.data() << ", first weight " << w0);
      const RunResult r = run("portfolio_var", {{"weights", numbers(w)},
                                                {"covariance", matrix(cov)},
                                                {"confidence", num(0.99)},
                                                {"portfolio_value", num(1e6)}});
      // Stops here on a refusal, since there would be no output to read below.
      ASSERT_EQ(outcome_of(r), "solved");
      // No tolerance on purpose of the sweep: for the perfectly correlated pair with both weights
      // positive the exact saving is 0, so a rounding error of the wrong sign would show.
      EXPECT_GE(output(r, "diversification_benefit"), 0.0);
    }
  }
}

// An output that overflows is no error of the procedure: the check refuses it.
TEST(RiskMeasures, InfiniteOutputFailsTheCheck) {
  // Every input is finite and within its limits, as std_dev 4 is below 5. The product is what
  // overflows: 2.326 x 4 x 1e308 is about 9.3e308, beyond the largest double, about 1.8e308.
  auto r = run("parametric_var",
               {{"mean", num(0)}, {"std_dev", num(4)}, {"confidence", num(0.99)}, {"portfolio_value", num(1e308)}});
  ASSERT_EQ(outcome_of(r), "an output beyond the doubles");
  // Equality works for infinity, whereas a comparison by difference would subtract infinity from
  // itself and get NaN.
  EXPECT_EQ(residual_of(r), INFINITY);
}

}  // namespace
}  // namespace ef
