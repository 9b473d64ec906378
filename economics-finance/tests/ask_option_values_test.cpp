// The kind of option a question names in what it asks: stated, not asked ("what is a put
// worth"), and which of like results it asks for ("the price of a put", "the delta of a
// call"). Each class beside a question that must read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::expect_target;

// "What is a put worth" asks for the price of a put: the option's kind is stated, not
// asked. A question that writes both kinds still asks which one.
TEST(AskOptionValues, TheKindOfOptionInTheAskedPhraseIsStated) {
  const Expected cases[] = {
      {"What is a put with strike 48 on a stock at 50 worth on a 40-step tree, with 9 months to expiry, "
       "rate 2% and volatility 35%?",
       "SOLVED", "binomial_option",
       R"({"spot":50.0,"strike":48.0,"time":0.75,"rate":0.02,"volatility":0.35,"steps":40,"option_type":"put"})"},
      {"What is a call with strike 48 on a stock at 50 worth on a 40-step tree, with 9 months to expiry, "
       "rate 2% and volatility 35%?",
       "SOLVED", "binomial_option",
       R"({"spot":50.0,"strike":48.0,"time":0.75,"rate":0.02,"volatility":0.35,"steps":40,"option_type":"call"})"},
      {"Is a call or a put with strike 48 on a stock at 50 worth more on a 40-step tree, with 9 months to "
       "expiry, rate 2% and volatility 35%?",
       "NEEDS_INPUT", "binomial_option", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "the price of a put" names the call's and the put's price alike; the words after the
// head say which. With neither named, the main result is asked, as before, and a result's
// name further on in the clause ("with a coupon of 6%") states a value, not what is asked.
TEST(AskOptionValues, TheAskedPhraseNamesWhichOfTwoLikeResults) {
  struct Case {
    const char* question;
    const char* capability;
    const char* target;
  };
  const Case cases[] = {
      {"What is the price of a put with strike 48 on a stock at 50, with 9 months to expiry, rate 2% and "
       "volatility 35%?",
       "black_scholes", "put"},
      {"What is the value of the put with strike 48 on a stock at 50, with 9 months to expiry, rate 2% and "
       "volatility 35%?",
       "black_scholes", "put"},
      {"What is the price of a call with strike 48 on a stock at 50, with 9 months to expiry, rate 2% and "
       "volatility 35%?",
       "black_scholes", "call"},
      {"What is the price of an option with strike 48 on a stock at 50, with 9 months to expiry, rate 2% "
       "and volatility 35%?",
       "black_scholes", "call"},
      {"How much is a 10-year bond with face 1000 worth at a yield of 7% with a coupon of 6%?", "bond_price",
       "price"},
  };
  for (const Case& c : cases) expect_target(c.question, c.capability, c.target);
}

// "the delta of a call" spells call_delta with the word after the head; "the delta" alone
// names the two deltas by the last word of their symbols and is the main one, the call's,
// never the gamma whose meaning only speaks of a delta. A result named whole stays itself.
TEST(AskOptionValues, AGreekIsTheOneItsSymbolEndsWith) {
  struct Case {
    const char* question;
    const char* target;
  };
  const Case cases[] = {
      {"What is the delta of a call with spot 70, strike 65, 6 months to expiry, rate 3% and volatility 35%?",
       "call_delta"},
      {"What is the delta of a put with spot 70, strike 65, 6 months to expiry, rate 3% and volatility 35%?",
       "put_delta"},
      {"What is the delta with spot 70, strike 65, 6 months to expiry, rate 3% and volatility 35%?", "call_delta"},
      {"What is the rho of a put with spot 70, strike 65, 6 months to expiry, rate 3% and volatility 35%?", "put_rho"},
      {"What is the gamma of an option with spot 70, strike 65, 6 months to expiry, rate 3% and volatility 35%?",
       "gamma"},
  };
  for (const Case& c : cases) expect_target(c.question, "bs_greeks", c.target);
}

}  // namespace
