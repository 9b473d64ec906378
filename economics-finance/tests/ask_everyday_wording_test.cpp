// Everyday words for the things the reader already knows: when in a period a payment
// falls, what is left of a loan, what is left out, and when a sum is paid. Each is read
// with its meaning or the question is doubted; none is taken without it.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::expect_not_read;
using ask_test::expect_not_solved_by;
using ask_test::NotRead;

TEST(AskEverydayWording, StartOfEachPeriodInOtherWordsMakesPaymentsDue) {
  const Expected cases[] = {
      {"What will I have if I save $1,200 at the commencement of every year for 7 years at 3%?", "SOLVED",
       "future_value_annuity", R"({"payment":1200.0,"rate":0.03,"periods":7.0,"timing":"due"})"},
      {"I add $900 at the top of each year for 5 years at 6%. What is the balance then?", "SOLVED",
       "future_value_annuity", R"({"payment":900.0,"rate":0.06,"periods":5.0,"timing":"due"})"},
      {"What is $4,000 a year for 15 years at 8% worth today if payments start right away?", "SOLVED",
       "present_value_annuity", R"({"payment":4000.0,"rate":0.08,"periods":15.0,"timing":"due"})"},
      {"pv of 3k/yr for 20 yrs at 5%, payments at beginning", "SOLVED", "present_value_annuity",
       R"({"payment":3000.0,"rate":0.05,"periods":20.0,"timing":"due"})"},
      {"FV of deposits of 300 a month for 3 years at 0.4% a month, deposits made at end", "SOLVED",
       "future_value_annuity", R"({"payment":300.0,"rate":0.004,"periods":36.0,"timing":"ordinary"})"},
      // "immediately after the last deposit" says when the balance is taken, not when deposits fall.
      {"Yearly deposits of 700 earn 4% for 6 years in arrears. What is the balance immediately after the last "
       "one?",
       "SOLVED", "future_value_annuity", R"({"payment":700.0,"rate":0.04,"periods":6.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskEverydayWording, WhatIsLeftOfALoanIsItsBalance) {
  const Expected cases[] = {
      {"What is the residual balance after 36 payments on a $150,000 mortgage at 5% over 20 years?", "SOLVED",
       "loan_balance", R"({"principal":150000.0,"annual_rate":0.05,"years":20.0,"payments_made":36})"},
      {"After 36 payments on a $150,000 mortgage at 5% over 20 years, how much is still owing?", "SOLVED",
       "loan_balance", R"({"principal":150000.0,"annual_rate":0.05,"years":20.0,"payments_made":36})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A word that leaves part of the question out changes what is asked: no capability computes
// it, so it is never answered as though the word were not there.
TEST(AskEverydayWording, WordsThatLeaveSomethingOutAreNotDropped) {
  const NotRead cases[] = {
      {"What will $800 a year for 6 years at 3% grow to, barring the final payment?", "barring"},
      {"What does $800 a year for 6 years at 3% grow to, excepting the first deposit?", "excepting"},
      {"What is the future value of $800 a year for 6 years at 3%, other than the last deposit?", "other"},
      {"What is the future value of $800 a year for 6 years at 3%, not counting the first deposit?", "not"},
  };
  for (const NotRead& c : cases) expect_not_read(c);
}

// A count a year that is no whole number is no count an integer input can take: rounding
// "every two years" to once a year computes what was not asked.
TEST(AskEverydayWording, ACountPerYearThatIsNoWholeNumberIsNotRounded) {
  expect_not_read({"How much is $2,500 worth in 8 years at 4% compounded biennially?", "biennially"});
}

// "today" beside a stated sum says when that sum is paid; it does not ask for a value now.
TEST(AskEverydayWording, TodayBesideASumSaysWhenItIsPaid) {
  const Expected cases[] = {
      {"What will $7,000 tucked away today be worth in 9 years at 4%?", "SOLVED", "compound_interest",
       R"({"principal":7000.0,"rate":0.04,"years":9.0})"},
      {"What is $7,000 received in 9 years worth today at 4%?", "SOLVED", "present_value",
       R"({"future_value":7000.0,"rate":0.04,"periods":9.0})"},
      {"What is $7,000 received 9 years from now worth today at 4%?", "SOLVED", "present_value",
       R"({"future_value":7000.0,"rate":0.04,"periods":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The sum payments are drawn from is there now: never the payment, nor a value at the end.
TEST(AskEverydayWording, ASumPaymentsComeOutOfIsNoPayment) {
  const NotRead cases[] = {
      {"What yearly amount can I pull out for 15 years from $250,000 earning 4%?", ""},
      {"What yearly amount can I spend for 15 years from savings of $250,000 earning 4%?", ""},
      {"What yearly amount can I take out for 15 years from a $250,000 nest egg earning 4%?", ""},
  };
  for (const NotRead& c : cases) expect_not_read(c);
  // "from 1,000 to 2,000" is a change, not a source.
  expect_reading({"What annual growth rate takes an investment from $1,000 to $2,000 over 6 years?", "SOLVED", "cagr",
                  R"({"begin_value":1000.0,"end_value":2000.0,"years":6.0})"});
}

// "twice" counts the sums it follows: one sum compounded is not what was asked.
TEST(AskEverydayWording, TwiceSaysASumRecurs) {
  expect_not_read({"I invest $3,000 twice at 5% for 8 years. What will I have?", ""});
  expect_not_read({"Twice I invest $3,000 at 5% for 8 years. What will I have?", ""});
}

// "at the very start" alone asks for a sum now; "at the start of each month" says when payments fall.
TEST(AskEverydayWording, AtTheOutsetAsksForASumNow) {
  expect_not_solved_by("How much do I need at the very start to withdraw $10,000 a year for 15 years at 4%?",
                       "future_value_annuity");
  expect_not_solved_by("How much must I have at the outset to take out $10,000 a year for 15 years at 4%?",
                       "future_value_annuity");
  expect_reading({"I save $100 at the start of each month for 2 years at 0.5% a month. What do I have at the end?",
                  "SOLVED", "future_value_annuity",
                  R"({"payment":100.0,"rate":0.005,"periods":24.0,"timing":"due"})"});
}

// "store #12" names a store; only an input that picks one thing ("payment #13") takes it.
TEST(AskEverydayWording, ANumberThatNamesAThingIsNoValue) {
  expect_not_solved_by("Branch #7 has fixed costs of $12,000 a month, sells at $20 a unit and has a variable cost of "
                       "$12 a unit. How many units must it sell to break even?",
                       "");
  expect_reading({"On a $90,000 loan at 6% for 15 years with monthly payments, how much of payment #13 is interest?",
                  "SOLVED", "loan_payment_split",
                  R"({"principal":90000.0,"annual_rate":0.06,"years":15.0,"payment_number":13,"payments_per_year":12})"});
}

// Which way a yield moves: said by the word of change, or by "lower" after a change either way;
// a second level with no word of change is no change.
TEST(AskEverydayWording, TheDirectionOfAChangeIsRead) {
  const Expected cases[] = {
      {"What is a 12-year bond with $1,000 face and a 5% coupon worth once the 6% market yield has moved 0.5% lower?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.05,"years":12.0,"ytm":0.06,"yield_change":-0.005})"},
      {"What is a 12-year bond with $1,000 face and a 5% coupon worth if the 6% market yield spikes by 0.5%?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.05,"years":12.0,"ytm":0.06,"yield_change":0.005})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_not_solved_by(
      "What is a 12-year bond with $1,000 face and a 5% coupon worth if the market yield is 6% and later 6.5%?", "");
}

// Words that say a second sum, a share of the term or the part of a loan still to run: a
// reading that leaves them unused computes something else.
TEST(AskEverydayWording, WordsOfASecondSumOrAPartOfTheTermAreNotDropped) {
  const NotRead cases[] = {
      {"I put in $4,000 now and the same again next year at 5%. What will I have after 8 years?", ""},
      {"What is $4,000 worth after 8 years at 5% if I add the same amount halfway?", ""},
      {"Halfway through a $180,000 20-year mortgage at 6% with monthly payments, what is the balance?", ""},
      {"What is the interest paid over the rest of a $120,000 loan at 5% for 20 years after 30 payments?", "rest"},
  };
  for (const NotRead& c : cases) expect_not_read(c);
  // "the rest in fund B" is the other weight, read as such.
  expect_reading({"Put 30% in fund A (return 8%, volatility 15%) and the rest in fund B (return 3%, volatility 5%) "
                  "with correlation 0.2. What is the expected return?",
                  "SOLVED", "two_asset_portfolio", ""});
}

// How often a list of returns comes, said after it, is how many periods make a year.
TEST(AskEverydayWording, HowOftenAListOfReturnsComesAfterIt) {
  const Expected cases[] = {
      {"What is the Sharpe ratio of returns of 2%, -1%, 3%, 1% per month with a risk-free rate of 0.2%?", "SOLVED",
       "sharpe_ratio", R"({"returns":[0.02,-0.01,0.03,0.01],"risk_free":0.002,"periods_per_year":12})"},
      {"What is the Sharpe ratio of returns 2%, -1%, 3% and 1% a quarter with a risk-free rate of 0.5%?", "SOLVED",
       "sharpe_ratio", R"({"returns":[0.02,-0.01,0.03,0.01],"risk_free":0.005,"periods_per_year":4})"},
      {"What is the Sharpe ratio of returns of 2%, -1%, 3%, 1% every week with a risk-free rate of 0.05%?", "SOLVED",
       "sharpe_ratio", R"({"returns":[0.02,-0.01,0.03,0.01],"risk_free":0.0005,"periods_per_year":52})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "paid per annum" after a coupon says how often it is paid, as "paid annually" does.
TEST(AskEverydayWording, PaidPerAPeriodSaysHowOften) {
  for (const char* how : {"per annum", "per year", "annually"}) {
    const std::string question = std::string("What is the price of a 12-year bond with $1,000 face and a 5% coupon paid ") +
                                 how + " if the market yield is 6%?";
    expect_reading({question.c_str(), "SOLVED", "bond_price",
                    R"({"face":1000.0,"coupon_rate":0.05,"years":12.0,"ytm":0.06,"frequency":1})"});
  }
}

// A sum needed by a time to come is no loan taken now, whatever the thing it buys.
TEST(AskEverydayWording, ASumNeededLaterIsNoLoan) {
  expect_reading({"I need $18,000 for a car in 5 years. At 4% a year, how much must I set aside at the end of each "
                  "year?",
                  "SOLVED", "sinking_fund",
                  R"({"future_value":18000.0,"rate":0.04,"periods":5.0,"timing":"ordinary"})"});
}

// "by the end of payment 24" says until when interest adds up; "in payment 24" picks one payment.
TEST(AskEverydayWording, ByTheEndOfAPaymentIsAMomentNotOnePayment) {
  const Expected cases[] = {
      {"I borrowed $30,000 for a truck over 5 years at 7% APR, paid monthly. How much interest will I have paid by "
       "the end of payment 24?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":30000.0,"annual_rate":0.07,"years":5.0,"payments_made":24,"payments_per_year":12})"},
      {"On a $30,000 loan over 5 years at 7% paid monthly, how much interest is in payment 24?", "SOLVED",
       "loan_payment_split",
       R"({"principal":30000.0,"annual_rate":0.07,"years":5.0,"payment_number":24,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A sum a deposit "reaches" is a value to come, whatever the tense: never the deposit itself.
TEST(AskEverydayWording, ASumReachedIsAValueToCome) {
  expect_reading({"What monthly deposit reaches $30,000 in 4 years at 6% a year compounded monthly?", "SOLVED",
                  "sinking_fund", R"({"future_value":30000.0,"rate":0.005,"periods":48.0})"});
}

// A result asked by the one-word name its own capability goes by ("vega") is that capability's,
// though the words around it are those of another that takes the same inputs.
TEST(AskEverydayWording, AResultAskedByItsOwnNameIsItsCapabilitys) {
  for (const char* asked : {"Compute the vega", "What is the gamma"}) {
    const std::string question = std::string(asked) +
                                 " of a European option on a stock priced at $90 with a strike of $95, 1 year to "
                                 "expiry, a 4% risk-free rate and 30% volatility?";
    expect_reading({question.c_str(), "SOLVED", "bs_greeks", ""});
  }
  expect_reading({"What is the call price of a European option on a stock at $90 with a strike of $95, 1 year to "
                  "expiry, a 4% rate and 30% volatility?",
                  "SOLVED", "black_scholes", ""});
}

// "regress x on y" makes x the dependent variable: written against the capability's own
// symbols, the reading says it cannot take the lists as named.
TEST(AskEverydayWording, RegressedTheOtherWayRoundIsNotTakenAsNamed) {
  expect_not_read({"Regress x on y with x = 1, 2, 3, 4, 5 and y = 2, 4, 5, 4, 6. What is the slope?", "Regress ... on"});
  expect_reading({"Regress y on x with x = 1, 2, 3, 4, 5 and y = 2, 4, 5, 4, 6. What is the slope?", "SOLVED",
                  "ols_simple", R"({"x":[1.0,2.0,3.0,4.0,5.0],"y":[2.0,4.0,5.0,4.0,6.0]})"});
}

// A move said of a price states no incomes: the income elasticity is not computed from it.
TEST(AskEverydayWording, AMoveSaidOfOneKindFillsNoPairOfAnother) {
  expect_not_solved_by("When the price rises from 10 to 12, quantity demanded falls from 100 to 90. What is the "
                       "income elasticity?",
                       "income_elasticity");
  expect_reading({"When income rises from 40000 to 44000, quantity demanded rises from 100 to 108. What is the "
                  "income elasticity?",
                  "SOLVED", "income_elasticity",
                  R"({"income_1":40000.0,"quantity_1":100.0,"income_2":44000.0,"quantity_2":108.0})"});
}

}  // namespace
