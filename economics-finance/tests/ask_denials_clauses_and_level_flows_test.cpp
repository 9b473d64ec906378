// An optional input said to be absent, a clause after "how much", a verb of becoming
// before a value, an outlay with equal yearly flows or flows by their years, "how long" asked of a
// result that is no span of time, a participle before "at" and a value, and a result of
// one kind named outside the asked phrase, a negation of chatter, and a balance asked later.
// Each class beside questions that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_solved_by;
using ask_test::expect_reading;
using ask_test::expect_target;
using ask_test::text_of;

TEST(AskDenials, AnOptionalInputSaidToBeAbsentIsZero) {
  const Expected cases[] = {
      // By the first word of its name in the plural, or by words its meaning writes together.
      {"A 2-year call on a stock at 50 struck at 55, r 4%, volatility 25%, no dividends: what is its gamma?",
       "SOLVED", "bs_greeks",
       R"({"spot":50.0,"strike":55.0,"time":2.0,"rate":0.04,"volatility":0.25,"dividend_yield":0.0})"},
      {"With y = k^0.4, a 20% saving rate, 2% population growth, 4% depreciation and no technical progress, what "
       "is steady-state output per worker?",
       "SOLVED", "solow_steady_state",
       R"({"saving_rate":0.2,"population_growth":0.02,"depreciation":0.04,"alpha":0.4,"technology_growth":0.0})"},
      // As before: any other denial leaves every reading incomplete.
      {"What is 2,000 worth after 3 years at 5% a year, not compounded?", "NEEDS_INPUT", "compound_interest", ""},
      {"A preferred stock pays $5 a year forever with no maturity date. At 8%, what is it worth?", "NEEDS_INPUT",
       "perpetuity", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A negation negates the words after it in its clause: where they hold no value and no word
// the model gives meaning to, it is chatter and the reading stands; otherwise it still doubts.
TEST(AskDenials, ANegationOfNothingTheModelReadsLeavesTheReading) {
  const Expected cases[] = {
      {"Please don't tease me about this. I borrowed 14,000 at 7% for 4 years; what is the monthly payment?",
       "SOLVED", "loan_payment", R"({"principal":14000.0,"annual_rate":0.07,"years":4.0,"payments_per_year":12})"},
      {"My brother never listens (sigh). I keep 3,000 in the bank at 4% a year for 6 years. How much will be in the "
       "account then?",
       "SOLVED", "compound_interest", R"({"principal":3000.0,"rate":0.04,"years":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // The words after it name a value, a period or a word of the model's texts.
  for (const char* question : {
           "I borrowed 14,000 at 7% for 4 years, not counting the fees. What is the monthly payment?",
           "I borrowed 14,000 at 7% for 4 years and don't pay monthly. What is each payment?",
           "I keep 3,000 in the bank at 4% a year for 6 years, never taking out interest. How much will I have?",
       }) {
    expect_not_solved_by(question, "");
  }
}

// "How much is there then", "how much will I have": a balance later on. A sum said put in as a
// fact, not as an aim, is there now and no value to reach; a payment every period is no balance.
TEST(AskValueLater, ASumSavedNowOrAPaymentIsNoBalanceLater) {
  expect_not_solved_by("I put 3,000 in at 4% a year for 6 years. How much is there then?", "present_value");
  const Expected cases[] = {
      {"My aim is to save 25,000 in 8 years at 5%. How much do I invest now?", "SOLVED", "present_value",
       R"({"future_value":25000.0,"rate":0.05,"periods":8.0})"},
      {"3,000 sits in the bank at 4% a year for 6 years. How much will I hold then?", "SOLVED", "compound_interest",
       R"({"principal":3000.0,"rate":0.04,"years":6.0})"},
      {"I borrow 3,000 from the bank at 4% a year for 6 years. How much will I pay each month?", "SOLVED",
       "loan_payment", R"({"principal":3000.0,"annual_rate":0.04,"years":6.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // The "now" of a condition says when the sum is paid, not that the result asked is one today.
  expect_target("What balance will I have after 6 years if I invest 8,000 now at 3% a year?", "compound_interest",
                "amount");
}

// A word that joins two clauses ("while", "whereas", "but") ends the words that name the
// value before it, as "and" does.
TEST(AskClauses, AClauseJoinedByWhileNamesItsOwnValue) {
  const Expected cases[] = {
      {"My deposit earns 3.5% while inflation is 2.1%. What real interest rate do I earn?", "SOLVED",
       "fisher_real_rate", R"({"nominal_rate":0.035,"inflation_rate":0.021})"},
      {"Loans cost 7% whereas inflation is 4%. What is the real rate of interest?", "SOLVED", "fisher_real_rate",
       R"({"nominal_rate":0.07,"inflation_rate":0.04})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskClauses, AClauseAfterHowMuchAndAVerbOfBecoming) {
  const Expected cases[] = {
      {"Our trust wants a fund that pays $20,000 as every year begins, forever, the first grant going out "
       "today. At 4% interest, how much must the benefactor give now?",
       "SOLVED", "perpetuity", R"({"payment":20000.0,"rate":0.04,"timing":"due"})"},
      {"I lent my sister $1,500 at 4% simple interest a year. She repays me in 2 years. How much should she hand "
       "over?",
       "SOLVED", "simple_interest", R"({"principal":1500.0,"rate":0.04,"years":2.0})"},
      {"How much must I set aside now so that it grows to $25,000 in 8 years at 5% a year?", "SOLVED",
       "present_value", R"({"future_value":25000.0,"rate":0.05,"periods":8.0})"},
      // As before: a growing stream is named by its growth.
      {"A payment of 1,000 a year grows 3% each year for 10 years. At 6%, what is that stream worth now?", "SOLVED",
       "growing_annuity", R"({"first_payment":1000.0,"rate":0.06,"growth":0.03,"periods":10})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskLevelFlows, AnOutlayAndEqualYearlyFlowsAreTheCashFlows) {
  const char* kiln = R"({"rate":0.1,"cash_flows":[-20000.0,6000.0,6000.0,6000.0,6000.0]})";
  const Expected cases[] = {
      {"A $20,000 kiln saves $6,000 a year for 4 years. At 10%, what is its NPV?", "SOLVED", "npv", kiln},
      {"A kiln costs $20,000 and saves $6,000 a year for 4 years. At 10%, what is its equivalent annual annuity?",
       "SOLVED", "equivalent_annual_annuity", kiln},
      {"A $36,000 press saves $12,000 a year for 6 years. With money worth 12% a year, how long before it "
       "pays for itself?",
       "SOLVED", "discounted_payback",
       R"({"rate":0.12,"cash_flows":[-36000.0,12000.0,12000.0,12000.0,12000.0,12000.0,12000.0]})"},
      {"A $36,000 press saves $12,000 a year for 6 years. How long before it pays for itself?", "SOLVED",
       "payback_period", R"({"cash_flows":[-36000.0,12000.0,12000.0,12000.0,12000.0,12000.0,12000.0]})"},
      // As before: an outlay and one amount back later.
      {"I invest 1,000 today and get 1,150 back in 2 years. What is the NPV at 6%?", "SOLVED", "npv",
       R"({"rate":0.06,"cash_flows":[-1000.0,0.0,1150.0]})"},
      // The verbs that sign the flows are read with them, and the NPV asked is the NPV's own
      // result, not the step an equivalent annual annuity is worked out from.
      {"NPV of a press that costs 30000 and brings in 9000 annually for 4 years at 8 percent", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-30000.0,9000.0,9000.0,9000.0,9000.0]})"},
      // The unit of money said after each amount counts no things.
      {"A kiln costs 20000 dollars and saves 6000 dollars a year for 4 years. At 10%, what is its NPV?", "SOLVED",
       "npv", kiln},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A yearly amount said to be paid ("is paid as") comes back to no one who paid the first: a
  // prize paid out over the years is no outlay with returns.
  expect_not_solved_by("A 2 million prize from the state lottery is paid as 90,000 a year for 25 years. At 5%, what is "
                       "it worth today?",
                       "npv");
}

// "A $60,000 press brings in 15,000, 22,000 ...": the price written before the thing's noun is
// paid for the flows it is then said to bring back; a price with nothing said to come back is no
// outlay of the list.
TEST(AskLevelFlows, APriceBeforeItsThingIsPaidForTheFlowsItBrings) {
  expect_reading({"A $60,000 press brings in $15,000, $22,000, $26,000 and $19,000 over the next four years. What "
                  "is its payback period?",
                  "SOLVED", "payback_period", R"({"cash_flows":[-60000.0,15000.0,22000.0,26000.0,19000.0]})"});
}

// Flows said by the years they fall in ("in years 1 to 3"), each run going on from the last
// with no year left out, and an amount got back as the project ends added to its last flow.
TEST(AskLevelFlows, FlowsByTheirYearsAndAnEndValue) {
  const char* oven = R"({"rate":0.07,"cash_flows":[-8000.0,2500.0,2500.0,2500.0]})";
  const char* lathe = R"({"rate":0.11,"cash_flows":[-12000.0,3000.0,3000.0,3000.0,3000.0,3900.0]})";
  const Expected cases[] = {
      {"An oven costs 8,000 and brings in 2,500 in years 1 to 3. At 7%, what is its NPV?", "SOLVED", "npv", oven},
      {"An oven bought for 8,000 today earns 2,500 in each of the years 1 through 3. NPV at 7%?", "SOLVED", "npv",
       oven},
      {"A stall earns 900 a year in years 1-2 and 1,400 in year 3 after a 2,600 outlay. What is its IRR?", "SOLVED",
       "irr", R"({"cash_flows":[-2600.0,900.0,900.0,1400.0]})"},
      {"A lathe costs 12,000 and saves 3,000 a year for 5 years, plus a salvage value of 900 at the end of year 5. "
       "At 11%, what is its NPV?",
       "SOLVED", "npv", lathe},
      {"A lathe costs 12,000 and saves 3,000 a year for 5 years; its resale value at the end is 900. At 11%, what "
       "is its NPV?",
       "SOLVED", "npv", lathe},
      {"Flows of a kiosk: -4000 | 1500 | 1800 | 2100. What is its IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-4000.0,1500.0,1800.0,2100.0]})"},
      // The years said before a list, after a cost: the list falls from year 1 on.
      {"A dryer costs 9,000 today; its net flows at the end of years 1 to 3 are 3,500, 3,800 and 4,100. "
       "What is its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-9000.0,3500.0,3800.0,4100.0]})"},
      {"Net flows in years 1-3 are 3,500, 3,800 and 4,100; the rate is 6%. What is the NPV?", "NEEDS_INPUT", "npv",
       R"({"rate":0.06,"cash_flows":[3500.0,3800.0,4100.0]})"},
      // Years named by ordinals, the word "year" left out after the first.
      {"A kiosk costs 6,000 and earns 2,000 the first year, 2,400 the second and 2,800 in each of the third to "
       "fifth years. What is its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-6000.0,2000.0,2400.0,2800.0,2800.0,2800.0]})"},
      {"A kiosk costs 6,000 and earns 2,000 the second year. What is its IRR?", "NEEDS_INPUT", "", ""},
      // The money named after an amount, what the amount is of, and how long ago the outlay was made.
      {"Two years ago a printer cost 7,000 dollars. It saves 2,000 dollars in its first year, 2,600 in the second and "
       "3,100 in the third. Find the IRR of the printer.",
       "SOLVED", "irr", R"({"cash_flows":[-7000.0,2000.0,2600.0,3100.0]})"},
      {"A press costs 7,000 pounds; the owners count on savings of 2,000 in the first year and 2,600 in the "
       "second. Find its IRR.",
       "SOLVED", "irr", R"({"cash_flows":[-7000.0,2000.0,2600.0]})"},
      // A year left out, runs out of order, or an end value in another year than the last: no flows are read.
      {"An oven costs 8,000 and brings in 2,500 in years 2 to 4. At 7%, what is its NPV?", "NEEDS_INPUT", "npv", ""},
      {"A stall costs 2,600 and earns 900 in years 1 to 2 and 1,400 in year 4. What is its IRR?", "NEEDS_INPUT",
       "irr", ""},
      {"A lathe costs 12,000 and saves 3,000 a year for 5 years; its resale value in year 3 is 900. At 11%, what "
       "is its NPV?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count of things the model has no word for ("forty goats") is no flow and no outlay: it
// describes the one who asks, unless an amount is said for each of them.
TEST(AskLevelFlows, ACountOfThingsIsNoFlow) {
  const char* shed = R"({"rate":0.08,"cash_flows":[-5000.0,1500.0,1500.0,1500.0]})";
  const Expected cases[] = {
      {"We graze forty goats. A new shed costs 5,000 now and saves 1,500 a year for 3 years. Find the NPV "
       "using 8%.",
       "SOLVED", "npv", shed},
      {"We graze forty goats. A shed would save us 1,500 in the first year, 1,500 in the second and 1,500 in the "
       "third; it costs 5,000 now. Find the NPV using 8%.",
       "SOLVED", "npv", shed},
      // Without the outlay, the count does not stand in for it, a word that says what kind between.
      {"We graze forty goats. A shed would save us 1,500 in the first year and 1,800 in the second. Find the "
       "NPV using 8%.",
       "NEEDS_INPUT", "npv", ""},
      {"We graze forty dairy goats. A shed would save us 1,500 in the first year and 1,800 in the second. Find "
       "the NPV using 8%.",
       "NEEDS_INPUT", "npv", ""},
      // An amount for each one of them multiplies: the count is not set aside.
      {"We graze forty goats, each bringing in 300 yearly over 4 years; money costs 8%. Find their value now.",
       "NEEDS_INPUT", "", ""},
      {"We graze forty goats and get 300 yearly per goat over 4 years; money costs 8%. Find their value now.",
       "NEEDS_INPUT", "", ""},
      // Money written after a number is no count of things.
      {"A fund worth 300,000 pounds has a mean daily return of 0.02% and daily volatility of 0.9%. Taking the "
       "returns as normal, what could it lose in a day, with 99% confidence?",
       "SOLVED", "parametric_var",
       R"({"mean":0.0002,"std_dev":0.009,"confidence":0.99,"horizon":1.0,"portfolio_value":300000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Percents said by the years they fall in make a list, a loss or fall said by its verb negative.
TEST(AskLevelFlows, PercentsByTheirYearsAreAList) {
  const Expected cases[] = {
      {"Her pension fund earned 9% over its first year, then lost 4% in the second and rose 6% in the third. Find "
       "the geometric mean of those returns.",
       "SOLVED", "mean_returns", R"({"returns":[0.09,-0.04,0.06]})"},
      {"The index fell 3% in year 1, gained 7% in year 2, then rose 5% during each of years 3 to 4. Give the "
       "arithmetic mean return.",
       "SOLVED", "mean_returns", R"({"returns":[-0.03,0.07,0.05,0.05]})"},
      // A year left out reads no list.
      {"The index rose 7% in year 1 and 5% in year 3. What arithmetic mean return did it earn?", "NEEDS_INPUT",
       "mean_returns", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskClauses, HowLongAsksForASpanOfTimeOrACountOfPeriods) {
  const Expected cases[] = {
      {"How long will it take to repay a 10,000 loan with payments of 500 a month at 1% a month?", "SOLVED",
       "number_of_periods", R"({"present_value":10000.0,"payment":500.0,"rate":0.01})"},
      {"How long will money need to double at 6% a year?", "SOLVED", "doubling_time", R"({"rate":0.06})"},
      // A result that is no span of time does not answer "how long".
      {"A machine costs $20,000 and saves $6,000 a year for 4 years. At 10%, how long is its equivalent annual "
       "annuity?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskClauses, AParticipleBeforeAtStatesTheNextValue) {
  const Expected cases[] = {
      {"A 2-year call on a stock at 50 struck at 55, r 4%, volatility 25%: what is its gamma?", "SOLVED",
       "bs_greeks", R"({"spot":50.0,"strike":55.0,"time":2.0,"rate":0.04,"volatility":0.25})"},
      // A verb of price after the strike: "struck at 44 sells for $2.60".
      {"A 9-month put struck at 44 sells for $2.60 while the stock sits at $46; r is 3%. What volatility does that "
       "imply?",
       "SOLVED", "implied_volatility",
       R"({"option_price":2.6,"spot":46.0,"strike":44.0,"time":0.75,"rate":0.03,"option_type":"put"})"},
      // As before: a regular participle.
      {"A 2-year call on a stock priced at 50 with strike 55, r 4%, volatility 25%: what is its gamma?", "SOLVED",
       "bs_greeks", R"({"spot":50.0,"strike":55.0,"time":2.0,"rate":0.04,"volatility":0.25})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskClauses, AWishForANamedQuantityAsksForIt) {
  const ov::json::Value got = ov::ask::ask_question(
      ef::get_model(),
      "How does a 1-year option struck at $100 react to volatility, the stock being at $95, with r = 3% and "
      "sigma = 20%? I need the vega.");
  EXPECT_EQ(text_of(got, "outcome"), "SOLVED");
  EXPECT_EQ(text_of(got, "target"), "vega");
  // Said of a third person, with no word that asks before it.
  ask_test::expect_target(
      "Quarterly returns were 3%, -1%, 4% and 2%, with a risk-free rate of 0.5% a quarter. The trustee needs the "
      "annualized Sharpe ratio.",
      "sharpe_ratio", "annualized_sharpe");
  // As before: "need" inside a question that asks by "how much".
  const Expected cases[] = {
      {"To reach 20,000 in 36 months, earning 0.5% a month, how much will I need to put away monthly?", "SOLVED",
       "sinking_fund", R"({"future_value":20000.0,"rate":0.005,"periods":36.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskClauses, AResultOfOneKindNamedOutsideTheAskedPhrase) {
  const char* inputs = R"({"spot":80.0,"strike":75.0,"time":0.5,"rate":0.02,"volatility":0.3})";
  const struct {
    const char* question;
    const char* target;
  } cases[] = {
      {"A 6-month put on a share at 80 struck at 75, r 2%, volatility 30%: what is it worth?", "put"},
      {"A 6-month call on a share at 80 struck at 75, r 2%, volatility 30%: what is it worth?", "call"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), c.question);
    EXPECT_EQ(text_of(got, "outcome"), "SOLVED");
    EXPECT_EQ(ov::json::write(got.get("inputs")), inputs);
    EXPECT_EQ(text_of(got, "target"), c.target);
  }
}

}  // namespace
