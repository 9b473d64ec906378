// Flows that add up to exactly the outlay in decimal recover it exactly, although their
// doubles may sum to a hair below 0: the payback is the period of the last flow needed,
// never "not recovered".
#include <random>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

RunResult payback(const std::vector<double>& flows) {
  return run("payback_period", {{"cash_flows", numbers(flows)}});
}

RunResult discounted(double rate, const std::vector<double>& flows) {
  return run("discounted_payback", {{"rate", num(rate)}, {"cash_flows", numbers(flows)}});
}

TEST(PaybackRecovery, FlowsThatAddUpExactlyRecoverAtTheirLastFlow) {
  struct Case {
    std::vector<double> flows;
    double payback;
  };
  const Case cases[] = {
      {{-963.97, 880.04, 83.93}, 2},
      {{-0.9, 0.3, 0.3, 0.3}, 3},
      {{-0.3, 0.1, 0.1, 0.1}, 3},
      {{-1000, 500, 500}, 2},
      {{-0.9, 0.3, 0.3, 0.3, 5}, 3},  // recovered exactly before the last flow
      {{-0.9, 0.3, 0.3, 0.6}, 2.5},
      {{-100, 200}, 0.5},
      {{-1000, 300, 400, 500}, 2.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flows.size() << " flows from " << c.flows[0]);
    for (const RunResult& r : {payback(c.flows), discounted(0.0, c.flows)}) {
      ASSERT_EQ(outcome_of(r), "solved");
      EXPECT_EQ(residual_of(r), 0.0);
      const double got = output(r, r.key == "payback_period" ? "payback" : "discounted_payback");
      EXPECT_NEAR(got, c.payback, 1e-15 * c.payback) << r.key;
    }
  }
}

// Random lists in whole cents whose later flows sum to exactly the outlay: every one is
// recovered at its last flow, as given and at a rate of 0.
TEST(PaybackRecovery, CentValuedListsThatRecoverExactly) {
  std::mt19937 random(38);
  std::uniform_int_distribution<int> flows_after_outlay(1, 8);
  std::uniform_int_distribution<long> cents(1, 10'000'000);
  for (int trial = 0; trial < 1000; ++trial) {
    std::vector<long> later(flows_after_outlay(random));
    long outlay = 0;
    for (long& c : later) outlay += c = cents(random);
    std::vector<double> flows = {-static_cast<double>(outlay) / 100};
    for (long c : later) flows.push_back(static_cast<double>(c) / 100);
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ", outlay " << flows[0]);
    const double last = static_cast<double>(later.size());
    const RunResult as_given = payback(flows);
    ASSERT_EQ(outcome_of(as_given), "solved");
    EXPECT_EQ(output(as_given, "payback"), last);
    const RunResult at_zero = discounted(0.0, flows);
    ASSERT_EQ(outcome_of(at_zero), "solved");
    EXPECT_EQ(output(at_zero, "discounted_payback"), last);
  }
}

// A shortfall of one cent, or of a part in ten billion of the outlay, is still a shortfall.
TEST(PaybackRecovery, AShortfallIsNotRecovered) {
  const std::string not_recovered = "invalid: the investment is not recovered within the cash flows given";
  EXPECT_EQ(outcome_of(payback({-963.97, 880.04, 83.92})), not_recovered);
  EXPECT_EQ(outcome_of(payback({-1e6, 5e5, 499999.9999})), not_recovered);
  EXPECT_EQ(outcome_of(discounted(0.1, {-1000, 300, 400, 500})), not_recovered);
  EXPECT_EQ(outcome_of(discounted(1e-12, {-0.9, 0.3, 0.3, 0.3})), not_recovered);
}

}  // namespace
}  // namespace ef
