// Market equilibrium and the incidence of a per-unit tax. Expected digits: python3
// with the same formulas in the same order of operations, e.g.
//   P=(a-c)/(b+d); Q=a-b*P; (Q*Q)/(2*b); c*P+((d*P)*P)/2 or (d*(P+c/d)**2)/2
#include <cmath>

#include "micro_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Demand is Q = a - b*P and supply is Q = c + d*P, so both slopes are passed as positive numbers
// and a negative c means supply starts at a positive price.
RunResult equilibrium(double a, double b, double c, double d) {
  return run("market_equilibrium", {{"demand_intercept", num(a)},
                                    {"demand_slope", num(b)},
                                    {"supply_intercept", num(c)},
                                    {"supply_slope", num(d)}});
}

// Takes the same curves as equilibrium, in the same order, so a taxed row can be compared with its
// untaxed market.
RunResult tax(double a, double b, double c, double d, double t) {
  return run("per_unit_tax", {{"demand_intercept", num(a)},
                              {"demand_slope", num(b)},
                              {"supply_intercept", num(c)},
                              {"supply_slope", num(d)},
                              {"tax", num(t)}});
}

TEST(MicroMarket, EquilibriumAndTax) {
  // In the first row P = 120 / 6 = 20 and Q = 60; supply starts at a price of 5, so producer
  // surplus is 4 * 15^2 / 2 = 450. A tax of 3 raises the buyer's price by 3 * 4 / 6 = 2 and lowers
  // the seller's by 1. Quantity falls by 4 to 56, and the deadweight loss is 3 * 4 / 2 = 6. Some
  // rows list only part of the outputs.
  const WorkedExample cases[] = {
      {"supply starts at a positive price: triangle", equilibrium(100, 2, -20, 4),
       {{"price", 20.0},
        {"quantity", 60.0},
        {"consumer_surplus", 900.0},
        {"producer_surplus", 450.0},
        {"total_surplus", 1350.0}}},
      {"supply through the origin: trapezoid with c = 0", equilibrium(100, 2, 0, 4),
       {{"price", 16.666666666666668},
        {"quantity", 66.66666666666666},
        {"consumer_surplus", 1111.1111111111109},
        {"producer_surplus", 555.5555555555557},
        {"total_surplus", 1666.6666666666665}}},
      {"positive supply intercept: trapezoid", equilibrium(100, 2, 20, 4),
       {{"price", 13.333333333333334},
        {"producer_surplus", 622.2222222222223},
        {"total_surplus", 1966.6666666666665}}},
      {"tax of 3", tax(100, 2, -20, 4, 3),
       {{"quantity", 56.0},
        {"buyer_price", 22.0},
        {"seller_price", 19.0},
        {"tax_revenue", 168.0},
        {"deadweight_loss", 6.0},
        {"buyer_share", 0.6666666666666666}}},
      {"tax on a trapezoid market", tax(100, 2, 0, 4, 3),
       {{"quantity", 62.666666666666664},
        {"buyer_price", 18.666666666666668},
        {"deadweight_loss", 6.0},
        {"buyer_share", 0.6666666666666666}}},
  };
  expect_exact_examples(cases);
}

TEST(MicroMarket, RefusedInputs) {
  // Price and quantity must both be strictly positive; exactly 0 counts as no crossing.
  const char* kNoCrossing = "invalid: the curves do not cross at a positive price and quantity";
  const char* kCloses =
      "invalid: the tax is so large that the market closes (no positive quantity or seller price)";
  // In the last row the untaxed price is 50 / 3 and the tax of 25 takes 50 / 3 off the seller,
  // leaving exactly 0 while buyers still want 50 units. Testing quantity alone would accept it.
  const Outcome cases[] = {
      {equilibrium(NAN, 2, -20, 4), "invalid: demand_intercept must be a finite number"},
      {equilibrium(0, 2, -20, 4), "invalid: demand_intercept must be positive"},
      {equilibrium(100, INFINITY, -20, 4), "invalid: demand_slope must be a finite number"},
      {equilibrium(100, -2, -20, 4), "invalid: demand_slope must be positive"},
      {equilibrium(100, 2, -INFINITY, 4), "invalid: supply_intercept must be a finite number"},
      {equilibrium(100, 2, -20, NAN), "invalid: supply_slope must be a finite number"},
      {equilibrium(100, 2, -20, 0), "invalid: supply_slope must be positive"},
      {equilibrium(100, 2, 200, 4), kNoCrossing},   // P < 0
      {equilibrium(100, 2, -200, 4), kNoCrossing},  // P = 50 but Q = 0 exactly
      {equilibrium(1e308, 1, -1e308, 1), kNoCrossing},  // P = inf, Q = -inf
      {tax(100, 2, -20, 4, 0), "invalid: tax must be positive"},
      {tax(100, 2, -20, 4, NAN), "invalid: tax must be a finite number"},
      {tax(100, 0, -20, 4, 0), "invalid: demand_slope must be positive"},  // curves first
      {tax(100, 2, 200, 4, 3), kNoCrossing},
      {tax(100, 2, -20, 4, 50), kCloses},  // Qt < 0
      {tax(100, 2, 50, 1, 25), kCloses},   // Qt = 50 but Ps = 0 exactly
  };
  expect_outcomes(cases);
}

// Needed because the worked examples may leave outputs out, so they can't pin the full list or its
// order.
TEST(MicroMarket, OutputsKeepTheResultOrder) {
  EXPECT_EQ(output_names(equilibrium(100, 2, -20, 4)),
            (std::vector<std::string>{"price", "quantity", "consumer_surplus", "producer_surplus",
                                      "total_surplus"}));
  EXPECT_EQ(output_names(tax(100, 2, -20, 4, 3)),
            (std::vector<std::string>{"quantity", "buyer_price", "seller_price", "tax_revenue",
                                      "deadweight_loss", "buyer_share"}));
}

// Overflow is not treated as invalid input: the run still yields outputs, and those that fit stay
// readable.
TEST(MicroMarket, OverflowingSurplusIsReturnedAndFailsItsCheck) {
  RunResult r = equilibrium(1e200, 1, 0, 1);  // Q * Q / 2 is 1.25e399
  ASSERT_EQ(outcome_of(r), "an output beyond the doubles");
  // The price is 1e200 / 2, well inside the range of doubles; only squaring the quantity leaves
  // it.
  EXPECT_EQ(output(r, "price"), 5e199);
  // NaN never equals itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(output(r, "consumer_surplus")));  // shown as null
  EXPECT_EQ(residual_of(r), INFINITY);
}

}  // namespace
}  // namespace ef
