// Short words and names: a symbol written with "=" after it states the model or a value
// rather than asking for it, a capability's own short keyword ("DW") names it, a list of
// the wrong depth is no value of a named input, and a letter names the input whose meaning
// ends with it. One word of a longer result's name does not ask for that result.
#include <gtest/gtest.h>

#include <utility>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskAskedSymbols, ASymbolWrittenWithItsValueIsNotAsked) {
  const Expected cases[] = {
      {"Fit the line y = a + b x through x = 2, 4, 6, 8 and y = 3, 7, 8, 12.", "SOLVED", "ols_simple",
       R"({"x":[2.0,4.0,6.0,8.0],"y":[3.0,7.0,8.0,12.0]})"},
      // A matrix is no value of the simple regression's x: the multiple regression reads it.
      {"Regress y = 4, 6, 9, 11 on X = [[1, 0], [2, 1], [3, 1], [4, 2]].", "SOLVED", "multiple_regression",
       R"({"X":[[1,0],[2,1],[3,1],[4,2]],"y":[4.0,6.0,9.0,11.0]})"},
      // The y asked before its values are written stays asked.
      {"What is y when x = 1, 2, 3 and y = 2, 4, 7?", "NEEDS_INPUT", "ols_simple", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A short verb of the asked clause is no symbol: "go up" asks how much something rises.
TEST(AskAskedSymbols, AShortVerbIsNoSymbol) {
  expect_reading({"The MPC is 0.9 and exports climb by 8 billion. How much will GDP go up?", "SOLVED",
                  "spending_multiplier", R"({"mpc":0.9,"spending_change":8000000000.0})"});
}

// The verb that asks ("estimate", "please estimate") is no word of what is asked, though another
// capability's keyword holds it: the slope asked is the regression line's, not a beta.
TEST(AskAskedSymbols, TheVerbThatAsksIsNotAsked) {
  const Expected cases[] = {
      {"Over five weeks, ad spend was 10, 12, 15, 18 and 20 and visits were 200, 230, 260, 300 and 330. Please "
       "estimate the slope of a least-squares line of visits on ad spend.",
       "SOLVED", "ols_simple", R"({"x":[10.0,12.0,15.0,18.0,20.0],"y":[200.0,230.0,260.0,300.0,330.0]})"},
      {"Estimate the slope of the regression line of sales on advertising: advertising 1, 2, 3, 4, sales 10, 12, "
       "15, 16.",
       "SOLVED", "ols_simple", R"({"x":[1.0,2.0,3.0,4.0],"y":[10.0,12.0,15.0,16.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A greeting opening the question asks nothing and says nothing of what it is about; a short
// form the capability's own keywords write ("FV of a deposit") names it.
TEST(AskAskedSymbols, AGreetingAsksNothingAndAKeywordsShortFormNamesItsCapability) {
  const char* grown = R"({"principal":3500.0,"rate":0.04,"years":9.0})";
  const Expected cases[] = {
      {"fv of 3.5k at 4% for 9 yrs", "SOLVED", "compound_interest", grown},
      {"Hello there. fv of 3.5k at 4% for 9 yrs", "SOLVED", "compound_interest", grown},
      {"Hi, quick check for my notes. pv of 80k due in 7 yrs @ 5%", "SOLVED", "present_value",
       R"({"future_value":80000.0,"rate":0.05,"periods":7.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskAskedSymbols, AShortKeywordOfTheCapabilityNamesIt) {
  const Expected cases[] = {
      {"Residuals of a fit were 0.5, -0.2, 0.3, -0.6, 0.1. What is the DW?", "SOLVED", "durbin_watson",
       R"({"residuals":[0.5,-0.2,0.3,-0.6,0.1]})"},
      // A short word that is no keyword stays a symbol the reader does not read.
      {"Residuals of a fit were 0.5, -0.2, 0.3, -0.6, 0.1. What is the QZ?", "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Capitals that are the initials of the words opening one of the capability's meanings
// ("MC", marginal cost) or a result's short symbol ("APV") are its own; another's stay
// foreign.
TEST(AskAskedSymbols, TheInitialsOfAMeaningsOpeningWordsAreTheCapabilitys) {
  const Expected cases[] = {
      {"Stackelberg leader's profit: P = 200 − 2Q, leader MC 20, follower MC 30.", "SOLVED", "stackelberg",
       R"({"price_intercept":200.0,"price_slope":2.0,"cost_leader":20.0,"cost_follower":30.0})"},
      {"Life annuity-due paying 1 a year, death probabilities 0.3, 0.6, 1, interest 4%: what is its APV?", "SOLVED",
       "life_annuity_due", R"({"mortality_rates":[0.3,0.6,1.0],"interest_rate":0.04,"payment":1.0})"},
      {"Cournot duopoly, P = 120 - Q, MC 12 and 18: what is the APV?", "NEEDS_INPUT", "cournot", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskAskedSymbols, ALetterNamesTheInputWhoseMeaningEndsWithIt) {
  const Expected cases[] = {
      {"In a Solow model with s = 0.2, n = 0.01, delta = 0.06, alpha = 0.3, g = 0.02 and A = 1.5, what is "
       "steady-state output per worker?",
       "SOLVED", "solow_steady_state",
       R"({"saving_rate":0.2,"population_growth":0.01,"depreciation":0.06,"alpha":0.3,"technology_growth":0.02,)"
       R"("productivity":1.5})"},
      // A name that no input has is placed nowhere, not in the one input left free.
      {"In a Solow model with s = 0.2, n = 0.01, delta = 0.06, alpha = 0.3 and z = 4, what is steady-state "
       "capital?",
       "NEEDS_INPUT", "solow_steady_state", ""},
      // A letter the meaning writes before its words in brackets ("death probabilities q
      // (mortality rates)") names that input and takes the run after it.
      {"With q = 0.04, 0.08, 0.15, what is the probability of surviving 2 years?", "SOLVED",
       "survival_probability", R"({"mortality_rates":[0.04,0.08,0.15],"years":2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result whose symbol has several words is asked only where the question writes them
// all: "an endowment" is the whole cover, "its pure endowment" the survivor's part.
TEST(AskAskedSymbols, OneWordOfALongerResultsNameAsksForTheWhole) {
  // Each question with the result it asks for.
  const std::pair<const char*, const char*> cases[] = {
      {"At 3% interest, with death probabilities 0.05, 0.1, 0.2, what is a 3-year endowment of 5000 worth?", "apv"},
      {"At 3% interest, with death probabilities 0.05, 0.1, 0.2, what is the pure endowment of a 3-year "
       "endowment of 5000 worth?",
       "pure_endowment"},
  };
  for (const auto& [question, target] : cases) {
    SCOPED_TRACE(question);
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_EQ(ask_test::text_of(got, "outcome"), "SOLVED");
    EXPECT_EQ(ask_test::text_of(got, "capability"), "endowment_insurance");
    EXPECT_EQ(ask_test::text_of(got, "target"), target);
  }
}

// A result named whole, its words joined by a hyphen ("golden-rule saving"), is asked for,
// not the input that shares some of its words (the saving rate).
// "R²" is the result whose meaning writes it.
TEST(AskAskedSymbols, ASymbolWithASuperscriptNamesItsResult) {
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), "OLS R² for x 3, 5, 7, 9, 11 and y 4, 9, 11, 15, 22.");
  EXPECT_EQ(ask_test::text_of(got, "outcome"), "SOLVED");
  EXPECT_EQ(ask_test::text_of(got, "capability"), "ols_simple");
  EXPECT_EQ(ask_test::text_of(got, "target"), "r_squared");
}

TEST(AskAskedSymbols, AResultNamedWithAHyphenIsNoInput) {
  const Expected cases[] = {
      {"What is the golden-rule saving rate in a Solow model with α = 0.35, s = 20%, n = 1%, δ = 5%?", "SOLVED",
       "solow_steady_state", R"({"saving_rate":0.2,"population_growth":0.01,"depreciation":0.05,"alpha":0.35})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), cases[0].question);
  EXPECT_EQ(ask_test::text_of(got, "target"), "golden_rule_saving");
}

// Of two results of one kind, the one whose telling word the question says is asked: "the
// delta for a 6-month put" is the put's delta, "the arithmetic mean" the arithmetic one.
TEST(AskAskedSymbols, TheWordThatTellsTwoResultsApartPicksOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"Find the delta for a 6-month put: strike 40, the share at 38, r = 2%, volatility 35%.", "put_delta"},
      // A telling word outside the asked phrase names no result: the multiplier, not the tax's.
      {"What is the multiplier when the MPC is 0.75 and income is taxed at 20%?", "spending_multiplier"},
      {"Give the delta for a 6-month call: strike 40, the share at 38, r = 2%, volatility 35%.", "call_delta"},
      {"Arithmetic mean of the returns 5%, -1%, 3% and 6%?", "arithmetic_mean"},
  };
  for (const auto& [question, target] : cases) {
    SCOPED_TRACE(question);
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_EQ(ask_test::text_of(got, "outcome"), "SOLVED");
    EXPECT_EQ(ask_test::text_of(got, "target"), target);
  }
}

}  // namespace
