// Everyday questions over every topic of the model, written for this test, each stating
// every value its capability needs: the reader never answers one wrongly (solved as
// another capability or with other values), and computes at least as many as it did.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/ask.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using ov::json::Value;

// One question with the only reading of it that counts as right. The last two fields hold JSON
// objects as text; the test parses them and takes the result without a check, so they have to be
// valid JSON.
struct Case {
  const char* question;
  // Compared as an exact string with the capability in the answer. Several questions may share
  // one: the total interest on a loan is expected from loan_payment, just like the monthly
  // payment.
  const char* capability;
  // Values are converted from the wording of the question: 3% is 0.03, $2.4 million is 2400000, 3
  // months is a time of 0.25, a loss of 8% is -0.08 and a cost of $50,000 at the start is a cash
  // flow of -50000.
  const char* inputs;    // the values it states, as the capability takes them
  // An input listed here may be absent from the reading, but if present it must have this value.
  // An empty object means that no input beyond the stated ones is accepted. Some of these values
  // are also in the question, such as the 12 payments a year of a monthly loan; listing them here
  // accepts a reading that leaves them out.
  const char* defaults;  // optional inputs that may be read with exactly these values
};

// The floor for questions both solved and read as stated. The table holds more questions than
// this, so some may stay unsolved without failing the test. Raising the number after the reader
// improves keeps the gain from being lost unnoticed; lowering it gives up coverage.
constexpr std::size_t kAtLeastRight = 50;

// The kind of the wanted value picks the comparison, so the order of the arguments matters: want
// is the value from the table and got the one the reader produced. Lists are compared by element,
// numbers with a relative tolerance and the rest by their JSON text.
bool same(const Value& got, const Value& want) {
  if (want.is_array()) {
    // The kind and length of got are checked before its items are indexed. A reader that drops one
    // return from a list, or takes a number from elsewhere in the sentence as an extra one, fails
    // here.
    if (!got.is_array() || got.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
      // The recursion handles lists within lists, such as the covariance matrix [[0.04, 0.01],
      // [0.01, 0.09]], row by row. Order counts: cash flows or returns with the right numbers in
      // another order are a different reading.
      if (!same(got.items()[i], want.items()[i])) return false;
    }
    return true;
  }
  if (want.is_number()) {
    // Both conversions give an optional. If the reader produced text or a list where a number is
    // wanted, g is empty and the result is false, with no dereference.
    const auto g = got.as_double(), w = want.as_double();
    // The tolerance scales with the larger of the two values: about 0.0024 for 2400000 and 5e-11
    // for 0.05. That allows for the rounding in turning 5% into 0.05 but not for a misread digit.
    // A stated 0, like the supply intercept in Qs = 3P, is in effect matched by 0 alone, because
    // the difference would have to be no more than about 1e-309.
    return g && w && std::fabs(*g - *w) <= 1e-9 * std::max({std::fabs(*g), std::fabs(*w), 1e-300});
  }
  // Text such as "ordinary" or "call" has to match exactly. The written form keeps the quotes of a
  // string, so a number can't pass for a string with the same digits.
  return ov::json::write(got) == ov::json::write(want);
}

// Whether the values read are the stated ones, and optional inputs only at their defaults.
bool reads_as_stated(const Value& read, const Value& stated, const Value& defaults) {
  // First direction: what the question states must be in the reading. A stated input that is
  // missing makes the reading wrong even though the capability was solved, since the answer was
  // then computed without a value the user gave.
  for (const ov::json::Member& m : stated.members()) {
    const Value* value = read.find(m.name);
    // The null test comes first, so the dereference is reached only when the input was found.
    if (value == nullptr || !same(*value, m.value)) return false;
  }
  // Second direction: the reading may not contain more than was stated, apart from the listed
  // defaults. Without this loop an input the reader made up would go unnoticed, as the loop above
  // looks at stated names only.
  for (const ov::json::Member& m : read.members()) {
    // Stated inputs have already been compared above, so they are skipped and need no entry among
    // the defaults.
    if (stated.find(m.name) != nullptr) continue;
    const Value* default_value = defaults.find(m.name);
    // An extra input passes if it is listed and has the listed value. For the 4% coupon bond paid
    // twice a year, a frequency of 2 is accepted, while a frequency of 1 would change the price
    // and is refused. For the bond with an annual coupon the frequency of 1 is a stated input
    // instead, so leaving it out is an error.
    if (default_value == nullptr || !same(m.value, *default_value)) return false;
  }
  return true;
}

// Two things are tested apart from each other. A solved answer with the wrong capability or values
// fails the test on its own, however many others are right. A question that isn't solved is no
// error in itself, but it adds nothing to the count that has to reach the floor at the end.
TEST(EverydayQuestions, AreNeverAnsweredWronglyAndMostlyComputed) {
  // Many rows need more than picking out numbers. "The rest" of the two-asset portfolio is not an
  // input, as weight_1 = 0.4 is enough; Qd = 60 - P has a slope of 1 that isn't written; Qs = 3P
  // has an intercept of 0. In the Cournot row, P = 120 - Q gives the intercept 120 and slope 1.
  // When adding a row, put what the question says under inputs, and under defaults what the reader
  // may fill in or leave out.
  const Case cases[] = {
      {"I lend a friend $800 at 3% simple interest for 2 years. How much interest will I get?",
       "simple_interest", R"({"principal":800,"rate":0.03,"years":2})", R"({})"},
      {"How much will $12,000 be worth after 7 years in an account paying 3.2% compounded quarterly?",
       "compound_interest", R"({"principal":12000,"rate":0.032,"years":7,"periods_per_year":4})", R"({})"},
      {"If $2,000 earns 6% compounded continuously, what is it worth in 5 years?",
       "continuous_compounding", R"({"principal":2000,"rate":0.06,"years":5})", R"({})"},
      {"At 8% interest, how many years until my savings double?",
       "doubling_time", R"({"rate":0.08})", R"({})"},
      {"How much do I need to set aside today to have $30,000 in 6 years if I can earn 5% a year?",
       "present_value", R"({"future_value":30000,"rate":0.05,"periods":6})", R"({})"},
      {"An investment pays $1,200 every year forever. At a 6% discount rate, what is it worth today?",
       "perpetuity", R"({"payment":1200,"rate":0.06})", R"({})"},
      {"A stream of payments starts at $500 next year and grows 3% a year forever. What is it worth now at a 9% discount rate?",
       "growing_perpetuity", R"({"first_payment":500,"rate":0.09,"growth":0.03})", R"({})"},
      {"If I save $2,000 at the end of each year for 15 years at 6%, how much will I have?",
       "future_value_annuity", R"({"payment":2000,"rate":0.06,"periods":15})", R"({"timing":"ordinary"})"},
      {"What lump sum today is equal to 20 annual payments of $3,000 at 7%?",
       "present_value_annuity", R"({"payment":3000,"rate":0.07,"periods":20})", R"({})"},
      {"How much must I save each year to have $50,000 in 10 years if the account pays 4%?",
       "sinking_fund", R"({"future_value":50000,"rate":0.04,"periods":10})", R"({})"},
      {"Sales grew from $2.4 million to $3.9 million over 5 years. What was the compound annual growth rate?",
       "cagr", R"({"begin_value":2400000,"end_value":3900000,"years":5})", R"({})"},
      {"What is the effective annual rate on a credit card that charges 18% compounded monthly?",
       "effective_annual_rate", R"({"rate":0.18,"periods_per_year":12})", R"({})"},
      {"An account has an effective annual yield of 6.17%. What nominal rate compounded quarterly gives that?",
       "nominal_rate", R"({"effective_rate":0.0617,"periods_per_year":4})", R"({})"},
      {"What would my monthly payment be on a $35,000 car loan at 4.9% over 5 years?",
       "loan_payment", R"({"principal":35000,"annual_rate":0.049,"years":5})", R"({"payments_per_year":12})"},
      {"I take out a $180,000 mortgage at 5.25% for 20 years. How much is each monthly payment?",
       "loan_payment", R"({"principal":180000,"annual_rate":0.0525,"years":20})", R"({"payments_per_year":12})"},
      {"I owe $8,000 on a credit card at 1.5% per month and can pay $250 a month. How many payments until it is paid off?",
       "number_of_periods", R"({"present_value":8000,"payment":250,"rate":0.015})", R"({})"},
      {"How much do I still owe on a $300,000, 30-year mortgage at 6% after 60 payments?",
       "loan_balance", R"({"principal":300000,"annual_rate":0.06,"years":30,"payments_made":60})", R"({"payments_per_year":12})"},
      {"How much of the 12th payment on a $90,000 loan at 6% for 10 years goes to interest?",
       "loan_payment_split", R"({"principal":90000,"annual_rate":0.06,"years":10,"payment_number":12})", R"({"payments_per_year":12})"},
      {"What is the total interest paid over the life of a $60,000 loan at 8% for 15 years?",
       "loan_payment", R"({"principal":60000,"annual_rate":0.08,"years":15})", R"({"payments_per_year":12})"},
      {"A bond has a face value of $1,000, pays a 4% coupon twice a year and matures in 8 years. What is it worth if similar bonds yield 5%?",
       "bond_price", R"({"face":1000,"coupon_rate":0.04,"years":8,"ytm":0.05})", R"({"frequency":2})"},
      {"A 10-year bond with a 5% annual coupon and $1,000 par sells for $925. What is its yield to maturity?",
       "bond_ytm", R"({"price":925,"face":1000,"coupon_rate":0.05,"years":10,"frequency":1})", R"({})"},
      {"What should a zero-coupon bond paying $5,000 in 7 years cost at a 6% yield?",
       "zero_coupon_bond", R"({"face":5000,"ytm":0.06,"years":7})", R"({"compounding":"annual"})"},
      {"What is the Macaulay duration of a 5-year bond with face value 100, an 8% coupon paid semiannually and a yield of 6%?",
       "bond_duration", R"({"face":100,"coupon_rate":0.08,"years":5,"ytm":0.06})", R"({"frequency":2})"},
      {"What is the convexity of a 12-year bond, face 1000, coupon 6%, yield 7%?",
       "bond_convexity", R"({"face":1000,"coupon_rate":0.06,"years":12,"ytm":0.07})", R"({"frequency":2})"},
      {"What is the forward rate for the second year if the one-year spot rate is 3% and the two-year spot rate is 4%?",
       "forward_rate", R"({"spot_rate_1":0.03,"maturity_1":1,"spot_rate_2":0.04,"maturity_2":2})", R"({})"},
      {"How much does the price of a 20-year bond with face 1000, a 4% coupon and a 5% yield change if rates go up 100 basis points?",
       "bond_price_change", R"({"face":1000,"coupon_rate":0.04,"years":20,"ytm":0.05,"yield_change":0.01})", R"({"frequency":2})"},
      {"A share pays a $3 dividend next year, dividends grow 4% a year and investors want a 10% return. What is the share worth?",
       "gordon_growth", R"({"next_dividend":3,"growth":0.04,"required_return":0.1})", R"({})"},
      {"A stock trades at $40 and just paid a $2 dividend that grows at 5% a year. What return does the price imply?",
       "gordon_implied_return", R"({"price":40,"dividend":2,"growth":0.05})", R"({})"},
      {"With a risk-free rate of 3.5%, a market return of 9% and a beta of 0.8, what return should investors require?",
       "capm", R"({"risk_free":0.035,"market_return":0.09,"beta":0.8})", R"({})"},
      {"A firm has equity worth $8 million and debt worth $2 million; equity costs 11%, debt costs 5% and the tax rate is 25%. What is its weighted average cost of capital?",
       "wacc", R"({"equity_value":8000000,"debt_value":2000000,"cost_of_equity":0.11,"cost_of_debt":0.05,"tax_rate":0.25})", R"({})"},
      {"A stock's last dividend was $2. Dividends will grow 20% a year for 4 years and 4% a year after that. At a 10% required return, what is the stock worth?",
       "two_stage_ddm", R"({"dividend":2,"high_growth":0.2,"high_growth_years":4,"stable_growth":0.04,"required_return":0.1})", R"({})"},
      {"What is a put worth with the stock at $100, strike $95, 3 months left, a 5% rate and 30% volatility?",
       "black_scholes", R"({"spot":100,"strike":95,"time":0.25,"rate":0.05,"volatility":0.3})", R"({})"},
      {"What is the gamma of an option with spot 60, strike 60, 1 year to expiry, a 3% rate and 20% volatility?",
       "bs_greeks", R"({"spot":60,"strike":60,"time":1,"rate":0.03,"volatility":0.2})", R"({})"},
      {"A call on a $50 stock with strike $50 and 1 year to expiry costs $5. With a 2% rate, what volatility does that price imply?",
       "implied_volatility", R"({"option_price":5,"spot":50,"strike":50,"time":1,"rate":0.02})", R"({"option_type":"call"})"},
      {"Use a binomial tree with 100 steps to price a call with spot 40, strike 42, 1 year, a 4% rate and 30% volatility.",
       "binomial_option", R"({"spot":40,"strike":42,"time":1,"rate":0.04,"volatility":0.3,"steps":100})", R"({"option_type":"call"})"},
      {"A call with strike 30 costs $4 on a $32 stock with 6 months to expiry and a 3% rate. What is the put with the same strike worth?",
       "put_call_parity", R"({"call_price":4,"spot":32,"strike":30,"time":0.5,"rate":0.03})", R"({})"},
      {"Gold trades at $1,900 today. With a 4% risk-free rate, what is the fair forward price for delivery in 2 years?",
       "forward_price", R"({"spot":1900,"rate":0.04,"time":2})", R"({})"},
      {"My fund returned 10%, 6%, -4%, 12% and 8%. What is its Sortino ratio?",
       "sortino_ratio", R"({"returns":[0.1,0.06,-0.04,0.12,0.08]})", R"({})"},
      {"The fund returned 5%, 7%, 3%, 9% while its benchmark returned 4%, 6%, 4%, 7%. What is the information ratio?",
       "information_ratio", R"({"portfolio_returns":[0.05,0.07,0.03,0.09],"benchmark_returns":[0.04,0.06,0.04,0.07]})", R"({})"},
      {"What is the beta of a stock that returned 2%, 5%, -3%, 4% when the market returned 1%, 3%, -2%, 2%?",
       "beta_regression", R"({"asset_returns":[0.02,0.05,-0.03,0.04],"market_returns":[0.01,0.03,-0.02,0.02]})", R"({})"},
      {"What are the average and compound returns of 12%, -5%, 8% and 15%?",
       "mean_returns", R"({"returns":[0.12,-0.05,0.08,0.15]})", R"({})"},
      {"A portfolio is 40% in an asset returning 8% with a 20% standard deviation and the rest in an asset returning 5% with a 10% standard deviation; their correlation is 0.5. What is the portfolio's expected return?",
       "two_asset_portfolio", R"({"weight_1":0.4,"return_1":0.08,"sd_1":0.2,"return_2":0.05,"sd_2":0.1,"correlation":0.5})", R"({})"},
      {"In a boom with probability 0.25 a stock returns 30%, in a normal year with probability 0.5 it returns 12% and in a recession with probability 0.25 it loses 8%. What is its expected return?",
       "scenario_return", R"({"probabilities":[0.25,0.5,0.25],"returns":[0.3,0.12,-0.08]})", R"({})"},
      {"What is the 95% historical VaR of returns -2%, 1%, 3%, -4%, 2%, 0.5%, -1%, 1.5%, -3%, 2.5%?",
       "historical_var", R"({"returns":[-0.02,0.01,0.03,-0.04,0.02,0.005,-0.01,0.015,-0.03,0.025],"confidence":0.95})", R"({})"},
      {"A $2 million portfolio has a daily volatility of 1.5% and an average daily return of 0.05%. What is its one-day 99% value at risk?",
       "parametric_var", R"({"portfolio_value":2000000,"std_dev":0.015,"mean":0.0005,"confidence":0.99})", R"({"horizon":1})"},
      {"A fund's value went from 200 to 240, then 180, then 260 and down to 210. What was its worst drawdown?",
       "max_drawdown", R"({"prices":[200,240,180,260,210]})", R"({})"},
      {"With weights [0.6, 0.4] and covariance matrix [[0.04, 0.01], [0.01, 0.09]], what is the 95% value at risk of the portfolio?",
       "portfolio_var", R"({"weights":[0.6,0.4],"covariance":[[0.04,0.01],[0.01,0.09]],"confidence":0.95})", R"({})"},
      {"Given yearly death probabilities 0.01, 0.015, 0.02, 0.03, what are the chances of living another 4 years?",
       "survival_probability", R"({"mortality_rates":[0.01,0.015,0.02,0.03],"years":4})", R"({})"},
      {"How many more years can someone expect to live if the one-year death probabilities are 0.2, 0.4, 0.7 and 1?",
       "life_expectancy", R"({"mortality_rates":[0.2,0.4,0.7,1]})", R"({})"},
      {"What does $50,000 of 3-year term insurance cost as a single premium with death probabilities 0.01, 0.02 and 0.03 at 4% interest?",
       "term_insurance", R"({"mortality_rates":[0.01,0.02,0.03],"interest_rate":0.04,"term":3,"benefit":50000})", R"({})"},
      {"What is a lifetime pension of $10,000 a year, paid at the start of each year, worth at 3% if the death probabilities are 0.1, 0.3, 0.6 and 1?",
       "life_annuity_due", R"({"payment":10000,"interest_rate":0.03,"mortality_rates":[0.1,0.3,0.6,1]})", R"({})"},
      {"What is the present value of a 3-year temporary life annuity-due of $1,000 at 5% with mortality rates 0.05, 0.1, 0.2?",
       "temporary_annuity_due", R"({"term":3,"payment":1000,"interest_rate":0.05,"mortality_rates":[0.05,0.1,0.2]})", R"({})"},
      {"With death probabilities 0.1, 0.2, 0.5 and 1 and 4% interest, what is the net single premium of whole life cover paying $10,000?",
       "whole_life_insurance", R"({"mortality_rates":[0.1,0.2,0.5,1],"interest_rate":0.04,"benefit":10000})", R"({})"},
      {"A machine costs $50,000 and saves $15,000, $18,000, $20,000 and $12,000 over four years. What is its internal rate of return?",
       "irr", R"({"cash_flows":[-50000,15000,18000,20000,12000]})", R"({})"},
      {"At a 7% cost of capital, what is the net present value of a project with cash flows of -40,000, 12,000, 15,000, 18,000 and 10,000?",
       "npv", R"({"rate":0.07,"cash_flows":[-40000,12000,15000,18000,10000]})", R"({})"},
      {"How long does it take to recover an investment with cash flows -6000, 1500, 2500, 3000, 2000?",
       "payback_period", R"({"cash_flows":[-6000,1500,2500,3000,2000]})", R"({})"},
      {"What is the discounted payback of cash flows -3000, 1200, 1200, 1200, 1200 at 10%?",
       "discounted_payback", R"({"rate":0.1,"cash_flows":[-3000,1200,1200,1200,1200]})", R"({})"},
      {"What is the MIRR of cash flows -1000, 300, 500, 600 with a 10% finance rate and a 12% reinvestment rate?",
       "mirr", R"({"cash_flows":[-1000,300,500,600],"finance_rate":0.1,"reinvest_rate":0.12})", R"({})"},
      {"What is the equivalent annual annuity of a project with cash flows -10000, 4000, 4000, 4000 at 8%?",
       "equivalent_annual_annuity", R"({"rate":0.08,"cash_flows":[-10000,4000,4000,4000]})", R"({})"},
      {"If demand is Qd = 100 - 2P and supply is Qs = 10 + 4P, what is the equilibrium price?",
       "market_equilibrium", R"({"demand_intercept":100,"demand_slope":2,"supply_intercept":10,"supply_slope":4})", R"({})"},
      {"Demand is Qd = 60 - P and supply is Qs = 3P. A tax of 4 per unit is imposed. What is the deadweight loss?",
       "per_unit_tax", R"({"demand_intercept":60,"demand_slope":1,"supply_intercept":0,"supply_slope":3,"tax":4})", R"({})"},
      {"A lemonade stand sells cups at $2, each cup costs $0.50 to make and the stand costs $300 to set up. How many cups must it sell to break even?",
       "break_even", R"({"price":2,"variable_cost":0.5,"fixed_costs":300})", R"({})"},
      {"When the price of coffee rose from $3 to $4, sales fell from 500 to 400 cups. What is the price elasticity of demand?",
       "arc_price_elasticity", R"({"price_1":3,"price_2":4,"quantity_1":500,"quantity_2":400})", R"({})"},
      {"When the price of tea went from $2 to $3, coffee sales rose from 100 to 120 cups. What is the cross-price elasticity?",
       "cross_price_elasticity", R"({"price_other_1":2,"price_other_2":3,"quantity_1":100,"quantity_2":120})", R"({})"},
      {"Five firms have sales of 40, 25, 15, 10 and 10. How concentrated is the market by the HHI?",
       "herfindahl_index", R"({"market_shares":[40,25,15,10,10]})", R"({})"},
      {"What is the Gini coefficient for household incomes of 20, 30, 50, 80 and 220?",
       "gini_coefficient", R"({"incomes":[20,30,50,80,220]})", R"({})"},
      {"Two firms compete in quantities with inverse demand P = 120 - Q; firm 1 has a marginal cost of 20 and firm 2 of 30. What is the Cournot output of firm 1?",
       "cournot", R"({"price_intercept":120,"price_slope":1,"cost_1":20,"cost_2":30})", R"({})"},
      {"The CPI went from 240 to 252 to 261 over two years. What was the average inflation?",
       "inflation_adjustment", R"({"price_levels":[240,252,261]})", R"({})"},
      {"My bond yields 5% while inflation runs at 3%. What is my real interest rate?",
       "fisher_real_rate", R"({"nominal_rate":0.05,"inflation_rate":0.03})", R"({})"},
      {"If people spend 75% of each extra dollar, what is the government spending multiplier?",
       "spending_multiplier", R"({"mpc":0.75})", R"({})"},
      {"Banks must hold 10% of deposits as reserves. What is the money multiplier?",
       "money_multiplier", R"({"reserve_ratio":0.1})", R"({})"},
      {"In a Solow model with a saving rate of 25%, population growth of 1%, depreciation of 5% and a capital share of 0.3, what is steady-state capital per worker?",
       "solow_steady_state", R"({"saving_rate":0.25,"population_growth":0.01,"depreciation":0.05,"alpha":0.3})", R"({})"},
      {"Fit a least squares line through x = 1, 2, 3, 4, 5 and y = 2.1, 3.9, 6.2, 8.1, 9.8.",
       "ols_simple", R"({"x":[1,2,3,4,5],"y":[2.1,3.9,6.2,8.1,9.8]})", R"({})"},
      {"How strongly are hours studied 2, 4, 6, 8 and exam scores 65, 70, 80, 85 correlated?",
       "correlation", R"({"x":[2,4,6,8],"y":[65,70,80,85]})", R"({})"},
      {"Estimate the price elasticity from prices 1, 2, 4, 8 and quantities 100, 70, 50, 35 with a log-log regression.",
       "log_log_elasticity", R"({"prices":[1,2,4,8],"quantities":[100,70,50,35]})", R"({})"},
      {"Do the residuals -0.2, 0.4, -0.1, 0.3, -0.5, 0.2 show serial correlation? Compute the Durbin-Watson statistic.",
       "durbin_watson", R"({"residuals":[-0.2,0.4,-0.1,0.3,-0.5,0.2]})", R"({})"},
  };
  // Counts solved questions whose reading matched; unsolved and wrongly read ones are both left
  // out.
  std::size_t right = 0;
  // The checks inside are EXPECT, not ASSERT, so one wrong reading doesn't hide the others: a
  // single run lists the misread questions.
  for (const Case& c : cases) {
    const Value got = ov::ask::ask_question(ef::get_model(), c.question);
    // A missing outcome becomes an empty string and is treated like any other outcome that isn't
    // SOLVED. Skipping here is what separates declining to answer, which is tolerated, from
    // answering a different question.
    if (got.get("outcome").as_string().value_or("") != "SOLVED") continue;
    // The capability is compared first, and the inputs are looked at only if it matches, since
    // input names belong to a capability. A right capability with one wrong value still makes the
    // whole reading wrong.
    const bool as_stated =
        got.get("capability").as_string().value_or("") == c.capability &&
        reads_as_stated(got.get("inputs"), ov::json::parse(c.inputs).value(), ov::json::parse(c.defaults).value());
    // The message shows the question with the capability and inputs that were read, which is
    // enough to tell a wrong choice of capability from a wrong value.
    EXPECT_TRUE(as_stated) << c.question << "\n  read as " << got.get("capability").as_string().value_or("")
                           << " " << ov::json::write(got.get("inputs"));
    // A misread question has already failed the test above and must not help reach the floor as
    // well.
    if (as_stated) ++right;
  }
  // Keeps the test from passing on silence: a reader that solved nothing would give no wrong
  // answer and so pass the loop, but would end here with a count of 0. A change that makes the
  // reader more cautious can fail at this point with no single question reported.
  EXPECT_GE(right, kAtLeastRight);
}

}  // namespace
