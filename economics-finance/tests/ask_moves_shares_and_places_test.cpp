// A move of a level that a capability takes with its change, coins of every unit of money as
// a share, the past of a verb and its present alike, and a question that asks where a
// quantity settles. Each class beside questions that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskMoves, AMoveOfTheYieldIsItsLevelAndItsChange) {
  const Expected cases[] = {
      {"A 10-year bond with a 4% semiannual coupon and $1,000 face: if its yield rises from 5% to 6%, how much does "
       "its price change?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":10.0,"ytm":0.05,"yield_change":0.01,"frequency":2})"},
      {"A 15-year bond with a 6% coupon paid twice a year and $1,000 par: its yield moves from 7% to 6.5%. What is "
       "the actual change in its price?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.06,"years":15.0,"ytm":0.07,"yield_change":-0.005,"frequency":2})"},
      // As before: the level and the change stated apart.
      {"A 10-year bond with a 4% semiannual coupon and $1,000 face yields 5%. If the yield rises by 50 basis "
       "points, what is the actual price change?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":10.0,"ytm":0.05,"yield_change":0.005,"frequency":2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskShares, CoinsOfEveryUnitOfMoneyAreAShare) {
  const Expected cases[] = {
      {"If consumers spend 80 cents of every extra dollar of income, what is the spending multiplier?", "SOLVED",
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
       "Where does capital per worker settle in the steady state?",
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
