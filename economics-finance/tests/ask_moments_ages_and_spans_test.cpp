// An ordinal that says when ("after the fourth payment") counts what is made by then; a
// reading that drops a word the question says gives way to a complete one that uses it; a
// span written as part of a word before a noun describes it; a person's age describes them;
// a count per year is never an amount; a percent is its phrase's; "buy a $1,000 bond for
// $965" pays the second amount; and an amount said to fall one period from now is the next
// one. Each class beside questions that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskMoments, AnOrdinalThatSaysWhenCountsWhatIsMadeByThen) {
  const char* loan = R"({"principal":100000.0,"annual_rate":0.06,"years":10.0,"payments_made":4,"payments_per_year":1})";
  const Expected cases[] = {
      {"A 10-year loan of 100,000 at 6% is repaid with equal annual payments. What is owed right after the fourth "
       "payment?",
       "SOLVED", "loan_balance", loan},
      // As before: in digits, and an ordinal that picks one payment.
      {"A 10-year loan of 100,000 at 6% is repaid with equal annual payments. What is owed right after the 4th "
       "payment?",
       "SOLVED", "loan_balance", loan},
      {"A 5-year loan of 20,000 at 6% with monthly payments: how much of the third payment is interest?", "SOLVED",
       "loan_payment_split",
       R"({"principal":20000.0,"annual_rate":0.06,"years":5.0,"payment_number":3,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMoments, HowFarIntoALoanIsNoTerm) {
  const char* loan = R"({"principal":20000.0,"annual_rate":0.05,"years":10.0,"payments_made":36,"payments_per_year":12})";
  const Expected cases[] = {
      {"I'm 3 years into a 10-year, $20,000 loan at 5% paid monthly. What is left to repay?", "SOLVED",
       "loan_balance", loan},
      // A loan taken out a span ago has been paid for that span.
      {"I took out a $20,000 loan 3 years ago at 5% for 10 years, paid monthly. What is left to repay?", "SOLVED",
       "loan_balance", loan},
      // The aside in brackets restates the span.
      {"I'm 3 years (36 payments) into a 10-year, $20,000 loan at 5% paid monthly. What is left to repay?",
       "SOLVED", "loan_balance", loan},
      // As before: money paid in for a span "into an account" is no moment.
      {"If you deposit 3,000 as each year begins for 12 years into a fund that earns 5 percent annually, what is "
       "the balance once year 12 ends?",
       "SOLVED", "future_value_annuity", R"({"payment":3000.0,"rate":0.05,"periods":12.0,"timing":"due"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMoments, AReadingThatDropsARecurrenceGivesWayToOneThatUsesIt) {
  const Expected cases[] = {
      {"If you deposit 3,000 as each year begins, for twelve years, into an account earning 5 percent "
       "annually, what is the balance once year 12 ends?",
       "SOLVED", "future_value_annuity", R"({"payment":3000.0,"rate":0.05,"periods":12.0,"timing":"due"})"},
      // As before: one deposit grows as one sum.
      {"If you deposit 3,000 once into an account earning 5 percent annually, what is the balance after twelve "
       "years?",
       "SOLVED", "compound_interest", R"({"principal":3000.0,"rate":0.05,"years":12.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMoments, AnAmountFallingOnePeriodFromNowIsTheNextOne) {
  const Expected cases[] = {
      {"Meridale Tools should pay a dividend of $3.15 a share one year from today; a share costs $52 and the "
       "dividend grows 4% a year. What return do holders require?",
       "SOLVED", "gordon_implied_return", R"({"price":52.0,"growth":0.04,"next_dividend":3.15})"},
      {"The dividend in one year is $1.65, growth is 3% a year and the required return 8.5%. What is a share "
       "worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.085,"growth":0.03,"next_dividend":1.65})"},
      {"A dividend of $0.90 is due next year, with 6% growth and investors wanting 11%. What would one share fetch?",
       "SOLVED",
       "gordon_growth", R"({"required_return":0.11,"growth":0.06,"next_dividend":0.9})"},
      // A word of the next one's meaning beside the plain name.
      {"An expected dividend of $0.90 with 6% growth, discounted at 11%: what would one share fetch?",
       "SOLVED", "gordon_growth", R"({"required_return":0.11,"growth":0.06,"next_dividend":0.9})"},
      // As before: the dividend just paid.
      {"Hollin Paper paid out $1.65 a share as its latest dividend; growth is 3% a year and the required return "
       "8.5%. What is a share worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.085,"growth":0.03,"dividend":1.65})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Where no value is over time, "today" of the asked result says nothing more; after a change
// "now" asks for what the change leaves, which is never read past. The last of a series in
// time may be said to hold now.
TEST(AskMoments, NowOfAResultOverNoTimeAndOfTheLastOfASeries) {
  const Expected cases[] = {
      {"Four airlines hold 40%, 25%, 20% and 15% of the seats on a route. What is their Herfindahl index today?",
       "SOLVED", "herfindahl_index", R"({"market_shares":[0.4,0.25,0.2,0.15]})"},
      {"A house was valued at 300,000, then 340,000, then 310,000 and now 355,000. What was the maximum drawdown?",
       "SOLVED", "max_drawdown", R"({"prices":[300000.0,340000.0,310000.0,355000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const ov::json::Value got = ov::ask::ask_question(
      ef::get_model(), "The required reserve ratio is raised from 8% to 11%. What is the simple money multiplier now?");
  EXPECT_NE(got.get("outcome").as_string().value_or(""), "SOLVED") << ov::json::write(got.get("inputs"));
}

TEST(AskSpans, ASpanSaidTwiceIsOneValue) {
  const Expected cases[] = {
      {"A 9-month European call struck at 45 trades for 3.40 while the shares are at 44 and the risk-free rate is "
       "5%. Using put-call parity, what should a 9-month put at the same strike cost?",
       "SOLVED", "put_call_parity", R"({"call_price":3.4,"spot":44.0,"strike":45.0,"time":0.75,"rate":0.05})"},
      // Two spans that differ are two values.
      {"A 2-year zero rate is 3% and a 3-year zero rate is 4%. What is the one-year forward rate two years out?",
       "SOLVED", "forward_rate", R"({"spot_rate_1":0.03,"maturity_1":2.0,"spot_rate_2":0.04,"maturity_2":3.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A span that holds as many payments as were counted, at how often they fall or the period of
// the rate, says them again; a sum needed by then is the value to reach.
TEST(AskSpans, ASpanHoldingThePaymentsCountedSaysThemAgain) {
  const Expected cases[] = {
      {"We need $9,000 in 2 years. Our bank pays 0.3% a month on savings, and we will make 24 deposits. How "
       "large do those deposits have to be?",
       "SOLVED", "sinking_fund", R"({"future_value":9000.0,"rate":0.003,"periods":24.0})"},
      {"We want $6,000 in 3 years for a car; we put money aside monthly at 0.2% per month, 36 deposits in all. "
       "Find the deposit.",
       "SOLVED", "sinking_fund", R"({"future_value":6000.0,"rate":0.002,"periods":36.0})"},
      // Said again after the count, the span leaves the one amount to the one input left; "pot"
      // names the balance at the end.
      {"Each month I pay 150 dollars into a pension on the first day of the month, and it earns 0.4% a month. "
       "What is in the pot after 180 payments, that is 15 years of saving?",
       "SOLVED", "future_value_annuity", R"({"payment":150.0,"rate":0.004,"periods":180.0,"timing":"due"})"},
      // A span that disagrees with the count is doubted.
      {"We need $9,000 in 2 years. Our bank pays 0.3% a month on savings, and we will make 30 deposits. How "
       "large do those deposits have to be?",
       "NEEDS_INPUT", "sinking_fund", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskSpans, ASpanInAWordBeforeANounDescribesIt) {
  const Expected cases[] = {
      {"One-year death probabilities for the next four ages are 0.02, 0.03, 0.04 and 0.05. What is the chance of "
       "being alive two years from now?",
       "SOLVED", "survival_probability", R"({"mortality_rates":[0.02,0.03,0.04,0.05],"years":2})"},
      {"With one-year mortality rates 0.02, 0.03, 0.04, what is the chance of surviving two years?", "SOLVED",
       "survival_probability", R"({"mortality_rates":[0.02,0.03,0.04],"years":2})"},
      // Without its hyphen, as said aloud: still the name of the rates, beside a term said alike.
      {"A policy pays 25,000 at death or at the end of a three year term; one year death rates run 0.01, 0.015 "
       "and 0.02, and interest is 5%. What is the endowment's net single premium?",
       "SOLVED", "endowment_insurance",
       R"({"mortality_rates":[0.01,0.015,0.02],"interest_rate":0.05,"term":3,"benefit":25000.0})"},
      // Joined to the thing it describes, where no answer of the capability depends on a span.
      {"A two-year treasury note pays 6.5% nominal and inflation runs at 2.5%. What is the real interest rate?",
       "SOLVED", "fisher_real_rate", R"({"nominal_rate":0.065,"inflation_rate":0.025})"},
      {"What is the effective annual rate on a 30-year mortgage at 6% compounded monthly?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.06,"periods_per_year":12})"},
      {"The 10-year Treasury yields 4%, the market should return 9% and the stock's beta is 1.2. What return should "
       "investors require of it?",
       "SOLVED", "capm", R"({"risk_free":0.04,"beta":1.2,"market_return":0.09})"},
      // Said of the result, a span is its horizon, which the daily returns give only for one day.
      {"Daily returns were 1%, -2%, 0.5%, -1%, 2% and -0.5%. By historical simulation, what is the 10-day VaR at "
       "95% of a 1 million position?",
       "NEEDS_INPUT", "historical_var", ""},
      {"Daily returns were 1%, -2%, 0.5%, -1%, 2% and -0.5%. By historical simulation, what is the one-day VaR at "
       "95% of a 1 million position?",
       "SOLVED", "historical_var",
       R"({"returns":[0.01,-0.02,0.005,-0.01,0.02,-0.005],"confidence":0.95,"portfolio_value":1000000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// How long data were gathered over says again what the data are, where their spacing changes
// no answer; for returns whose period counts it is still a value to place.
TEST(AskSpans, TheSpanDataWereGatheredOverRestatesThem) {
  const Expected cases[] = {
      {"Over the past two years, the quarter-end prices of a stock were 40, 44, 39, 35, 41, 46, 43 and 48. What was "
       "its maximum drawdown?",
       "SOLVED", "max_drawdown", R"({"prices":[40.0,44.0,39.0,35.0,41.0,46.0,43.0,48.0]})"},
      {"For 5 weeks, hours studied were 2, 4, 5, 7, 8 and test scores were 60, 66, 70, 79, 85. What is the "
       "correlation between them?",
       "SOLVED", "correlation", R"({"x":[2.0,4.0,5.0,7.0,8.0],"y":[60.0,66.0,70.0,79.0,85.0]})"},
      {"Over one year, a fund's monthly returns were 1%, 2%, -1% and 0.5%. What is its Sharpe ratio with a "
       "risk-free 0.1% a month?",
       "NEEDS_INPUT", "sharpe_ratio", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskSpans, APersonsAgeDescribesThem) {
  const char* stream = R"({"first_payment":40000.0,"rate":0.05,"growth":0.02,"periods":20})";
  const Expected cases[] = {
      {"She is 45 and will get $40,000 next year, rising 2% a year for 20 years. At 5%, what is that stream worth "
       "today?",
       "SOLVED", "growing_annuity", stream},
      {"He is 45 years old and will get $40,000 next year, rising 2% a year for 20 years. At 5%, what is that "
       "stream worth today?",
       "SOLVED", "growing_annuity", stream},
      {"I'm 40 and will receive $50,000 next year, rising 2% a year for 25 years. At 6%, what is that stream worth "
       "today?",
       "SOLVED", "growing_annuity", R"({"first_payment":50000.0,"rate":0.06,"growth":0.02,"periods":25})"},
      {"We pay 150 a month into a plan for our son for 204 months, until he's 17. At 0.4% a month, what will the "
       "plan hold then?",
       "SOLVED", "future_value_annuity", R"({"payment":150.0,"rate":0.004,"periods":204.0})"},
      // A bare age set off by commas after the one it is said of.
      {"Tomas, 58, will get $30,000 next year, rising 3% a year for 15 years. At 6%, what is that stream worth "
       "today?",
       "SOLVED", "growing_annuity", R"({"first_payment":30000.0,"rate":0.06,"growth":0.03,"periods":15})"},
      {"My aunt, 70, will receive $20,000 next year, rising 2% a year for 18 years. At 5%, what is that stream "
       "worth today?",
       "SOLVED", "growing_annuity", R"({"first_payment":20000.0,"rate":0.05,"growth":0.02,"periods":18})"},
      {"Investor, 35, buys a 1-year call struck at $40 on a stock at $42 with r = 5% and volatility 30%. What is "
       "the call worth?",
       "SOLVED", "black_scholes", R"({"spot":42.0,"strike":40.0,"time":1.0,"rate":0.05,"volatility":0.3})"},
      // Several ages set off together, and the decade of life someone is in.
      {"The borrowers, 29 and 35, take 300,000 over 30 years at 6% with monthly payments. What is the payment?",
       "SOLVED", "loan_payment",
       R"({"principal":300000.0,"annual_rate":0.06,"years":30.0,"payments_per_year":12})"},
      {"My parents, in their late 60s, will get 30,000 a year for 20 years. At 5%, what is that worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":30000.0,"rate":0.05,"periods":20.0})"},
      // Or opening an aside about them.
      {"Maria (41) puts 3,000 into savings at the end of every year for 10 years at 5%. How much will she have "
       "then?",
       "SOLVED", "future_value_annuity", R"({"payment":3000.0,"rate":0.05,"periods":10.0,"timing":"ordinary"})"},
      {"Our nurse friend (29, saving for a flat) leaves 12,000 in a 3-year certificate at 3.9% compounded monthly. "
       "What is the balance at maturity?",
       "SOLVED", "compound_interest", R"({"principal":12000.0,"rate":0.039,"years":3.0,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "in a year", "over a decade": a span of one period said with an article; a count of times
// before it makes it the period of a frequency instead.
TEST(AskSpans, ASpanOfOnePeriodSaidWithAnArticleIsOne) {
  const Expected read[] = {
      {"What is 2,500 worth over a decade at 3% compounded monthly?", "SOLVED", "compound_interest",
       R"({"principal":2500.0,"rate":0.03,"years":10.0,"periods_per_year":12})"},
      {"What does 900 grow to within a year at 8% compounded quarterly?", "SOLVED", "compound_interest",
       R"({"principal":900.0,"rate":0.08,"years":1.0,"periods_per_year":4})"},
      {"I save 150 a month for two decades at 6%. How much will I have?", "SOLVED", "future_value_annuity",
       R"({"payment":150.0,"rate":0.005,"periods":240.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
  // Whatever else the reading makes of it, "in a year" of "twice in a year" is no term of one year.
  const ov::json::Value got =
      ov::ask::ask_question(ef::get_model(), "Interest is added twice in a year at 8%; what does 900 grow to in 2 years?");
  const ov::json::Value* years = got.get("inputs").find("years");
  EXPECT_TRUE(years == nullptr || years->as_double().value_or(0) == 2.0) << ov::json::write(got.get("inputs"));
}

TEST(AskSpans, ACountPerYearIsNeverAnAmount) {
  // Whatever else the reading makes of it, 2,000 is no count of compoundings a year.
  const ov::json::Value got = ov::ask::ask_question(
      ef::get_model(),
      "If I put 2,000 into an account as each year starts, for 15 years at 6% a year, what will it hold?");
  const ov::json::Value* count = got.get("inputs").find("periods_per_year");
  EXPECT_TRUE(count == nullptr || count->as_double().value_or(0) <= 366) << ov::json::write(got.get("inputs"));
}

TEST(AskSpans, APercentIsTheInputItsPhraseNames) {
  const Expected cases[] = {
      {"Spending multiplier with an MPC of 0.8 and a 20% income tax?", "SOLVED", "spending_multiplier",
       R"({"mpc":0.8,"tax_rate":0.2})"},
      // As before: the input named before the number.
      {"With an MPC of 0.8 and an income tax rate of 20%, what is the spending multiplier?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.8,"tax_rate":0.2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskSpans, WhatIsBoughtForAnAmountPaysThatAmount) {
  const Expected cases[] = {
      {"She bought a $5,000 bond for $4,700; it pays 4% a year for 6 years. What is its yield to maturity?",
       "SOLVED", "bond_ytm", R"({"price":4700.0,"face":5000.0,"coupon_rate":0.04,"years":6.0})"},
      {"I can buy a $1,000 par bond for $920. With 8 years to run, it pays a 6% coupon twice a year. What yield "
       "does it give to maturity?",
       "SOLVED", "bond_ytm", R"({"price":920.0,"face":1000.0,"coupon_rate":0.06,"years":8.0,"frequency":2})"},
      {"A cottage bought for $180,000 sold for $260,000 nine years afterwards. Its compound annual growth rate?",
       "SOLVED", "cagr", R"({"begin_value":180000.0,"end_value":260000.0,"years":9.0})"},
      // As before: a bond's amount and no purchase.
      {"What is the price of a $1,000 bond with a 5% coupon and 6 years to maturity at a 6% yield?", "SOLVED",
       "bond_price", R"({"face":1000.0,"coupon_rate":0.05,"years":6.0,"ytm":0.06})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "When I turn 25": the age a person reaches is no value of the question; "turn 10,000 into"
// says no age.
TEST(AskAges, AnAgeReachedIsNoValue) {
  const Expected cases[] = {
      {"An aunt will hand me $12,000 when I turn 21, three years from now. At 4% a year, what is that worth today?",
       "SOLVED", "present_value", R"({"future_value":12000.0,"rate":0.04,"periods":3.0})"},
      {"Our son turns 18 in 7 years and will need 45,000 then. At 6%, how much must we set aside today?", "SOLVED",
       "present_value", R"({"future_value":45000.0,"rate":0.06,"periods":7.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
