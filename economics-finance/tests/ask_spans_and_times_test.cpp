// Spans of time a question writes with other values: before the numbers they qualify
// ("between years 2 and 5"), before a numbered value ("the two-year spot rate is 3%"), and
// after each amount that falls then ("pays 0.6 in 2 months"), and each rate tied to its own
// span ("3% for 2 years", "a 2-year zero at 3%"). Each class beside a question that must
// read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

constexpr const char* kForwardRate = "forward_rate";
constexpr const char* kTwoAndFive = R"({"spot_rate_1":0.03,"maturity_1":2.0,"spot_rate_2":0.04,"maturity_2":5.0})";

// A plural period word before a number, and the number joined to it by "and", are times:
// "between years 2 and 5". A singular one ("year 2") names no time and reads as before.
TEST(AskSpansAndTimes, APeriodWordBeforeNumbersMakesThemTimes) {
  const Expected cases[] = {
      {"What forward rate between years 2 and 5 do spot rates of 3% and 4% imply?", "SOLVED", kForwardRate, kTwoAndFive},
      {"What forward rate between years 2 and 5 follows from spot rates of 3% and 4%?", "SOLVED", kForwardRate,
       kTwoAndFive},
      {"What is the NPV of cash flows -1000, 400, 500 and 600 at 8%, year 2 being the largest?", "NEEDS_INPUT", "",
       ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A span written before a value placed into a numbered input fills the input of the same
// number that counts time, in words or in digits; spans in the asked phrase ("the one-year
// rate two years from now") describe what is asked. "zero rate" names a kind of rate whose
// value follows, not a rate of 0; "zero coupon" still states a coupon rate of 0.
TEST(AskSpansAndTimes, ASpanBeforeANumberedValueFillsItsNumberedTime) {
  const Expected cases[] = {
      {"The two-year spot rate is 3% and the five-year spot rate is 4%. What is the forward rate?", "SOLVED",
       kForwardRate, kTwoAndFive},
      {"The 2-year spot rate is 3% and the 5-year spot rate is 4%. What is the forward rate?", "SOLVED", kForwardRate,
       kTwoAndFive},
      {"The two-year zero rate is 3% and the five-year zero rate is 4%. What is the three-year rate two years from "
       "now?",
       "SOLVED", kForwardRate, kTwoAndFive},
      {"The zero rate for 2 years is 3% and the zero rate for 5 years is 4%. What is the forward rate between "
       "them?",
       "SOLVED", kForwardRate, kTwoAndFive},
      {"What is the Macaulay duration of a 9-year zero coupon bond with face 100 at a 5% yield?", "SOLVED",
       "bond_duration", R"({"face":100.0,"coupon_rate":0.0,"years":9.0,"ytm":0.05})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Amounts each followed by "in" and a span fill the list of amounts and the list of their
// times, in years, when the words before the first say what they are; an amount at a time
// that nothing introduces ("reach 55 in 6 months") is no dividend.
TEST(AskSpansAndTimes, AmountsWithTheirTimesFillBothLists) {
  const Expected cases[] = {
      {"A share trading at 80 will pay dividends of 1.2 in 2 months and 1.2 in 5 months. What is its 8-month "
       "forward price at a 4% rate?",
       "SOLVED", "forward_price_dividends",
       R"({"spot":80.0,"rate":0.04,"time":0.6666666666666666,"dividends":[1.2,1.2],)"
       R"("dividend_times":[0.16666666666666666,0.4166666666666667]})"},
      {"What is the forward price for delivery in 9 months of a stock at 30 paying 0.5 in 4 months, with rates at "
       "2%?",
       "SOLVED", "forward_price_dividends",
       R"({"spot":30.0,"rate":0.02,"time":0.75,"dividends":[0.5],"dividend_times":[0.3333333333333333]})"},
      {"A stock at 50 is expected to reach 55 in 6 months. With a 5% rate and a dividend of 1, what is the one-year "
       "forward price?",
       "NEEDS_INPUT", "forward_price_dividends", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Two rates each tied to its span fill the rates and the spans in the order written; the
// moments the asked span runs between restate the spans ("between year 2 and year 5").
TEST(AskSpansAndTimes, EachRateTiedToItsSpanFillsANumberedPair) {
  const Expected cases[] = {
      {"Spot rates are 3% for 2 years and 4% for 5 years, compounded annually. What forward rate applies between "
       "year 2 and year 5?",
       "SOLVED", kForwardRate, kTwoAndFive},
      {"Zero rates: 3% at 2 years and 4% at 5 years. Forward rate?", "SOLVED", kForwardRate, kTwoAndFive},
      {"A 2-year zero yields 3% and a 5-year zero yields 4%. What rate is implied between year 2 and year 5?", "SOLVED",
       kForwardRate, kTwoAndFive},
      {"Spot 3% for 2 years, 4% for 5 years, annual compounding; implied forward between year 2 and year 5?", "SOLVED",
       kForwardRate, kTwoAndFive},
      // A moment that restates no span read is a value placed nowhere.
      {"Spot rates are 3% for 2 years and 4% for 5 years, compounded annually. What forward rate applies between "
       "year 3 and year 6?",
       "NEEDS_INPUT", kForwardRate, ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
