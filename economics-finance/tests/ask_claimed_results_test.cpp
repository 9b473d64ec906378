// A figure the asker already worked out and wants checked is the result to compute, never a
// value the question states: it is set aside, and what it names is what is asked.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_solved_by;
using ask_test::expect_reading;
using ask_test::expect_target;

// By the asker's own working ("I worked out", "I calculated ... and got"), by a source ("my
// spreadsheet says", "my calculator shows ... as") or as an answer ("the textbook answer ... is").
TEST(AskClaimedResults, AFigureWorkedOutAlreadyIsSetAsideAndComputed) {
  const char* loan = R"({"principal":15000.0,"annual_rate":0.07,"years":4.0,"payments_per_year":12})";
  const Expected cases[] = {
      {"Sole seller, inverse demand P = 120 - 2Q, marginal cost a flat 20. I worked out a profit of 800 at the "
       "best output. Is that right?",
       "SOLVED", "monopoly", R"({"price_intercept":120.0,"price_slope":2.0,"marginal_cost":20.0})"},
      {"I borrowed $15,000 at 7% a year for 4 years, paid monthly. My spreadsheet says the payment is $359.19. "
       "Can you confirm the monthly payment?",
       "SOLVED", "loan_payment", loan},
      {"The textbook answer for the present value of $10,000 due in 8 years at 4% is $7,306.90. Can you check it?",
       "SOLVED", "present_value", R"({"future_value":10000.0,"rate":0.04,"periods":8.0})"},
      {"Face 1000, coupon 6% paid once a year, maturing in 5 years, yield 7% - my answer for the price was 959. "
       "Check my work?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.06,"years":5.0,"ytm":0.07,"frequency":1})"},
      {"My calculator shows the instalment each month for a 30-year, $240,000 mortgage at 6.25% as 1,580.17. "
       "Is that correct?",
       "SOLVED", "loan_payment",
       R"({"principal":240000.0,"annual_rate":0.0625,"years":30.0,"payments_per_year":12})"},
      {"I calculated the IRR of a project with flows -1000, 400, 500, 300 and got 8.9%. Did I get it right?",
       "SOLVED", "irr", R"({"cash_flows":[-1000.0,400.0,500.0,300.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // With nothing else asked, the words naming the claimed figure say what is asked.
  expect_target("Sole seller, inverse demand P = 120 - 2Q, marginal cost a flat 20. I worked out a profit of 800 "
                "at the best output. Is that right?",
                "monopoly", "profit");
  expect_target("I worked out the NPV at 10% for flows -5000, 2000, 2000, 2000 as -26.30. Please check my work.",
                "npv", "npv");
}

// A figure the asker thinks or reckons they will have, with a check asked: what it is worth
// then is asked, and "I'll" says "I will".
TEST(AskClaimedResults, AFigureReckonedIsTheValueLaterToCheck) {
  const Expected cases[] = {
      {"I put 6,500 away at 3.5% a year for 7 years and I reckon it will be worth 8,270. Is that right?", "SOLVED",
       "compound_interest", R"({"principal":6500.0,"rate":0.035,"years":7.0})"},
      {"An aunt gave me 12,000, which I invested at 4% for 9 years; I think I'll have 17,080. Am I right?", "SOLVED",
       "compound_interest", R"({"principal":12000.0,"rate":0.04,"years":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A figure named after it ("8.9% for the IRR", "4.32 for its duration"), a working
// said with its object between ("I worked it out as"), and a lone "correct?" as the check.
TEST(AskClaimedResults, AFigureNamedAfterItOrWorkedOutIsTheResultToCheck) {
  const char* flows = R"({"cash_flows":[-2000.0,700.0,900.0,800.0]})";
  const Expected cases[] = {
      {"Flows -2000, 700, 900, 800: I got 8.1% for the IRR. Is that right?", "SOLVED", "irr", flows},
      {"Flows -2000, 700, 900, 800 - I worked it out as an IRR of 8.1%, can you confirm?", "SOLVED", "irr", flows},
      {"I calculated 1,312.44 for the monthly payment on a 25-year $205,000 mortgage at 6.1%. Correct?", "SOLVED",
       "loan_payment", R"({"principal":205000.0,"annual_rate":0.061,"years":25.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_target("For a bond with par 500, 4 years left, a 4.5% coupon paid yearly and a 7% yield, the answer key "
                "gives 3.62 for its Macaulay duration. Is that right?",
                "bond_duration", "macaulay_duration");
}

// "Got" and "found" state a value as often as a result: a result only where a check is asked
// and nothing is worked out from a figure later in the sentence.
TEST(AskClaimedResults, AValueGotIsStatedUnlessItClosesAFigureToCheck) {
  const Expected cases[] = {
      {"We got a loan of $20,000 at 6% for 5 years. How big is each monthly repayment? Is that right?", "SOLVED",
       "loan_payment", R"({"principal":20000.0,"annual_rate":0.06,"years":5.0,"payments_per_year":12})"},
      {"I got 20,000 from my parents and invested it at 4.5% for 10 years. What will it have grown to?", "SOLVED",
       "compound_interest", R"({"principal":20000.0,"rate":0.045,"years":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // No check asked: the figure got is neither set aside nor placed as an input.
  expect_not_solved_by("$2,500 sits in a deposit for 6 years earning 5% with yearly compounding: what does it "
                       "become? I got $3,350.24 but my friend got something else.",
                       "compound_interest");
}

}  // namespace
