// Inputs a question says are none ("with no risk-free rate"), and results named by their
// own name spelled out in the asked phrase ("the annualized Sharpe ratio"). Each class
// beside a question that must read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::expect_target;

// "no" (or "zero") before the whole name of an input, with at most a word of its meaning
// after it, states a value of 0 and is no negation the reader cannot read. "no" before anything
// else ("no risk", "no risk-free asset") still stops the reading.
TEST(AskNoneAndSpelledResults, NoBeforeAnInputsNameStatesZero) {
  const Expected cases[] = {
      {"With no risk-free rate, what is the Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2%?", "SOLVED",
       "sharpe_ratio", R"({"returns":[0.03,-0.01,0.04,0.02],"risk_free":0.0,"periods_per_year":4})"},
      {"What is a one-year call worth with strike 100 on a stock at 95, rate 3%, volatility 25% and no dividend "
       "yield?",
       "SOLVED", "black_scholes",
       R"({"spot":95.0,"strike":100.0,"time":1.0,"rate":0.03,"volatility":0.25,"dividend_yield":0.0})"},
      // "zero" before the whole name says the same.
      {"Sharpe of returns 0.03, 0.01, -0.02, 0.04 with a zero risk-free rate?", "SOLVED", "sharpe_ratio",
       R"({"returns":[0.03,0.01,-0.02,0.04],"risk_free":0.0})"},
      {"What is the Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2% with no risk?", "NEEDS_INPUT",
       "sharpe_ratio", ""},
      {"What is the Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2% with no risk-free asset?", "NEEDS_INPUT",
       "sharpe_ratio", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result's symbol of several words written whole in the asked phrase names that result
// though its meaning ends in another word: "the annualized Sharpe ratio" is the ratio scaled
// to a year, however "annualised" is spelled; "the Sharpe ratio" the one per period.
TEST(AskNoneAndSpelledResults, ASymbolSpelledOutNamesItsResult) {
  struct Case {
    const char* question;
    const char* target;
  };
  const Case cases[] = {
      {"What is the annualized Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2% with a risk-free rate of "
       "0.5% a quarter?",
       "annualized_sharpe"},
      {"What is the annualised Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2% with no risk-free rate?",
       "annualized_sharpe"},
      {"What is the Sharpe ratio of quarterly returns of 3%, -1%, 4% and 2% with a risk-free rate of 0.5% a "
       "quarter?",
       "sharpe"},
  };
  for (const Case& c : cases) expect_target(c.question, "sharpe_ratio", c.target);
}

}  // namespace
