// Values named in a textbook's notation: the symbol an input's meaning writes ("risk-free
// rate, written rf"), with "=" or right before the number, a Greek letter for its name
// ("δ = 5%" for "written delta"), a result asked for by its own symbol ("how much x"), and
// a change written with an arrow ("price 4 → 5").
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskTextbookNotation, ASymbolTheMeaningWritesNamesItsInput) {
  const Expected cases[] = {
      {"E = 600, D = 400, re = 11%, rd = 6%, t = 25%: WACC?", "SOLVED", "wacc",
       R"({"equity_value":600.0,"debt_value":400.0,"cost_of_equity":0.11,"cost_of_debt":0.06,"tax_rate":0.25})"},
      // Without "=": the symbol stands right before its number.
      {"CAPM: beta 0.9, rf 4%, rm 10%. Expected return?", "SOLVED", "capm",
       R"({"risk_free":0.04,"beta":0.9,"market_return":0.1})"},
      // One of two notations: "written r or k".
      {"Gordon model: D1 = 2, g = 4%, k = 9%. What is the share worth?", "SOLVED", "gordon_growth",
       R"({"required_return":0.09,"growth":0.04,"next_dividend":2.0})"},
      {"Put price by parity: C = 5.2, S = 48, K = 50, T = 0.5, r = 3%?", "SOLVED", "put_call_parity",
       R"({"call_price":5.2,"spot":48.0,"strike":50.0,"time":0.5,"rate":0.03})"},
      {"Money multiplier with rr = 10% and c = 0.2?", "SOLVED", "money_multiplier",
       R"({"reserve_ratio":0.1,"currency_ratio":0.2})"},
      {"Whole life insurance: q = 0.3, 0.6, 1; i = 5%. Net single premium?", "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.3,0.6,1.0],"interest_rate":0.05})"},
      // A notation read as words ("rf" as "risk-free rate") still names its input before "=".
      {"CAPM: beta = 1.2, rf = 3%, rm = 9%. Expected return?", "SOLVED", "capm",
       R"({"risk_free":0.03,"beta":1.2,"market_return":0.09})"},
      // A percent for a period, "%/yr", is a rate of that period, not a unit of a pure number.
      {"DDM: D1 = 3, g = 5 %/yr, k = 10 %/yr. Share value?", "SOLVED", "gordon_growth",
       R"({"required_return":0.1,"growth":0.05,"next_dividend":3.0})"},
      {"DDM: D1 = 3, g = 0.5 %/mo, k = 10 %/yr. Share value?", "NEEDS_INPUT", "gordon_growth", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskTextbookNotation, AGreekLetterStandsForItsName) {
  const Expected cases[] = {
      {"Solow steady-state capital per worker with s = 0.2, n = 0.01, δ = 0.05, α = 0.35?", "SOLVED",
       "solow_steady_state", R"({"saving_rate":0.2,"population_growth":0.01,"depreciation":0.05,"alpha":0.35})"},
      // The capital sigma names a covariance matrix, the small one a volatility.
      {"Tangency weights for μ = [0.06, 0.09], Σ = [[0.02, 0.004], [0.004, 0.05]], rf = 2%?", "SOLVED",
       "tangency_portfolio", R"({"expected_returns":[0.06,0.09],"covariance":[[0.02,0.004],[0.004,0.05]],"risk_free":0.02})"},
      {"Fisher real rate when i = 7% and π = 3%?", "SOLVED", "fisher_real_rate",
       R"({"nominal_rate":0.07,"inflation_rate":0.03})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskTextbookNotation, AResultIsAskedForByItsOwnSymbol) {
  const Expected cases[] = {
      {"U = x^0.5 y^0.5, budget 600, px = 3, py = 6: how much x is bought?", "SOLVED", "cobb_douglas_demand",
       R"({"alpha":0.5,"beta":0.5,"income":600.0,"price_x":3.0,"price_y":6.0})"},
      {"With utility x^0.3 y^0.7, an income of 1,000 and p_x = 5, p_y = 7, how much y is chosen?", "SOLVED",
       "cobb_douglas_demand", R"({"alpha":0.3,"beta":0.7,"income":1000.0,"price_x":5.0,"price_y":7.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskTextbookNotation, AnArrowWritesAChangeFromOneValueToTheNext) {
  const Expected cases[] = {
      {"Arc elasticity of demand: price 12 -> 15, quantity 300 -> 240?", "SOLVED", "arc_price_elasticity",
       R"({"price_1":12.0,"quantity_1":300.0,"price_2":15.0,"quantity_2":240.0})"},
      {"Income 3,000 → 3,600 and coffees bought 20 → 25 a month: midpoint income elasticity?",
       "SOLVED", "income_elasticity", R"({"income_1":3000.0,"quantity_1":20.0,"income_2":3600.0,"quantity_2":25.0})"},
      // Three values in a row are a chain, a list, not a change of one pair of inputs.
      {"Price index 180 → 189 → 201: average inflation per year?", "SOLVED", "inflation_adjustment",
       R"({"price_levels":[180.0,189.0,201.0]})"},
      {"CPI 240.0, then 251.3, then 262.8: total inflation over the span?", "SOLVED", "inflation_adjustment",
       R"({"price_levels":[240.0,251.3,262.8]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Curves typed in lower case name the same variables: "qd = 90 - 3p" is "Qd = 90 - 3P".
TEST(AskTextbookNotation, ACurveInLowerCaseIsTheSameCurve) {
  const Expected cases[] = {
      {"qd = 90 - 3p and qs = 6 + 4p. what is the equilibrium price?", "SOLVED", "market_equilibrium",
       R"({"demand_intercept":90.0,"demand_slope":3.0,"supply_intercept":6.0,"supply_slope":4.0})"},
      {"a single seller faces p = 150 - 3q with marginal cost a flat 30. which output maximizes its profit?",
       "SOLVED", "monopoly", R"({"price_intercept":150.0,"price_slope":3.0,"marginal_cost":30.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
