// Words a question writes in short or everyday forms, a heading before the question, numbers
// that restate a list's length, values dated by calendar years, payments of any name counted,
// a number that makes way so that every stated value finds its input, and a rate given as
// the result of another reading, and two series asked how correlated. Each class beside questions
// that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskWordForms, ShortFormsAndEverydayNamesReadAsTheModelsWords) {
  const char* greeks = R"({"spot":100.0,"strike":105.0,"time":0.5,"rate":0.03,"volatility":0.2})";
  // "one-day" states the horizon as "1-day" would.
  const char* var = R"({"mean":0.0002,"std_dev":0.015,"confidence":0.99,"horizon":1.0,"portfolio_value":500000.0})";
  const Expected cases[] = {
      {"A 6-month call struck at 105 on a stock at 100, r 3%, vol 20%: what is its delta?", "SOLVED", "bs_greeks",
       greeks},
      {"With a daily mean return of 0.02% and a std dev of 1.5%, what is the one-day 99% VaR of a $500,000 fund?",
       "SOLVED", "parametric_var", var},
      {"Daily returns average 0.02% with a stdev of 1.5%. What is the one-day 99% VaR of a $500,000 fund?", "SOLVED",
       "parametric_var", var},
      {"The bus fare rose from $2 to $2.50 and daily riders fell from 10,000 to 9,000. What is the arc price "
       "elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":10000.0,"price_2":2.5,"quantity_2":9000.0})"},
      {"A ferry line faces demand P = 90 - 3Q and each trip costs it 15 at the margin. What fare should it charge?",
       "SOLVED", "monopoly", R"({"price_intercept":90.0,"price_slope":3.0,"marginal_cost":15.0})"},
      // Notes: "E(r)" and "exp ret" for the expected return, "s.d." and "sd" for the standard deviation.
      {"Fund A: E(r) 7%, s.d. 12%; fund B: exp ret 2%, sd 4%; corr 0.3. With 55% in A, what is the portfolio s.d.?",
       "SOLVED", "two_asset_portfolio",
       R"({"weight_1":0.55,"return_1":0.07,"return_2":0.02,"sd_1":0.12,"sd_2":0.04,"correlation":0.3})"},
      // As before: the words written out.
      {"A 6-month call struck at 105 on a stock at 100, r 3%, volatility 20%: what is its delta?", "SOLVED",
       "bs_greeks", greeks},
      {"Daily returns average 0.02% and their standard deviation is 1.5%. What is the one-day 99% VaR of a "
       "$500,000 fund?",
       "SOLVED", "parametric_var", var},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordForms, AHeadingBeforeAColonIsNotWhatIsAsked) {
  const char* term = R"({"mortality_rates":[0.01,0.02,0.03],"interest_rate":0.05,"term":3,"benefit":10000.0})";
  const Expected cases[] = {
      {"Study notes: the single premium of a 3-year term insurance paying 10,000, i = 5%, q = (0.01, 0.02, "
       "0.03)?",
       "SOLVED", "term_insurance", term},
      {"Revision: one-off premium of a 3-year term insurance paying 10,000, i = 5%, q = (0.01, 0.02, 0.03)?",
       "SOLVED", "term_insurance", term},
      {"Study guide: the present value of 5,000 due in 4 years at 6% a year?", "SOLVED", "present_value",
       R"({"future_value":5000.0,"rate":0.06,"periods":4.0})"},
      // As before: a heading followed by the values names what is asked.
      {"Present value: 5,000 due in 4 years, 6% a year.", "SOLVED", "present_value",
       R"({"future_value":5000.0,"rate":0.06,"periods":4.0})"},
      {"Payback: -900, 200, 300, 400, 500.", "SOLVED", "payback_period", R"({"cash_flows":[-900.0,200.0,300.0,400.0,500.0]})"},
      // A closing name with no question mark is what is asked, not the heading.
      {"Home loan: $410,000 borrowed at 5.2% p.a. over 25 yrs, monthly repayments. Monthly pmt", "SOLVED",
       "loan_payment", R"({"principal":410000.0,"annual_rate":0.052,"years":25.0,"payments_per_year":12})"},
      // As before: a closing clause that says when deposits fall names nothing asked.
      {"future value of 300 a yr over 15 yrs at 5%, each paid in at the start of its yr", "SOLVED",
       "future_value_annuity",
       R"({"payment":300.0,"rate":0.05,"periods":15.0,"timing":"due"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordForms, PricingAnAnnuityAsksForItsValue) {
  const Expected cases[] = {
      {"Price a lifelong annuity-due of 1 a year given mortality rates 0.2, 0.5, 1 at 4% interest.", "SOLVED",
       "life_annuity_due", R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.04,"payment":1.0})"},
      {"Price an annuity-due of 1 a year paid while alive for at most 3 years, mortality rates 0.05, 0.1, 0.2, at 5% interest.",
       "SOLVED", "temporary_annuity_due",
       R"({"mortality_rates":[0.05,0.1,0.2],"interest_rate":0.05,"term":3,"payment":1.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskCountedLists, ANumberThatCountsAListRestatesItsLength) {
  const Expected cases[] = {
      {"Given these 6 daily returns: 0.5%, -1%, 0.8%, -2%, 1.2%, -0.4%, what is the 95% historical VaR of a $3 "
       "million portfolio?",
       "SOLVED", "historical_var",
       R"({"returns":[0.005,-0.01,0.008,-0.02,0.012,-0.004],"confidence":0.95,"portfolio_value":3000000.0})"},
      {"A project has these 4 cash flows: -1200, 350, 450, 600. What is its NPV at 8%?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-1200.0,350.0,450.0,600.0]})"},
      {"Over the past 3 years the fund returned 6%, -3% and 9%. What was the arithmetic mean return?", "SOLVED",
       "mean_returns", R"({"returns":[0.06,-0.03,0.09]})"},
      // A count that does not match the list is a value the reading cannot place.
      {"A project has these 5 cash flows: -1200, 350, 450, 600. What is its NPV at 8%?", "NEEDS_INPUT", "npv",
       ""},
      {"Over the past 4 years the fund returned 6%, -3% and 9%. What was the arithmetic mean return?", "NEEDS_INPUT",
       "mean_returns", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskCalendarYears, ValuesAtTwoYearsAreTheEndsOfTheChange) {
  const char* revenue = R"({"begin_value":2100000.0,"end_value":3400000.0,"years":7.0})";
  const Expected cases[] = {
      {"Revenue was $2.1 million in 2015 and $3.4 million in 2022. What was the compound annual growth rate?",
       "SOLVED", "cagr", revenue},
      {"In 2022: 3.4 million. In 2015: 2.1 million. What is the CAGR?", "SOLVED", "cagr", revenue},
      {"The town had 40,000 residents in 2010 and 52,000 in 2020. At what average yearly rate did it grow?", "SOLVED",
       "cagr", R"({"begin_value":40000.0,"end_value":52000.0,"years":10.0})"},
      // As before: the ends named by their verbs.
      {"A house bought for $200,000 was sold for $290,000 eight years later. What was the annual rate of "
       "appreciation?",
       "SOLVED", "cagr", R"({"begin_value":200000.0,"end_value":290000.0,"years":8.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRivalNumbers, APlacedNumberMakesWayWhereThatPlacesEveryValue) {
  const char* bond = R"({"price":920.0,"face":1000.0,"coupon_rate":0.04,"years":10.0,"frequency":1})";
  const Expected cases[] = {
      {"A 10-year bond paying 4% coupons once a year with a par value of $1,000 sells for $920. What is its yield "
       "to maturity?",
       "SOLVED", "bond_ytm", bond},
      {"A bond with face value $500 trading at $480 pays a 3% annual coupon for 5 years. Find the YTM.", "SOLVED",
       "bond_ytm", R"({"price":480.0,"face":500.0,"coupon_rate":0.03,"years":5.0,"frequency":1})"},
      // As before: the price named by its own words.
      {"A 10-year bond paying 4% coupons once a year with a face value of $1,000 is priced at $920. What is its "
       "yield to maturity?",
       "SOLVED", "bond_ytm", bond},
      // The index level, the strike and the call's price each point at more than one of
      // spot, strike and call price; only one placement gives all three a place.
      {"A stock index trades at 3,900 with a 2% dividend yield. A 6-month European call struck at 4,000 "
       "costs 150 and the risk-free rate is 5%. What is the matching put worth?",
       "SOLVED", "put_call_parity",
       R"({"call_price":150.0,"spot":3900.0,"strike":4000.0,"time":0.5,"rate":0.05,"dividend_yield":0.02})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskCountedPayments, AnAmountOfCountedPaymentsOfAnyNameRecurs) {
  const Expected cases[] = {
      {"What do 12 annual deposits of 2,500 grow to at 4%?", "SOLVED", "future_value_annuity",
       R"({"payment":2500.0,"rate":0.04,"periods":12.0})"},
      {"What do 10 yearly contributions of 1,000 amount to at 6% a year?", "SOLVED", "future_value_annuity",
       R"({"payment":1000.0,"rate":0.06,"periods":10.0})"},
      {"I put 300 into savings as each month closes, 24 deposits in all, at 0.5% a month. What will I have "
       "right after the last one?",
       "SOLVED", "future_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":24.0,"timing":"ordinary"})"},
      // A count in brackets after the span restates it.
      {"A plan: $300 paid in as each month ends for 4 years (48 deposits), earning 0.4% a month. What will it "
       "hold at the end?",
       "SOLVED", "future_value_annuity", R"({"payment":300.0,"rate":0.004,"periods":48.0,"timing":"ordinary"})"},
      // As before: one deposit grows as one sum, and an age counts nothing after it.
      {"What does a deposit of 2,500 grow to in 12 years at 4%?", "SOLVED", "compound_interest",
       R"({"principal":2500.0,"rate":0.04,"years":12.0})"},
      {"What is a 75-year-old's chance of living 2 more years, given mortality rates 0.05, 0.06, 0.07?", "SOLVED",
       "survival_probability", R"({"mortality_rates":[0.05,0.06,0.07],"years":2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskCountedPayments, OnceAYearAfterARateCountsItsPayments) {
  const Expected cases[] = {
      {"A 10-year bond pays 6% once a year on a face of 100 and is priced at 95. What is its yield to maturity?",
       "SOLVED", "bond_ytm", R"({"price":95.0,"face":100.0,"coupon_rate":0.06,"years":10.0,"frequency":1})"},
      {"A 10-year bond pays 6% twice a year on a face of 100 and is priced at 95. What is its yield to maturity?",
       "SOLVED", "bond_ytm", R"({"price":95.0,"face":100.0,"coupon_rate":0.06,"years":10.0,"frequency":2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRivalNumbers, ARateGivenAsAResultIsNoInputOfTheReadingThatComputesIt) {
  const Expected cases[] = {
      {"An investor is after an effective yearly return of 8%. What rate compounded monthly gives that?", "SOLVED",
       "nominal_rate", R"({"effective_rate":0.08,"periods_per_year":12})"},
      {"What nominal rate compounded quarterly gives an effective rate of 8%?", "SOLVED", "nominal_rate",
       R"({"effective_rate":0.08,"periods_per_year":4})"},
      {"What APR compounded monthly gives an effective annual rate of 6.17%?", "SOLVED", "nominal_rate",
       R"({"effective_rate":0.0617,"periods_per_year":12})"},
      // As before: the result's name in what is asked, with the rate it is of.
      {"What is the effective rate of 6% compounded monthly?", "SOLVED", "effective_annual_rate",
       R"({"rate":0.06,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const ov::json::Value asked = ov::ask::ask_question(
      ef::get_model(), "The effective rate is 10% a year. What annual rate, compounded quarterly, gives it?");
  EXPECT_EQ(ask_test::text_of(asked, "target"), "nominal_rate");
}

// "correlated" is written by no text of the model: it ranks as "correlation", which shares its
// stem; and "how correlated" asks for a correlation, which no NPV crossover rate holds, however
// its two series of values could be read as two projects' flows.
TEST(AskRivalReadings, HowCorrelatedAsksForTheCorrelationOfTwoSeries) {
  const Expected cases[] = {
      {"Hours slept were 7, 6, 8, 5 and 7; test scores were 70, 64, 81, 58 and 75: how correlated were they?",
       "SOLVED", "correlation", R"({"x":[7.0,6.0,8.0,5.0,7.0],"y":[70.0,64.0,81.0,58.0,75.0]})"},
      {"Pay was 1,200, 1,250, 1,300 and 1,280; spending was 900, 950, 1,010 and 990. How correlated were pay and spending?",
       "SOLVED", "correlation", R"({"x":[1200.0,1250.0,1300.0,1280.0],"y":[900.0,950.0,1010.0,990.0]})"},
      // Words of time rank other capabilities higher, which place none of the values: the
      // form opened is the one that places them all.
      {"I set my monthly train fares beside my monthly parking costs over five months. Fares were 120, 135, 110, "
       "150 and 140; parking was 60, 40, 75, 30 and 35 in each month. How correlated were the two?",
       "NEEDS_INPUT", "correlation", R"({"x":[120.0,135.0,110.0,150.0,140.0],"y":[60.0,40.0,75.0,30.0,35.0]})"},
      // As before: asked by its own name, the rate where the two projects' NPVs cross.
      {"Pay was 1,200, 1,250, 1,300 and 1,280; spending was 900, 950, 1,010 and 990. Work out the crossover rate.",
       "SOLVED", "crossover_rate", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
