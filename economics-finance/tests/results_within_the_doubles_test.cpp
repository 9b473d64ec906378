// Results within the doubles whose steps are not: a product of two price levels of 1e160,
// the square of a quantity of 5e199, v^1024 at -50% beside a survival of 0.5^1023, a
// quadratic form of weights of 1e299, the inverse of a covariance of 1e-312, a slope's
// variance of 1e440. Each result is
// computed, within a few units in its last place of the same formula at 256 bits from the
// same double inputs; where a step cannot be avoided, the answer says that a step of the
// computation, not the result, left the doubles.
#include <string>
#include <vector>

#include "big_float.h"
#include "engine/solve.h"
#include "lib/model_instance.h"
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

struct Within {
  std::string label;
  RunResult result;
  const char* output;
  Big reference;
};

// The discount factor as the actuarial procedures take it, the double 1 / (1 + i).
Big discount_factor(double rate) { return Big(1.0 / (1.0 + rate)); }

// sum over k < count of v^(k + shift) p[k] (times q[k] with `deaths`), at 256 bits.
Big life_sum(const std::vector<double>& q, double rate, size_t count, int shift, bool deaths) {
  const Big v = discount_factor(rate);
  Big alive(1), discount(1), total;
  for (int s = 0; s < shift; ++s) discount = discount * v;
  for (size_t k = 0; k < count; ++k) {
    total = total + discount * alive * (deaths ? Big(q[k]) : Big(1));
    alive = alive * (Big(1) - Big(q[k]));
    discount = discount * v;
  }
  return total;
}

// The standard error of a least-squares slope, sqrt(SSR / (n - 2) / Sxx), at 256 bits.
Big slope_std_error(const std::vector<double>& x, const std::vector<double>& y) {
  const Big n(static_cast<double>(x.size()));
  Big mean_x, mean_y;
  for (size_t i = 0; i < x.size(); ++i) {
    mean_x = mean_x + Big(x[i]) / n;
    mean_y = mean_y + Big(y[i]) / n;
  }
  Big sxx, sxy;
  for (size_t i = 0; i < x.size(); ++i) {
    sxx = sxx + (Big(x[i]) - mean_x) * (Big(x[i]) - mean_x);
    sxy = sxy + (Big(x[i]) - mean_x) * (Big(y[i]) - mean_y);
  }
  const Big slope = sxy / sxx;
  Big ssr;
  for (size_t i = 0; i < x.size(); ++i) {
    const Big e = Big(y[i]) - mean_y - slope * (Big(x[i]) - mean_x);
    ssr = ssr + e * e;
  }
  return sqrt(ssr / (n - Big(2)) / sxx);
}

std::vector<double> halves_then_death(size_t ages) {
  std::vector<double> q(ages, 0.5);
  q.back() = 1;
  return q;
}

TEST(ResultsWithinTheDoubles, AreComputedThoughTheirStepsAreNot) {
  const std::vector<double> q = halves_then_death(1024);
  const std::vector<double> q_long = halves_then_death(1100);
  auto life = [](const char* key, const std::vector<double>& rates, double rate, std::initializer_list<Given> more) {
    std::vector<Given> given = {{"mortality_rates", numbers(rates)}, {"interest_rate", num(rate)}};
    given.insert(given.end(), more.begin(), more.end());
    ov::CoercedInputs inputs;
    for (const Given& g : given) inputs.insert_or_assign(g.name, g.value);
    RunResult r{model_runner(key, inputs), key, {}};
    for (const Given& g : given) r.given.push_back({g.name, as_given(g.value)});
    return r;
  };
  const double w_big[] = {6e299, 4e299};
  const Big w0(w_big[0]), w1(w_big[1]);
  const Big sd_big = sqrt(w0 * w0 * Big(0.04) + Big(2) * w0 * w1 * Big(0.006) + w1 * w1 * Big(0.09));
  const Big inverse_sum = Big(1) / Big(1e-312) + Big(1) / Big(2e-312);
  const std::vector<Within> cases = {
      {"an amount in money of a price level of 1e160",
       run("inflation_adjustment", {{"price_levels", numbers({1e160, 1.07e160})}, {"amount", num(1e160)}}),
       "real_value", Big(1e160) * Big(1e160) / Big(1.07e160)},
      {"whole life at -50% over 1,024 ages", life("whole_life_insurance", q, -0.5, {}), "apv",
       life_sum(q, -0.5, 1024, 1, true)},
      {"whole life at -50% with a benefit of 6/1024",
       life("whole_life_insurance", q, -0.5, {{"benefit", num(6.0 / 1024)}}), "apv",
       Big(6.0 / 1024) * life_sum(q, -0.5, 1024, 1, true)},
      {"an annuity-due at -50% over 1,100 ages", life("life_annuity_due", q_long, -0.5, {}), "apv",
       life_sum(q_long, -0.5, 1100, 0, false)},
      {"a premium at -50% over 1,024 ages", life("net_premium_whole_life", q, -0.5, {}), "premium",
       life_sum(q, -0.5, 1024, 1, true) / life_sum(q, -0.5, 1024, 0, false)},
      {"an endowment at -30% over 1,024 ages",
       life("endowment_insurance", q, -0.3, {{"term", integer(1000)}}), "pure_endowment",
       exp(Big(1000) * log(discount_factor(-0.3))) * exp(Big(1000) * log(Big(0.5)))},
      {"no one dies within a term at -99%",
       life("term_insurance", std::vector<double>(160, 0.0), -0.99, {{"term", integer(160)}}), "apv", Big(0)},
      {"a consumer surplus of a quantity of 5e199",
       run("market_equilibrium", {{"demand_intercept", num(1e200)}, {"demand_slope", num(1e100)},
                                  {"supply_intercept", num(0)}, {"supply_slope", num(1e100)}}),
       "consumer_surplus",
       [] {
         const Big P = Big(1e200) / (Big(1e100) + Big(1e100));
         const Big Q = Big(1e200) - Big(1e100) * Big(P.to_double());
         return Q * Q / (Big(2) * Big(1e100));
       }()},
      {"the risk of weights of 1e299",
       run("portfolio_var", {{"weights", numbers({w_big[0], w_big[1]})},
                             {"covariance", ov::CoercedMatrix{{{0.04, 0.006}, {0.006, 0.09}}}},
                             {"confidence", num(0.95)}, {"portfolio_value", num(1)}, {"horizon", num(1)}}),
       "portfolio_sd", sd_big},
      {"the least risk of covariances of 1e-312",
       run("global_min_variance", {{"covariance", ov::CoercedMatrix{{{1e-312, 0}, {0, 2e-312}}}}}), "std_dev",
       sqrt(Big(1) / inverse_sum)},
      {"the least variance of covariances of 1e-312",
       run("global_min_variance", {{"covariance", ov::CoercedMatrix{{{1e-312, 0}, {0, 2e-312}}}}}), "variance",
       Big(1) / inverse_sum},
      {"a slope's error of y of 1e120 on x of 1e-100",
       run("ols_simple", {{"x", numbers({1e-100, 2e-100, 4e-100})}, {"y", numbers({1e120, 3e120, 2e120})}}),
       "slope_std_error", slope_std_error({1e-100, 2e-100, 4e-100}, {1e120, 3e120, 2e120})},
      {"a least risk of 2e-161 beside 3e-301",
       run("min_variance_two_asset", {{"sd_1", num(2e-161)}, {"sd_2", num(3e-301)}, {"correlation", num(0.1)}}),
       "std_dev",
       [] {
         const Big s1(2e-161), s2(3e-301), rho(0.1);
         return s1 * s2 * sqrt((Big(1) - rho * rho) / (s1 * s1 + s2 * s2 - Big(2) * rho * s1 * s2));
       }()},
  };
  for (const Within& c : cases) {
    SCOPED_TRACE(std::string(c.label) + ": " + c.output);
    expect_solved(c.result, {});
    const double want = c.reference.to_double();
    EXPECT_NEAR(output(c.result, c.output), want, 1e-14 * std::fabs(want));
  }
  // Fitted on y of 1e200 scaled by a power of two, the coefficients are those of y scaled
  // back, exactly.
  const ov::CoercedMatrix X{{{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 7}, {6, 5}}};
  const std::vector<double> y = {3, 4, 8, 8, 13, 12};
  std::vector<double> y_huge;
  for (double v : y) y_huge.push_back(std::ldexp(v, 700));
  const RunResult plain = run("multiple_regression", {{"X", X}, {"y", numbers(y)}});
  const RunResult huge = run("multiple_regression", {{"X", X}, {"y", numbers(y_huge)}});
  expect_solved(huge, {});
  const auto& plain_b = std::get<ov::ProcedureSolved>(plain).outputs[0].second.items();
  const auto& huge_b = std::get<ov::ProcedureSolved>(huge).outputs[0].second.items();
  ASSERT_EQ(plain_b.size(), huge_b.size());
  for (size_t i = 0; i < plain_b.size(); ++i) {
    EXPECT_EQ(huge_b[i].as_double().value(), std::ldexp(plain_b[i].as_double().value(), 700)) << i;
  }
}

// Where a step cannot be kept within the doubles the answer does not say the result left
// them: a cover worth 1e310 per unit of benefit, for a benefit of 1e-300.
TEST(ResultsWithinTheDoubles, AStepBeyondThemIsSaidToBeAStep) {
  const std::vector<ov::GivenInput> given = {{"mortality_rates", as_given(numbers(sure_death_after(155)))},
                                             {"interest_rate", -0.99},
                                             {"benefit", 1e-300}};
  const ov::Answer a = ov::solve(get_model(), "whole_life_insurance", given, std::nullopt);
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_TRUE(a.message.starts_with("Whole life insurance (net single premium): a step of the computation goes beyond "
                                    "the range of numbers this program computes with (about 1e308): "))
      << a.message;
  // an output beyond them is a result
  const std::vector<ov::GivenInput> growth = {{"principal", 1000.0}, {"rate", 0.5}, {"years", 2000.0}};
  const ov::Answer beyond = ov::solve(get_model(), "compound_interest", growth, std::nullopt);
  EXPECT_EQ(beyond.message, "Compound interest: a result is beyond the range of numbers this program computes with "
                            "(about 1e308): make years smaller.");
}

}  // namespace
}  // namespace ef
