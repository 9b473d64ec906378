/*
 * Tests mortality tables at two levels. The kernel tests call mortality_table and
 * survival_probabilities directly on Python-style values, where the output of the first is the
 * input of the second; the others go through run to survival_probability and life_expectancy.
 * Together they cover conversion and validation of the rates, the running survival product, the
 * derived figures, and the messages for bad input. One more test looks at which outputs are
 * present, because a deferred death probability is left out when the table has no year left for
 * it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "procedures/life_kernels.h"
#include "procedures/script.h"

namespace ef {
namespace {

using namespace ef::testing;

// The float items of a list value (NaN for an item that is not a float).
std::vector<double> floats_of(const PyValue& list) {
  // The argument must hold a list, since its items are read through list_cell without a check of
  // the tag. NaN is a useful marker because it equals nothing, itself included, so a wrongly typed
  // item makes a comparison with expected values fail.
  std::vector<double> out;
  for (const PyValue& item : list_cell(list).items) {
    out.push_back(item.is(PyValueTag::Float) ? item.as_float() : NAN);
  }
  return out;
}

TEST(LifeTableKernels, SurvivalListIsARunningProduct) {
  // The survival list has one entry more than the rates: it starts with 1 for the present, and
  // entry k is the chance of being alive after k years.
  struct Case {
    std::vector<double> rates;
    std::vector<double> survival;  // exact: the float running product
  };
  // python3: p=[1.0]; [p.append(p[-1]*(1-x)) for x in q]
  const Case cases[] = {
      {{0.1, 0.3, 0.6, 1.0}, {1.0, 0.9, 0.63, 0.252, 0.0}},
      {{0.5, 1.0, 0.2, 0.0}, {1.0, 0.5, 0.0, 0.0, 0.0}},  // no survivor after a rate of 1
      {{1.0}, {1.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rates));
    // Passing false accepts a table that does not end in 1, which the second row needs: its last
    // rate is 0. Validation comes first because the survival product works on the list it returns.
    PyResult<PyValue> q = mortality_table(make_float_list(c.rates), false);
    ASSERT_TRUE(q.ok());
    PyResult<PyValue> p = survival_probabilities(q.value());
    ASSERT_TRUE(p.ok());
    // Vector equality compares the doubles exactly. The expected figures are the rounded products
    // themselves, so multiplying in another order could fail here.
    EXPECT_EQ(floats_of(p.value()), c.survival);
  }
}

TEST(LifeTableKernels, ClosedTableNeedsAnExactOne) {
  // Holds raw Python-style values rather than doubles, so that ints, a bool, a tuple and a bare
  // float can be fed in.
  struct Case {
    const char* label;
    PyValue rates;
    const char* error;  // nullptr: accepted, as a list of floats
  };
  const char* kNotClosed = "the table must end with q = 1 (no one survives past its last age)";
  // A last rate of 0.9999999999 is refused, so closing the table allows no tolerance. A bool does
  // not pass as a number, and a value that is not a sequence gets the same message as one that is
  // too short. The row with 1.5 first and 0.5 last breaks two rules and shows that the range check
  // comes before the closing check.
  const Case cases[] = {
      {"int 1 last", make_list({F(0.25), I(1)}), nullptr},
      {"tuple", make_tuple({I(0), F(1.0)}), nullptr},
      {"just below 1", make_list({F(0.25), F(0.9999999999)}), kNotClosed},
      {"bool item", make_list({PyValue::from_bool(true)}), "mortality_rates must be a finite number"},
      {"not a list", F(1.0), "mortality_rates needs at least 1 values"},
      {"above 1 and open", make_list({F(1.5), F(0.5)}),
       "each mortality rate q is a probability between 0 and 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PyResult<PyValue> q = mortality_table(c.rates, true);
    // An expected error ends the row here, since a failed result has no value for the checks below
    // to read.
    if (c.error) {
      ASSERT_TRUE(q.failed());
      EXPECT_EQ(q.error().kind, PyErrorKind::Value);
      EXPECT_EQ(q.error().message, c.error);
      continue;
    }
    ASSERT_TRUE(q.ok());
    ASSERT_TRUE(q.value().is(PyValueTag::List));
    // Integers must come back as floats. floats_of turns anything else into NaN, so this would
    // catch the int 1 of the first row if it were passed through unchanged.
    for (double rate : floats_of(q.value())) EXPECT_FALSE(std::isnan(rate));
  }
}

// The deferred figure is the chance of surviving the given years and then dying within the
// deferral. For rates 0.1, 0.3, 0.6 with one year and a deferral of two it is 0.9 * (1 - 0.7 *
// 0.4) = 0.648. The first row shows a default deferral of one year: 0.941094 * 0.05 = 0.0470547.
// For the closed table the curtate expectation is 0.9 + 0.63 + 0.252 = 1.782, and the complete one
// adds half a year.
TEST(LifeTable, WorkedExamples) {
  // Expected values: python3 with p as above, math.fsum(p[1:]) for the curtate sum.
  const WorkedExample cases[] = {
      {"survival, default deferral",
       run("survival_probability",
           {{"mortality_rates", numbers({0.01, 0.02, 0.03, 0.05})}, {"years", integer(3)}}),
       {{"survival", 0.9410939999999999},
        {"death_probability", 0.058906000000000125},
        {"deferred_death_probability", 0.047054700000000005}}},
      {"survival over 0 years",
       run("survival_probability", {{"mortality_rates", numbers({0.01, 0.02, 0.03, 0.05})},
                                    {"years", integer(0)},
                                    {"deferred_years", integer(2)}}),
       {{"survival", 1.0}, {"death_probability", 0.0}, {"deferred_death_probability", 0.02980000000000005}}},
      {"open table, deferral to its end",
       run("survival_probability", {{"mortality_rates", numbers({0.1, 0.3, 0.6})},
                                    {"years", num(1.0)},
                                    {"deferred_years", integer(2)}}),
       {{"survival", 0.9}, {"death_probability", 0.09999999999999998},
        {"deferred_death_probability", 0.648}}},
      // Over the whole table: no year is left to defer, so no deferred death probability
      // unless a deferral of 0 years is asked for, which gives 0.
      {"survival over the whole table",
       run("survival_probability",
           {{"mortality_rates", numbers({0.01, 0.02, 0.03, 0.05})}, {"years", integer(4)}}),
       {{"survival", 0.8940392999999999}, {"death_probability", 0.10596070000000013}}},
      {"the whole table, no deferral",
       run("survival_probability", {{"mortality_rates", numbers({0.01, 0.02, 0.03, 0.05})},
                                    {"years", integer(4)},
                                    {"deferred_years", integer(0)}}),
       {{"survival", 0.8940392999999999}, {"death_probability", 0.10596070000000013},
        {"deferred_death_probability", 0.0}}},
      {"expectation", run("life_expectancy", {{"mortality_rates", numbers({0.1, 0.3, 0.6, 1})}}),
       {{"curtate", 1.782}, {"complete", 2.282}}},
      {"expectation of a one-year table", run("life_expectancy", {{"mortality_rates", numbers({1})}}),
       {{"curtate", 0.0}, {"complete", 0.5}}},
  };
  expect_worked_examples(cases);
}

// What a deferral cannot give at the table's end is left out of the answer, not refused.
TEST(LifeTable, SurvivalOverTheWholeTableLeavesOutTheDeferredDeath) {
  const auto four = numbers({0.01, 0.02, 0.03, 0.05});
  // Collects the output names in the order the procedure gives them, so the comparisons below pin
  // the order as well as the presence.
  const auto names = [](const ov::ProcedureResult& r) {
    std::vector<std::string> out;
    // A refused result yields a null pointer and so an empty list, which fails the comparison
    // without throwing.
    if (const auto* solved = std::get_if<ov::ProcedureSolved>(&r)) {
      for (const auto& [key, value] : solved->outputs) out.push_back(key);
    }
    return out;
  };
  // Four years use up all four rates, so the default deferral of one year has nothing to apply to.
  // The call with three years leaves one rate, and the third output returns.
  EXPECT_EQ(names(run("survival_probability", {{"mortality_rates", four}, {"years", integer(4)}})),
            (std::vector<std::string>{"survival", "death_probability"}));
  EXPECT_EQ(names(run("survival_probability", {{"mortality_rates", four}, {"years", integer(3)}})),
            (std::vector<std::string>{"survival", "death_probability", "deferred_death_probability"}));
}

// The upper limit of a deferral is the table length minus the years: 4 - 3 = 1, and 4 - 4 = 0.
// Asking explicitly for two years at the table's end is therefore refused, although leaving the
// deferral out is accepted there.
TEST(LifeTable, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    const char* expected;
  };
  const auto four = numbers({0.01, 0.02, 0.03, 0.05});
  // Two rows break more than one rule. A rate of 1.0000001 is reported ahead of the 9 years that
  // exceed the table, and a deferral of 0.5 is reported as not whole, although it also exceeds the
  // limit of 0.
  const Case cases[] = {
      {"empty table", run("life_expectancy", {{"mortality_rates", numbers({})}}),
       "invalid: mortality_rates needs at least 1 values"},
      {"NaN rate", run("survival_probability", {{"mortality_rates", numbers({0.1, NAN})}, {"years", integer(1)}}),
       "invalid: mortality_rates must be a finite number"},
      {"rate above 1",
       run("survival_probability", {{"mortality_rates", numbers({0.1, 1.0000001})}, {"years", integer(9)}}),
       "invalid: each mortality rate q is a probability between 0 and 1"},
      {"negative rate", run("life_expectancy", {{"mortality_rates", numbers({-0.01, 1})}}),
       "invalid: each mortality rate q is a probability between 0 and 1"},
      {"open table, whole life", run("life_expectancy", {{"mortality_rates", numbers({0.1, 0.3, 0.6})}}),
       "invalid: the table must end with q = 1 (no one survives past its last age)"},
      {"years past the table", run("survival_probability", {{"mortality_rates", four}, {"years", integer(5)}}),
       "invalid: years must be at most 4"},
      {"negative years", run("survival_probability", {{"mortality_rates", four}, {"years", integer(-1)}}),
       "invalid: years must be at least 0"},
      {"fractional years", run("survival_probability", {{"mortality_rates", four}, {"years", num(1.5)}}),
       "invalid: years must be a whole number"},
      {"years to the end, a deferral given",
       run("survival_probability", {{"mortality_rates", four}, {"years", integer(4)}, {"deferred_years", integer(2)}}),
       "invalid: deferred_years must be at most 0"},
      {"years to the end, a fractional deferral",
       run("survival_probability", {{"mortality_rates", four}, {"years", integer(4)}, {"deferred_years", num(0.5)}}),
       "invalid: deferred_years must be a whole number"},
      {"a negative deferral",
       run("survival_probability", {{"mortality_rates", four}, {"years", integer(1)}, {"deferred_years", integer(-1)}}),
       "invalid: deferred_years must be at least 0"},
      {"deferral past the table",
       run("survival_probability", {{"mortality_rates", four}, {"years", integer(3)}, {"deferred_years", integer(2)}}),
       "invalid: deferred_years must be at most 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

}  // namespace
}  // namespace ef
