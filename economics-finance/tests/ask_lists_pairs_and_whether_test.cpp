// Lists placed by the words around all of them at once or by the letters that label them,
// points written as amounts at a price, exponents written on their base, a value that does
// not change read as both values of a pair, and a closing question that asks whether or
// when rather than what.
// Each class beside a question it must read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskListsPairsAndWhether, ListsArePlacedByTheWordsAroundAllOfThem) {
  const Expected cases[] = {
      // The meaning of quantities names the prices too; only one placement explains both.
      {"What is the constant elasticity if quantities 40, 35, 28, 20 were sold at prices 2, 3, 4, 5?",
       "SOLVED", "log_log_elasticity", R"({"prices":[2.0,3.0,4.0,5.0],"quantities":[40.0,35.0,28.0,20.0]})"},
      {"Buyers took quantities of 30, 26, 19 at prices of 5, 6, 8. What is the log-log price elasticity?",
       "SOLVED", "log_log_elasticity", R"({"prices":[5.0,6.0,8.0],"quantities":[30.0,26.0,19.0]})"},
      // Four lists: the rarer "base" weighs more than "current", yet "current prices" and
      // "current quantities" decide their own two lists as clearly.
      {"With base quantities [3, 1], current prices [4, 6], base prices [2, 5] and current quantities [2, 2], "
       "what is the Laspeyres index?",
       "SOLVED", "price_indices",
       R"({"base_prices":[2,5],"base_quantities":[3,1],"current_prices":[4,6],"current_quantities":[2,2]})"},
      // A percent after plain numbers starts a new value: the rate is no item of the list.
      {"With death probabilities 0.2, 0.4, 1 and 6% interest, what is a whole life insurance of 5000 worth?",
       "SOLVED", "whole_life_insurance", R"({"mortality_rates":[0.2,0.4,1.0],"interest_rate":0.06,"benefit":5000.0})"},
      // No words before either list: placed in order, as before.
      {"Estimate a log-log elasticity from 1, 2, 4 and 10, 7, 5.", "SOLVED", "log_log_elasticity",
       R"({"prices":[1.0,2.0,4.0],"quantities":[10.0,7.0,5.0]})"},
      // Words that name both lists alike tell them no more apart than no words: in order.
      {"At what discount rate do the NPVs of the two investments -800, 200, 900 and -800, 600, 350 cross?",
       "SOLVED", "crossover_rate", R"({"cash_flows_a":[-800.0,200.0,900.0],"cash_flows_b":[-800.0,600.0,350.0]})"},
      // The letters that label the lists tell them apart, in whichever order they come.
      {"For project A the flows are -$8,000, $5,000, $4,000 and $1,000, and for project B they are -$8,000, $1,500, "
       "$3,000 and $6,500. At what discount rate are their NPVs equal?",
       "SOLVED", "crossover_rate",
       R"({"cash_flows_a":[-8000.0,5000.0,4000.0,1000.0],"cash_flows_b":[-8000.0,1500.0,3000.0,6500.0]})"},
      {"Crossover rate for B = -300, 180, 200 versus A = -400, 250, 250?", "SOLVED", "crossover_rate",
       R"({"cash_flows_a":[-400.0,250.0,250.0],"cash_flows_b":[-300.0,180.0,200.0]})"},
      // Words that point one list at prices and not at quantities still leave the rest in doubt.
      {"The prices of three goods were 3, 4, 2 and are now 5, 6, 3. What are the Laspeyres and Paasche indices?",
       "NEEDS_INPUT", "price_indices", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The items of a list may be parted by semicolons or by slashes written apart, the same
// mark throughout, and followed by their times; a list parted by commas reads as before.
TEST(AskListsPairsAndWhether, ItemsPartedBySemicolonsSlashesOrBlanksAreAList) {
  const Expected cases[] = {
      // Three items or more written apart, with nothing between them, are a list too.
      {"irr for flows -6500 2100 2400 2900", "SOLVED", "irr", R"({"cash_flows":[-6500.0,2100.0,2400.0,2900.0]})"},
      {"gini of incomes 18k 26k 41k 95k", "SOLVED", "gini_coefficient",
       R"({"incomes":[18000.0,26000.0,41000.0,95000.0]})"},
      {"NPV at 6% of -4000 1500 1500 1500", "SOLVED", "npv", R"({"rate":0.06,"cash_flows":[-4000.0,1500.0,1500.0,1500.0]})"},
      {"NPV at 9%: -5,000; 1,500; 2,000; 2,500.", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-5000.0,1500.0,2000.0,2500.0]})"},
      {"Profitability index at 7% for flows -2,000 / 800 / 900 / 700?", "SOLVED", "profitability_index",
       R"({"rate":0.07,"cash_flows":[-2000.0,800.0,900.0,700.0]})"},
      {"Scenario chances 0.2 / 0.5 / 0.3 and returns -5% / 6% / 15%: expected return?", "SOLVED", "scenario_return",
       R"({"probabilities":[0.2,0.5,0.3],"returns":[-0.05,0.06,0.15]})"},
      {"NPV at 9% of -5,000, 1,500, 2,000 and 2,500?", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-5000.0,1500.0,2000.0,2500.0]})"},
      // The times of the items written after them, one each, restate where they fall.
      {"Discounted payback at 8% for -5000 now, then 1200, 1800, 2200 and 2500 in years 1 to 4?", "SOLVED",
       "discounted_payback", R"({"rate":0.08,"cash_flows":[-5000.0,1200.0,1800.0,2200.0,2500.0]})"},
      {"NPV at 10% of -1000 today and 300, 400, 500 over years 1-3?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-1000.0,300.0,400.0,500.0]})"},
      // Times that do not match the items one each are values placed nowhere, and so are times
      // that leave the first period out.
      {"NPV at 10% of -1000 today and 300, 400, 500 over years 1-5?", "NEEDS_INPUT", "npv", ""},
      {"NPV at 10% of -1000 today and 300, 400, 500 over years 3-5?", "NEEDS_INPUT", "npv", ""},
      {"A kiln costs 7,000 now and returns 2,600, 2,900 and 3,100 at the end of years 1, 2 and 3. What is its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-7000.0,2600.0,2900.0,3100.0]})"},
      {"A kiln costs 7,000 up front and saves 2,600, 2,900 and 3,100 in its first through third years. What is "
       "its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-7000.0,2600.0,2900.0,3100.0]})"},
      // Items each after a label of one name and its index, counted one by one.
      {"CF0 = -7000, CF1 = 2600, CF2 = 2900, CF3 = 3100; r = 9%. NPV?", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-7000.0,2600.0,2900.0,3100.0]})"},
      {"Table: q80 = 0.1, q81 = 0.25, q82 = 1. What is the curtate life expectancy?", "SOLVED", "life_expectancy",
       R"({"mortality_rates":[0.1,0.25,1.0]})"},
      {"CF1 = 2600, CF2 = 2900, CF3 = 3100; r = 9%. NPV?", "NEEDS_INPUT", "npv", ""},
      // The label may stand right before its item: "t0 -7000, t1 2600".
      {"Flows t0 -7000, t1 2600, t2 2900, t3 3100, discounted at 9%. NPV?", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-7000.0,2600.0,2900.0,3100.0]})"},
      {"The table gives q50 = 0.004, q51 = 0.005 and q52 = 0.006; interest is 3%. What is the net single premium of "
       "a 3-year term insurance of 200,000?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.004,0.005,0.006],"interest_rate":0.03,"term":3,"benefit":200000.0})"},
      {"Death probabilities from now: 0.15, 0.3, 0.6, 1. What is the curtate life expectancy?", "SOLVED",
       "life_expectancy", R"({"mortality_rates":[0.15,0.3,0.6,1.0]})"},
      {"Table: q80 = 0.1, q82 = 0.25, q83 = 1. What is the curtate life expectancy?", "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// One percent written at the end of a run, or at both its ends, is every item's; a percent with a
// noun of its own after it, or after amounts no percent reaches, is a value of its own.
TEST(AskListsPairsAndWhether, APercentAtTheEndOfARunIsEveryItems) {
  const Expected cases[] = {
      {"Yearly returns were 7, -2, 11 and 4%. What is the geometric mean return?", "SOLVED", "mean_returns",
       R"({"returns":[0.07,-0.02,0.11,0.04]})"},
      {"Yearly returns were 7%, -2, 11 and 4%. What is the geometric mean return?", "SOLVED", "mean_returns",
       R"({"returns":[0.07,-0.02,0.11,0.04]})"},
      {"Five firms hold 35, 25, 20, 12 and 8 percent of the market. What is the HHI?", "SOLVED", "herfindahl_index",
       R"({"market_shares":[0.35,0.25,0.2,0.12,0.08]})"},
      {"NPV of -2500, 900, 1100 and 7%?", "SOLVED", "npv", R"({"rate":0.07,"cash_flows":[-2500.0,900.0,1100.0]})"},
      {"Death probabilities 0.2, 0.5, 1 and 4% interest: what is the whole life annuity-due of 1 a year?", "SOLVED",
       "life_annuity_due", R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.04,"payment":1.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A word of rise or fall before the items of a run signs each, where one after the first has one;
// a single word of change before the first item alone signs nothing.
TEST(AskListsPairsAndWhether, WordsOfRiseAndFallSignTheItemsOfARun) {
  const Expected cases[] = {
      {"Across five years my pension was up 9%, then down 14%, up 6%, then up 11% and down 2%. What was the "
       "geometric mean return?",
       "SOLVED", "mean_returns", R"({"returns":[0.09,-0.14,0.06,0.11,-0.02]})"},
      {"Annual index returns: down 4%, up 7%, down 1%. What is the arithmetic average return?", "SOLVED",
       "mean_returns", R"({"returns":[-0.04,0.07,-0.01]})"},
      {"When the price rose from 10 to 12, the quantity demanded fell from 100 to 90. What is the arc price "
       "elasticity?",
       "SOLVED", "arc_price_elasticity",
       R"({"price_1":10.0,"quantity_1":100.0,"price_2":12.0,"quantity_2":90.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A period's short name joined to its number after each item ("yr1") says which period the item
// falls in, counted one by one; a run of percents is no list of price levels.
TEST(AskListsPairsAndWhether, PeriodLabelsAfterItemsAndPercentsThatAreNoLevels) {
  const Expected cases[] = {
      {"A kiln costs 30k now and saves 9k yr1, 11k yr2 and 14k yr3. What is its IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-30000.0,9000.0,11000.0,14000.0]})"},
      {"A kiln costs 30k now and saves 9k yr1, 11k yr2, 14k yr3. At 8% what is its NPV?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-30000.0,9000.0,11000.0,14000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // "yr3" after "yr1" leaves a year unsaid.
  ask_test::expect_not_solved_by("A kiln costs 30k now and saves 9k yr1, 11k yr3. What is its IRR?", "irr");
  ask_test::expect_not_solved_by("Prices rose 2%, then 3.5%, then 1.5% over three years. What was average inflation?",
                                 "inflation_adjustment");
}

// Values each followed by the moment they hold for ("this year", "next year") are a list in
// that order.
TEST(AskListsPairsAndWhether, ValuesEachWithItsMomentAreAList) {
  const Expected cases[] = {
      {"I'm pricing a 2-year term policy for $100,000. Mortality rates are 0.4% this year and 0.5% next year, and "
       "interest is 4%. Find the net single premium.",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.004,0.005],"interest_rate":0.04,"term":2,"benefit":100000.0})"},
      {"A temporary life annuity-due runs for 2 years and pays 3,000 a year. My chance of dying is 2% this year and "
       "3% next year; interest is 5%. What is its present value?",
       "SOLVED", "temporary_annuity_due",
       R"({"mortality_rates":[0.02,0.03],"interest_rate":0.05,"term":2,"payment":3000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A value that becomes or rises to another is a change from the first to the second.
TEST(AskListsPairsAndWhether, AValueThatBecomesAnotherIsAChange) {
  const Expected cases[] = {
      {"2 million became 3.5 million over six years. CAGR?", "SOLVED", "cagr",
       R"({"begin_value":2000000.0,"end_value":3500000.0,"years":6.0})"},
      {"Revenue of 400,000 grew to 650,000 in 5 years. What is the compound annual growth rate?", "SOLVED", "cagr",
       R"({"begin_value":400000.0,"end_value":650000.0,"years":5.0})"},
      {"When the price of 10 rose to 12, sales fell from 500 to 430. Arc elasticity?", "SOLVED",
       "arc_price_elasticity", R"({"price_1":10.0,"quantity_1":500.0,"price_2":12.0,"quantity_2":430.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Three amounts and more, each at the value it was taken at, fill the list measured at the
// other: quantities sold at prices. Two are the pair of a midpoint elasticity, as before.
TEST(AskListsPairsAndWhether, AmountsWrittenAtPricesAreTwoLists) {
  const Expected cases[] = {
      {"A price test: at $2.00 we sold 640 bags, at $2.40 we sold 560, at $2.80 495 and at $3.20 450. Fit a "
       "log-log demand curve: what is the constant elasticity?",
       "SOLVED", "log_log_elasticity", R"({"prices":[2.0,2.4,2.8,3.2],"quantities":[640.0,560.0,495.0,450.0]})"},
      {"We sold 640 bags at 2, 560 bags at 2.4 and 495 bags at 2.8. What is the log-log price elasticity?", "SOLVED",
       "log_log_elasticity", R"({"prices":[2.0,2.4,2.8],"quantities":[640.0,560.0,495.0]})"},
      {"Sales went from 640 bags at 2 to 560 bags at 2.4. What is the arc price elasticity?", "SOLVED",
       "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":640.0,"price_2":2.4,"quantity_2":560.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A cost curve with a squared term fills the fixed cost, the constant marginal cost and
// the squared term's coefficient; a term it does not write leaves an optional input alone.
TEST(AskListsPairsAndWhether, ACostCurveFillsItsCoefficients) {
  const Expected cases[] = {
      {"Sole seller: demand P = 90 - 2Q, total cost C = 200 + 10Q + 0.5Q^2. Which output gives the largest profit?",
       "SOLVED", "monopoly",
       R"({"price_intercept":90.0,"price_slope":2.0,"marginal_cost":10.0,"fixed_cost":200.0,"cost_quadratic":0.5})"},
      {"Monopoly price with inverse demand P = 400 − 2Q and total cost C = 500 + 10Q + Q²?", "SOLVED", "monopoly",
       R"({"price_intercept":400.0,"price_slope":2.0,"marginal_cost":10.0,"fixed_cost":500.0,"cost_quadratic":1.0})"},
      {"An inventor selling under patent meets demand P = 60 - 0.5Q; costs total 800 + 12Q. Find its largest possible "
       "profit.",
       "SOLVED", "monopoly", R"({"price_intercept":60.0,"price_slope":0.5,"marginal_cost":12.0,"fixed_cost":800.0})"},
      // As before: a marginal cost in words.
      {"Demand for a monopoly's good is P = 100 - 2Q, with marginal cost 20. Which price maximizes profit?", "SOLVED",
       "monopoly",
       R"({"price_intercept":100.0,"price_slope":2.0,"marginal_cost":20.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Two points written as an amount at a price or income fill the numbered inputs in the
// order written; a third point leaves the reading to say what it could not place.
TEST(AskListsPairsAndWhether, AmountsWrittenAtAPriceAreTwoPoints) {
  const Expected cases[] = {
      {"A kiosk sold 120 papers at $2 and only 90 papers at $2.50. What is the arc elasticity of demand?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":120.0,"price_2":2.5,"quantity_2":90.0})",
       -1.2857142857142858},
      {"Households buy 40 meals at an income of 3000 and 50 meals at an income of 4000. What is the income "
       "elasticity?",
       "SOLVED", "income_elasticity", R"({"income_1":3000.0,"quantity_1":40.0,"income_2":4000.0,"quantity_2":50.0})",
       0.7777777777777778},
      {"A stall sells 60 pies at 3, 50 pies at 4 and 45 pies at 5. What is the arc elasticity?", "NEEDS_INPUT",
       "arc_price_elasticity", "{}"},
      // Written as a change from one value to another, as before.
      {"The price went from 2 to 2.5 and the papers sold from 120 to 90: what is the arc elasticity?", "SOLVED",
       "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":120.0,"price_2":2.5,"quantity_2":90.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Exponents written on a named base are the inputs that are the exponent of that base;
// an exponent on a base that no input names stays part of its expression.
TEST(AskListsPairsAndWhether, ExponentsOnANamedBaseAreTheirInputs) {
  const Expected cases[] = {
      {"Someone with utility x^0.4 y^0.6 spends 500; good x costs 5 and good y costs 10. How much of each is "
       "bought?",
       "SOLVED", "cobb_douglas_demand", R"({"alpha":0.4,"beta":0.6,"income":500.0,"price_x":5.0,"price_y":10.0})",
       40.0},
      // The base an exponent's meaning names after other words ("capital share, the exponent of k").
      {"In a Solow model with y = k^0.35, saving 20%, population growth 1% and depreciation 6%, what is "
       "steady-state capital per worker?",
       "SOLVED", "solow_steady_state",
       R"({"saving_rate":0.2,"population_growth":0.01,"depreciation":0.06,"alpha":0.35})"},
      // Written the other way round, each exponent still follows its own base.
      {"Someone with utility y^0.6 x^0.4 spends 500; good x costs 5 and good y costs 10. How much of each is "
       "bought?",
       "SOLVED", "cobb_douglas_demand", R"({"alpha":0.4,"beta":0.6,"income":500.0,"price_x":5.0,"price_y":10.0})",
       40.0},
      {"Someone with utility z^0.4 y^0.6 spends 500; good x costs 5 and good y costs 10. How much of each is "
       "bought?",
       "NEEDS_INPUT", "cobb_douglas_demand", R"({"beta":0.6,"income":500.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The prices of two goods x and y come as a pair, the first value for x.
TEST(AskListsPairsAndWhether, ThePricesOfTwoGoodsAreAPair) {
  const char* bundle = R"({"alpha":0.5,"beta":0.5,"income":120.0,"price_x":4.0,"price_y":6.0})";
  const Expected cases[] = {
      {"With U = x^0.5 y^0.5, income 120 and prices 4 and 6, which bundle maximises utility?", "SOLVED",
       "cobb_douglas_demand", bundle, 15.0},
      // Each price named by its good, as before.
      {"With U = x^0.5 y^0.5, income 120, price of y 6 and price of x 4, which bundle maximises utility?",
       "SOLVED", "cobb_douglas_demand", bundle, 15.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A pair said of a plural noun ("bookings", "jobs") counts things: it is the quantities, and the
// pair said of one thing ("the lesson") is left the prices.
TEST(AskListsPairsAndWhether, APairSaidOfThingsCountedIsTheQuantities) {
  const char* lessons = R"({"price_1":30.0,"quantity_1":80.0,"price_2":36.0,"quantity_2":62.0})";
  const Expected cases[] = {
      {"The studio raised its yoga lesson from 30 to 36 and weekly bookings slid from 80 to 62. Find the arc "
       "elasticity of demand.",
       "SOLVED", "arc_price_elasticity", lessons},
      {"Weekly bookings slid from 80 to 62 once the studio raised its yoga lesson from 30 to 36. Find the arc "
       "elasticity of demand.",
       "SOLVED", "arc_price_elasticity", lessons},
      // A plural noun that names a pair of its own keeps it.
      {"Incomes in the valley rose from 30,000 to 36,000 and cinema visits fell from 80 to 62. What is the "
       "income elasticity?",
       "SOLVED", "income_elasticity",
       R"({"income_1":30000.0,"quantity_1":80.0,"income_2":36000.0,"quantity_2":62.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskListsPairsAndWhether, AValueThatStaysIsBothValuesOfItsPair) {
  const Expected cases[] = {
      // With no change of price the midpoint formula has no answer, and says so.
      {"Our price is unchanged at 4 while weekly sales rise from 200 to 260. What is the price elasticity?",
       "INVALID_INPUT", "arc_price_elasticity",
       R"({"price_1":4.0,"quantity_1":200.0,"price_2":4.0,"quantity_2":260.0})"},
      {"Household income remains 52000 while gym visits go from 30 to 24. What is the income elasticity?",
       "INVALID_INPUT", "income_elasticity",
       R"({"income_1":52000.0,"quantity_1":30.0,"income_2":52000.0,"quantity_2":24.0})"},
      {"When the price of butter rose from 3 to 4, margarine sales went from 50 to 60. What is the "
       "cross-price elasticity?",
       "SOLVED", "cross_price_elasticity",
       R"({"price_other_1":3.0,"quantity_1":50.0,"price_other_2":4.0,"quantity_2":60.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskListsPairsAndWhether, AQuestionOfWhetherAsksForTheResultInWords) {
  struct Case {
    const char* question;
    const char* capability;
    const char* target;
  };
  const Case cases[] = {
      {"When income went from 30000 to 36000, cinema visits fell from 12 to 9. Is going to the cinema an "
       "inferior good?",
       "income_elasticity", "classification"},
      {"Coffee sales went from 50 to 60 when the tea price rose from 3 to 4. Are coffee and tea substitutes?",
       "cross_price_elasticity", "relationship"},
      // A question of what keeps its asked quantity.
      {"When income went from 30000 to 36000, cinema visits fell from 12 to 9. What is the income elasticity?",
       "income_elasticity", "elasticity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), c.question);
    EXPECT_EQ(ask_test::text_of(got, "outcome"), "SOLVED") << ask_test::text_of(got, "message");
    EXPECT_EQ(ask_test::text_of(got, "capability"), c.capability);
    EXPECT_EQ(ask_test::text_of(got, "target"), c.target);
  }
}

// "When ... ?" names no quantity but asks for a span of time: the result that is one.
TEST(AskListsPairsAndWhether, AQuestionOfWhenAsksForATime) {
  const Expected cases[] = {
      {"I spend 2500 now and receive 1000, 1000 and 1000 over the next years. When is the outlay paid back?",
       "SOLVED", "payback_period", R"({"cash_flows":[-2500.0,1000.0,1000.0,1000.0]})", 2.5},
      {"At 7% a year, when will a deposit have doubled?", "SOLVED", "doubling_time", "", NAN},
      // The stated rate, which the plain payback leaves unread, makes it the discounted one.
      {"Discounting at 10%, when do the flows -1000, 600, 600 pay back?", "SOLVED", "discounted_payback",
       R"({"rate":0.1,"cash_flows":[-1000.0,600.0,600.0]})", NAN},
      // "when" that states a condition leaves the asked quantity unsaid.
      {"I spend 2500 now and receive 1000, 1000 and 1000 when the project runs.", "NEEDS_INPUT", "", "", NAN},
  };
  for (const Expected& c : cases) expect_reading(c);
}

}  // namespace
