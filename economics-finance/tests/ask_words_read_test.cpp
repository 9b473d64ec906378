// Every word that changes what is computed must be read by the reading that answers: how
// often interest compounds or payments fall, when in each period they fall, which payment
// or which span of a loan is asked, how a number is scaled, and a part of a whole. A
// reading that leaves such a word unused is not solved; the reading that uses it is. Each
// class beside questions of the same shape that read as before.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ov::json::Value;

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::text_of;

// Not answered at all: a reading that would drop a word of the question is no answer.
void expect_not_solved_as(const char* question, const char* capability) {
  SCOPED_TRACE(question);
  const Value got = ov::ask::ask_question(ef::get_model(), question);
  EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && text_of(got, "capability") == capability)
      << ov::json::write(got.get("inputs"));
}

TEST(AskWordsRead, HowOftenInterestCompoundsIsReadOrTheReadingIsDoubted) {
  const Expected cases[] = {
      {"How much interest does 8,000 earn over 5 years at 3% compounded weekly?", "SOLVED", "compound_interest",
       R"({"principal":8000.0,"rate":0.03,"years":5.0,"periods_per_year":52})"},
      {"What does 8,000 grow to in 5 years at 3% interest compounded every day?", "SOLVED", "compound_interest",
       R"({"principal":8000.0,"rate":0.03,"years":5.0,"periods_per_year":365})"},
      {"What does a zero-coupon bond with face 5,000 maturing in 9 years cost at a 4% yield compounded continuously?",
       "SOLVED", "zero_coupon_bond", R"({"face":5000.0,"ytm":0.04,"years":9.0,"compounding":"continuous"})"},
      // As before: nothing said of compounding.
      {"How much interest does 8,000 earn over 5 years at 3% simple interest?", "SOLVED", "simple_interest",
       R"({"principal":8000.0,"rate":0.03,"years":5.0})"},
      {"What is a zero-coupon bond with face 5,000 maturing in 9 years worth at a 4% yield?", "SOLVED",
       "zero_coupon_bond", R"({"face":5000.0,"ytm":0.04,"years":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_not_solved_as("What is the total interest on 12,000 at 5% compounded monthly over 4 years?", "simple_interest");
  expect_not_solved_as("My savings compound continuously at 3%. What will 6,000 be in 10 years?", "compound_interest");
}

TEST(AskWordsRead, AnAmountPaidEveryPeriodIsNoSingleSum) {
  const Expected cases[] = {
      {"A prize pays out $1,500 as each quarter ends, for 12 quarters. Discounted at 1.5% per quarter, how much "
       "is it worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":1500.0,"rate":0.015,"periods":12.0,"timing":"ordinary"})"},
      // As before: one sum received once.
      {"What is $1,500 received in 12 quarters worth now at 1.5% per quarter?", "SOLVED", "present_value",
       R"({"future_value":1500.0,"rate":0.015,"periods":12.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_not_solved_as("I deposit $4,500 at the start of every year for 15 years at 6%; what will the account hold?",
                       "compound_interest");
  expect_not_solved_as("A tenant pays me 7,200 in each of the next five years. Discounting at 8%, what is that worth?",
                       "present_value");
  expect_not_solved_as("What is receiving $900 in each of the following 6 quarters worth now at 2% a quarter?",
                       "present_value");
  expect_not_solved_as("Contributing $3,000 as each year begins, for 20 years at 5%, what does the fund hold at the "
                       "end?",
                       "sinking_fund");
}

TEST(AskWordsRead, PaymentsAtTheStartOfEachPeriodAreAnAnnuityDue) {
  const Expected cases[] = {
      {"6 annual payments of $700 start today. At 4%, what are they worth now?", "SOLVED",
       "present_value_annuity", R"({"payment":700.0,"rate":0.04,"periods":6.0,"timing":"due"})"},
      {"What is a perpetuity of $250 a year worth at 5% if the first payment is made now?", "SOLVED", "perpetuity",
       R"({"payment":250.0,"rate":0.05,"timing":"due"})"},
      {"A lease costs $900 a month for 12 months, paid in advance. Discounted at 0.5% monthly, how much is it "
       "worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":900.0,"rate":0.005,"periods":12.0,"timing":"due"})"},
      // As before: nothing said of when the payments fall.
      {"Find the present value of 6 yearly payments of $700 at 4%.", "SOLVED", "present_value_annuity",
       R"({"payment":700.0,"rate":0.04,"periods":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // Loans are repaid as each period closes: "in advance" leaves no loan payment to read.
  expect_not_solved_as("What does each payment come to on a $20,000 loan at 6% for 5 years if the payments are made in "
                       "advance?",
                       "loan_payment");
}

TEST(AskWordsRead, EveryOtherWeekIsTwentySixTimesAYear) {
  const Expected cases[] = {
      {"A $160,000 mortgage at 4.5% for 25 years is paid every other week. What is each payment?", "SOLVED",
       "loan_payment", R"({"principal":160000.0,"annual_rate":0.045,"years":25.0,"payments_per_year":26})"},
      {"What is each payment on a $160,000 mortgage at 4.5% for 25 years paid twice a month?", "SOLVED",
       "loan_payment", R"({"principal":160000.0,"annual_rate":0.045,"years":25.0,"payments_per_year":24})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordsRead, APartOfALoanIsNotAnsweredByTheWholeLoan) {
  expect_not_solved_as("Ten years into my $250,000 mortgage at 5% over 30 years, how much interest have I paid so far?",
                       "loan_payment");
  expect_not_solved_as("For a $250,000 mortgage at 5% over 30 years, how much of the first monthly payment goes to "
                       "principal?",
                       "loan_payment");
  const Expected cases[] = {
      {"For a $250,000 mortgage at 5% over 30 years, how much of the first payment is interest?", "SOLVED",
       "loan_payment_split", R"({"principal":250000.0,"annual_rate":0.05,"years":30.0,"payment_number":1})"},
      {"Find the monthly payment for a $250,000 mortgage at 5% over 30 years.", "SOLVED", "loan_payment",
       R"({"principal":250000.0,"annual_rate":0.05,"years":30.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // Words that speak of the payments made so far, which the loan's payment does not take.
  expect_not_solved_as("Six years after taking out a $180,000 home loan at 4.5% for 20 years (paid monthly), how much "
                       "interest has it cost me so far?",
                       "loan_payment");
  expect_not_solved_as("I am 4 years into a 15-year car loan of $30,000 at 7%; what interest has gone out so far?",
                       "loan_payment");
}

TEST(AskWordsRead, HowLongUntilAProjectPaysBackIsItsPaybackPeriod) {
  const Expected cases[] = {
      {"A project costs 5000 and returns 1500, 2000, 2500 and 1000 over four years. When will it have paid back "
       "its cost?",
       "SOLVED", "payback_period", R"({"cash_flows":[-5000.0,1500.0,2000.0,2500.0,1000.0]})", 2.6},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_not_solved_as("With flows of -8000, 3000, 3500 and 4000, when do we get our money back?", "irr");
}

TEST(AskWordsRead, ScaleWordsScaleTheirNumber) {
  const Expected cases[] = {
      {"The public holds 25 cents of currency for every dollar of deposits and banks keep 10% of deposits as "
       "reserves. Find the money multiplier.",
       "SOLVED", "money_multiplier", R"({"reserve_ratio":0.1,"currency_ratio":0.25})"},
      {"Banks keep 8 out of every 100 dollars of deposits as reserves. Find the money multiplier.", "SOLVED",
       "money_multiplier", R"({"reserve_ratio":0.08})"},
      {"Find the present value of $900 received in 2 1/2 years at 6%.", "SOLVED", "present_value",
       R"({"future_value":900.0,"rate":0.06,"periods":2.5})"},
      {"Find the present value of $900 received in two and a half years at 6%.", "SOLVED", "present_value",
       R"({"future_value":900.0,"rate":0.06,"periods":2.5})"},
      {"In how many years does my money double at 7 1/4% a year?", "SOLVED", "doubling_time",
       R"({"rate":0.0725})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordsRead, NumbersAreReadOnlyAsWhatTheyAre) {
  const Expected cases[] = {
      // Years of the calendar are dates; two of them are the years between.
      {"Revenue grew from $2 million in 2016 to $3.5 million in 2023. What was the compound annual growth rate?",
       "SOLVED", "cagr", R"({"begin_value":2000000.0,"end_value":3500000.0,"years":7.0})"},
      // The outlay stays the first cash flow.
      {"A machine costs 12,000 and saves 3,000, 4,000, 5,000 and 6,000 over four years. What is its NPV at 8%?",
       "SOLVED", "npv", R"({"rate":0.08,"cash_flows":[-12000.0,3000.0,4000.0,5000.0,6000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A count spelled in words and joined to what it counts.
  const Expected counts[] = {
      {"Price a call with a two-step binomial tree: the stock is at 40, strike 42, 1 year to expiry, "
       "volatility 20%, risk-free rate 3%.",
       "SOLVED", "binomial_option",
       R"({"spot":40.0,"strike":42.0,"time":1.0,"rate":0.03,"volatility":0.2,"steps":2,"option_type":"call"})"},
      {"Value a put on a stock at 40 with a 4-step binomial tree, strike 42, 1 year, volatility 20%, risk-free 3%.",
       "SOLVED", "binomial_option",
       R"({"spot":40.0,"strike":42.0,"time":1.0,"rate":0.03,"volatility":0.2,"steps":4,"option_type":"put"})"},
      // A spelled count of nothing the capability counts stays a word.
      {"The last dividend paid was 2. In a two-stage model, dividends grow 12% a year for 3 years, then 4% "
       "forever. With a required return of 9%, what is one share worth?",
       "SOLVED", "two_stage_ddm",
       R"({"dividend":2.0,"high_growth":0.12,"high_growth_years":3,"stable_growth":0.04,"required_return":0.09})"},
  };
  for (const Expected& e : counts) expect_reading(e);
  // A year of the calendar is never an amount.
  expect_not_solved_as("In 2019 I invested at 5% compounded annually. What is it worth after 10 years?",
                       "compound_interest");
}

// Words that say something of a list or of the asker, not of a value, are read as such: a
// heading that its items are percents, the span the data was observed over, and the asker's
// own doubt. A percent of a number before a list is no heading, and a negation of a value stays.
TEST(AskWordsRead, HeadingsWindowsAndTheAskersDoubt) {
  const char* weekly = R"({"returns":[0.006,-0.014,0.009,-0.002,0.012,-0.021,0.003,0.004,-0.008,0.011],"confidence":0.9})";
  const Expected cases[] = {
      {"Weekly returns (%): 0.6, -1.4, 0.9, -0.2, 1.2, -2.1, 0.3, 0.4, -0.8, 1.1. What is the 90% historical VaR?",
       "SOLVED", "historical_var", weekly},
      {"Weekly returns in percent were 0.6, -1.4, 0.9, -0.2, 1.2, -2.1, 0.3, 0.4, -0.8, 1.1. What is the 90% "
       "historical VaR?",
       "SOLVED", "historical_var", weekly},
      // A few words on the items' order may stand between the heading and the list.
      {"Weekly returns (%), newest last: 0.6, -1.4, 0.9, -0.2, 1.2, -2.1, 0.3, 0.4, -0.8, 1.1. What is the 90% "
       "historical VaR?",
       "SOLVED", "historical_var", weekly},
      // The sign may stand before a word naming what changed, or in brackets after the list.
      {"Weekly % moves: 0.6, -1.4, 0.9, -0.2, 1.2, -2.1, 0.3, 0.4, -0.8, 1.1. What is the 90% historical VaR?",
       "SOLVED", "historical_var", weekly},
      {"What is the 90% historical VaR of these weekly returns: 0.6, -1.4, 0.9, -0.2, 1.2, -2.1, 0.3, 0.4, -0.8, "
       "1.1 (%)?",
       "SOLVED", "historical_var", weekly},
      {"NPV at 6%: -900, 300, 350, 400?", "SOLVED", "npv", R"({"rate":0.06,"cash_flows":[-900.0,300.0,350.0,400.0]})"},
      {"Over the past year the quarterly returns were 3%, -1%, 4% and 2%. What is the geometric mean return?", "SOLVED",
       "mean_returns", R"({"returns":[0.03,-0.01,0.04,0.02]})"},
      {"A press costs 30,000 and saves 8,000, 9,000, 10,000 and 11,000 over four years. What is its IRR? I'm not "
       "sure my spreadsheet is right.",
       "SOLVED", "irr", R"({"cash_flows":[-30000.0,8000.0,9000.0,10000.0,11000.0]})"},
      {"What is 2,000 worth after 3 years at 5% a year, not compounded?", "NEEDS_INPUT", "compound_interest", ""},
      // How often data were taken, said before the span they were taken over, is their spacing.
      {"Do the leaflets bring people in? Daily leaflets over the past 4 days numbered 120, 80, 150 and 90, and "
       "footfall on the same days was 300, 260, 340 and 270. How correlated are they?",
       "SOLVED", "correlation", R"({"x":[120.0,80.0,150.0,90.0],"y":[300.0,260.0,340.0,270.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "last" as a verb ("how long will it last?") picks no payment; "the last payment" still does.
TEST(AskWordsRead, LastAsAVerbPicksNothing) {
  const Expected cases[] = {
      {"My pension pot of $180,000 earns 3% a year. If I draw $15,000 a year at the end of each year, how many "
       "years will it last?",
       "SOLVED", "number_of_periods",
       R"({"present_value":180000.0,"payment":15000.0,"rate":0.03,"timing":"ordinary"})"},
      {"How much interest is in the last payment of an 8,000 loan at 7% for 2 years paid monthly?", "SOLVED",
       "loan_payment_split",
       R"({"principal":8000.0,"annual_rate":0.07,"years":2.0,"payment_number":24,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "per" with a noun no input takes asks for a share of the result ("per head", "per capita"),
// and "two of us" counts people, never a payment; "per" after a number or a unit of money
// says what the amount is for.
TEST(AskWordsRead, SharesPerPersonAndCountsOfPeopleAreNotReadPast) {
  const Expected cases[] = {
      {"We take out 24,000 at 5% over 6 years with monthly payments. What does each month cost per household?",
       "NEEDS_INPUT", "loan_payment", ""},
      {"A consol pays 700 a year and money costs 5%. What is it worth per holder?", "NEEDS_INPUT", "perpetuity", ""},
      // As before: what an amount or a price is for.
      {"A share's dividend of 1.50 grows 4% a year and holders want 10%. What is the price per share?", "SOLVED",
       "gordon_growth", R"({"required_return":0.1,"growth":0.04,"dividend":1.5})"},
      {"Demand is Qd = 500 - 20P and supply Qs = 50 + 10P, in dollars per kilo. What price do buyers pay with a tax of "
       "3 per kilo?",
       "SOLVED", "per_unit_tax",
       R"({"demand_intercept":500.0,"demand_slope":20.0,"supply_intercept":50.0,"supply_slope":10.0,"tax":3.0})"},
      // A word of an amount for each unit says what it is for, outside what is asked.
      {"Demand for pears is Qd = 300 - 5P and supply is Qs = -20 + 3P, with P the price per box. What is the "
       "equilibrium quantity?",
       "SOLVED", "market_equilibrium",
       R"({"demand_intercept":300.0,"demand_slope":5.0,"supply_intercept":-20.0,"supply_slope":3.0})"},
      {"Demand for pears is Qd = 300 - 5P and supply is Qs = -20 + 3P. What is the equilibrium price per capita?",
       "NEEDS_INPUT", "market_equilibrium", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
  // Words in brackets after a value say what it is made of; "per" in them still divides it.
  expect_reading({"My shop's fixed costs are $12k a month (rent, wages, insurance). Each cake sells for $20 and costs "
                  "$8 to make. How many cakes a month to break even?",
                  "SOLVED", "break_even", R"({"fixed_costs":12000.0,"price":20.0,"variable_cost":8.0})"});
  expect_reading({"We borrow 24,000 (per household) at 5% over 6 years with monthly payments. What is the payment?",
                  "NEEDS_INPUT", "loan_payment", ""});
  expect_not_solved_as("Spot rates are 2.5% for 1 year and 3.4% for 3 years (monthly compounding). What forward rate "
                       "applies from year 1 to year 3?",
                       "forward_rate");
  for (const char* capability : {"loan_payment", "loan_payment_split"}) {
    expect_not_solved_as("We take out 24,000 at 5% over 6 years, paid monthly, and two of us split it. What is the "
                         "monthly payment?",
                         capability);
  }
}

// "how many shares" asks for a count: an option's delta, never its price.
TEST(AskWordsRead, HowManySharesAsksForACount) {
  const Expected cases[] = {
      {"A call on a stock at 64 has strike 60, 9 months left, volatility 28% and a 3.5% rate. How many shares should "
       "I short for each call I write to stay hedged?",
       "SOLVED", "bs_greeks", R"({"spot":64.0,"strike":60.0,"time":0.75,"rate":0.035,"volatility":0.28})"},
      {"Spot 64, strike 60, 9 months, volatility 28%, rate 3.5%: how many dollars is the call worth?", "SOLVED",
       "black_scholes", R"({"spot":64.0,"strike":60.0,"time":0.75,"rate":0.035,"volatility":0.28})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "half", "a third of": a part of a whole changes what is computed; no reading takes it, so
// none is solved. A remark after the question that states no value ("I'd say about half")
// neither asks nor changes anything, nor does "what" inside it.
TEST(AskWordsRead, APartOfAWholeIsReadOrTheReadingIsDoubted) {
  expect_not_solved_as("Give me half the present worth of 6,000 due in 7 years at 5%.", "present_value");
  expect_not_solved_as("Give me the present worth of 6,000 due in 7 years at 5% if only half of it arrives.",
                       "present_value");
  const Expected remarked[] = {
      {"We owe $180,000 on a home loan at 5.5% over 20 years, paying each month. Over the first four years, how "
       "much interest do we pay? I'd say about half of what we hand over",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":180000.0,"annual_rate":0.055,"years":20.0,"payments_made":48,"payments_per_year":12})"},
      // As before: the question alone.
      {"Give me the present worth of 6,000 due in 7 years at 5%.", "SOLVED", "present_value",
       R"({"future_value":6000.0,"rate":0.05,"periods":7.0})"},
  };
  for (const Expected& e : remarked) expect_reading(e);
}

// A firm's name written in capitals before "Corp", "Inc" or "Airlines" names the firm, however
// its words name quantities elsewhere ("Beta", "Delta"): no reading is doubted for leaving them.
TEST(AskWordsRead, AFirmsNameIsNoWordOfTheModel) {
  const Expected cases[] = {
      {"Brokers see Beta Corp paying $2.10 next year, growing 4% a year; its shares cost $35. What return does that "
       "imply?",
       "SOLVED", "gordon_implied_return", R"({"price":35.0,"growth":0.04,"next_dividend":2.1})"},
      {"Delta Airlines borrows 40 million at 7% for 10 years with annual payments. What is each payment?", "SOLVED",
       "loan_payment", R"({"principal":40000000.0,"annual_rate":0.07,"years":10.0,"payments_per_year":1})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
