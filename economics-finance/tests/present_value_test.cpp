/*
 * Checks the value today of a single future sum, of a level endless payment and of a growing one,
 * by running the capabilities on literal inputs. Solved cases go through expect_solved, which
 * wants a small residual and matching outputs from the runner, then puts the same request through
 * the solver. Refused cases compare only the runner's outcome text, so a reworded message breaks
 * them. The tests share no state.
 */
#include <cmath>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Expected values from python3, e.g. 1102.5 * 1.05 ** -2.0 and 100 / (0.05 - -0.5).
TEST(PresentValue, WorkedExamples) {
  auto pv = [](double future_value, double rate, double periods) {
    return run("present_value", {{"future_value", num(future_value)}, {"rate", num(rate)}, {"periods", num(periods)}});
  };
  expect_solved(pv(1102.5, 0.05, 2), {{"present_value", 999.9999999999999}, {"discount_factor", 0.9070294784580498}});
  expect_solved(pv(1102.5, 0.05, 0), {{"present_value", 1102.5}, {"discount_factor", 1}});
  expect_solved(pv(-500, 0.1, 3.5), {{"present_value", -358.17527770307737}, {"discount_factor", 0.7163505554061548}});
  expect_solved(pv(0, 0.05, 2), {{"present_value", 0}});
  // 1.5 ** -2000 is about 1e-352, below the smallest double, so factor and value are both 0 and
  // the case still counts as solved.
  expect_solved(pv(1000, 0.5, 2000), {{"present_value", 0}, {"discount_factor", 0}});  // underflows quietly

  expect_solved(run("perpetuity", {{"payment", num(100)}, {"rate", num(0.05)}}), {{"present_value", 2000}});
  expect_solved(run("perpetuity", {{"payment", num(100)}, {"rate", num(0.05)}, {"timing", text("ordinary")}}),
                {{"present_value", 2000}});
  // Payments due come one period earlier, so the ordinary value earns one more period's interest:
  // 2000 * 1.05 = 2100.
  expect_solved(run("perpetuity", {{"payment", num(100)}, {"rate", num(0.05)}, {"timing", text("due")}}),
                {{"present_value", 2100}});
  expect_solved(run("perpetuity", {{"payment", num(-100)}, {"rate", num(0.05)}}), {{"present_value", -2000}});

  auto gp = [](double first_payment, double rate, double growth) {
    return run("growing_perpetuity",
               {{"first_payment", num(first_payment)}, {"rate", num(rate)}, {"growth", num(growth)}});
  };
  expect_solved(gp(100, 0.08, 0.03), {{"present_value", 2000}});
  expect_solved(gp(100, 0.05, -0.5), {{"present_value", 181.8181818181818}});
}

TEST(PresentValue, RefusedInputs) {
  // Equal rates are refused with this message too: 0.05 - 0.05 would divide by 0, and 0.03 - 0.08
  // would give a finite but meaningless -2000.
  const std::string growth_too_high =
      "invalid: the discount rate must exceed the growth rate (otherwise the value is infinite)";
  // The perpetuities need a rate above 0, while present_value accepts negative rates above -1,
  // hence the two wordings of the range.
  const std::string positive_rate = "invalid: rate must be a decimal rate between 0 and 1 (write 5% or 0.05)";
  struct Case {
    // Holding the base type drops the key and inputs that RunResult carries, which outcome_of does
    // not need.
    ov::ProcedureResult result;
    std::string expected;
  };
  const Case cases[] = {
      {run("present_value", {{"future_value", num(NAN)}, {"rate", num(0.05)}, {"periods", num(2)}}),
       "invalid: future_value must be a finite number"},
      {run("present_value", {{"future_value", num(100)}, {"rate", num(-1.0)}, {"periods", num(2)}}),
       "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {run("present_value", {{"future_value", num(100)}, {"rate", num(0.05)}, {"periods", num(-2)}}),
       "invalid: periods must not be negative"},
      {run("present_value", {{"future_value", num(100)}, {"rate", num(-0.5)}, {"periods", num(2000)}}),
       "an output beyond the doubles"},  // the discount factor 0.5 ** -2000
      {run("perpetuity", {{"payment", num(INFINITY)}, {"rate", num(0.05)}}),
       "invalid: payment must be a finite number"},
      {run("perpetuity", {{"payment", num(100)}, {"rate", num(0)}}), positive_rate},
      {run("perpetuity", {{"payment", num(100)}, {"rate", num(-0.05)}}), positive_rate},
      {run("perpetuity", {{"payment", num(100)}, {"rate", num(0.05)}, {"timing", text("beginning")}}),
       "invalid: timing is 'ordinary' (end of period) or 'due' (beginning of period)"},
      {run("growing_perpetuity", {{"first_payment", num(NAN)}, {"rate", num(0.08)}, {"growth", num(0.03)}}),
       "invalid: first_payment must be a finite number"},
      {run("growing_perpetuity", {{"first_payment", num(100)}, {"rate", num(0.03)}, {"growth", num(0.08)}}),
       growth_too_high},
      {run("growing_perpetuity", {{"first_payment", num(100)}, {"rate", num(0.05)}, {"growth", num(0.05)}}),
       growth_too_high},
      {run("growing_perpetuity", {{"first_payment", num(100)}, {"rate", num(0.05)}, {"growth", num(-1.0)}}),
       "invalid: growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {run("growing_perpetuity", {{"first_payment", num(100)}, {"rate", num(1.0)}, {"growth", num(1.0)}}),
       positive_rate},  // the rate is reported before the growth
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected);
}

// A value beyond the double range is no error of its own, but the check refuses it.
TEST(PresentValue, InfiniteValueFailsTheCheck) {
  ov::ProcedureResult r = run("perpetuity", {{"payment", num(1e308)}, {"rate", num(1e-10)}});
  // 1e308 / 1e-10 is 1e318, past the largest double of about 1.8e308. The result must still hold a
  // solved answer, since residual_of gives NaN for anything else, so the outcome is asserted
  // before the residual is read.
  ASSERT_EQ(outcome_of(r), "an output beyond the doubles");
  EXPECT_EQ(residual_of(r), INFINITY);
}

}  // namespace
}  // namespace ef
