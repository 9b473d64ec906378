// Values said in words: "uncorrelated" and "perfectly (negatively) correlated" give the
// correlation, a split in halves ("equally weighted", "half in each", "half ... and the rest
// ...") the first asset's weight, a fraction spelled out ("one third") its value, and a numeral
// in words ("one hundred fifty thousand") one value read whole, with the coins said after it.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_read;
using ask_test::expect_reading;

TEST(AskWordedValues, CorrelationsSaidInWords) {
  const Expected cases[] = {
      {"Two funds with volatilities 12% and 28% are uncorrelated. Which weights give the least risk?", "SOLVED",
       "min_variance_two_asset", R"({"sd_1":0.12,"sd_2":0.28,"correlation":0.0})"},
      {"Assets with volatilities of 20% and 5% are perfectly negatively correlated. Which mix minimises risk?",
       "SOLVED", "min_variance_two_asset", R"({"sd_1":0.2,"sd_2":0.05,"correlation":-1.0})"},
      // A correlation also written as a number is a value too many, not a second reading.
      {"Two funds with volatilities 12% and 28% are uncorrelated, correlation 0.4. Which weights give the least "
       "risk?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordedValues, ASplitInHalvesIsTheFirstWeight) {
  const char* read = R"({"weight_1":0.5,"return_1":0.04,"return_2":0.1,"sd_1":0.07,"sd_2":0.21,"correlation":0.15})";
  const Expected cases[] = {
      {"An equally weighted portfolio holds a fund expecting 4% with 7% volatility and one expecting 10% with 21% "
       "volatility; correlation 0.15. What is its expected return?",
       "SOLVED", "two_asset_portfolio", read, 0.07},
      {"I put half in a fund expecting 4% with 7% volatility and the rest in one expecting 10% with 21% "
       "volatility; correlation 0.15. What is my expected return?",
       "SOLVED", "two_asset_portfolio", read, 0.07},
      {"My savings are split evenly between a fund expecting 4% with 7% volatility and one expecting 10% with "
       "21% volatility; correlation 0.15. What is the expected return?",
       "SOLVED", "two_asset_portfolio", read, 0.07},
          // A percent put in one fund, the rest in the other: the first weight.
      {"If I put 50% in a fund expecting 4% with 7% volatility and the rest in one expecting 10% with 21% "
       "volatility, correlation 0.15, what is my expected return?",
       "SOLVED", "two_asset_portfolio", read, 0.07},
      // One half alone splits nothing.
      {"Half of a fund expecting 4% with 7% volatility and one expecting 10% with 21% volatility; correlation "
       "0.15. What is the expected return?",
       "NEEDS_INPUT", "two_asset_portfolio", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskWordedValues, AFractionSpelledOutIsItsValue) {
  const Expected cases[] = {
      {"Solow steady state with saving 25%, labour force growth 1%, depreciation 5% and a capital share of one "
       "third: capital per worker?",
       "SOLVED", "solow_steady_state",
       R"({"saving_rate":0.25,"population_growth":0.01,"depreciation":0.05,"alpha":0.3333333333333333})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A numeral in words is one value, read whole with its scale, its part of one and its percent:
// no word of it is a value of its own.
TEST(AskWordedValues, ANumeralInWordsIsOneValue) {
  const Expected cases[] = {
      {"I borrow one hundred fifty thousand dollars at six and a half percent over thirty years, paid monthly. "
       "What is the payment?",
       "SOLVED", "loan_payment",
       R"({"principal":150000.0,"annual_rate":0.065,"years":30.0,"payments_per_year":12})"},
      {"A mortgage of one million two hundred thousand at three point two five percent for twenty-five years, paid "
       "monthly: what is the payment?",
       "SOLVED", "loan_payment",
       R"({"principal":1200000.0,"annual_rate":0.0325,"years":25.0,"payments_per_year":12})"},
      {"What is the monthly payment on a one and a half million loan at 4% over twenty years?", "SOLVED",
       "loan_payment", R"({"principal":1500000.0,"annual_rate":0.04,"years":20.0,"payments_per_year":12})"},
      {"I borrow 3 hundred thousand at 5% over 15 years, paid monthly. What is the payment?", "SOLVED",
       "loan_payment", R"({"principal":300000.0,"annual_rate":0.05,"years":15.0,"payments_per_year":12})"},
      {"what's the monthly payment on fourteen k at six percent over four years", "SOLVED", "loan_payment",
       R"({"principal":14000.0,"annual_rate":0.06,"years":4.0,"payments_per_year":12})"},
      // Nor does the unit of money after an amount, whatever "today's dollars" names elsewhere.
      {"I will receive 18,000 dollars in 4.5 years. At 6% a year, what is that worth today?", "SOLVED",
       "present_value", R"({"future_value":18000.0,"rate":0.06,"periods":4.5})"},
      // The words of a numeral say how much, never which capability ("four-firm", "three-stage").
      {"what does four thousand grow to at three percent over nine years", "SOLVED", "compound_interest",
       R"({"principal":4000.0,"rate":0.03,"years":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // An equation said aloud: "equals", "minus" and "plus" between its terms.
  expect_reading({"A monopolist faces inverse demand P equals ninety minus three Q and a marginal cost of twelve. "
                  "What output maximizes profit?",
                  "SOLVED", "monopoly", R"({"price_intercept":90.0,"price_slope":3.0,"marginal_cost":12.0})"});
  // Coins said after the whole sum are its fraction.
  const Expected coins[] = {
      {"A share sells for thirty-one dollars seventy-five and next year's dividend is two dollars forty; "
       "dividends grow 4% a year. What return do investors require?",
       "SOLVED", "gordon_implied_return", R"({"price":31.75,"growth":0.04,"next_dividend":2.4})"},
      {"I set aside nine dollars and twenty-five cents every week for 3 years at 2% compounded weekly. What will "
       "I have?",
       "SOLVED", "future_value_annuity", R"({"payment":9.25,"rate":0.0003846153846153846,"periods":156.0})"},
  };
  for (const Expected& e : coins) expect_reading(e);
  // Thousands set apart by spaces and a decimal comma, as many countries write them.
  expect_reading({"How much I must pay each month for a credit of 18 000 euro at 7,5 % yearly during 3 years?",
                  "SOLVED", "loan_payment",
                  R"({"principal":18000.0,"annual_rate":0.075,"years":3.0,"payments_per_year":12})"});
  expect_reading({"A kiln costs 60 000 today and gives 25 000, 26 000 and 28 000 over the next three years. At 8 %, "
                  "what is its NPV?",
                  "SOLVED", "npv", R"({"rate":0.08,"cash_flows":[-60000.0,25000.0,26000.0,28000.0]})"});
  // The letter of the price in a demand curve, given a value, is the price.
  expect_reading({"Demand is Q = 420 - 3P. What is the price elasticity when P = 60?", "SOLVED", "point_elasticity",
                  R"({"demand_intercept":420.0,"demand_slope":3.0,"price":60.0})"});
  // A decimal said from its point: "point six" is 0.6, "at this point two" no decimal.
  expect_reading({"in time order the residuals are point six, minus point three, point two, minus point four and "
                  "point one. what is the durbin watson statistic",
                  "SOLVED", "durbin_watson", R"({"residuals":[0.6,-0.3,0.2,-0.4,0.1]})"});
  // "a dollar" is one dollar where its coins follow; coins it cannot take are no value.
  expect_reading({"A mug sells for a dollar eighty, costs sixty cents to make, and fixed costs are 900. How many "
                  "must sell to break even?",
                  "SOLVED", "break_even", R"({"fixed_costs":900.0,"price":1.8,"variable_cost":0.6})"});
  expect_reading({"A token sells for a buck and thirty cents, costs 40 cents, and fixed costs are 450. Break-even "
                  "units?",
                  "SOLVED", "break_even", R"({"fixed_costs":450.0,"price":1.3,"variable_cost":0.4})"});
  expect_not_read({"A share paying a dividend of a dollar sixty rises 3% a year and investors want 8%. What is it "
                   "worth?",
                   "a dollar sixty"});
  // A numeral that cannot be read whole names itself; none of its words is the amount.
  expect_not_read({"I borrow four hundred hundred dollars at 5% over 15 years, paid monthly. What is the payment?",
                   "four hundred hundred", "loan_payment"});
}

// Lakhs and crores, as South Asia counts money: scale words in a numeral or after digits, and
// digits grouped in pairs before the last three.
TEST(AskWordedValues, LakhsAndCroresAreScalesOfMoney) {
  const Expected cases[] = {
      {"We take a home loan of 2 lakh 40 thousand at 8.4% for 6 years, repaid monthly. How much is each payment?",
       "SOLVED", "loan_payment", R"({"principal":240000.0,"annual_rate":0.084,"years":6.0,"payments_per_year":12})"},
      {"The trust parks one crore twenty lakh for 5 years at 7.5% compounded yearly. What does it reach?", "SOLVED",
       "compound_interest", R"({"principal":12000000.0,"rate":0.075,"years":5.0,"periods_per_year":1})"},
      {"Discounting -12,00,000, 4,50,000, 5,00,000 and 6,25,000 at 11%, what is the NPV?", "SOLVED", "npv",
       R"({"rate":0.11,"cash_flows":[-1200000.0,450000.0,500000.0,625000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Scale letters touching the digits, as markets write them: "k", "M", "mm", "B".
TEST(AskWordedValues, ScaleLettersTouchingDigitsScaleTheAmount) {
  const Expected cases[] = {
      {"Market cap 3.6B, debt 1.1B, cost of equity 10%, cost of debt 5%, tax 21%. WACC?", "SOLVED", "wacc",
       R"({"equity_value":3600000000.0,"debt_value":1100000000.0,"cost_of_equity":0.1,"cost_of_debt":0.05,)"
       R"("tax_rate":0.21})"},
      {"Debt of $900M and equity of $2.7b; equity costs 9%, debt 4%, tax 25%. What is the WACC?", "SOLVED", "wacc",
       R"({"equity_value":2700000000.0,"debt_value":900000000.0,"cost_of_equity":0.09,"cost_of_debt":0.04,)"
       R"("tax_rate":0.25})"},
      // A scale after the last of a run of bare numbers scales them all; a number with its own keeps it.
      {"Project: -18mm now, then +5, +6, +9mm over years 1-3. What is the IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-18000000.0,5000000.0,6000000.0,9000000.0]})"},
      {"At 10%, what is the NPV of -1.5M now and then 400k, 650k, 1.2M over years 1 to 3?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-1500000.0,400000.0,650000.0,1200000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
