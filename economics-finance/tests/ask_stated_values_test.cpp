// Values a question states in the ways people state them, each class beside a question it
// must read as before: pairs and before/after statements, lists named by their input,
// linear curves written as equations, and values next to their input's own words.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskStatedValues, PairsFillNumberedInputsFirstToSecond) {
  const Expected cases[] = {
      {"As my pay rose from $40,000 to $48,000, I bought 12 instead of 10 concert tickets. What is my "
       "income elasticity of demand?",
       "SOLVED", "income_elasticity",
       R"({"income_1":40000.0,"quantity_1":10.0,"income_2":48000.0,"quantity_2":12.0})"},
      {"When the price of coffee rose from $3 to $4, sales fell from 500 to 400 cups. What is the "
       "price elasticity of demand?",
       "SOLVED", "arc_price_elasticity",
       R"({"price_1":3.0,"quantity_1":500.0,"price_2":4.0,"quantity_2":400.0})"},
      {"Two funds have volatilities of 22% and 12% and a correlation of 0.25. Which weights minimise "
       "the variance?",
       "SOLVED", "min_variance_two_asset", R"({"sd_1":0.22,"sd_2":0.12,"correlation":0.25})"},
      // A value before and after fills the inputs named for its start and end.
      {"My portfolio went from 50000 to 80000 in 6 years. What is its compound annual growth rate?", "SOLVED",
       "cagr", R"({"begin_value":50000.0,"end_value":80000.0,"years":6.0})"},
      // One amount made into another is a start and an end.
      {"Over 7 years I made $3.5k into $5.2k. What yearly growth rate is that?", "SOLVED", "cagr",
       R"({"begin_value":3500.0,"end_value":5200.0,"years":7.0})"},
      // "instead of" joins a pair; a negation elsewhere still leaves the reading open.
      {"I did not buy 20 instead of 15 meals when my income went from 50000 to 60000. What is my "
       "income elasticity?",
       "NEEDS_INPUT", "income_elasticity",
       R"({"income_1":50000.0,"quantity_1":15.0,"income_2":60000.0,"quantity_2":20.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskStatedValues, ARunOfNumbersAfterAnInputsNameIsThatList) {
  const Expected cases[] = {
      {"What is the correlation of x = 3, 5, 7, 9, 11 and y = 2, 2, 6, 8, 13?", "SOLVED",
       "correlation", R"({"x":[3.0,5.0,7.0,9.0,11.0],"y":[2.0,2.0,6.0,8.0,13.0]})"},
      {"What is the correlation of x = 1, 2, 3 and y = 2, 4, 7?", "SOLVED", "correlation",
       R"({"x":[1.0,2.0,3.0],"y":[2.0,4.0,7.0]})"},
      {"What is the correlation of x = [1, 2, 3] and y = [2, 4, 7]?", "SOLVED", "correlation",
       R"({"x":[1,2,3],"y":[2,4,7]})"},
      // An input's name written as its two words before "=".
      {"What is the MIRR with finance rate = 0.08, reinvest rate = 0.1 and cash flows = [-500, 200, 300, 150]?",
       "SOLVED", "mirr", R"({"cash_flows":[-500,200,300,150],"finance_rate":0.08,"reinvest_rate":0.1})"},
      // Two numbers and a comma right after the words of a list input's meaning are that
      // list; without such words they stay two numbers.
      {"Find the net single premium of a 2-year term insurance of 30,000 with death probabilities 0.03, 0.05 "
       "at 4%.",
       "SOLVED", "term_insurance", R"({"mortality_rates":[0.03,0.05],"interest_rate":0.04,"term":2,"benefit":30000.0})"},
      {"Find the net single premium of a 2-year term insurance of 30,000 at 4%, 0.03, 0.05.", "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Linear curves written as equations give the intercepts and slopes that the inputs'
// meanings name ("(a in Qd = a - bP)"), with the signs the inputs take.
TEST(AskStatedValues, CurvesWrittenAsEquationsGiveInterceptsAndSlopes) {
  const Expected cases[] = {
      {"If demand is Qd = 90 - 3P and supply is Qs = 10 + 2P, what is the equilibrium price?", "SOLVED",
       "market_equilibrium",
       R"({"demand_intercept":90.0,"demand_slope":3.0,"supply_intercept":10.0,"supply_slope":2.0})"},
      {"With demand 70 - P and supply 10 + 2P, what is the equilibrium price?", "SOLVED", "market_equilibrium",
       R"({"demand_intercept":70.0,"demand_slope":1.0,"supply_intercept":10.0,"supply_slope":2.0})"},
      {"Demand is Qd = 50 - P and supply is Qs = 4P. A tax of 5 per unit is imposed. What is the "
       "deadweight loss?",
       "SOLVED", "per_unit_tax",
       R"({"demand_intercept":50.0,"demand_slope":1.0,"supply_intercept":0.0,"supply_slope":4.0,"tax":5.0})"},
      {"Demand follows Q = 120 - 4P. Find the point price elasticity when the price is 10.", "SOLVED",
       "point_elasticity",
       R"({"demand_intercept":120.0,"demand_slope":4.0,"price":10.0})"},
      // A demand curve named as such, and a coefficient written with a sign of multiplying.
      {"Our demand is Qd = 640 - 8·P and the price is 30 a unit. What is the point elasticity?", "SOLVED",
       "point_elasticity", R"({"demand_intercept":640.0,"demand_slope":8.0,"price":30.0})"},
      {"Demand Qd = 90 - 3*P, supply Qs = 2*P + 10: what is the equilibrium price?", "SOLVED", "market_equilibrium",
       R"({"demand_intercept":90.0,"demand_slope":3.0,"supply_intercept":10.0,"supply_slope":2.0})"},
      // A supply curve is no demand curve to measure an elasticity on.
      {"With supply Qs = 40 + 6P, find the point elasticity when P is 12.", "NEEDS_INPUT", "point_elasticity", ""},
      {"A monopolist faces demand P = 300 - 5Q and a marginal cost of 50. What output maximizes profit?",
       "SOLVED", "monopoly", R"({"price_intercept":300.0,"price_slope":5.0,"marginal_cost":50.0})"},
      // Named values read as before.
      {"Find the point elasticity with demand_intercept = 120, demand_slope = 4 and price = 10.", "SOLVED",
       "point_elasticity", R"({"demand_intercept":120.0,"demand_slope":4.0,"price":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A number next to its input's own words is that input, though words further away name a
// result; a number next to a result's words still raises the doubt.
TEST(AskStatedValues, AValueNextToItsInputsWordsIsThatInput) {
  const Expected cases[] = {
      {"What would a call be worth given a share price of $62, a strike of $60, 4 months to expiry, a "
       "3% rate and 30% volatility?",
       "SOLVED", "black_scholes",
       R"({"spot":62.0,"strike":60.0,"time":0.3333333333333333,"rate":0.03,"volatility":0.3})"},
      // "strike" is written before the next value, 45, not after 48; "priced" points at the call,
      // spot and strike prices alike, so 48 takes what the clearer 5 and 45 leave.
      {"The call costs $5 on a share priced at $48 with strike $45, 6 months to go and a 3% rate. "
       "What should the put with the same strike cost?",
       "SOLVED", "put_call_parity", R"({"call_price":5.0,"spot":48.0,"strike":45.0,"time":0.5,"rate":0.03})"},
      // The words before "on" name what the number is on, not the number: 53 is the stock's.
      // "$53 costs" counts no costs: an amount of money counts nothing.
      {"A $50-strike call on a stock trading at $53 costs $6, with 9 months left and rates at 4%. What "
       "is the price of the put?",
       "SOLVED", "put_call_parity", R"({"call_price":6.0,"spot":53.0,"strike":50.0,"time":0.75,"rate":0.04})"},
      {"A call on a stock at 53 costs 6 with strike 50, 9 months left and a 4% rate. What is the put "
       "price?",
       "SOLVED", "put_call_parity", R"({"call_price":6.0,"spot":53.0,"strike":50.0,"time":0.75,"rate":0.04})"},
      // "what is the stock worth" asks what the stock is worth, not a required return on the
      // stock; "a year" of "3% a year" says what the rate is per, not that it is a result
      // "in one year".
      {"A stock paid a $1.80 dividend that should grow 3% a year forever. If the required return is 9%, "
       "what is the stock worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.09,"growth":0.03,"dividend":1.8})"},
      // A verb after the amount ("earns", "grows") is no noun the amount counts.
      {"A deposit of 40,000 earns interest at 2.5% yearly with monthly compounding for 6 years. What will it grow to?",
       "SOLVED", "compound_interest", R"({"principal":40000.0,"rate":0.025,"years":6.0,"periods_per_year":12})"},
      // A rate said of inflation is the inflation rate, whatever the other rate is called.
      {"The interest rate is 4.75% and inflation is 2.6%. What is the real rate?", "SOLVED", "fisher_real_rate",
       R"({"nominal_rate":0.0475,"inflation_rate":0.026})"},
      {"Deposit rates are 4.75% and inflation is 2.6%. What is the real rate?", "SOLVED", "fisher_real_rate",
       R"({"nominal_rate":0.0475,"inflation_rate":0.026})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const auto got = ov::ask::ask_question(ef::get_model(), "What is the loan whose monthly payment is 500 at 5% for 10 years?");
  EXPECT_NE(ask_test::text_of(got, "message").find("the words before 500 describe a result, not principal"),
            std::string::npos);
  // A number stated as another capability's input ("payment is 300") is no sole amount of
  // this one: simple interest is not computed on a principal of 300.
  const Expected stated_elsewhere[] = {
      {"What is the simple interest on a loan whose payment is 300 at 4% for 2 years?", "NEEDS_INPUT",
       "simple_interest", R"({"rate":0.04,"years":2.0})"},
      {"What is the simple interest on a loan of 300 at 4% for 2 years?", "SOLVED", "simple_interest",
       R"({"principal":300.0,"rate":0.04,"years":2.0})"},
  };
  for (const Expected& e : stated_elsewhere) expect_reading(e);
}

// An everyday word ("large", "firm") does not stop a reading that has a value for every
// input; an unknown asked word always stands. "Set aside today to have" one amount later
// is its present value, not a sinking fund's payment each period.
TEST(AskStatedValues, EverydayWordsRaiseDoubtsOnlyWhereReadingsCompete) {
  const Expected cases[] = {
      {"Four households own wealth of 2, 4, 6 and 20. How large is their Gini coefficient?", "SOLVED",
       "gini_coefficient", R"({"incomes":[2.0,4.0,6.0,20.0]})"},
      {"For a company with a beta of 1.4, a 3% risk-free rate and a 9% market return, what is the cost "
       "of equity?",
       "SOLVED", "capm", R"({"risk_free":0.03,"beta":1.4,"market_return":0.09})"},
      {"How much do I need to set aside today to have $30,000 in 6 years if I can earn 5% a year?",
       "SOLVED", "present_value", R"({"future_value":30000.0,"rate":0.05,"periods":6.0})"},
      // The present value of the same payments doubts the asked "grow": it does not compete.
      {"If I put $250 into savings every month for 120 months at 0.4% a month, what will it grow to?",
       "SOLVED", "future_value_annuity", R"({"payment":250.0,"rate":0.004,"periods":120.0})"},
      {"What is the weather of a bond with face 1000, a 5% coupon, 10 years to maturity and a 6% "
       "yield?",
       "NEEDS_INPUT", "", ""},
      {"What is the price of a bond with face 1000, a 5% coupon, 10 years to maturity and a 6% "
       "yield?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06})"},
      // The words of a condition are no words of what is asked ("if the market yield ...");
      // what a result is of ("of a fund") is its subject.
      {"What is the price of a 12-year bond with face 1000 and a 4% coupon if the market yield is 6%?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.04,"years":12.0,"ytm":0.06})"},
      {"Find the maximum drawdown of an account whose balance went 500, 620, 410, 700, 380.", "SOLVED",
       "max_drawdown", R"({"prices":[500.0,620.0,410.0,700.0,380.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// What the head of the asked phrase names is asked; words after it ("of cash flows") may
// name the inputs it is of. An asked phrase that names an input is still doubted, and a
// count per year in it ("compounded quarterly") is a value, not the asked quantity.
TEST(AskStatedValues, TheAskedHeadDecidesWhetherAnInputIsAsked) {
  const Expected cases[] = {
      {"What is the IRR of cash flows of -2,500, 800, 900, 1,000, 700?", "SOLVED", "irr",
       R"({"cash_flows":[-2500.0,800.0,900.0,1000.0,700.0]})"},
      {"An account has an effective annual yield of 6.17%. What nominal rate compounded quarterly "
       "gives that?",
       "SOLVED", "nominal_rate", R"({"effective_rate":0.0617,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count in brackets right after the word that says it ("quarterly (4 times)") says it
// again; the same number anywhere else is a value of its own that must find an input.
TEST(AskStatedValues, ACountInBracketsAfterItsWordRestatesIt) {
  const Expected cases[] = {
      {"What is the effective annual rate of 9% a year compounded quarterly (4 times)?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.09,"periods_per_year":4})"},
      {"How much will 2000 be worth after 3 years at 6% compounded monthly (12 periods a year)?", "SOLVED",
       "compound_interest", R"({"principal":2000.0,"rate":0.06,"years":3.0,"periods_per_year":12})"},
      {"At 5% compounded monthly for 12 years, what is the effective annual rate?", "NEEDS_INPUT",
       "effective_annual_rate", R"({"rate":0.05,"periods_per_year":12})"},
      // A count of payments in brackets after a span says the span again where it is the span
      // counted in the periods the question pays in.
      {"What do deposits of $50 a month for 3 years (36 deposits) grow to at 6%?", "SOLVED",
       "future_value_annuity", R"({"payment":50.0,"rate":0.005,"periods":36.0})"},
      {"What do deposits of $400 a year for 6 years (6 deposits) grow to at 3%?", "SOLVED",
       "future_value_annuity", R"({"payment":400.0,"rate":0.03,"periods":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // An aside that counts another term than its span, or another count than its word, is
  // compared and doubted, never taken in place of what it stands beside.
  const ask_test::NotRead disagree[] = {
      {"What do deposits of $50 a month for 3 years (30 deposits) grow to at 6%?", "", ""},
      {"What do deposits of $400 a year for 6 years (7 deposits) grow to at 3%?", "", ""},
      {"What will 2000 grow to in 4 years at 6% compounded quarterly (2 times a year)?", "", ""},
      {"What do deposits of $400 a year for 6 years grow to at 3% compounded yearly (4 times a year)?", "", ""},
  };
  for (const ask_test::NotRead& c : disagree) ask_test::expect_not_read(c);
}

// A written ordinal before the word of an input that picks one ("the first payment", also
// with how often it falls between) fills that input as its digits would; before any other
// word ("the first year") it fills nothing.
TEST(AskStatedValues, AWrittenOrdinalPicksTheOneItNames) {
  const Expected cases[] = {
      {"How much principal is repaid by the first payment of a 60000 loan at 7% over 10 years?", "SOLVED",
       "loan_payment_split", R"({"principal":60000.0,"annual_rate":0.07,"years":10.0,"payment_number":1})"},
      {"How much principal does the third monthly payment repay on a 60000 loan at 7% over 10 years?", "SOLVED",
       "loan_payment_split",
       R"({"principal":60000.0,"annual_rate":0.07,"years":10.0,"payment_number":3,"payments_per_year":12})"},
      {"How much principal does the 30th payment repay on a 60000 loan at 7% over 10 years?", "SOLVED",
       "loan_payment_split", R"({"principal":60000.0,"annual_rate":0.07,"years":10.0,"payment_number":30})"},
      {"How much principal is repaid in the first year of a 60000 loan at 7% over 10 years?", "NEEDS_INPUT",
       "loan_cumulative_interest", R"({"principal":60000.0,"annual_rate":0.07,"years":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An optional input's word that the question uses for a filled input ("reserve" of the
// reserve ratio, also in the monetary base's meaning) is accounted for; one that nothing
// read accounts for still raises the doubt.
TEST(AskStatedValues, WordsOfFilledInputsAreAccountedFor) {
  const Expected cases[] = {
      {"Banks must hold 12% of deposits in reserve. What is the money multiplier?", "SOLVED",
       "money_multiplier", R"({"reserve_ratio":0.12})"},
      {"What is the money multiplier if the reserve ratio is 10% and the public holds currency?",
       "NEEDS_INPUT", "money_multiplier", R"({"reserve_ratio":0.1})"},
      // A word of the optional input's own name stands though another of its words comes first.
      {"What is the money multiplier when banks keep 20% as reserves and the public keeps some currency?",
       "NEEDS_INPUT", "money_multiplier", R"({"reserve_ratio":0.2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count of payments ("after 36 payments", "8 yearly payments") is no count per year and
// no span of time; a count per year is stated per year ("4 payments a year") or by a word
// ("quarterly").
TEST(AskStatedValues, CountsFillTheInputsThatCountThem) {
  const char* balance = R"({"principal":150000.0,"annual_rate":0.05,"years":25.0,"payments_made":36})";
  const char* quarterly =
      R"({"principal":150000.0,"annual_rate":0.05,"years":25.0,"payments_made":36,"payments_per_year":4})";
  const Expected cases[] = {
      {"What is the remaining balance of a $150,000 mortgage at 5% for 25 years after 36 payments?", "SOLVED",
       "loan_balance", balance},
      {"What is the remaining balance of a $150,000 loan at 5% for 25 years with 4 payments a year after "
       "36 payments?",
       "SOLVED", "loan_balance", quarterly},
      {"What is the remaining balance of a $150,000 loan at 5% for 25 years with quarterly payments after "
       "36 payments?",
       "SOLVED", "loan_balance", quarterly},
      // A count per year between a number and a plural noun says how often the counted
      // payments fall; an amount of money before it is paid that often.
      {"What is the remaining balance of a $150,000 loan at 5% for 25 years after 36 monthly payments?",
       "SOLVED", "loan_balance",
       R"({"principal":150000.0,"annual_rate":0.05,"years":25.0,"payments_made":36,"payments_per_year":12})"},
      {"What are 8 yearly payments of 250 worth today at 4%?", "SOLVED", "present_value_annuity",
       R"({"payment":250.0,"rate":0.04,"periods":8.0})"},
      {"What will $200 monthly deposits grow to in 60 months at 0.5% a month?", "SOLVED",
       "future_value_annuity", R"({"payment":200.0,"rate":0.005,"periods":60.0})"},
      // The plural noun right after an amount names its input, not the asked quantity.
      {"What will $75 deposits grow to over 36 months at 0.3% a month?", "SOLVED", "future_value_annuity",
       R"({"payment":75.0,"rate":0.003,"periods":36.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// How often a thing happens in a year is a count of at most one a day and no amount: an
// amount put in each year is never the compounding's count, however it is written.
TEST(AskStatedValues, ACountPerYearIsAtMostDailyAndNoAmount) {
  const Expected read[] = {
      {"What is $3,000 worth after 5 years at 4% compounded 12 times a year?", "SOLVED", "compound_interest",
       R"({"principal":3000.0,"rate":0.04,"years":5.0,"periods_per_year":12})"},
      {"What is $3,000 worth after 5 years at 4% with a compounding frequency of 2 per year?", "SOLVED",
       "compound_interest", R"({"principal":3000.0,"rate":0.04,"years":5.0,"periods_per_year":2})"},
      // One time, in the singular, and a count of times in words.
      {"A 12-year bond with a 1,000 face pays its 5% coupon one time per year; the market yield is 6%. What is it "
       "worth?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.05,"years":12.0,"ytm":0.06,"frequency":1})"},
      {"What is $3,000 worth after 5 years at 4% compounded three times a year?", "SOLVED", "compound_interest",
       R"({"principal":3000.0,"rate":0.04,"years":5.0,"periods_per_year":3})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const char* not_a_count[] = {
      "What is $3,000 worth after 5 years at 4% if I add 1800 each year?",
      "What is $3,000 worth after 5 years at 4% if I add 90 every year?",
      "What is $3,000 worth after 5 years at 4% if I add $90 each year?",
      "What is $3,000 worth after 5 years at 4% compounded 500 times a year?",
  };
  for (const char* question : not_a_count) ask_test::expect_not_solved_by(question, "compound_interest");
}

// A number that counts a thing ("12 payments", "30 yearly deposits") is the count the
// capability takes, not an amount; a percent written as a rise ("rises 3% each year")
// is the growth where the capability takes no change; "growing" says "growth".
TEST(AskStatedValues, CountsAndGrowthFillTheirInputs) {
  const Expected cases[] = {
      {"How much will 30 yearly deposits of 2500 grow to at 6%?", "SOLVED", "future_value_annuity",
       R"({"payment":2500.0,"rate":0.06,"periods":30.0})"},
      {"A salary of 50000 a year rises 3% each year for 20 years. What is it worth today at 6%?", "SOLVED",
       "growing_annuity", R"({"first_payment":50000.0,"rate":0.06,"growth":0.03,"periods":20})"},
      {"A lease brings 8000 a year and increases 1.5% a year forever. What is it worth at 7%?", "SOLVED",
       "growing_perpetuity", R"({"first_payment":8000.0,"rate":0.07,"growth":0.015})"},
      // As before: the amount paid each period and their count, no growth.
      {"What are 6 quarterly payments of 900 worth today at 2% a quarter?", "SOLVED", "present_value_annuity",
       R"({"payment":900.0,"rate":0.02,"periods":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "every month" says how often the asked amount falls, not what the number near it is; a
// span counted in the periods of the stated rate stays in those periods, one in another
// period is converted; a present value of one sum does not answer what falls every period.
TEST(AskStatedValues, HowOftenSaysWhatRecursAndInWhichPeriods) {
  const Expected cases[] = {
      {"How much must I deposit every month to reach 24000 after 48 months at 0.5% a month?", "SOLVED",
       "sinking_fund", R"({"future_value":24000.0,"rate":0.005,"periods":48.0})"},
      // Said of the verb of paying, the frequency is no period of the rate after it.
      {"How much should I invest every year at 4% to end up with 15000 in 9 years?", "SOLVED", "sinking_fund",
       R"({"future_value":15000.0,"rate":0.04,"periods":9.0})"},
      {"How much must I save each quarter at 6% a year to hold 8000 after 5 years?", "SOLVED", "sinking_fund",
       R"({"future_value":8000.0,"rate":0.015,"periods":20.0})"},
      {"What is 9000 received after 10 quarters worth today at 2% a quarter?", "SOLVED", "present_value",
       R"({"future_value":9000.0,"rate":0.02,"periods":10.0})"},
      {"What is 9000 received after 30 months worth today at 6% a year?", "SOLVED", "present_value",
       R"({"future_value":9000.0,"rate":0.06,"periods":2.5})"},
      {"How much must I set aside every quarter to have 24000 after 16 quarters at 1.5% a quarter?", "SOLVED",
       "sinking_fund", R"({"future_value":24000.0,"rate":0.015,"periods":16.0})"},
      // Years of payments at a rate per quarter are counted in quarters; "deposits of 400"
      // and "payments of 300" are amounts, not counts, and name no asked quantity.
      {"What do quarterly deposits of 400 for 3 years at 1% a quarter grow to?", "SOLVED",
       "future_value_annuity", R"({"payment":400.0,"rate":0.01,"periods":12.0})"},
      {"What do yearly payments of 300 for 8 years at 4% grow to?", "SOLVED", "future_value_annuity",
       R"({"payment":300.0,"rate":0.04,"periods":8.0})"},
      // Where nothing recurs, one amount is no payment made every period; "10 periods" count
      // time as "6 years" do. The annuity, which needs a payment and leaves the amount unplaced,
      // gives way to compound interest, which reads every value.
      {"What is the future value of 2500 at 4% for 6 years?", "SOLVED", "compound_interest",
       R"({"principal":2500.0,"rate":0.04,"years":6.0})"},
      {"What is the future value of 800 at 3% for 10 periods?", "NEEDS_INPUT", "future_value_annuity",
       R"({"rate":0.03,"periods":10.0})"},
      {"What is the future value of 800 at rate 3% for periods 10?", "NEEDS_INPUT", "", ""},
      // A frequency in the asked words recurs too: a yearly premium is no single premium,
      // while a capability named by it ("equivalent annual annuity") and a rate per year
      // ("the effective annual rate") ask as before.
      {"What is the annual premium of a whole life insurance of 8000 with death probabilities 0.25, 0.5, 1 "
       "at 3%?",
       "SOLVED", "net_premium_whole_life",
       R"({"mortality_rates":[0.25,0.5,1.0],"interest_rate":0.03,"benefit":8000.0})"},
      {"What is the net single premium of a whole life cover of 8000 with death probabilities 0.25, 0.5, 1 at "
       "3%?",
       "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.25,0.5,1.0],"interest_rate":0.03,"benefit":8000.0})"},
      {"A project costs 800 and returns 300, 350 and 400 over three years. What is its equivalent annual "
       "annuity at 9%?",
       "SOLVED", "equivalent_annual_annuity", R"({"rate":0.09,"cash_flows":[-800.0,300.0,350.0,400.0]})"},
      {"What is the effective annual rate of 8% compounded quarterly?", "SOLVED", "effective_annual_rate",
       R"({"rate":0.08,"periods_per_year":4})"},
      // A rate a month fills a rate per period; the count of periods in a year, whose
      // meaning names monthly data, is no rate a month that would claim it.
      {"What is the Sharpe ratio of monthly returns 0.5%, -0.25%, 1.5% and 2% with a risk-free rate of 0.25% a "
       "month?",
       "SOLVED", "sharpe_ratio", R"({"returns":[0.005,-0.0025,0.015,0.02],"risk_free":0.0025,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "At the money" states the strike: the price of the underlying, however it is written;
// with no price stated the strike is still needed, and a strike stated stays.
TEST(AskStatedValues, AnOptionAtTheMoneyHasItsStrikeAtTheSpot) {
  const Expected cases[] = {
      {"What is the gamma of an at-the-money put with six months left on a share at 80, rate 4% and "
       "volatility 25%?",
       "SOLVED", "bs_greeks", R"({"spot":80.0,"strike":80.0,"time":0.5,"rate":0.04,"volatility":0.25})"},
      {"Price a call at the money on a share at 64 expiring in 2 years, rate 3%, volatility 30%, with Black-Scholes.",
       "SOLVED", "black_scholes", R"({"spot":64.0,"strike":64.0,"time":2.0,"rate":0.03,"volatility":0.3})"},
      {"What is the gamma of an at-the-money put with six months left, rate 4% and volatility 25%?", "NEEDS_INPUT",
       "bs_greeks", R"({"time":0.5,"rate":0.04,"volatility":0.25})"},
      {"What is the gamma of a put with strike 75 on a share at 80, six months left, rate 4% and volatility 25%?",
       "SOLVED", "bs_greeks", R"({"spot":80.0,"strike":75.0,"time":0.5,"rate":0.04,"volatility":0.25})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A bond's price is what it sells, trades or is bought at, and its term's meaning holds no
// word of the coupon; "what yield does it give" asks from "what", not from "give"; a
// zero-coupon bond pays a coupon rate of 0.
TEST(AskStatedValues, ABondsPriceAndYieldAreReadFromTheirWords) {
  const Expected cases[] = {
      {"What return does a 8-year bond with face 1000 and a 4% coupon give when bought at 950?", "SOLVED",
       "bond_ytm", R"({"price":950.0,"face":1000.0,"coupon_rate":0.04,"years":8.0})"},
      {"A 6-year bond with face 1000 and a 3% annual coupon trades at 940. What is its yield to maturity?",
       "SOLVED", "bond_ytm", R"({"price":940.0,"face":1000.0,"coupon_rate":0.03,"years":6.0,"frequency":1})"},
      // A zero-coupon bond states its coupon rate: none.
      {"What is the Macaulay duration of a 12-year zero coupon bond with face 100 at a 4% yield?", "SOLVED",
       "bond_duration", R"({"face":100.0,"coupon_rate":0.0,"years":12.0,"ytm":0.04})"},
      {"What is the Macaulay duration of a 12-year bond with face 100, a 3% coupon and a 4% yield?", "SOLVED",
       "bond_duration", R"({"face":100.0,"coupon_rate":0.03,"years":12.0,"ytm":0.04})"},
      // As before: a verb that opens the question asks from there.
      {"Find the price of a bond with face 1000, a 5% coupon, 10 years to maturity and a 6% yield.", "SOLVED",
       "bond_price", R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A look-alike doubted for a word the question uses ("deposit" of a loan payment) takes
// no question from the capability that speaks of it.
TEST(AskStatedValues, ALookAlikeDoubtedForAWordTakesNoQuestion) {
  const Expected cases[] = {
      {"How much must I deposit each quarter to have 8000 after 12 quarters at 1% a quarter?", "SOLVED",
       "sinking_fund", R"({"future_value":8000.0,"rate":0.01,"periods":12.0})"},
      {"What do I still owe on a 90000 loan at 5% for 15 years after 24 monthly payments?", "SOLVED",
       "loan_balance",
       R"({"principal":90000.0,"annual_rate":0.05,"years":15.0,"payments_made":24,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A reading that does not know a word of what is asked ("worth" of the CAPM) takes no
// question from one that does: its own doubt is settled first, so an everyday word of the
// other's optional input ("expected") leaves that reading whole. (The CAPM reading what
// it is asked stays in EverydayWordsRaiseDoubtsOnlyWhereReadingsCompete.)
TEST(AskStatedValues, AReadingThatDoesNotKnowTheAskedWordTakesNoQuestion) {
  const Expected cases[] = {
      {"Last year a stock paid a dividend of $0.90, expected to grow at 6% per year forever. With my required "
       "return of 12%, what is the stock worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.12,"growth":0.06,"dividend":0.9})"},
      // Each reading lacks a word the other has ("pay" of payments, "share" of a stock's
      // value): neither takes the question from the other, and the better reading answers.
      {"A share will pay a dividend of $2.40 next year, growing 5% a year after that. What would I pay for "
       "the share if I want 11%?",
       "SOLVED", "gordon_growth", R"({"required_return":0.11,"growth":0.05,"next_dividend":2.4})"},
      // "Next" before the name or after the number names the next dividend, not the one paid.
      {"Next year's dividend is $1.75 and it grows 4% a year forever. What would I pay for the share if I require "
       "9%?",
       "SOLVED", "gordon_growth", R"({"required_return":0.09,"growth":0.04,"next_dividend":1.75})"},
      {"A payment of 400 next year keeps growing 2% a year forever. At 9%, what is it worth now?", "SOLVED",
       "growing_perpetuity", R"({"first_payment":400.0,"rate":0.09,"growth":0.02})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A number held back by a rival input that a clearer number then fills is placed in a
// second round; what "how many" counts needs no name of the capability; an optional input
// takes the one amount left when every required input is filled; an everyday word of an
// optional input's meaning ("expected") leaves the reading whole.
TEST(AskStatedValues, TheNumbersLeftFindTheInputsLeft) {
  const Expected cases[] = {
      {"A shop has fixed costs of 3000 a month, sells mugs at 12 and each mug costs 4 to make. How many "
       "mugs must it sell to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":3000.0,"price":12.0,"variable_cost":4.0})"},
      {"A share just paid a $3 dividend, which is expected to grow at 4% a year forever. With a 10% "
       "required return, what is it worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":0.04,"dividend":3.0})"},
      {"What is the net single premium for $40,000 of whole life insurance at 4% interest with death "
       "probabilities 0.2, 0.4, 0.7, 1?",
       "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.2,0.4,0.7,1.0],"interest_rate":0.04,"benefit":40000.0})"},
      {"What is the net single premium for whole life insurance at 4% interest with death probabilities "
       "0.2, 0.4, 0.7, 1?",
       "SOLVED", "whole_life_insurance", R"({"mortality_rates":[0.2,0.4,0.7,1.0],"interest_rate":0.04})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Two numbers whose words point at a numbered pair of inputs alike fill it in the order
// written; three such numbers say no order for two inputs.
TEST(AskStatedValues, NumbersAlikeForANumberedPairFillItInOrder) {
  const Expected cases[] = {
      {"What is the forward rate for the second year if the one-year spot rate is 3% and the two-year "
       "spot rate is 4%?",
       "SOLVED", "forward_rate", R"({"spot_rate_1":0.03,"maturity_1":1.0,"spot_rate_2":0.04,"maturity_2":2.0})"},
      {"The one-year spot rate is 3%, the two-year spot rate is 4% and the three-year spot rate is 5%. What "
       "is the forward rate for the second year?",
       "NEEDS_INPUT", "forward_rate", "{}"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A list ends at the comma after its last number when words follow ("0.01, 0.02 and 0.04,
// what is"); the period of one value ("3-year") is no word of another ("of $10,000");
// "surviving" says "survive".
TEST(AskStatedValues, EachValueKeepsItsOwnWords) {
  const Expected cases[] = {
      {"Using yearly death probabilities of 0.03, 0.05 and 0.09, what is the chance of surviving 2 "
       "years?",
       "SOLVED", "survival_probability", R"({"mortality_rates":[0.03,0.05,0.09],"years":2})"},
      {"What is a 3-year endowment insurance of $10,000 worth at 4% interest if the death probabilities "
       "are 0.01, 0.02, 0.03?",
       "SOLVED", "endowment_insurance",
       R"({"mortality_rates":[0.01,0.02,0.03],"interest_rate":0.04,"term":3,"benefit":10000.0})"},
      // A span that fits the needed years and the optional deferred years alike is the years.
      {"What is the chance that someone dies within 3 years when the one-year death probabilities are "
       "0.02, 0.04, 0.06 and 0.1?",
       "SOLVED", "survival_probability", R"({"mortality_rates":[0.02,0.04,0.06,0.1],"years":3})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A number written as a change ("rise by 25 basis points", "go up 100 basis points") is
// the change where the capability takes one; a number next to "yield" is the yield.
TEST(AskStatedValues, ANumberWrittenAsAChangeIsTheChange) {
  const Expected cases[] = {
      {"If rates climb 25 basis points, what happens to the price of a 12-year bond with face 1000, a 3% "
       "coupon and a 4% yield?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.03,"years":12.0,"ytm":0.04,"yield_change":0.0025})"},
      {"How much does the price of a 20-year bond with face 1000, a 4% coupon and a 5% yield change if "
       "rates go up 100 basis points?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":20.0,"ytm":0.05,"yield_change":0.01})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A change said of another input is no change of the yield, wherever the question puts it.
  const ask_test::NotRead of_another[] = {
      {"If the coupon climbs 40 basis points, what happens to the price of a 12-year bond with face 1000, a 3% "
       "coupon and a 4% yield?",
       "climbs", "bond_price_change"},
      {"What is the price change of a 12-year bond with face 1000, a 3% coupon and a 4% yield if its coupon "
       "rate goes up by 0.4%?",
       "up", "bond_price_change"},
  };
  for (const ask_test::NotRead& c : of_another) ask_test::expect_not_read(c);
}

// An amount stated as a cost right before a run of flows is the flow at time 0, paid out;
// flows written with their signs read as before.
TEST(AskStatedValues, ACostBeforeTheFlowsIsTheFirstFlow) {
  const Expected cases[] = {
      {"A van costs $30,000 and brings in $9,000, $11,000, $12,000 and $8,000 over four years. What is "
       "its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-30000.0,9000.0,11000.0,12000.0,8000.0]})"},
      {"What is the IRR of -30000, 9000, 11000, 12000, 8000?", "SOLVED", "irr",
       R"({"cash_flows":[-30000.0,9000.0,11000.0,12000.0,8000.0]})"},
      // A capability whose flows name the first one only inside its brackets ("[CF0 < 0, ...]").
      {"A kiln costs 5000 and returns 2000, 2500 and 1800 over three years. What is its profitability "
       "index at 8%?",
       "SOLVED", "profitability_index", R"({"rate":0.08,"cash_flows":[-5000.0,2000.0,2500.0,1800.0]})"},
      // Items said from the first year on follow the cost now.
      {"A press costs 6000 and yields 2500, 2600 and 2700 in years 1 to 3. What is its NPV at 7%?", "SOLVED",
       "npv", R"({"rate":0.07,"cash_flows":[-6000.0,2500.0,2600.0,2700.0]})"},
      {"At 7%, what is the NPV of Year 0: -6000, Year 1: 2500, Year 2: 2600?", "SOLVED", "npv",
       R"({"rate":0.07,"cash_flows":[-6000.0,2500.0,2600.0]})"},
      // Labels written with "=", and years numbered in words one by one ("in year one", "in year two").
      {"At 7%, what is the NPV of Year 0 = -6000, Year 1 = 2500, Year 2 = 2600?", "SOLVED", "npv",
       R"({"rate":0.07,"cash_flows":[-6000.0,2500.0,2600.0]})"},
      {"A kiln costs 6000 now and earns 2500 in year one, 2600 in year two and 2700 in year three. What is its "
       "NPV at 7%?",
       "SOLVED", "npv", R"({"rate":0.07,"cash_flows":[-6000.0,2500.0,2600.0,2700.0]})"},
      // A single "year one" numbers no run: the end of the first year is when a stream starts.
      {"A lease pays $4,000 at the end of year one, rising 2% a year, for 10 years. At 6%, what is it worth today?",
       "SOLVED", "growing_annuity", R"({"first_payment":4000.0,"rate":0.06,"growth":0.02,"periods":10})"},
      // An amount in groups of digits in brackets is negative, as accounts write it; two are a list.
      {"Flows: (14,500), 5,000, 6,000 and 7,250.50. What is the IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-14500.0,5000.0,6000.0,7250.5]})"},
      {"What is the IRR of (-14500, 5000, 6000, 7000)?", "SOLVED", "irr",
       R"({"cash_flows":[-14500,5000,6000,7000]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // Flows from now on said to start a year later, or with a year left out, are no flows from now.
  const ask_test::NotRead later[] = {
      {"What is the NPV at 7% of 2500, 2600 and 2700 in years 1 to 3?", "", "npv"},
      {"At 7%, what is the NPV of Year 1: 2500, Year 2: 2600, Year 3: 2700?", "", "npv"},
      {"At 7%, what is the NPV of Year 0: -6000, Year 1: 2500, Year 3: 2700?", "", "npv"},
  };
  for (const ask_test::NotRead& c : later) ask_test::expect_not_read(c);
}

// An amount paid out and one received a period or some years later are the flows from
// time 0, with their signs and nothing in the years between; a return months away, a
// second span or a return that recurs leaves the flows unread.
TEST(AskStatedValues, AnOutlayAndItsReturnAreTheFlows) {
  const Expected cases[] = {
      {"I get 1150 back in a year if I invest 1000 now. What is my IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-1000.0,1150.0]})", 0.15},
      {"At 5%, what is the NPV of investing 400 today to collect 450 one year later?", "SOLVED", "npv",
       R"({"rate":0.05,"cash_flows":[-400.0,450.0]})"},
      {"What is the NPV at 6% of investing 2000 now to get 2500 back after 4 years?", "SOLVED", "npv",
       R"({"rate":0.06,"cash_flows":[-2000.0,0.0,0.0,0.0,2500.0]})"},
      {"I invest 1000 now and get 1150 back in 18 months. What is my IRR?", "NEEDS_INPUT", "irr", "{}"},
      {"I invest 1000 for 2 years and get 1150 back in 3 years. What is my IRR?", "NEEDS_INPUT", "irr", "{}"},
      {"I invest 1000 now and get 150 back every year. What is my IRR?", "NEEDS_INPUT", "irr", "{}"},
      {"I invest 1000 now and get 1150 back later. What is my IRR?", "NEEDS_INPUT", "irr", "{}"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A rate written right before the span it lasts for is that span's rate; two such pairs
// leave both rates to the words.
TEST(AskStatedValues, ARateBeforeItsSpanIsTheSpansRate) {
  const Expected cases[] = {
      {"A stock just paid a dividend of 3. It will grow at 12% a year for 4 years and at 5% thereafter. If "
       "investors require 9%, what is it worth?",
       "SOLVED", "two_stage_ddm",
       R"({"dividend":3.0,"high_growth":0.12,"high_growth_years":4,"stable_growth":0.05,"required_return":0.09})"},
      {"A share just paid 1. Dividends rise 8% for 2 years, then 6% for 3 years. At a 10% required return, "
       "what is it worth?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A percent joined by one word to a value before it ("worth 500 costing 11%", "55% equity
// at 13%") is that value's cost: the value's words name it too. A share written right
// before the noun of an amount that may be given as its weight ("45% debt") is that
// weight. Without the joining word, read as before.
TEST(AskStatedValues, APercentJoinedToAValueIsItsCost) {
  const Expected cases[] = {
      {"Its debt worth 300 costing 5% and its equity worth 700 costing 13%, with tax at 30%: what is the "
       "company's WACC?",
       "SOLVED", "wacc",
       R"({"equity_value":700.0,"debt_value":300.0,"cost_of_equity":0.13,"cost_of_debt":0.05,"tax_rate":0.3})"},
      // Shares written before their nouns are the weights of the amounts; the rate joined
      // to each is its cost, not a second share.
      {"With a 40% tax rate, 45% debt costing 7% and 55% equity costing 13%, what is the WACC?", "SOLVED", "wacc",
       R"({"equity_value":0.55,"debt_value":0.45,"cost_of_equity":0.13,"cost_of_debt":0.07,"tax_rate":0.4})",
       0.0904},
      {"What is the WACC of a firm financed 35% with debt at 6% and 65% with equity at 11%, taxed at 25%?",
       "SOLVED", "wacc",
       R"({"equity_value":0.65,"debt_value":0.35,"cost_of_equity":0.11,"cost_of_debt":0.06,"tax_rate":0.25})",
       0.08725},
      // One share alone does not say the other.
      {"A firm has 40% equity and a cost of equity of 12%; debt costs 6% and taxes are 30%. What is the WACC?",
       "NEEDS_INPUT", "wacc", ""},
      {"What is the WACC with equity of 700 and debt of 300, a cost of equity of 13%, a cost of debt of 5% and "
       "a tax rate of 30%?",
       "SOLVED", "wacc",
       R"({"equity_value":700.0,"debt_value":300.0,"cost_of_equity":0.13,"cost_of_debt":0.05,"tax_rate":0.3})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result asked for by its own name tells its capability from one that takes the same
// inputs but does not give it.
TEST(AskStatedValues, AResultNamedByItsSymbolNamesItsCapability) {
  const Expected cases[] = {
      {"What is the gamma of an option with spot 60, strike 60, 1 year to expiry, a 3% rate and 20% "
       "volatility?",
       "SOLVED", "bs_greeks", R"({"spot":60.0,"strike":60.0,"time":1.0,"rate":0.03,"volatility":0.2})"},
      {"What is the NPV of -1000, 300, 400, 500 at 10%?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-1000.0,300.0,400.0,500.0]})"},
      // The current yield is no input "yield to maturity" for its shared word.
      {"A bond with face 1000 pays a 4% coupon, matures in 9 years and has a yield to maturity of 5%. "
       "What is its current yield?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.04,"years":9.0,"ytm":0.05})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A word that names both the kind of cover and an input counting years ("term insurance")
// does not hold back the amount after it once a span of time has filled those years: the
// amount is the optional benefit. Where no span fills them, the amount stays unread.
TEST(AskStatedValues, AWordOfAFilledSpanLeavesTheAmountToTheOptionalInput) {
  const Expected cases[] = {
      {"At 5% interest and with death probabilities 0.02, 0.03, 0.05, 0.08, what is a 4-year term insurance "
       "of 25000 worth?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.02,0.03,0.05,0.08],"interest_rate":0.05,"term":4,"benefit":25000.0})",
       3655.228017132778},
      {"What is the net single premium of a term insurance of 25000 with death probabilities 0.02, 0.03 at 5% "
       "interest?",
       "NEEDS_INPUT", "term_insurance", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A holding period counts periods of whatever length the returns are measured in: a span
// of days or months is that count. Left out, the loss is over one period, as before.
TEST(AskStatedValues, AHoldingPeriodTakesASpanInThePeriodsOfTheData) {
  const Expected cases[] = {
      {"With daily volatility 1.5% and a zero mean, what is the 95% value at risk of a 200000 position over 5 "
       "days?",
       "SOLVED", "parametric_var",
       R"({"mean":0.0,"std_dev":0.015,"confidence":0.95,"horizon":5.0,"portfolio_value":200000.0})"},
      {"Monthly returns average 0.8% with a volatility of 4%. What is the 95% VaR of 50000 over 3 months?",
       "SOLVED", "parametric_var",
       R"({"mean":0.008,"std_dev":0.04,"confidence":0.95,"horizon":3.0,"portfolio_value":50000.0})",
       4497.940105787786},
      {"With daily volatility 1.5% and a zero mean, what is the 95% value at risk of a 200000 position?",
       "SOLVED", "parametric_var", R"({"mean":0.0,"std_dev":0.015,"confidence":0.95,"portfolio_value":200000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A number whose nearest word names one input of the capability is never placed in another
// by the rules for a number nothing else claims: "interest 6" beside a rate already stated
// is no benefit. A plain amount after the policy's own words still fills the benefit.
TEST(AskStatedValues, ANumberNamedForOneInputIsNoAmountOfAnother) {
  const Expected cases[] = {
      {"Whole life cover at 4%: with death probabilities 0.2, 0.5, 1 and interest 6, what is its net single "
       "premium?",
       "NEEDS_INPUT", "whole_life_insurance", ""},
      {"Whole life cover at 4%: with death probabilities 0.2, 0.5, 1, what is its net single premium for "
       "a sum insured of 6000?",
       "SOLVED", "whole_life_insurance",
       R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.04,"benefit":6000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The phrase right before a number names it when it holds a word of the input that no
// result has ("a par value of $500", "an index trading at 2500"): what the words after the
// number describe ("that pays a coupon", "for delivery") does not take it away, and a
// word of the capability's name in another form ("priced") is no foreign word.
TEST(AskStatedValues, ThePhraseBeforeANumberNamesItsInput) {
  const Expected cases[] = {
      {"What is the price of a bond with a par value of $500 that pays a 6% coupon twice a year, matures in 8 years and "
       "yields 7%?",
       "SOLVED", "bond_price", R"({"face":500.0,"coupon_rate":0.06,"years":8.0,"ytm":0.07,"frequency":2})"},
      {"What is the forward price of an index trading at 2500 for delivery in 3 years at a rate of 3%?", "SOLVED",
       "forward_price", R"({"spot":2500.0,"rate":0.03,"time":3.0})"},
      {"What is the forward price of an index priced at 2500 for delivery in 3 years at a rate of 3%?", "SOLVED",
       "forward_price", R"({"spot":2500.0,"rate":0.03,"time":3.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result may be asked in the words of its meaning without its first noun ("what do
// buyers pay" is the price the buyers pay), and a clause that ends in "worth" after what it
// values ("what is a life annuity due of 1200 worth") asks for a value, not for the input
// whose meaning names the thing valued.
TEST(AskStatedValues, AResultAskedInItsOwnWords) {
  const char* curves = R"({"demand_intercept":80.0,"demand_slope":4.0,"supply_intercept":-4.0,"supply_slope":2.0,"tax":3.0})";
  const Expected cases[] = {
      {"Demand is Q = 80 - 4P and supply is Q = -4 + 2P. With a tax of 3 per unit, what do buyers pay?", "SOLVED",
       "per_unit_tax", curves},
      {"Demand is Q = 80 - 4P and supply is Q = -4 + 2P. With a tax of 3 per unit, what do sellers keep?", "SOLVED",
       "per_unit_tax", curves},
      {"At 4% interest and death probabilities 0.02, 0.05, 0.3, 1, what is a life annuity due of 1200 worth?",
       "SOLVED", "life_annuity_due", R"({"mortality_rates":[0.02,0.05,0.3,1.0],"interest_rate":0.04,"payment":1200.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const ov::json::Value sellers = ov::ask::ask_question(
      ef::get_model(), "Demand is Q = 80 - 4P and supply is Q = -4 + 2P. With a tax of 3 per unit, what do sellers keep?");
  EXPECT_EQ(ask_test::text_of(sellers, "target"), "seller_price");
}

// The letters a textbook writes for an option's inputs (S, K, T, r, sigma) name them.
TEST(AskStatedValues, TextbookLettersNameOptionInputs) {
  const Expected cases[] = {
      {"Price a put with S = 80, K = 85, T = 0.75, r = 2% and sigma = 30%.", "SOLVED", "black_scholes",
       R"({"spot":80.0,"strike":85.0,"time":0.75,"rate":0.02,"volatility":0.3})"},
      {"What is the gamma of an option with S=64, K=60, T=1.5, r=4% and sigma=18%?", "SOLVED", "bs_greeks",
       R"({"spot":64.0,"strike":60.0,"time":1.5,"rate":0.04,"volatility":0.18})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskStatedValues, ANumberThatSaysAgainWhatIsReadIsNoValueOfItsOwn) {
  const Expected cases[] = {
      // An aside after a span placed, or after a frequency read, says it again.
      {"I put away $300 a month for 4 years (48 deposits) at 0.5% a month. What will the account hold at the end?",
       "SOLVED", "future_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":48.0})"},
      {"A deposit account pays 3% nominal, with interest compounding each day (365 days). What is its effective "
       "annual rate?",
       "SOLVED", "effective_annual_rate", R"({"rate":0.03,"periods_per_year":365})"},
      // An aside of the same value, which names its input.
      {"What is the present value of a perpetuity paying 2,500 a year at 8% (a rate of 0.08)?", "SOLVED", "perpetuity",
       R"({"payment":2500.0,"rate":0.08})"},
      // The moment a stated span ends; a moment inside it is a value the reading cannot place.
      {"I invest $5,000 for 20 years at 6% a year, compounded yearly. What is it worth at the end of year 20?",
       "SOLVED", "compound_interest", R"({"principal":5000.0,"rate":0.06,"years":20.0,"periods_per_year":1})"},
      {"I invest $5,000 for 20 years at 6% a year, compounded yearly. What is it worth at the end of year 15?",
       "NEEDS_INPUT", "", ""},
      // A span over as many values as a list read.
      {"Over 4 years a fund returned 5%, 7%, -2% and 10%. What is its geometric mean return?", "SOLVED",
       "mean_returns", R"({"returns":[0.05,0.07,-0.02,0.1]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
