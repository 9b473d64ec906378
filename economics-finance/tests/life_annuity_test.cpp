/*
 * Exercises three procedures over mortality tables: life_annuity_due, temporary_annuity_due and
 * net_premium_whole_life. Inputs go to run as named values, and the results are held in case
 * arrays, so the procedures have already run by the time a loop looks at them. One test compares
 * outputs with independently computed sums, another ties the insurance sum to the annuity sum by
 * an identity, and the last pins the outcome text of input that gives no result. Several refusal
 * rows break more than one rule at once, which fixes the order in which the procedures check their
 * inputs.
 */
#include <cmath>
#include <vector>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// An annuity due pays at the start of each year survived, so the first payment is neither
// discounted nor at risk. For the closed table at 5% the survivals are 1, 0.9, 0.63 and 0.252, and
// the discounted terms 1 + 0.857143 + 0.571429 + 0.217687 give 2.646259, or 2646.26 for a payment
// of 1000.
TEST(LifeAnnuity, WorkedExamples) {
  // Expected values: python3, v = 1/(1+i), p the running survival product,
  // a = math.fsum([v**k*p[k] for k in range(n)]),
  // A = math.fsum([v**(k+1)*p[k]*q[k] for k in range(n)]), premium = (B*A)/a.
  const auto closed = numbers({0.1, 0.3, 0.6, 1});
  // This table does not end in 1, so it suits the temporary annuity alone, where the term bounds
  // the sum. At 4% over three years the sum is 1 + 0.99/1.04 + 0.9702/1.0816 = 2.848928.
  const auto three = numbers({0.01, 0.02, 0.03});
  // Rows without a payment or benefit rely on a default of 1. A negative rate makes v exceed 1: at
  // -0.5 v is 2 and the annuity is 1 + 1.8 + 2.52 + 2.016 = 7.336. At -0.99 v is 100, and the
  // largest power in the edge row is 100^154 = 1e308, which a double still holds; one more year
  // would overflow.
  const WorkedExample cases[] = {
      {"whole life annuity",
       run("life_annuity_due", {{"mortality_rates", closed}, {"interest_rate", num(0.05)}, {"payment", num(1000)}}),
       {{"apv", 2646.2585034013605}}},
      {"without interest: 1 + curtate expectation",
       run("life_annuity_due", {{"mortality_rates", closed}, {"interest_rate", num(0)}}), {{"apv", 2.782}}},
      {"one-year table pays once",
       run("life_annuity_due", {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}, {"payment", num(250)}}),
       {{"apv", 250}}},
      {"negative rate", run("life_annuity_due", {{"mortality_rates", closed}, {"interest_rate", num(-0.5)}}),
       {{"apv", 7.336}}},
      {"at the edge of the float range",
       run("life_annuity_due", {{"mortality_rates", numbers(sure_death_after(155))}, {"interest_rate", num(-0.99)}}),
       {{"apv", 1.0101010101008774e+308}}},
      {"temporary",
       run("temporary_annuity_due",
           {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", integer(3)}, {"payment", num(1000)}}),
       {{"apv", 2848.9275147928993}}},
      {"temporary, unit payment",
       run("temporary_annuity_due", {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", integer(2)}}),
       {{"apv", 1.9519230769230769}}},
      {"temporary on an open table",
       run("temporary_annuity_due",
           {{"mortality_rates", numbers({0.1, 0.3, 0.6})}, {"interest_rate", num(0.05)}, {"term", integer(3)}}),
       {{"apv", 2.4285714285714284}}},
      {"temporary over one year",
       run("temporary_annuity_due",
           {{"mortality_rates", numbers({0.5, 0.5})}, {"interest_rate", num(-0.3)}, {"term", integer(1)}, {"payment", num(7)}}),
       {{"apv", 7}}},
      {"net premium",
       run("net_premium_whole_life", {{"mortality_rates", closed}, {"interest_rate", num(0.05)}, {"benefit", num(1000)}}),
       {{"premium", 330.27298322928135}, {"insurance_apv", 873.9876903142208}, {"annuity_due", 2.6462585034013606}}},
      {"net premium, one-year table",
       run("net_premium_whole_life", {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}, {"benefit", num(1000)}}),
       {{"premium", 952.3809523809523}, {"insurance_apv", 952.3809523809523}, {"annuity_due", 1.0}}},
      {"net premium at a negative rate",
       run("net_premium_whole_life", {{"mortality_rates", closed}, {"interest_rate", num(-0.5)}}),
       {{"premium", 1.1363140676117776}, {"insurance_apv", 8.336}, {"annuity_due", 7.336}}},
  };
  expect_worked_examples(cases);
}

// On a closed table A = B (1 - d ä) with d = i / (1 + i): the insurance and the
// annuity sums must agree with each other, not only with themselves.
TEST(LifeAnnuity, NetPremiumSumsAgree) {
  // There is no expected value here: the identity supplies it from the procedure's own annuity
  // output.
  struct Case {
    std::vector<double> rates;
    double interest;
  };
  // The last table has a negative rate on purpose, since d then turns negative and the insurance
  // is worth more than the benefit. With i = -0.2, d is -0.25 and the annuity is 1 + 0.9375 +
  // 0.87890625 = 2.81640625, so the insurance must be 1000 * (1 + 0.25 * 2.81640625), about
  // 1704.10.
  const Case cases[] = {
      {{0.1, 0.3, 0.6, 1}, 0.05},
      {{0.002, 0.004, 0.01, 0.03, 0.08, 0.2, 0.5, 1}, 0.035},
      {{0.25, 0.25, 1}, -0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rates) + " at " + std::to_string(c.interest));
    const double benefit = 1000;
    ov::ProcedureResult r = run("net_premium_whole_life", {{"mortality_rates", numbers(c.rates)},
                                                          {"interest_rate", num(c.interest)},
                                                          {"benefit", num(benefit)}});
    // This has to be a fatal check, because the lines below read named outputs that a refused
    // result does not carry.
    ASSERT_EQ(outcome_of(r), "solved");
    // At 5% d is about 0.047619, and 1 - 0.047619 * 2.646259 gives 0.873988, the insurance value
    // per unit of benefit in the worked examples.
    const double d = c.interest / (1 + c.interest);
    const double insurance = output(r, "insurance_apv");
    // The identity holds exactly only in real arithmetic. The two sides round differently, so the
    // tolerance is scaled to the benefit: 1e-10 for 1000.
    EXPECT_NEAR(insurance, benefit * (1 - d * output(r, "annuity_due")), 1e-13 * benefit);
    // The premium is the level yearly amount whose annuity value equals the insurance value, hence
    // the quotient of the other two outputs.
    EXPECT_NEAR(output(r, "premium"), insurance / output(r, "annuity_due"), 1e-13 * benefit);
  }
}

// The rows with several faults show the order of the checks: table entries, then the rate, then
// the payment, then the term. Reordering the checks in a procedure changes which message comes
// back and fails here even though the input is still refused.
TEST(LifeAnnuity, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    const char* expected;
  };
  const auto three = numbers({0.01, 0.02, 0.03});
  const auto open = numbers({0.1, 0.3, 0.6});
  // Both ends are excluded, as the rows with -1 and 1 show. At -1 the discount factor 1/(1 + i)
  // would divide by zero.
  const char* kRate = "invalid: interest_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // Whole life sums need this, because without a final rate of 1 there would be survivors left
  // whose later payments the table says nothing about.
  const char* kNotClosed = "invalid: the table must end with q = 1 (no one survives past its last age)";
  // A message starting with "invalid:" marks input that breaks a stated rule. The overflow rows
  // break none: their table and rate are accepted, but the sum needs 100^155 = 1e310 or more, so
  // the outcome is "no answer" instead of an infinite value.
  const Case cases[] = {
      {"open table, annuity", run("life_annuity_due", {{"mortality_rates", open}, {"interest_rate", num(0.05)}}),
       kNotClosed},
      {"open table, premium", run("net_premium_whole_life", {{"mortality_rates", open}, {"interest_rate", num(0.05)}}),
       kNotClosed},
      {"rate 2 in the table before everything else",
       run("temporary_annuity_due", {{"mortality_rates", numbers({0.1, 2})},
                                     {"interest_rate", num(5)},
                                     {"term", integer(0)},
                                     {"payment", num(0)}}),
       "invalid: each mortality rate q is a probability between 0 and 1"},
      {"empty table", run("net_premium_whole_life", {{"mortality_rates", numbers({})}, {"interest_rate", num(0.05)}}),
       "invalid: mortality_rates needs at least 1 values"},
      {"rate -1", run("life_annuity_due", {{"mortality_rates", numbers({1})}, {"interest_rate", num(-1)}}), kRate},
      {"rate 1 before payment",
       run("temporary_annuity_due",
           {{"mortality_rates", three}, {"interest_rate", num(1)}, {"term", integer(1)}, {"payment", num(0)}}),
       kRate},
      {"NaN rate", run("net_premium_whole_life", {{"mortality_rates", numbers({1})}, {"interest_rate", num(NAN)}}),
       "invalid: interest_rate must be a finite number"},
      {"zero payment",
       run("life_annuity_due", {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}, {"payment", num(0)}}),
       "invalid: payment must be positive"},
      {"payment before term",
       run("temporary_annuity_due",
           {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", integer(4)}, {"payment", num(-1)}}),
       "invalid: payment must be positive"},
      {"zero benefit",
       run("net_premium_whole_life",
           {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}, {"benefit", num(0)}}),
       "invalid: benefit must be positive"},
      {"term past the table",
       run("temporary_annuity_due", {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", integer(4)}}),
       "invalid: term must be at most 3"},
      {"term 0",
       run("temporary_annuity_due", {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", integer(0)}}),
       "invalid: term must be at least 1"},
      {"fractional term",
       run("temporary_annuity_due", {{"mortality_rates", three}, {"interest_rate", num(0.04)}, {"term", num(2.5)}}),
       "invalid: term must be a whole number"},
      // v = 100 raised past the 154th year leaves the float range.
      {"overflowing discount",
       run("life_annuity_due", {{"mortality_rates", numbers(sure_death_after(156))}, {"interest_rate", num(-0.99)}}),
       "no answer"},
      {"overflowing discount, premium",
       run("net_premium_whole_life",
           {{"mortality_rates", numbers(sure_death_after(160))}, {"interest_rate", num(-0.99)}}),
       "no answer"},
  };
  for (const Case& c : cases) {
    // The label is the only thing that tells which row failed, since the same expected text occurs
    // in several rows.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

}  // namespace
}  // namespace ef
