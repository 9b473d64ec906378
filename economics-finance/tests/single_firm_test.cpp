// Monopoly and break-even. Expected digits: python3 with the same formulas in the
// same order of operations, e.g. Q=(A-c)/((2*B)+(2*e)); (P*Q)-((F+c*Q)+(e*Q)*Q).
#include <cmath>

#include "micro_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Monopoly output is (100 - 20) / (2 x 2) = 20 at price 100 - 2 x 20 = 60. Price would meet
// marginal cost at 40 units, so the deadweight loss is (60 - 20) x (40 - 20) / 2 = 400. A
// quadratic cost of 1 raises marginal cost to 20 + 2Q, which cuts output to 80 / 6. Break-even
// quantity is fixed costs plus target over the margin: 12000 / 20 = 600.
TEST(MicroFirm, MonopolyAndBreakEven) {
  // Digits such as the profit of 33.333333333333144 carry the rounding of one order of operations,
  // so rearranging a formula in the procedure can change them. The last two break-even cases have
  // nothing to recover, one because the target cancels the fixed costs and one because both costs
  // are 0, and expect a quantity of 0 instead of a refusal.
  const WorkedExample cases[] = {
      {"monopoly, defaults",
       run("monopoly",
           {{"price_intercept", num(100)}, {"price_slope", num(2)}, {"marginal_cost", num(20)}}),
       {{"quantity", 20.0},
        {"price", 60.0},
        {"profit", 800.0},
        {"lerner_index", 0.6666666666666666},
        {"deadweight_loss", 400.0}}},
      {"monopoly, fixed and quadratic cost",
       run("monopoly", {{"price_intercept", num(100)},
                        {"price_slope", num(2)},
                        {"marginal_cost", num(20)},
                        {"fixed_cost", num(500)},
                        {"cost_quadratic", num(1)}}),
       {{"quantity", 13.333333333333334},
        {"price", 73.33333333333333},
        {"profit", 33.333333333333144},
        {"lerner_index", 0.36363636363636354},
        {"deadweight_loss", 88.88888888888887}}},
      {"monopoly, zero marginal cost",
       run("monopoly",
           {{"price_intercept", num(100)}, {"price_slope", num(2)}, {"marginal_cost", num(0)}}),
       {{"quantity", 25.0},
        {"price", 50.0},
        {"profit", 1250.0},
        {"lerner_index", 1.0},
        {"deadweight_loss", 625.0}}},
      {"break-even, default target",
       run("break_even", {{"fixed_costs", num(10000)}, {"price", num(50)}, {"variable_cost", num(30)}}),
       {{"quantity", 500.0},
        {"revenue", 25000.0},
        {"contribution_margin", 20.0},
        {"contribution_margin_ratio", 0.4}}},
      {"break-even, target profit",
       run("break_even", {{"fixed_costs", num(10000)},
                          {"price", num(50)},
                          {"variable_cost", num(30)},
                          {"target_profit", num(2000)}}),
       {{"quantity", 600.0}, {"revenue", 30000.0}}},
      {"break-even, target cancelling the fixed costs",
       run("break_even", {{"fixed_costs", num(10000)},
                          {"price", num(50)},
                          {"variable_cost", num(30)},
                          {"target_profit", num(-10000)}}),
       {{"quantity", 0.0}, {"revenue", 0.0}}},
      {"break-even, no costs at all",
       run("break_even", {{"fixed_costs", num(0)}, {"price", num(50)}, {"variable_cost", num(0)}}),
       {{"quantity", 0.0}, {"contribution_margin", 50.0}, {"contribution_margin_ratio", 1.0}}},
  };
  expect_exact_examples(cases);
}

// Covers each input being non-finite or out of its range, then the conditions that join several
// inputs. Zero is refused for the intercept, the slope and the price, but accepted for the costs.
TEST(MicroFirm, RefusedInputs) {
  // Takes all five inputs, so the optional fixed and quadratic costs are explicit in each case and
  // no default is involved.
  auto monopoly = [](double A, double B, double c, double F, double e) {
    return run("monopoly", {{"price_intercept", num(A)},
                            {"price_slope", num(B)},
                            {"marginal_cost", num(c)},
                            {"fixed_cost", num(F)},
                            {"cost_quadratic", num(e)}});
  };
  // The arguments are fixed costs, price, variable cost and target profit; swapping the middle two
  // turns a margin of 20 into one of -20, which is the first kNoMargin case.
  auto break_even = [](double F, double p, double v, double T) {
    return run("break_even", {{"fixed_costs", num(F)},
                              {"price", num(p)},
                              {"variable_cost", num(v)},
                              {"target_profit", num(T)}});
  };
  // Equality is refused too: a marginal cost of 100 against an intercept of 100 would give a
  // quantity of 0.
  const char* kNothingProduced =
      "invalid: the demand intercept must exceed marginal cost (otherwise nothing is produced)";
  // This also keeps the division defined: at price 50 and variable cost 50 the margin that divides
  // the fixed costs is 0.
  const char* kNoMargin =
      "invalid: the price must exceed the variable cost per unit (no positive contribution margin)";
  // The expected strings carry the "invalid: " prefix themselves. The last case sits one unit past
  // the limit: a target of -10001 leaves -1 to cover and is refused, while -10000 leaves exactly 0
  // and is solved in the test above.
  const Outcome cases[] = {
      {monopoly(INFINITY, 2, 20, 0, 0), "invalid: price_intercept must be a finite number"},
      {monopoly(-100, 2, 20, 0, 0), "invalid: price_intercept must be positive"},
      {monopoly(100, NAN, 20, 0, 0), "invalid: price_slope must be a finite number"},
      {monopoly(100, 0, 20, 0, 0), "invalid: price_slope must be positive"},
      {monopoly(100, 2, NAN, 0, 0), "invalid: marginal_cost must be a finite number"},
      {monopoly(100, 2, -1, 0, 0), "invalid: marginal_cost must not be negative"},
      {monopoly(100, 2, 20, INFINITY, 0), "invalid: fixed_cost must be a finite number"},
      {monopoly(100, 2, 120, -1, 0), "invalid: fixed_cost must not be negative"},  // before c < A
      {monopoly(100, 2, 20, 0, NAN), "invalid: cost_quadratic must be a finite number"},
      {monopoly(100, 2, 20, 0, -0.5), "invalid: cost_quadratic must not be negative"},
      {monopoly(100, 2, 120, 0, 0), kNothingProduced},
      {monopoly(100, 2, 100, 0, 0), kNothingProduced},
      {break_even(NAN, 50, 30, 0), "invalid: fixed_costs must be a finite number"},
      {break_even(-1, 50, 30, 0), "invalid: fixed_costs must not be negative"},
      {break_even(10000, INFINITY, 30, 0), "invalid: price must be a finite number"},
      {break_even(10000, 0, 30, 0), "invalid: price must be positive"},
      {break_even(10000, 50, NAN, 0), "invalid: variable_cost must be a finite number"},
      {break_even(10000, 50, -30, 0), "invalid: variable_cost must not be negative"},
      {break_even(10000, 50, 30, -INFINITY), "invalid: target_profit must be a finite number"},
      {break_even(10000, 30, 50, 0), kNoMargin},
      {break_even(10000, 50, 50, 0), kNoMargin},
      {break_even(10000, 50, 30, -10001),
       "invalid: fixed costs plus the target profit must not be negative"},
  };
  expect_outcomes(cases);
}

}  // namespace
}  // namespace ef
