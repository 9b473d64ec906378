// What a stated amount is, read from the words written right after it and from how it is
// written: the noun after a number names its input, a money amount counts no years, and a
// span of time in the asked phrase states the term rather than what is asked; an asked
// phrase that names results asks for them.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskAmountsAndTheirNouns, TheNounRightAfterANumberNamesItsInput) {
  const Expected cases[] = {
      // "present value" before the number names the result; "death benefit" after it the input.
      {"At 5% interest with death probabilities 0.3, 0.6, 1, what is the present value of a 40000 death benefit?",
       "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.3,0.6,1.0],"interest_rate":0.05,"benefit":40000.0})"},
      {"What net single premium buys a $90,000 whole life policy at 5% interest if the death probabilities are "
       "0.3, 0.6, 1?",
       "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.3,0.6,1.0],"interest_rate":0.05,"benefit":90000.0})"},
      {"With demand Qd = 60 - P and supply Qs = 2P, what revenue does a 3 per unit tax raise?", "SOLVED",
       "per_unit_tax",
       R"({"demand_intercept":60.0,"demand_slope":1.0,"supply_intercept":0.0,"supply_slope":2.0,"tax":3.0})"},
      // "periods" after the number names the horizon; a matrix input "per period" takes no
      // single number, so it does not compete for the word.
      {"With weights 0.3 and 0.7, variances 0.02 and 0.06 and covariance 0.01, what is the 95% VaR over 20 "
       "periods?",
       "SOLVED", "portfolio_var",
       R"({"weights":[0.3,0.7],"covariance":[[0.02,0.01],[0.01,0.06]],"confidence":0.95,"horizon":20.0})"},
      // "$7.5 million of equity": the noun after "of" is the amount's own, not the one before.
      {"The firm's capital is $7.5 million of equity plus $2.5 million of debt. Equity costs 11%, debt costs 6% "
       "before tax and we are taxed at 30%. Find our WACC.",
       "SOLVED", "wacc",
       R"({"equity_value":7500000.0,"debt_value":2500000.0,"cost_of_equity":0.11,"cost_of_debt":0.06,"tax_rate":0.3})"},
      // "$3,000 a month in fixed costs": the period says what the amount is per, the words after
      // it what the amount is.
      {"My bakery has $3,000 a month in fixed costs. Each loaf sells for $6 and costs $2 to make. How many loaves "
       "must I sell to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":3000.0,"price":6.0,"variable_cost":2.0})"},
      // Two amounts whose words hold each other back have one placement that places both.
      {"A European call on a stock priced at $60 costs $5.10. The strike is $58, expiry is in 9 months and money "
       "earns 4% risk-free. Find the put price by put-call parity.",
       "SOLVED", "put_call_parity", R"({"call_price":5.1,"spot":60.0,"strike":58.0,"time":0.75,"rate":0.04})"},
      {"A European call with a strike of $90 and six months to expiry trades at $7.40 when the stock is at $92; "
       "risk-free rate 3%. What is the implied volatility?",
       "SOLVED", "implied_volatility",
       R"({"option_price":7.4,"spot":92.0,"strike":90.0,"time":0.5,"rate":0.03,"option_type":"call"})"},
      {"What level premium, payable yearly in advance, buys whole life insurance of 50,000 at 5% "
       "interest, the chances of dying in each year being 0.2, 0.5 and 1?",
       "SOLVED", "net_premium_whole_life", R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.05,"benefit":50000.0})"},
      // A firm's stock and bonds, its market cap and loans, are its equity and its debt.
      {"Our stock is worth $900 million in the market and our bonds $300 million. Shareholders expect 11%, the "
       "bonds yield 6% before tax, and we are taxed at 21%. What is our WACC?",
       "SOLVED", "wacc",
       R"({"equity_value":900000000.0,"debt_value":300000000.0,"cost_of_equity":0.11,"cost_of_debt":0.06,"tax_rate":0.21})"},
      {"With a market cap of $2 billion and $500 million in loans, shareholders asking 10%, loans costing 5% "
       "pre-tax and a 25% tax rate, what is the WACC?",
       "SOLVED", "wacc",
       R"({"equity_value":2000000000.0,"debt_value":500000000.0,"cost_of_equity":0.1,"cost_of_debt":0.05,"tax_rate":0.25})"},
      // "1,500 profit a month": the noun between an amount and its period names it; a word of change
      // priced each ("12 a drop") or counted ("how many drops") is the thing sold; "charge" names a price.
      {"Our van lease is 800 a month. We charge 12 a drop and fuel runs 3 a drop. We aim for 1,500 profit a month. "
       "How many drops a month does that take?",
       "SOLVED", "break_even", R"({"fixed_costs":800.0,"price":12.0,"variable_cost":3.0,"target_profit":1500.0})"},
      // A result stated with its value keeps its doubt: 2000 is no payment.
      {"The present value of a perpetuity is 2000 at 5%. What is the payment?", "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskAmountsAndTheirNouns, AnAskedPhraseThatNamesResultsAsksForThem) {
  const Expected cases[] = {
      // "buyer" and "seller" are words of the tax's meaning too, but they name two results.
      {"Demand is Qd = 90 - 3P and supply Qs = 10 + P. With a tax of 4 per unit, what are the buyer and seller "
       "prices?",
       "SOLVED", "per_unit_tax",
       R"({"demand_intercept":90.0,"demand_slope":3.0,"supply_intercept":10.0,"supply_slope":1.0,"tax":4.0})"},
      // "The required rate of return" names the result, not the risk-free rate or the growth
      // rate that share its word "rate".
      {"Beta 1.2, risk-free rate 3%, market return 9%: what is the required rate of return?", "SOLVED", "capm",
       R"({"risk_free":0.03,"beta":1.2,"market_return":0.09})"},
      {"Dividends of 2 just paid, growing 5% a year, share price 40: what is the required rate of return?", "SOLVED",
       "gordon_implied_return", R"({"price":40.0,"growth":0.05,"dividend":2.0})"},
      // "Its market value" is the bond's price, though the market yield is an input.
      {"A 2,000 bond maturing in 8 years carries a 5% coupon paid semiannually; the market yield is 6%. What is its "
       "market value?",
       "SOLVED", "bond_price", R"({"face":2000.0,"coupon_rate":0.05,"years":8.0,"ytm":0.06,"frequency":2})"},
      // An asked input that no result names is still doubted.
      {"What strike makes a one-year call on a stock at 100 worth 10 with a 5% rate and 20% volatility?",
       "NEEDS_INPUT", "black_scholes", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskAmountsAndTheirNouns, AMoneyAmountCountsNoYears) {
  const Expected cases[] = {
      // Read as a term of 120,000 years, term insurance competed with the premium.
      {"For a $120,000 whole life policy with mortality rates 0.2, 0.5, 1 and interest of 6%, what is the net "
       "annual premium?",
       "SOLVED", "net_premium_whole_life",
       R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.06,"benefit":120000.0})"},
      {"How much interest does $8,000 earn in 3 years at 5% simple interest?", "SOLVED", "simple_interest",
       R"({"principal":8000.0,"rate":0.05,"years":3.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskAmountsAndTheirNouns, ASpanOfTimeInTheAskedPhraseIsTheTerm) {
  const Expected cases[] = {
      {"What is a 4-year term insurance of 2000 worth with death probabilities 0.01, 0.02, 0.03, 0.04 at 5% "
       "interest?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.01,0.02,0.03,0.04],"interest_rate":0.05,"term":4,"benefit":2000.0})"},
      {"What is a 2-year temporary life annuity-due of 500 worth at 3% with death probabilities 0.05, 0.1, 0.2?",
       "SOLVED", "temporary_annuity_due",
       R"({"mortality_rates":[0.05,0.1,0.2],"interest_rate":0.03,"term":2,"payment":500.0})"},
      {"What is the monthly payment on a 15-year loan of $100,000 at 4%?", "SOLVED", "loan_payment",
       R"({"principal":100000.0,"annual_rate":0.04,"years":15.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
