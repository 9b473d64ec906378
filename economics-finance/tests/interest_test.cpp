/*
 * Runs the simple, compound and continuous interest calculations and the doubling time by name,
 * first on worked inputs with known answers, then on inputs that must not give one. Refusals are
 * compared as whole texts, so a reworded message or a changed order of input checks shows up here.
 * The closing case sits on the largest accepted number of periods a year, next to a refusal one
 * above it.
 */
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

TEST(Interest, WorkedExamples) {
  expect_solved(run("simple_interest", {{"principal", num(1000)}, {"rate", num(0.05)}, {"years", num(3)}}),
                {{"interest", 150}, {"amount", 1150}});
  // A rate of 0 is accepted here, whereas doubling_time refuses it in the table below with the
  // same range message.
  expect_solved(run("simple_interest", {{"principal", num(1000)}, {"rate", num(0)}, {"years", num(3)}}),
                {{"interest", 0}, {"amount", 1000}});
  // Without periods_per_year the interest compounds once a year: 1000 * 1.05^2 = 1102.5.
  expect_solved(run("compound_interest", {{"principal", num(1000)}, {"rate", num(0.05)}, {"years", num(2)}}),
                {{"amount", 1102.5}, {"interest", 102.5}});
  expect_solved(run("compound_interest", {{"principal", num(1000)},
                                          {"rate", num(0.05)},
                                          {"years", num(10)},
                                          {"periods_per_year", integer(12)}}),
                {{"amount", 1647.0094976902801}, {"interest", 647.0094976902801}});
  expect_solved(run("compound_interest", {{"principal", num(1000)}, {"rate", num(0.05)}, {"years", num(0)}}),
                {{"amount", 1000}, {"interest", 0}});
  // 0.5^1e6 underflows to 0, which counts as an answer: the whole principal is lost.
  expect_solved(run("compound_interest", {{"principal", num(1000)}, {"rate", num(-0.5)}, {"years", num(1e6)}}),
                {{"amount", 0}, {"interest", -1000}});
  expect_solved(run("continuous_compounding", {{"principal", num(1000)}, {"rate", num(0.05)}, {"years", num(10)}}),
                {{"amount", 1648.7212707001281}, {"interest", 648.7212707001281}});
  // The exact time is ln 2 / ln 1.06 = 11.8957, against the estimate 72 / 6 = 12.
  expect_solved(run("doubling_time", {{"rate", num(0.06)}}),
                {{"periods", 11.895661045941875}, {"rule_of_72", 12}});
}

TEST(Interest, RefusedInputs) {
  struct Case {
    ov::ProcedureResult result;
    std::string expected;
  };
  // The second row has a bad principal and a bad rate, and the principal is the one named.
  // Overflow has two outcomes: 1.5^1e6 ends as an output beyond the doubles, while e^900 gives no
  // answer at all.
  const Case cases[] = {
      {run("simple_interest", {{"principal", num(1000)}, {"rate", num(-0.01)}, {"years", num(3)}}),
       "invalid: rate must be a decimal rate between 0 and 1 (write 5% or 0.05)"},
      {run("simple_interest", {{"principal", num(0)}, {"rate", num(-5)}, {"years", num(3)}}),
       "invalid: principal must be positive"},
      {run("compound_interest", {{"principal", num(1000)}, {"rate", num(1.0)}, {"years", num(1)}}),
       "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {run("compound_interest", {{"principal", num(1000)}, {"rate", num(0.5)}, {"years", num(1e6)}}),
       "an output beyond the doubles"},  // the amount itself
      {run("compound_interest",
           {{"principal", num(1)}, {"rate", num(0.1)}, {"years", num(1)}, {"periods_per_year", integer(0)}}),
       "invalid: periods_per_year must be at least 1"},
      {run("compound_interest", {{"principal", num(1)},
                                 {"rate", num(0.1)},
                                 {"years", num(1)},
                                 {"periods_per_year", integer(100001)}}),
       "invalid: periods_per_year must be at most 100000"},
      {run("continuous_compounding", {{"principal", num(1000)}, {"rate", num(0.9)}, {"years", num(1000)}}),
       "no answer"},
      {run("doubling_time", {{"rate", num(0)}}),
       "invalid: rate must be a decimal rate between 0 and 1 (write 5% or 0.05)"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected);
  // 100000 is the limit itself and must be accepted. The empty list names no outputs to compare.
  expect_solved(run("compound_interest", {{"principal", num(1)},
                                          {"rate", num(0.1)},
                                          {"years", num(1)},
                                          {"periods_per_year", integer(100000)}}),
                {});
}

}  // namespace
}  // namespace ef
