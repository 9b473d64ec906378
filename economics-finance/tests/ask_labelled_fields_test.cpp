// Questions written as labelled fields or notes: a label is an everyday word of an input
// ("rate:", "term:") or its symbol ("Principal"), fields are parted by ";" or "|", and
// what is asked is the fragment the last "?" closes ("payment = ?", "-> forward?").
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

TEST(AskLabelledFields, TheFragmentTheLastQuestionMarkClosesIsAsked) {
  const Expected cases[] = {
      {"Spot 84; r 2.5%; T 0.75 yr; storage 0.5%; forward = ?", "SOLVED", "forward_price",
       R"({"spot":84.0,"rate":0.025,"time":0.75,"storage_cost":0.005})"},
      {"Spot 84, r 2.5%, T 0.75 yr, storage 0.5% -> forward price?", "SOLVED", "forward_price",
       R"({"spot":84.0,"rate":0.025,"time":0.75,"storage_cost":0.005})"},
      {"Flows: -30,000 / 9,000 / 11,000 / 14,000; hurdle rate 8%; NPV = ?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-30000.0,9000.0,11000.0,14000.0]})"},
      // A wish for a named result asks for it, and the kind it names is the result's.
      {"I need the effective annual rate for 9% compounded quarterly.", "SOLVED", "effective_annual_rate",
       R"({"rate":0.09,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
