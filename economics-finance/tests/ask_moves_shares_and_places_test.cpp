// A move of a level that a capability takes with its change, a value replaced by another
// with its noun phrase between, coins of every unit of money as a share, the past of a verb
// and its present alike, a span over the flows after an outlay, and a question that asks
// where a quantity settles. Each class beside questions that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskMoves, AMoveOfTheYieldIsItsLevelAndItsChange) {
  const Expected cases[] = {
      {"Take a bond maturing in 10 years, 4% semiannual coupon, $1,000 face: if its yield rises from 5% to 6%, how "
       "much does its price change?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":10.0,"ytm":0.05,"yield_change":0.01,"frequency":2})"},
      {"Consider a 15-year 6% bond paying coupons twice a year, $1,000 par: its yield moves from 7% to 6.5%. What "
       "is the actual change in its price?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.06,"years":15.0,"ytm":0.07,"yield_change":-0.005,"frequency":2})"},
      // As before: the level and the change stated apart.
      {"Take a bond maturing in 10 years, 4% semiannual coupon, $1,000 face, yielding 5%. If the yield rises by 50 "
       "basis points, what is the actual price change?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":10.0,"ytm":0.05,"yield_change":0.005,"frequency":2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMoves, AValueReplacedWithItsNounPhraseBetween) {
  const char* rice = R"({"income_1":2000.0,"quantity_1":8.0,"income_2":2400.0,"quantity_2":6.0})";
  const Expected cases[] = {
      {"My monthly income rose from 2,000 to 2,400 and I now buy 6 bags of brown rice instead of 8. What is my "
       "income elasticity of demand?",
       "SOLVED", "income_elasticity", rice},
      // An allowance is the income of whoever gets it.
      {"Her weekly allowance went from 50 to 60 and she now buys 4 magazines instead of 3. What is her income "
       "elasticity of demand?",
       "SOLVED", "income_elasticity", R"({"income_1":50.0,"quantity_1":3.0,"income_2":60.0,"quantity_2":4.0})"},
      // As before: the noun alone between.
      {"My monthly income rose from 2,000 to 2,400 and I now buy 6 bags instead of 8. What is my income elasticity "
       "of demand?",
       "SOLVED", "income_elasticity", rice},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMoves, ASpanOverTheFlowsAfterAnOutlayRestatesThem) {
  const char* flows = R"({"rate":0.1,"cash_flows":[-20000.0,6000.0,7000.0,8000.0,5000.0]})";
  const Expected cases[] = {
      {"Machine B costs $20,000 and brings in $6,000, $7,000, $8,000 and $5,000 over 4 years. With capital costing "
       "10%, what is its equivalent annual annuity?",
       "SOLVED", "equivalent_annual_annuity", flows},
      {"A project costs $20,000 and brings in $6,000, $7,000, $8,000 and $5,000 over 4 years. At 10%, what is the "
       "NPV?",
       "SOLVED", "npv", flows},
      // A span that does not match the flows is a value the reading cannot place.
      {"A project costs $20,000 and brings in $6,000, $7,000, $8,000 and $5,000 over 5 years. At 10%, what is the "
       "NPV?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskShares, CoinsOfEveryUnitOfMoneyAreAShare) {
  const Expected cases[] = {
      {"If consumers spend 80 cents of every added dollar of income, what is the spending multiplier?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.8})"},
      {"Households spend 75 cents out of each additional dollar of income. What is the spending multiplier?",
       "SOLVED", "spending_multiplier", R"({"mpc":0.75})"},
      {"The public holds 20 cents of cash for every dollar of deposits and banks keep 10% in reserve. What is the "
       "money multiplier?",
       "SOLVED", "money_multiplier", R"({"reserve_ratio":0.1,"currency_ratio":0.2})"},
      // As before: cents alone are an amount of money.
      {"A call costs 80 cents on a stock at $20 with strike $21, 3 months to expiry, r 2%. What is the implied "
       "volatility?",
       "SOLVED", "implied_volatility",
       R"({"option_price":0.8,"spot":20.0,"strike":21.0,"time":0.25,"rate":0.02,"option_type":"call"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPlaces, WhereAQuantitySettlesIsThatQuantity) {
  const char* economy = R"({"saving_rate":0.25,"population_growth":0.01,"depreciation":0.05,"alpha":0.3})";
  const Expected cases[] = {
      {"Savings are 20% of income, the population grows 2% a year, capital depreciates 6% a year and y = k^0.35. "
       "Where does capital for each worker settle in the steady state?",
       "SOLVED", "solow_steady_state",
       R"({"saving_rate":0.2,"population_growth":0.02,"depreciation":0.06,"alpha":0.35})"},
      // "saves" and "saving" are one verb.
      {"The economy saves 25% of its income, the labour force grows 1% a year, capital depreciates 5% a year and "
       "alpha is 0.3. What is steady-state output per worker?",
       "SOLVED", "solow_steady_state", economy},
      // As before: "where" that opens no question.
      {"In a market where demand is Qd = 100 - 2P and supply is Qs = 10 + P, find the equilibrium price.", "SOLVED",
       "market_equilibrium",
       R"({"demand_intercept":100.0,"demand_slope":2.0,"supply_intercept":10.0,"supply_slope":1.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
