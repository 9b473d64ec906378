// Cash flows whose sums or steps leave the doubles while the answer does not, and long
// lists ending in zeros: computed, not refused, and a refusal that remains names the
// capability and its true cause. References: exact Fractions of the same doubles in
// python3 (a rate by bisection on the exact NPV to 200 halvings).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef::testing {
namespace {

std::vector<double> with_zeros(std::vector<double> flows, size_t zeros) {
  flows.resize(flows.size() + zeros, 0.0);
  return flows;
}

TEST(CashFlowsNearTheLimits, PaybackOfFlowsSummingPastTheDoubles) {
  expect_solved(run("payback_period", {{"cash_flows", numbers({-1e308, 6e307, 6e307})}}), {{"payback", 1.6666666666666667}});
  expect_solved(run("discounted_payback", {{"rate", num(0.1)}, {"cash_flows", numbers({-1e308, 1e308, 1e308})}}),
                {{"discounted_payback", 1.11}});
  expect_solved(run("payback_period", {{"cash_flows", numbers({-1.5e308, 1e308, 1e308, 1e308})}}), {{"payback", 1.5}});
  // At -50% the discounted flows 1.2e308 and 2e308 pass the doubles; the payback does not.
  expect_solved(run("discounted_payback", {{"rate", num(-0.5)}, {"cash_flows", numbers({-1.7e308, 6e307, 5e307})}}),
                {{"discounted_payback", 1.25}});
  // Recovered exactly at the end of period 2, to the rounding of the sum.
  expect_solved(run("payback_period", {{"cash_flows", numbers({-1.2e308, 6e307, 6e307})}}), {{"payback", 2.0}});
  const std::string never = "invalid: the investment is not recovered within the cash flows given";
  EXPECT_EQ(outcome_of(run("payback_period", {{"cash_flows", numbers({-1e308, 0.3, 0.3})}})), never);
  EXPECT_EQ(outcome_of(run("discounted_payback", {{"rate", num(0.1)}, {"cash_flows", numbers({-1e308, 1e300, 1e300})}})),
            never);
  EXPECT_EQ(outcome_of(run("payback_period", {{"cash_flows", numbers({-1.7e308, 8e307, 8e307})}})), never);
}

// The same flows at 1e300 and at 1e308 give the same payback: a power of ten changes none.
TEST(CashFlowsNearTheLimits, PaybackSweepAgreesAcrossScales) {
  std::mt19937_64 rng(60);
  std::uniform_real_distribution<double> share(0.05, 0.9);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<double> small = {-1.0};
    for (int t = 0; t < 4; ++t) small.push_back(share(rng));
    std::vector<double> at300, at308;
    for (double x : small) {
      at300.push_back(x * 1e300);
      at308.push_back(x * 1.7e308);
    }
    SCOPED_TRACE(trial);
    const RunResult a = run("payback_period", {{"cash_flows", numbers(at300)}});
    const RunResult b = run("payback_period", {{"cash_flows", numbers(at308)}});
    ASSERT_EQ(outcome_of(a), outcome_of(b));
    if (outcome_of(a) == "solved") EXPECT_NEAR(output(a, "payback"), output(b, "payback"), 1e-12);
  }
}

TEST(CashFlowsNearTheLimits, TrailingZerosChangeNoRate) {
  struct Case {
    const char* label;
    RunResult result;
    const char* output;
    double expected;
  };
  const Case cases[] = {
      {"irr, 1,998 zeros", run("irr", {{"cash_flows", numbers(with_zeros({-1, 0.9}, 1998))}}), "irr", -0.1},
      {"irr, 998 zeros", run("irr", {{"cash_flows", numbers(with_zeros({-1, 0.5}, 998))}}), "irr", -0.5},
      {"irr, 4,000 zeros after three flows", run("irr", {{"cash_flows", numbers(with_zeros({-1, 0.3, 0.8}, 4000))}}),
       "irr", 0.05691785736085274},
      {"irr, positive rate", run("irr", {{"cash_flows", numbers(with_zeros({-1, 1.5}, 3000))}}), "irr", 0.5},
      // A - B = [-1, 0.9, 0, ...]: the crossover is that irr.
      {"crossover, 1,998 zeros",
       run("crossover_rate", {{"cash_flows_a", numbers(with_zeros({-2, 1.4}, 1998))},
                              {"cash_flows_b", numbers(with_zeros({-1, 0.5}, 1998))}}),
       "crossover_rate", -0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(outcome_of(c.result), "solved");
    EXPECT_NEAR(output(c.result, c.output), c.expected, 1e-12);
  }
}

// Two projects whose difference never changes sign never have equal NPVs.
TEST(CashFlowsNearTheLimits, CrossoverOfProjectsThatNeverCross) {
  const std::string never =
      "invalid: the net present values of the two projects never cross: the differences of their cash flows never "
      "change sign";
  EXPECT_EQ(outcome_of(run("crossover_rate", {{"cash_flows_a", numbers({-100, 60, 60})},
                                              {"cash_flows_b", numbers({-100, 50, 50})}})),
            never);
  EXPECT_EQ(outcome_of(run("crossover_rate", {{"cash_flows_a", numbers({-100, 60, 0, 70})},
                                              {"cash_flows_b", numbers({-100, 60, 10, 70})}})),
            never);
}

// In-range results whose steps overflow: computed. The npv at 10% of [-1e308, 1e308, 1e308]
// is 7.355e307, though 1e308 + 1e308 / 1.1 is beyond the doubles.
TEST(CashFlowsNearTheLimits, InRangeResultsWithOverflowingSteps) {
  expect_solved(run("npv", {{"rate", num(0.1)}, {"cash_flows", numbers({-1e308, 1e308, 1e308})}}),
                {{"npv", 7.355371900826446e+307}});
  expect_solved(run("npv", {{"rate", num(0.0)}, {"cash_flows", numbers({1e308, 1e308, -1e308})}}), {{"npv", 1e308}});
  // Terms of 3.4e308 and 1.6e308 at -50%, an NPV of -1e307.
  expect_solved(run("npv", {{"rate", num(-0.5)}, {"cash_flows", numbers({1.7e308, -1.7e308, 4e307})}}),
                {{"npv", -9.999999999999996e+306}});
  expect_solved(run("npv", {{"rate", num(0.1)}, {"cash_flows", numbers({-100, 1e308, 1e308})}}),
                {{"npv", 1.7355371900826447e+308}});
  expect_solved(run("irr", {{"cash_flows", numbers({-1.7e308, 1.7e308, 1.7e308, 1.7e308})}}),
                {{"irr", 0.8392867552141612}});
  expect_solved(run("irr", {{"cash_flows", numbers({-1.7e308, 1.7e308, 1.7e308})}}), {{"irr", 0.6180339887498949}});
  // The weights of a matrix of order 1e-310 are those of the same matrix at 1e-10.
  expect_solved(run("tangency_portfolio", {{"expected_returns", numbers({0.1, 0.15})},
                                           {"covariance", ov::CoercedMatrix{{{4e-310, 6e-311}, {6e-311, 9e-310}}}},
                                           {"risk_free", num(0.03)}}),
                {{"expected_return", 0.12198795180722885}});
}

// Flows summing past 1e308 whose NPV is within the doubles, at random: computed and
// verified, or refused as a result beyond the range only when it is beyond.
TEST(CashFlowsNearTheLimits, SweepOfFlowsSummingPast1e308) {
  std::mt19937_64 rng(308);
  std::uniform_real_distribution<double> size(0.2, 1.7);
  std::uniform_real_distribution<double> rates(0.0, 0.5);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<double> flows = {-size(rng) * 1e308};
    for (int t = 0; t < 4; ++t) flows.push_back(size(rng) * 1e308);
    const double rate = rates(rng);
    // The NPV in long double, whose range holds every partial sum.
    long double exact = 0.0L;
    for (size_t t = flows.size(); t-- > 0;) exact = exact / (1.0L + rate) + flows[t];
    SCOPED_TRACE(trial);
    const RunResult r = run("npv", {{"rate", num(rate)}, {"cash_flows", numbers(flows)}});
    if (std::fabs(exact) < 1.79e308L) {
      ASSERT_EQ(outcome_of(r), "solved");
      EXPECT_NEAR(output(r, "npv"), static_cast<double>(exact), 1e-12 * std::fabs(static_cast<double>(exact)));
    } else if (std::fabs(exact) > 1.8e308L) {
      // Refused in words that name the capability and the cause.
      EXPECT_EQ(outcome_of(r), "an output beyond the doubles");
      const ov::Answer answer = ov::solve(get_model(), r.key, r.given, std::nullopt);
      EXPECT_EQ(answer.message.rfind("Net present value: a result is beyond the range of numbers", 0), 0u)
          << answer.message;
    }
    const RunResult i = run("irr", {{"cash_flows", numbers(flows)}});
    EXPECT_EQ(outcome_of(i), "solved");
    EXPECT_LE(residual_of(i), 1e-9);
  }
}

}  // namespace
}  // namespace ef::testing
