// Questions written as labelled fields or notes: a label in words ("rate:", "savings:") or an
// input's symbol ("Principal") stands before its value, a period labels a span ("years: 20"),
// fields are parted by ";" or "|", and what is asked is the fragment the last "?" closes
// ("payment = ?", "-> forward?").
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskLabelledFields, ALabelThatIsAWordOfAnInputLeavesItsValueToBeRead) {
  const char* loan = R"({"principal":210000.0,"annual_rate":0.0535,"years":20.0,"payments_per_year":12})";
  const Expected cases[] = {
      {"Amount borrowed: 210k; rate: 5.35% APR; term: 20 years; monthly payment?", "SOLVED", "loan_payment", loan},
      {"Amount borrowed: 210k, rate: 5.35%, term: 20 yrs. Monthly payment?", "SOLVED", "loan_payment", loan},
      // A label that is the input's own symbol is a word the reading uses.
      {"Principal 210k, rate 5.35%, term 20 yrs, monthly payments -> payment?", "SOLVED", "loan_payment", loan},
      {"Principal: 210k | Rate: 5.35% | Term: 20 yrs | Payments: monthly | Payment = ?", "SOLVED", "loan_payment",
       loan},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "Years: 20" is a span of twenty years however the capability counts its periods.
TEST(AskLabelledFields, APeriodLabellingAFieldCountsItsValue) {
  const Expected cases[] = {
      {"Deposit: $175/month; rate: 4.5%; years: 12; future value?", "SOLVED", "future_value_annuity",
       R"({"payment":175.0,"rate":0.00375,"periods":144.0})"},
      {"Car loan 19,500; APR 7%; months: 42. Monthly payment?", "SOLVED", "loan_payment",
       R"({"principal":19500.0,"annual_rate":0.07,"years":3.5,"payments_per_year":12})"},
      {"Savings: 6,400; rate 2.75%; Years: 9. Future value?", "SOLVED", "compound_interest",
       R"({"principal":6400.0,"rate":0.0275,"years":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result's initials as a label ("MRP" of the market risk premium) give no value of an input.
TEST(AskLabelledFields, AResultsInitialsLabelNoInput) {
  ask_test::expect_not_read({"Beta 1.15, rf 3.5%, MRP 5.5%. Required return?", "", "capm"});
  expect_reading({"Beta 1.15, rf 3.5%, E(Rm) 9%. Required return?", "SOLVED", "capm",
                  R"({"risk_free":0.035,"beta":1.15,"market_return":0.09})"});
}

// Notes write a rate's period after a slash ("3%/yr"), short words ("rf", "cont comp", "pmt")
// and named values with no comma between them ("S=100 K=105": K is the next name, no kelvin).
TEST(AskLabelledFields, NotesInShortAreReadWhole) {
  const Expected cases[] = {
      {"black scholes call price? S=62 K=60 T=0.25 r=3% vol 28%", "SOLVED", "black_scholes",
       R"({"spot":62.0,"strike":60.0,"time":0.25,"rate":0.03,"volatility":0.28})"},
      {"stock at $61, next div 2.20, grows 3.5%/yr forever. implied required return?", "SOLVED",
       "gordon_implied_return", R"({"price":61.0,"growth":0.035,"next_dividend":2.2})"},
      {"copper spot 4.1, r 3% cont comp, storage cost 2%/yr, 1.5-year forward price?", "SOLVED", "forward_price",
       R"({"spot":4.1,"rate":0.03,"time":1.5,"storage_cost":0.02})"},
      {"put trading at 3.10, stock 47, strike 45, 6 months to expiry, rf 2%. implied vol?", "SOLVED",
       "implied_volatility",
       R"({"option_price":3.1,"spot":47.0,"strike":45.0,"time":0.5,"rate":0.02,"option_type":"put"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskLabelledFields, TheFragmentTheLastQuestionMarkClosesIsAsked) {
  const Expected cases[] = {
      {"Spot 84; r 2.5%; T 0.75 yr; storage 0.5%; forward = ?", "SOLVED", "forward_price",
       R"({"spot":84.0,"rate":0.025,"time":0.75,"storage_cost":0.005})"},
      {"Spot 84, r 2.5%, T 0.75 yr, storage 0.5% -> forward price?", "SOLVED", "forward_price",
       R"({"spot":84.0,"rate":0.025,"time":0.75,"storage_cost":0.005})"},
      {"Flows: -30,000 / 9,000 / 11,000 / 14,000; hurdle rate 8%; NPV = ?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-30000.0,9000.0,11000.0,14000.0]})"},
      // Short forms: "y" written against a number is years, "qtrly" quarterly; a lone "y" stays a name.
      {"bond: par 1000, cpn 4.5%, 9y left, price 962 -> YTM?", "SOLVED", "bond_ytm",
       R"({"price":962.0,"face":1000.0,"coupon_rate":0.045,"years":9.0})"},
      {"loan 80k, 6% nominal, 5 yrs, qtrly pmts -> payment?", "SOLVED", "loan_payment",
       R"({"principal":80000.0,"annual_rate":0.06,"years":5.0,"payments_per_year":4})"},
      {"regress y on x: x = 2, 4, 6, 8 and y = 5, 9, 12, 17. slope?", "SOLVED", "ols_simple",
       R"({"x":[2.0,4.0,6.0,8.0],"y":[5.0,9.0,12.0,17.0]})"},
      // A fragment asks though the question opens with a value.
      {"7.2% APR, compounded quarterly -> effective rate?", "SOLVED", "effective_annual_rate",
       R"({"rate":0.072,"periods_per_year":4})"},
      {"-30,000 | 9,000 | 11,000 | 14,000 at 8% -> NPV?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-30000.0,9000.0,11000.0,14000.0]})"},
      // A wish for a named result asks for it, and the kind it names is the result's.
      {"I need the effective annual rate for 9% compounded quarterly.", "SOLVED", "effective_annual_rate",
       R"({"rate":0.09,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
