// Short words and names: a symbol written with "=" after it states the model or a value
// rather than asking for it, a capability's own short keyword ("DW") names it, a list of
// the wrong depth is no value of a named input, and a letter names the input whose meaning
// ends with it.
#include <gtest/gtest.h>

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

TEST(AskAskedSymbols, AShortKeywordOfTheCapabilityNamesIt) {
  const Expected cases[] = {
      {"Residuals of a fit were 0.5, -0.2, 0.3, -0.6, 0.1. What is the DW?", "SOLVED", "durbin_watson",
       R"({"residuals":[0.5,-0.2,0.3,-0.6,0.1]})"},
      // A short word that is no keyword stays a symbol the reader does not read.
      {"Residuals of a fit were 0.5, -0.2, 0.3, -0.6, 0.1. What is the QZ?", "NEEDS_INPUT", "", ""},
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
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
