/*
 * Runs the capital budgeting procedures by key with named inputs and compares the outputs, the
 * residual of the answer's check or the refusal text with values worked out beforehand. The tables
 * call run() while they are being initialised, so by the time a loop or a helper looks at a row
 * its result is already there. Solved cases go through expect_worked_examples or expect_solved,
 * while refusals are reduced to one string by outcome_of and compared as text. One four-flow
 * project serves as the common input, and ends_only builds the long, mostly zero lists that push
 * powers of 1 + r out of the range of doubles. The tests share no mutable state and can run in any
 * order.
 */
#include <cmath>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// The flows add up to 200 undiscounted but are worth about -21.04 at 10%, so the same list serves
// both ways: its payback is 2.6 (300 is still open after period 2, and 300 / 500 = 0.6), yet its
// discounted payback at 10% is refused as not recovered. Changing a number here shifts expected
// values throughout the tests below.
const std::vector<double> kProject = {-1000, 300, 400, 500};

// A list of `count` flows: `first`, zeros, `last`.
std::vector<double> ends_only(size_t count, double first, double last) {
  // The count includes time 0, so the last flow falls in period count - 1: 200 flows span 199
  // periods. It must be at least 1, because front() and back() of an empty vector are undefined.
  std::vector<double> xs(count, 0.0);
  xs.front() = first;
  // Written after the first flow, so with a count of 1, where both are the same element, `last`
  // would win.
  xs.back() = last;
  return xs;
}

// Expected values: python3 following each procedure's steps (the formulas above
// each block), with sum() as the runtime's compensated sum.
TEST(CapitalBudgeting, ExamplesReproducedByTheRerunCheck) {
  // Several rows can be followed by hand. EAA over one period: NPV = -100 + 121 / 1.1 = 10, and 10
  // * 0.1 / (1 - 1 / 1.1) = 11. MIRR with a trailing zero: n is 2, the 1500 grows for one period
  // to 1680, and sqrt(1.68) - 1 = 0.296. Discounted payback at -50%: the flows grow to 300 / 0.5 =
  // 600 and 400 / 0.25 = 1600, so 400 is open after period 1 and 1 + 400 / 1600 = 1.25.
  const WorkedExample examples[] = {
      // PV(CF1..CFn) = npv_sum(r, [0.0] + flows[1:]); PI = PV / -CF0; NPV = PV + CF0.
      {"pi worked example",
       run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers(kProject)}}),
       {{"profitability_index", 0.9789631855747558},
        {"pv_future", 978.9631855747558},
        {"npv", -21.036814425244188}}},
      {"pi with nothing after the investment",
       run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers({-1000, 0, 0})}}),
       {{"profitability_index", 0}, {"pv_future", 0}, {"npv", -1000}}},
      {"pi with a later outflow",
       run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers({-1000, -100, 50})}}),
       {{"profitability_index", -0.049586776859504134},
        {"pv_future", -49.586776859504134},
        {"npv", -1049.5867768595042}}},
      // EAA = NPV r / (1 - (1 + r)^-n), NPV / n at r = 0.
      {"eaa worked example",
       run("equivalent_annual_annuity", {{"rate", num(0.1)}, {"cash_flows", numbers(kProject)}}),
       {{"eaa", -8.459214501510571}, {"npv", -21.036814425244188}}},
      {"eaa at rate 0 is the average",
       run("equivalent_annual_annuity", {{"rate", num(0)}, {"cash_flows", numbers(kProject)}}),
       {{"eaa", 200.0 / 3}, {"npv", 200}}},
      {"eaa over one period",
       run("equivalent_annual_annuity", {{"rate", num(0.1)}, {"cash_flows", numbers({-100, 121})}}),
       {{"eaa", 10.999999999999996}, {"npv", 10}}},
      {"eaa takes a positive first flow",
       run("equivalent_annual_annuity", {{"rate", num(0.1)}, {"cash_flows", numbers({1000, 300, 400, 500})}}),
       {{"eaa", 795.770392749244}, {"npv", 1978.9631855747557}}},
      // TV = sum CFt (1 + g)^(n - t) over inflows, PV = -sum CFt / (1 + f)^t over
      // outflows, MIRR = (TV / PV)^(1 / n) - 1.
      {"mirr worked example",
       run("mirr", {{"cash_flows", numbers(kProject)}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.09815669244631553}, {"terminal_value", 1324.3200000000002}, {"pv_outflows", 1000}}},
      {"mirr: zeros count as periods",
       run("mirr", {{"cash_flows", numbers({-1000, 0, 0, 1500})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.14471424255333187}, {"terminal_value", 1500}, {"pv_outflows", 1000}}},
      {"mirr: a trailing zero lengthens the horizon",
       run("mirr", {{"cash_flows", numbers({-1000, 1500, 0})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.29614813968157216}, {"terminal_value", 1680.0000000000002}, {"pv_outflows", 1000}}},
      {"mirr with two outflows",
       run("mirr", {{"cash_flows", numbers({-500, -500, 1500})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.2535663410560174}, {"terminal_value", 1500}, {"pv_outflows", 954.5454545454545}}},
      {"mirr with the inflow first",
       run("mirr", {{"cash_flows", numbers({1000, -1100})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.1200000000000001}, {"terminal_value", 1120}, {"pv_outflows", 999.9999999999999}}},
      {"mirr: an inflow at time 0 is compounded over every period",
       run("mirr", {{"cash_flows", numbers({1, 0, -1})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       {{"mirr", 0.2320000000000002}, {"terminal_value", 1.2544000000000002}, {"pv_outflows", 0.8264462809917354}}},
      {"mirr does not depend on the rates for one outflow now and one inflow at the end",
       run("mirr", {{"cash_flows", numbers({-1000, 1500})}, {"finance_rate", num(-0.9)}, {"reinvest_rate", num(0.9)}}),
       {{"mirr", 0.5}, {"terminal_value", 1500}, {"pv_outflows", 1000}}},
      // cum = F0; the first t with cum + Ft >= 0 gives (t - 1) + (-cum) / Ft.
      {"payback worked example", run("payback_period", {{"cash_flows", numbers(kProject)}}),
       {{"payback", 2.6}}},
      {"payback exactly at a period's end", run("payback_period", {{"cash_flows", numbers({-1000, 500, 500})}}),
       {{"payback", 2}}},
      {"payback within the first period", run("payback_period", {{"cash_flows", numbers({-100, 200})}}),
       {{"payback", 0.5}}},
      {"discounted payback worked example",
       run("discounted_payback", {{"rate", num(0.1)}, {"cash_flows", numbers({-1000, 300, 400, 500, 200})}}),
       {{"discounted_payback", 3.154000000000001}}},
      {"discounted payback at rate 0 is the payback",
       run("discounted_payback", {{"rate", num(0)}, {"cash_flows", numbers(kProject)}}),
       {{"discounted_payback", 2.6}}},
      {"discounted payback at a negative rate",
       run("discounted_payback", {{"rate", num(-0.5)}, {"cash_flows", numbers(kProject)}}),
       {{"discounted_payback", 1.25}}},
  };
  // Some expected values carry the rounding of the steps they were computed by, such as
  // 10.999999999999996 where exact arithmetic gives 11. If a procedure's order of operations
  // changes, recompute them by the new steps rather than tidying them.
  expect_worked_examples(examples);
}

// The rates just inside the bounds are accepted.
TEST(CapitalBudgeting, RatesCloseToTheBounds) {
  // The bounds themselves are refused, as RefusedInputs shows. At -0.999 the base 1 + r is 0.001,
  // and over the three periods of kProject its power is 1e-9, so the discounted flows grow large
  // but stay finite. A much longer list at this rate would overflow instead.
  for (double rate : {-0.999, 0.999}) {
    // The failure message below streams only the key, so the trace is what tells the two rates
    // apart.
    SCOPED_TRACE(rate);
    // The three procedures take the same two inputs, so one list serves them all. The array behind
    // an initializer_list initialised this way lives as long as the variable, which covers the
    // inner loop.
    const std::initializer_list<Given> given = {{"rate", num(rate)}, {"cash_flows", numbers(kProject)}};
    for (const char* key : {"npv", "profitability_index", "equivalent_annual_annuity"}) {
      // Only acceptance is tested here; the numbers at these rates are not compared.
      EXPECT_EQ(outcome_of(run(key, given)), "solved") << key;
    }
  }
}

// npv's check recomputes sum CFt (1 + r)^-t with one factor per flow (summed as the
// runtime's sum()), against Horner's rule in the answer; their difference counts
// relative to the gross present value sum |CFt| (1 + r)^-t.
TEST(CapitalBudgeting, NpvCheckRecomputesByTheTextbookFormula) {
  RunResult worked = run("npv", {{"rate", num(0.1)}, {"cash_flows", numbers(kProject)}});
  expect_solved(worked, {{"npv", -21.036814425244188}});
  // A residual above zero shows that the check really computes by another route: the two sums
  // round differently at 10%. Were the check to repeat the answer's own steps, the difference
  // would be exactly 0 and this line would fail.
  EXPECT_GT(residual_of(worked), 0.0);
  // The gross present value is about 1000 + 979 = 1979, so this bound allows the two sums to
  // differ by roughly 2e-12.
  EXPECT_LT(residual_of(worked), 1e-15);

  // At rate 0 the discount factors are 1 and the flows are small integers, so both routes are
  // exact and the residual can be compared with 0 without a tolerance.
  RunResult exact = run("npv", {{"rate", num(0)}, {"cash_flows", numbers({-100, 50, 60})}});
  expect_solved(exact, {{"npv", 10}});
  EXPECT_EQ(residual_of(exact), 0.0);
}

// The crossover check substitutes the rate into NPV(A - B) and NPV(A) afresh.
TEST(CapitalBudgeting, CrossoverRateCheckedBySubstitution) {
  // Both projects start with -1000, so the difference begins with a zero, which does not count as
  // a change of sign; the single change from -600 to 700 leaves one rate. Project B gives the same
  // value there: -1000 + 700 (6/7) + 500 (6/7)^2 = -1600/49, about -32.65.
  RunResult worked = run("crossover_rate", {{"cash_flows_a", numbers({-1000, 100, 1200})},
                                            {"cash_flows_b", numbers({-1000, 700, 500})}});
  // D = [0, -600, 700]: -600 v + 700 v^2 = 0 at v = 6/7, r = 1/6;
  // NPV(A) = -1000 + 100 (6/7) + 1200 (6/7)^2 = -1600/49.
  expect_solved(worked, {{"crossover_rate", 1.0 / 6}, {"npv_at_crossover", -1600.0 / 49}});

  // For A - B = [-1, 1e300] the root (r = 1e300) lies beyond the solver's reach:
  // refused instead of answered far from it.
  RunResult far = run("crossover_rate", {{"cash_flows_a", numbers({-1, 1e300})}, {"cash_flows_b", numbers({0, 0})}});
  // The text speaks of an internal rate of return because the crossover rate is the internal rate
  // of return of the differences A - B.
  EXPECT_EQ(outcome_of(far), "invalid: the internal rate of return is too large to be found (above 1e90 per period)");
}

// Rows with two bad inputs fix the order of the checks: profitability_index reports the rate
// before the flows, mirr the flows before the rates, and crossover_rate list A before list B. An
// "invalid:" outcome names a broken rule on the inputs, while "no answer" stands for inputs that
// pass those rules but whose arithmetic fails on the way.
TEST(CapitalBudgeting, RefusedInputs) {
  // The range is open at both ends, and values far outside it, such as 2 or 1e300, get the same
  // text. NaN is reported as not finite instead.
  const std::string rate_range = "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // Also expected for an empty list and for a plain number given in place of the list.
  const std::string too_few = "invalid: cash_flows needs at least 2 values";
  const std::string not_finite = "invalid: cash_flows must be a finite number";
  // Zero counts as not negative, and so does -0.0, which compares equal to 0.
  const std::string first_negative = "invalid: the first cash flow (the investment at time 0) must be negative";
  const std::string not_recovered = "invalid: the investment is not recovered within the cash flows given";
  // Zero flows count as neither, so a list of zeros is refused with this text too.
  const std::string in_and_out = "invalid: the cash flows need at least one inflow and one outflow";
  const std::string never = "invalid: the cash flows never change sign: there is no internal rate of return";
  struct Case {
    const char* label;
    RunResult result;
    std::string expected;
  };
  // The long lists are sized to leave the range of doubles. EAA: 0.001^-199 is 1e597. MIRR:
  // 1.99^1199 is about 1e358, and 0.01^200 = 1e-400 becomes 0 and is then divided by. In the last
  // row 0.01^162 is about 1e-324, which also rounds to 0, yet the zero flows are what gets
  // reported. The differences -100, 300, -200 have two roots, 0% and 100%, hence the refusal to
  // pick one.
  const Case cases[] = {
      {"npv rate 1", run("npv", {{"rate", num(1)}, {"cash_flows", numbers(kProject)}}), rate_range},
      {"npv rate -1", run("npv", {{"rate", num(-1)}, {"cash_flows", numbers(kProject)}}), rate_range},
      {"npv rate nan", run("npv", {{"rate", num(NAN)}, {"cash_flows", numbers(kProject)}}),
       "invalid: rate must be a finite number"},
      {"npv one flow", run("npv", {{"rate", num(0.1)}, {"cash_flows", numbers({-100})}}), too_few},
      {"npv a number for the list", run("npv", {{"rate", num(0.1)}, {"cash_flows", num(5)}}), too_few},
      {"npv infinite flow", run("npv", {{"rate", num(0.1)}, {"cash_flows", numbers({-100, INFINITY})}}), not_finite},
      {"pi rate before flows", run("profitability_index", {{"rate", num(2)}, {"cash_flows", numbers({})}}), rate_range},
      {"pi empty list", run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers({})}}), too_few},
      {"pi positive investment",
       run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers({1000, 300, 400, 500})}}), first_negative},
      {"pi zero investment", run("profitability_index", {{"rate", num(0.1)}, {"cash_flows", numbers({-0.0, 300})}}),
       first_negative},
      {"eaa rate huge", run("equivalent_annual_annuity", {{"rate", num(1e300)}, {"cash_flows", numbers(kProject)}}),
       rate_range},
      {"eaa: (1 + r)^-n overflows",
       run("equivalent_annual_annuity", {{"rate", num(-0.999)}, {"cash_flows", numbers(ends_only(200, -1, 1))}}),
       "no answer"},
      {"mirr flows before rates",
       run("mirr", {{"cash_flows", numbers({1})}, {"finance_rate", num(1)}, {"reinvest_rate", num(0.1)}}), too_few},
      {"mirr finance rate 1",
       run("mirr", {{"cash_flows", numbers(kProject)}, {"finance_rate", num(1)}, {"reinvest_rate", num(0.1)}}),
       "invalid: finance_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"mirr finance rate nan",
       run("mirr", {{"cash_flows", numbers(kProject)}, {"finance_rate", num(NAN)}, {"reinvest_rate", num(0.1)}}),
       "invalid: finance_rate must be a finite number"},
      {"mirr reinvest rate -1",
       run("mirr", {{"cash_flows", numbers(kProject)}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(-1)}}),
       "invalid: reinvest_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"mirr reinvest rate infinite",
       run("mirr", {{"cash_flows", numbers(kProject)}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(INFINITY)}}),
       "invalid: reinvest_rate must be a finite number"},
      {"mirr no outflow",
       run("mirr", {{"cash_flows", numbers({100, 200})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       in_and_out},
      {"mirr no inflow",
       run("mirr", {{"cash_flows", numbers({-100, -200})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       in_and_out},
      {"mirr zeros only",
       run("mirr", {{"cash_flows", numbers({0, 0})}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.12)}}),
       in_and_out},
      {"mirr: (1 + g)^n overflows",
       run("mirr", {{"cash_flows", numbers(ends_only(1200, 1, -1))}, {"finance_rate", num(0.1)}, {"reinvest_rate", num(0.99)}}),
       "no answer"},
      {"mirr: (1 + f)^t underflows, ZeroDivision",
       run("mirr", {{"cash_flows", numbers(ends_only(201, 1, -1))}, {"finance_rate", num(-0.99)}, {"reinvest_rate", num(0.1)}}),
       "no answer"},
      {"crossover unequal lengths",
       run("crossover_rate", {{"cash_flows_a", numbers({-1000, 100, 1200})}, {"cash_flows_b", numbers({-1000, 700})}}),
       "invalid: the two projects need cash flows over the same periods (lists of equal length)"},
      {"crossover identical projects",
       run("crossover_rate", {{"cash_flows_a", numbers(kProject)}, {"cash_flows_b", numbers(kProject)}}),
       "invalid: the two projects have the same cash flows: their net present values are equal at every rate"},
      {"crossover difference of one sign",
       run("crossover_rate", {{"cash_flows_a", numbers({-1000, 700})}, {"cash_flows_b", numbers({-1000, 500})}}),
       "invalid: the net present values of the two projects never cross: the differences of their cash flows never "
       "change sign"},
      {"crossover difference changes sign twice",
       run("crossover_rate", {{"cash_flows_a", numbers({-100, 300, -200})}, {"cash_flows_b", numbers({0, 0, 0})}}),
       "invalid: the cash flows change sign 2 times: the internal rate of return is not unique, so none is given"},
      {"crossover both lists invalid",
       run("crossover_rate", {{"cash_flows_a", numbers({-1000})}, {"cash_flows_b", numbers({})}}),
       "invalid: cash_flows_a needs at least 2 values"},
      {"crossover b not finite",
       run("crossover_rate", {{"cash_flows_a", numbers(kProject)}, {"cash_flows_b", numbers({-1000, NAN, 1, 1})}}),
       "invalid: cash_flows_b must be a finite number"},
      {"payback not recovered", run("payback_period", {{"cash_flows", numbers({-1000, 300, 400})}}), not_recovered},
      {"payback zero investment", run("payback_period", {{"cash_flows", numbers({0, 300, 400})}}), first_negative},
      {"payback zero later flow", run("payback_period", {{"cash_flows", numbers({-1000, 0, 1200})}}),
       "invalid: the payback period is defined here for cash flows after time 0 that are all positive"},
      {"payback one flow", run("payback_period", {{"cash_flows", numbers({-1000})}}), too_few},
      {"discounted payback not recovered",
       run("discounted_payback", {{"rate", num(0.1)}, {"cash_flows", numbers(kProject)}}), not_recovered},
      {"discounted payback rate before flows",
       run("discounted_payback", {{"rate", num(1)}, {"cash_flows", numbers({5})}}), rate_range},
      {"discounted payback: the flows' signs come before any discounting",
       run("discounted_payback", {{"rate", num(-0.99)}, {"cash_flows", numbers(ends_only(163, -1, 1))}}),
       "invalid: the payback period is defined here for cash flows after time 0 that are all positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The whole text is compared, so rewording a message in a procedure means changing it here as
    // well.
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

}  // namespace
}  // namespace ef
