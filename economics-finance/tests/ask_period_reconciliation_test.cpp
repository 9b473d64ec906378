// The periods of a question's amounts, rates, spans and compounding reconciled as a
// financial calculator does: the capability works in the periods of the payments (else of
// the compounding, else of the rate), a yearly rate over them is a nominal rate, compounding
// or a rate of another period gives the equivalent rate of theirs, and a span is counted in
// them. Where no such reading exists the reading is doubted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask_test_support.h"

namespace {

using ov::json::Value;

using ask_test::Expected;
using ask_test::expect_not_read;
using ask_test::expect_reading;
using ask_test::NotRead;
using ask_test::text_of;

// The rate of a period compounded over `times` shorter ones: (1 + r)^times - 1.
std::string compounded(double rate, double times) {
  return ov::json::write(Value::from_double(std::pow(1 + rate, times) - 1));
}

TEST(AskPeriodReconciliation, AYearlyRateOverPaymentsIsANominalRate) {
  const Expected cases[] = {
      // Monthly amounts, a yearly rate and a span in years: a twelfth of the rate, 12 a year.
      {"Saving 150 a month for 20 years at 6%, what will I have?", "SOLVED", "future_value_annuity",
       R"({"payment":150.0,"rate":0.005,"periods":240.0})"},
      {"I deposit 400 every quarter for 10 years at 8% a year. What is the future value?", "SOLVED",
       "future_value_annuity", R"({"payment":400.0,"rate":0.02,"periods":40.0})"},
      {"A perpetuity pays 100 a month at 6% a year. What is it worth?", "SOLVED", "perpetuity",
       R"({"payment":100.0,"rate":0.005})"},
      // A single sum waits for a part of a period as it is.
      {"What is 9,000 received after 30 months worth today at 6% a year?", "SOLVED", "present_value",
       R"({"future_value":9000.0,"rate":0.06,"periods":2.5})"},
      // "compounded every month" says how often interest is added, not that 6% is a month's.
      {"Putting 150 away at each month's end for 20 years at 6% compounded every month, what will I have?",
       "SOLVED", "future_value_annuity", R"({"payment":150.0,"rate":0.005,"periods":240.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPeriodReconciliation, ShorterPeriodsOfInterestCompoundWithinAPayment) {
  struct Case {
    const char* question;
    const char* capability;
    std::string inputs;
  };
  const std::string monthly_over_a_year = compounded(0.005, 12);
  const Case cases[] = {
      {"What are deposits of 1,000 a year worth after 10 years at 6% compounded monthly?", "future_value_annuity",
       R"({"payment":1000.0,"rate":)" + monthly_over_a_year + R"(,"periods":10.0})"},
      {"What is rent of 2,400 paid yearly for 5 years worth today at 0.5% a month?", "present_value_annuity",
       R"({"payment":2400.0,"rate":)" + monthly_over_a_year + R"(,"periods":5.0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Value got = ov::ask::ask_question(ef::get_model(), c.question);
    EXPECT_EQ(text_of(got, "outcome"), "SOLVED") << text_of(got, "message");
    EXPECT_EQ(text_of(got, "capability"), c.capability);
    EXPECT_EQ(ov::json::write(got.get("inputs")), c.inputs);
  }
}

// Compounding less often than the payments, or a rate of a longer period, gives the rate of a
// payment period equivalent to it, as for a general annuity.
TEST(AskPeriodReconciliation, LongerPeriodsOfInterestGiveTheEquivalentRateOfAPayment) {
  const std::string yearly = R"({"payment":100.0,"rate":)" + compounded(0.05, 1.0 / 12) + R"(,"periods":96.0})";
  const std::string quarterly = R"({"payment":500.0,"rate":)" + compounded(0.03, 1.0 / 3) + R"(,"periods":24.0})";
  const Expected cases[] = {
      {"Monthly deposits of 100 earn 5% compounded annually. What do they amount to in 8 years?", "SOLVED",
       "future_value_annuity", yearly.c_str()},
      {"Deposits of 500 a month at 3% a quarter for 2 years: what is their future value?", "SOLVED",
       "future_value_annuity", quarterly.c_str()},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPeriodReconciliation, PeriodsNoCalculatorReconcilesAreDoubted) {
  const char* doubted[] = {
      // A term of no whole number of payment periods.
      "Deposits of 500 a month at 6% a year for 17.5 months: what is their future value?",
  };
  for (const char* question : doubted) {
    SCOPED_TRACE(question);
    const Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_EQ(text_of(got, "outcome"), "NEEDS_INPUT") << ov::json::write(got.get("inputs"));
  }
}

// A period said twice must be said alike: a rate's own period before a word of compounding,
// a period of a rate's adjective, a frequency said of a verb of paying, a count in an aside.
TEST(AskPeriodReconciliation, APeriodSaidTwiceIsComparedNotReadPast) {
  const NotRead doubted[] = {
      // "every three months" is the rate's period, not a second way of saying its compounding.
      {"How much does $7,500 become in 6 years at 2% every three months compounded twice a year?", "",
       "compound_interest"},
      {"A savings bond pays 1.5% every six months compounded monthly. What is its effective annual rate?", "",
       "effective_annual_rate"},
      {"A dealer lends $45,000 at a nominal weekly rate of 0.2%, repaid in equal monthly payments over 3 years. "
       "What is each payment?",
       "weekly", "loan_payment"},
      {"What is the yearly installment on a $30,000 loan at 7% over 5 years, paid a month?", "yearly", "loan_payment"},
      {"The $12k van loan (10%, 3 years) is repaid per annum; what would a fortnightly payment be?", "", "loan_payment"},
      {"My card charges 21% compounded weekly (52 times a month). What is its effective annual rate?", "",
       "effective_annual_rate"},
      {"My card charges 21% with daily compounding (360 days a year). What is its effective annual rate?", "",
       "effective_annual_rate"},
      // 2% each time, or a yearly 2% compounded as said twice: asked back.
      {"A deposit pays 2% four times a year compounded quarterly. What is its effective annual rate?",
       "4 times a year", "effective_annual_rate"},
  };
  for (const NotRead& c : doubted) expect_not_read(c);
  const Expected read[] = {
      {"My card charges 21% compounded weekly (52 times a year). What is its effective annual rate?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.21,"periods_per_year":52})"},
      {"What is the yearly installment on a $30,000 loan at 7% over 5 years, paid a year in arrears?", "SOLVED",
       "loan_payment", R"({"principal":30000.0,"annual_rate":0.07,"years":5.0,"payments_per_year":1})"},
      // A possessive period before one end of it recurs: "each quarter's close" is every quarter.
      {"To have $24,000 in 6 years at 3% a year, what must I set aside at each quarter's close?", "SOLVED",
       "sinking_fund", R"({"future_value":24000.0,"rate":0.0075,"periods":24.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

}  // namespace

// The reading says how it worked out each value it reconciled, in the question's own terms,
// and nothing of the values it took as they were written.
TEST(AskPeriodReconciliation, TheReadingSaysHowEachReconciledValueWasWorkedOut) {
  struct Case {
    const char* question;
    const char* worked_out;
  };
  const Case cases[] = {
      {"Saving 75 a week for 4 years at 5.2% a year, what will I have?",
       R"({"rate":"5.2% a year over 52 periods a year","periods":"4 years at 52 periods a year"})"},
      {"What are deposits of 1,000 a year worth after 10 years at 6% compounded monthly?",
       R"({"rate":"6% a year compounded 12 times a year, over 1 period a year"})"},
      {"What is rent of 2,400 paid yearly for 5 years worth today at 0.5% a month?",
       R"({"rate":"0.5% a month compounded over 1 period a year","periods":"5 years at 1 period a year"})"},
      {"What is 5,000 worth after 3 years at 4% compounded quarterly?", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Value got = ov::ask::ask_question(ef::get_model(), c.question);
    EXPECT_EQ(text_of(got, "outcome"), "SOLVED") << text_of(got, "message");
    EXPECT_EQ(ov::json::write(got.get("worked_out")), c.worked_out);
  }
}
