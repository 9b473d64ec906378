// Cournot and Stackelberg duopoly. Expected digits: python3, e.g.
//   q1=((A-2*c1)+c2)/(3*B); qF=((A-cF)-B*qL)/(2*B); P=A-B*(q1+q2); (P-c1)*q1
#include <cmath>

#include "micro_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Firm 1 is the first cost and firm 2 the second. For (100, 1, 10, 20), q1 = (100 - 20 + 20) / 3 =
// 33.33 and q2 = (100 - 40 + 10) / 3 = 23.33, so the price is 100 - 56.67 = 43.33.
RunResult cournot(double A, double B, double c1, double c2) {
  return run("cournot", {{"price_intercept", num(A)},
                         {"price_slope", num(B)},
                         {"cost_1", num(c1)},
                         {"cost_2", num(c2)}});
}

RunResult stackelberg(double A, double B, double cL, double cF) {
  return run("stackelberg", {{"price_intercept", num(A)},
                             {"price_slope", num(B)},
                             {"cost_leader", num(cL)},
                             {"cost_follower", num(cF)}});
}

TEST(MicroDuopoly, CournotAndStackelberg) {
  // Doubling the slope halves quantities and profits but leaves the price alone: 100 - 2 * (15 +
  // 15) is 40, as is 100 - 1 * (30 + 30). The last digits, as in 544.4444444444443, carry the
  // float rounding of the formula, so reordering its arithmetic can change them.
  const WorkedExample cases[] = {
      {"cournot, equal costs", cournot(100, 1, 10, 10),
       {{"q1", 30.0}, {"q2", 30.0}, {"price", 40.0}, {"profit_1", 900.0}, {"profit_2", 900.0}}},
      {"cournot, unequal costs", cournot(100, 1, 10, 20),
       {{"q1", 33.333333333333336},
        {"q2", 23.333333333333332},
        {"price", 43.33333333333333},
        {"profit_1", 1111.111111111111},
        {"profit_2", 544.4444444444443}}},
      {"cournot, steeper demand", cournot(100, 2, 10, 10),
       {{"q1", 15.0}, {"q2", 15.0}, {"price", 40.0}, {"profit_1", 450.0}, {"profit_2", 450.0}}},
      {"stackelberg, equal costs", stackelberg(100, 1, 10, 10),
       {{"q_leader", 45.0},
        {"q_follower", 22.5},
        {"price", 32.5},
        {"profit_leader", 1012.5},
        {"profit_follower", 506.25}}},
      {"stackelberg, steeper demand", stackelberg(100, 2, 10, 10),
       {{"q_leader", 22.5},
        {"q_follower", 11.25},
        {"price", 32.5},
        {"profit_leader", 506.25},
        {"profit_follower", 253.125}}},
  };
  expect_exact_examples(cases);
}

TEST(MicroDuopoly, RefusedInputs) {
  const char* kNoCournot = "invalid: one firm would not produce: the costs are too different for "
                           "an interior Cournot equilibrium";
  const char* kNoStackelberg =
      "invalid: one firm would not produce: no interior Stackelberg equilibrium";
  // The rows fix the order of the checks as well as their wording: a slope of 0 is reported ahead
  // of a cost of -1. A cost of 0 is accepted, so cournot(100, 1, 0, 50) gets as far as the
  // equilibrium test, where q2 = (100 - 100 + 0) / 3 = 0 is refused. With stackelberg(100, 1, 10,
  // 40) the leader makes 60 and the follower (100 - 40 - 60) / 2 = 0.
  const Outcome cases[] = {
      {cournot(NAN, 1, 10, 10), "invalid: price_intercept must be a finite number"},
      {cournot(0, 1, 10, 10), "invalid: price_intercept must be positive"},
      {cournot(100, INFINITY, 10, 10), "invalid: price_slope must be a finite number"},
      {cournot(100, 0, -1, 10), "invalid: price_slope must be positive"},  // demand first
      {cournot(100, 1, NAN, 10), "invalid: cost_1 must be a finite number"},
      {cournot(100, 1, -1, 10), "invalid: cost_1 must not be negative"},
      {cournot(100, 1, 10, INFINITY), "invalid: cost_2 must be a finite number"},
      {cournot(100, 1, 10, -1), "invalid: cost_2 must not be negative"},
      {cournot(100, 1, 10, 90), kNoCournot},  // q2 < 0
      {cournot(100, 1, 0, 50), kNoCournot},   // q2 = 0 exactly
      {cournot(100, 1, 90, 10), kNoCournot},  // q1 < 0
      {stackelberg(100, -1, 10, 10), "invalid: price_slope must be positive"},
      {stackelberg(100, 1, NAN, 10), "invalid: cost_leader must be a finite number"},
      {stackelberg(100, 1, -1, 10), "invalid: cost_leader must not be negative"},
      {stackelberg(100, 1, 10, INFINITY), "invalid: cost_follower must be a finite number"},
      {stackelberg(100, 1, 10, -1), "invalid: cost_follower must not be negative"},
      {stackelberg(100, 1, 10, 40), kNoStackelberg},  // qF = 0 exactly
      {stackelberg(100, 1, 10, 60), kNoStackelberg},  // qF < 0
      {stackelberg(100, 1, 60, 0), kNoStackelberg},   // qL < 0
  };
  expect_outcomes(cases);
}

}  // namespace
}  // namespace ef
