/*
 * Exercises whole_life_insurance, term_insurance and endowment_insurance, whose benefit is
 * discounted from the end of the year of death. Worked examples compare the present values with
 * independent sums, and a separate test requires an endowment over a full closed table to equal
 * whole life cover exactly. The refusal test pins messages and the order of the checks, and it
 * also holds one extreme input that must still be solved. Results are computed while the case
 * arrays are built and compared afterwards.
 */
#include <cmath>
#include <vector>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Each term is the chance of dying in one particular year times the discount to that year's end.
// For the closed table at 5% the chances are 0.1, 0.27, 0.378 and 0.252, and the discounted terms
// 0.095238 + 0.244898 + 0.326531 + 0.207321 give 0.873988, or 873.99 for a benefit of 1000.
// Without interest the chances simply add up to 1, because death within the table is certain.
TEST(LifeInsurance, WorkedExamples) {
  // Expected values: python3, v = 1/(1+i), p the running survival product,
  // A = math.fsum([v**(k+1)*p[k]*q[k] for k in range(n)]), E = (v**n)*p[n].
  const auto closed = numbers({0.1, 0.3, 0.6, 1});
  // An open table: 0.941094 of the lives outlast its three years. In the endowment row that
  // remainder earns the pure endowment, 1000 * 0.941094 / 1.04^3 = 836.63, on top of 53.80 for
  // deaths within the term.
  const auto three = numbers({0.01, 0.02, 0.03});
  // Insurance discounts one year further than an annuity due over the same table, so its edge row
  // uses a table one year shorter: 154 years, where v^154 = 1e308 is still finite. A term given as
  // the float 2.0 counts as a whole number, whereas 1.5 is refused further down.
  const WorkedExample cases[] = {
      {"whole life",
       run("whole_life_insurance", {{"mortality_rates", closed}, {"interest_rate", num(0.05)}, {"benefit", num(1000)}}),
       {{"apv", 873.9876903142208}}},
      {"whole life without interest",
       run("whole_life_insurance", {{"mortality_rates", closed}, {"interest_rate", num(0)}}), {{"apv", 1.0}}},
      {"whole life at a negative rate",
       run("whole_life_insurance", {{"mortality_rates", closed}, {"interest_rate", num(-0.5)}}), {{"apv", 8.336}}},
      {"whole life, one-year table",
       run("whole_life_insurance", {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}}),
       {{"apv", 0.9523809523809523}}},
      {"whole life at the edge of the float range",
       run("whole_life_insurance",
           {{"mortality_rates", numbers(sure_death_after(154))}, {"interest_rate", num(-0.99)}}),
       {{"apv", 9.999999999998687e+307}}},
      {"term",
       run("term_insurance", {{"mortality_rates", three},
                              {"interest_rate", num(0.04)},
                              {"term", integer(3)},
                              {"benefit", num(100000)}}),
       {{"apv", 5379.672564861173}}},
      {"term, unit benefit",
       run("term_insurance",
           {{"mortality_rates", numbers({0.01, 0.02})}, {"interest_rate", num(0.04)}, {"term", integer(2)}}),
       {{"apv", 0.02792159763313609}}},
      {"term on an open table",
       run("term_insurance",
           {{"mortality_rates", numbers({0.1, 0.3})}, {"interest_rate", num(0.05)}, {"term", num(2.0)}}),
       {{"apv", 0.34013605442176864}}},
      {"endowment",
       run("endowment_insurance", {{"mortality_rates", three},
                                   {"interest_rate", num(0.04)},
                                   {"term", integer(3)},
                                   {"benefit", num(1000)}}),
       {{"apv", 890.4258648156573}, {"term_part", 53.796725648611734}, {"pure_endowment", 836.6291391670457}}},
      {"endowment over one year",
       run("endowment_insurance", {{"mortality_rates", three},
                                   {"interest_rate", num(0.04)},
                                   {"term", integer(1)},
                                   {"benefit", num(1000)}}),
       {{"apv", 961.5384615384614}, {"term_part", 9.615384615384615}, {"pure_endowment", 951.9230769230769}}},
  };
  expect_worked_examples(cases);
}

// Over the whole of a closed table nobody is left for the endowment, and the term
// cover is the whole life cover to the last bit.
TEST(LifeInsurance, EndowmentOverAClosedTableIsWholeLife) {
  // The final rate of 1 is what makes the exact comparisons below possible: the last survival
  // factor is 1 - 1, which is exactly zero in floating point.
  const auto closed = numbers({0.1, 0.3, 0.6, 1});
  ov::ProcedureResult whole = run(
      "whole_life_insurance", {{"mortality_rates", closed}, {"interest_rate", num(0.05)}, {"benefit", num(1000)}});
  // The term must equal the number of rates, four here. With a shorter one, some lives would reach
  // the end of the term and the pure endowment would be positive.
  ov::ProcedureResult endowment = run("endowment_insurance", {{"mortality_rates", closed},
                                                              {"interest_rate", num(0.05)},
                                                              {"term", integer(4)},
                                                              {"benefit", num(1000)}});
  // Stops the test before any output of a refused endowment is looked up.
  ASSERT_EQ(outcome_of(endowment), "solved");
  // The survival after four years is 0.252 * 0 = 0, and a finite discount times zero stays exactly
  // zero, so no tolerance is needed.
  EXPECT_EQ(output(endowment, "pure_endowment"), 0.0);
  // Adding a zero endowment cannot change the term part, so equality to the last bit holds as long
  // as both procedures sum the same terms in the same way. A different summation or discounting in
  // one of them could break this while leaving the worked examples within tolerance.
  EXPECT_EQ(output(endowment, "apv"), output(whole, "apv"));
  EXPECT_EQ(output(endowment, "term_part"), output(whole, "apv"));
}

// The combined rows fix the order table, rate, benefit, term. For example, a table entry of 2 is
// reported even though the term of 9 is also too long, and a benefit of 0 is reported ahead of
// that same term.
TEST(LifeInsurance, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    const char* expected;
  };
  // Two rates make 2 the longest permitted term, which is the limit quoted in the message for a
  // term of 3. The table is open, which term and endowment cover accept.
  const auto two = numbers({0.01, 0.02});
  // The text names -1 and 1 as limits, and both values are themselves refused.
  const char* kRate = "invalid: interest_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // The last row is not a refusal. With a rate of -0.99 over 160 years v^160 would be 1e320, which
  // becomes infinity in a double, and infinity times a zero death rate is NaN. To be solved, such
  // years must contribute nothing rather than go through that product.
  const Case cases[] = {
      {"rate -1", run("whole_life_insurance", {{"mortality_rates", numbers({1})}, {"interest_rate", num(-1)}}), kRate},
      {"rate 1", run("term_insurance", {{"mortality_rates", two}, {"interest_rate", num(1)}, {"term", integer(1)}}),
       kRate},
      {"infinite rate",
       run("endowment_insurance", {{"mortality_rates", two}, {"interest_rate", num(INFINITY)}, {"term", integer(1)}}),
       "invalid: interest_rate must be a finite number"},
      {"zero benefit",
       run("whole_life_insurance",
           {{"mortality_rates", numbers({1})}, {"interest_rate", num(0.05)}, {"benefit", num(0)}}),
       "invalid: benefit must be positive"},
      {"negative benefit",
       run("endowment_insurance",
           {{"mortality_rates", two}, {"interest_rate", num(0.05)}, {"term", integer(1)}, {"benefit", num(-5)}}),
       "invalid: benefit must be positive"},
      {"term past the table",
       run("term_insurance", {{"mortality_rates", two}, {"interest_rate", num(0.04)}, {"term", integer(3)}}),
       "invalid: term must be at most 2"},
      {"term 0", run("endowment_insurance", {{"mortality_rates", two}, {"interest_rate", num(0.04)}, {"term", integer(0)}}),
       "invalid: term must be at least 1"},
      {"fractional term",
       run("term_insurance", {{"mortality_rates", two}, {"interest_rate", num(0.04)}, {"term", num(1.5)}}),
       "invalid: term must be a whole number"},
      {"open table, whole life",
       run("whole_life_insurance", {{"mortality_rates", numbers({0.1, 0.3})}, {"interest_rate", num(0.05)}}),
       "invalid: the table must end with q = 1 (no one survives past its last age)"},
      {"table before term",
       run("term_insurance", {{"mortality_rates", numbers({0.1, 2})}, {"interest_rate", num(0.04)}, {"term", integer(9)}}),
       "invalid: each mortality rate q is a probability between 0 and 1"},
      {"rate before benefit",
       run("whole_life_insurance", {{"mortality_rates", numbers({1})}, {"interest_rate", num(2)}, {"benefit", num(0)}}),
       kRate},
      {"benefit before term",
       run("endowment_insurance",
           {{"mortality_rates", two}, {"interest_rate", num(0.04)}, {"term", integer(9)}, {"benefit", num(0)}}),
       "invalid: benefit must be positive"},
      // v = 100 raised past the 154th year leaves the float range.
      {"overflowing discount",
       run("whole_life_insurance",
           {{"mortality_rates", numbers(sure_death_after(155))}, {"interest_rate", num(-0.99)}}),
       "no answer"},
      // no one dies within the term: no benefit to discount, though v^160 leaves the doubles
      {"a discount beyond the doubles, no deaths",
       run("term_insurance", {{"mortality_rates", numbers(std::vector<double>(160, 0.0))},
                              {"interest_rate", num(-0.99)},
                              {"term", integer(160)}}),
       "solved"},
  };
  for (const Case& c : cases) {
    // The trace attaches the row's label to a failure, as the expected text alone does not
    // identify the row.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

}  // namespace
}  // namespace ef
