// One account of the words the model gives a meaning to: a reading that leaves a word of a
// class unread is not solved, and its doubt names the word; the reading that reads it
// answers. One table per class, each with wordings that are read beside wordings whose
// word no reading of that capability uses.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::text_of;

using ov::json::Value;

// The question is not solved by any capability, and its message names the word left unread.
using LeftUnread = ask_test::NotRead;

void expect_left_unread(const LeftUnread& c) { ask_test::expect_not_read(c); }

TEST(AskAccountedWords, AFrequencyIsReadOrNamed) {
  const Expected read[] = {
      {"What is 2,400 worth after 6 years at 5% with interest credited every day?", "SOLVED", "compound_interest",
       R"({"principal":2400.0,"rate":0.05,"years":6.0,"periods_per_year":365})"},
      // "added on every month": a particle stands between the word of adding and its frequency.
      {"A store card charges 19% a year, its interest being added on every month. What effective annual rate is that?",
       "SOLVED", "effective_annual_rate", R"({"rate":0.19,"periods_per_year":12})"},
      {"What is each payment on a 7,000 loan at 5% over 2 years paid every fortnight?", "SOLVED", "loan_payment",
       R"({"principal":7000.0,"annual_rate":0.05,"years":2.0,"payments_per_year":26})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const LeftUnread unread[] = {
      {"What does 2,400 earn in simple interest over 6 years at 5% paid weekly?", "weekly"},
      {"What simple interest does 2,400 earn at 5% compounded every quarter over 6 years?", "every quarter"},
      // Every two months or twice a month: which is asked, never chosen.
      {"What is each payment on a 7,000 loan at 5% over 2 years paid bimonthly?", "bimonthly"},
      {"How much does 3,000 grow to in 4 years at 6% compounded bimonthly?", "bimonthly"},
      // "Twice" of a frequency is no doubling: the rate's period is half a year, the years asked
      // are not periods of it.
      {"At 6% twice a year, how many years for my savings to double?", "years"},
  };
  for (const LeftUnread& c : unread) expect_left_unread(c);
}

TEST(AskAccountedWords, TheEndOfEachPeriodIsReadOrNamed) {
  const Expected read[] = {
      {"Rent of 700 comes in at the close of each month for 30 months. At 0.6% a month, what is it worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":700.0,"rate":0.006,"periods":30.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  // One sum read where the question says a payment falls at the end of every month.
  const LeftUnread unread[] = {
      {"What is a single 700 received at each month's end worth today at 0.6% a month over 30 months?",
       "each month's end"},
  };
  for (const LeftUnread& c : unread) expect_left_unread(c);
}

TEST(AskAccountedWords, TheStartOfEachPeriodIsReadOrNamed) {
  const Expected read[] = {
      {"Rent of 700 comes in at the start of each month for 30 months. At 0.6% a month, what is it worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":700.0,"rate":0.006,"periods":30.0,"timing":"due"})"},
      {"Rent of 700 comes in as each month begins for 30 months. At 0.6% a month, what is it worth today?", "SOLVED",
       "present_value_annuity", R"({"payment":700.0,"rate":0.006,"periods":30.0,"timing":"due"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  // A loan's payment falls as each period ends; "each month" read as how often says
  // nothing of the start.
  const LeftUnread unread[] = {
      {"A 9,000 loan at 6% over 3 years is repaid at the start of each month. What is each payment?",
       "start of each month"},
  };
  for (const LeftUnread& c : unread) expect_left_unread(c);
}

TEST(AskAccountedWords, AnOrdinalIsReadOrNamed) {
  const Expected read[] = {
      {"How much of the seventh payment is principal on a 9,000 loan at 6% over 3 years with monthly payments?",
       "SOLVED", "loan_payment_split",
       R"({"principal":9000.0,"annual_rate":0.06,"years":3.0,"payment_number":7,"payments_per_year":12})"},
      // The two maturities bound the year the ordinal picks.
      {"What forward rate holds over the fourth year if the 3-year spot rate is 5% and the 4-year spot rate is 5.5%?",
       "SOLVED", "forward_rate", ""},
  };
  for (const Expected& e : read) expect_reading(e);
  // One period within the term, which no capability computes, whether the term is said
  // before or after it.
  const LeftUnread unread[] = {
      {"How much interest is paid in the third year of a 9,000 loan at 6% over 3 years?", "third year"},
      {"How much interest is paid during the second month of a 9,000 loan at 6% over 3 years?", "second month"},
      {"What interest do I pay in the fourth year of a 25-year loan of 80,000 at 5%?", "fourth year"},
      {"What interest falls due in the 2nd year of a 10-year 50,000 loan at 7%?", ""},
      {"What forward rate holds over the third year if the 1-year spot rate is 5% and the 4-year spot rate is 5.5%?",
       "third year"},
  };
  for (const LeftUnread& c : unread) expect_left_unread(c);
}

TEST(AskAccountedWords, WhatIsLeftIsReadOrNamed) {
  const Expected read[] = {
      {"What balance remains after 10 payments on a 9,000 loan at 6% over 3 years with monthly payments?", "SOLVED",
       "loan_balance",
       R"({"principal":9000.0,"annual_rate":0.06,"years":3.0,"payments_made":10,"payments_per_year":12})"},
  };
  for (const Expected& e : read) expect_reading(e);
  // The interest still to come is no result of any capability.
  const LeftUnread unread[] = {
      {"How much interest remains to be paid after 10 payments on a 9,000 loan at 6% over 3 years with monthly "
       "payments?",
       "remains"},
  };
  for (const LeftUnread& c : unread) expect_left_unread(c);
}

TEST(AskAccountedWords, ACountInWordsIsPlacedOrRestatesWhatIsRead) {
  const Expected read[] = {
      {"How much do nine yearly deposits of 350 grow to at 4%?", "SOLVED", "future_value_annuity",
       R"({"payment":350.0,"rate":0.04,"periods":9.0})"},
      {"How much do a dozen yearly deposits of 350 grow to at 4%?", "SOLVED", "future_value_annuity",
       R"({"payment":350.0,"rate":0.04,"periods":12.0})"},
      // The count of shares says again how many were read; "two" is of the capability's name.
      {"Seven shops hold market shares of 30%, 20%, 15%, 15%, 10%, 5% and 5%. What is the Herfindahl index?", "SOLVED",
       "herfindahl_index", R"({"market_shares":[0.3,0.2,0.15,0.15,0.1,0.05,0.05]})"},
      {"Two funds with volatilities 12% and 20% are correlated at 0.4. What weights give the least variance?", "SOLVED",
       "min_variance_two_asset", R"({"sd_1":0.12,"sd_2":0.2,"correlation":0.4})"},
  };
  for (const Expected& e : read) expect_reading(e);
  // A count that nothing takes is a value the reading could not place.
  const Value got = ov::ask::ask_question(
      ef::get_model(), "What does 2,000 grow to in 5 years at 4% compounded yearly, split between three children?");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED") << ov::json::write(got.get("inputs"));
}

TEST(AskAccountedWords, TheNounOfAnAmountNamesIt) {
  // "a 9,000 loan" is no savings goal: a capability that never speaks of loans is doubted.
  const Value got = ov::ask::ask_question(
      ef::get_model(), "A 9,000 loan at 6% over 3 years is repaid at the start of each month. What is each payment?");
  EXPECT_NE(text_of(got, "capability"), "sinking_fund");
}

// "Once" said alone counts one payment: no reading of payments every period answers it.
TEST(AskAccountedWords, ACountOfTimesSaysHowManyPayments) {
  const Expected cases[] = {
      {"I invest 4,000 once at 5%. What will it be worth after 7 years?", "SOLVED", "compound_interest",
       R"({"principal":4000.0,"rate":0.05,"years":7.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// What a question says of its amounts: the end of each period they fall at, how many, what
// kind of payment, and what there will be later.
TEST(AskAccountedWords, AnAmountIsReadWithTheWordsAroundIt) {
  const Expected cases[] = {
      // An amount said to fall at an end of each period, and one period of it asked.
      {"Rent of 950 is paid at each month's end. What is a year of rent worth today at 0.4% a month?", "SOLVED",
       "present_value_annuity", R"({"payment":950.0,"rate":0.004,"periods":12.0,"timing":"ordinary"})"},
      {"Every year-end I put 2,000 into an account at 4%. What will the account hold after 12 years?", "SOLVED",
       "future_value_annuity", R"({"payment":2000.0,"rate":0.04,"periods":12.0,"timing":"ordinary"})"},
      // A noun before "payments" says what kind; the count is theirs.
      {"Eleven rental payments of 700 a year at 6%: what are they worth today?", "SOLVED", "present_value_annuity",
       R"({"payment":700.0,"rate":0.06,"periods":11.0})"},
      // "annual-coupon" says how often the coupon is paid, not what a rate is per.
      {"A 6-year, 5% annual-coupon bond of face 100 yields 6%. What is its price?", "SOLVED", "bond_price",
       R"({"face":100.0,"coupon_rate":0.05,"years":6.0,"ytm":0.06,"frequency":1})"},
      // The rate found is one of the payments' periods, and so is their count.
      {"A 9,000 loan is repaid in monthly payments of 300 over 3 years. What is the monthly rate?", "SOLVED",
       "annuity_rate", R"({"present_value":9000.0,"payment":300.0,"periods":36.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // What there will be ("until I have 5,000") is no amount owed now.
  const Value got =
      ov::ask::ask_question(ef::get_model(), "Each week I save 80 at 0.1% a week. How many weeks until I have 5,000?");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED") << ov::json::write(got.get("inputs"));
}

// A rate of one kind fills no input of the other; a thing of one kind is not another's.
TEST(AskAccountedWords, WordsOfKindTellWhatIsAsked) {
  const Expected cases[] = {
      {"What annual rate does a deposit at 5% compounded quarterly truly pay?", "SOLVED", "effective_annual_rate",
       R"({"rate":0.05,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const char* not_solved[] = {
      // The value reached ("to 0.9") is no change of spending.
      "The marginal propensity to consume rises from 0.8 to 0.9. What is the spending multiplier then?",
      // A tree that prices European options answers no American one.
      "Price an American call on a binomial tree: spot 40, strike 42, 1 year, rate 3%, volatility 25%, 50 steps.",
  };
  for (const char* question : not_solved) {
    SCOPED_TRACE(question);
    const Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_NE(text_of(got, "outcome"), "SOLVED") << ov::json::write(got.get("inputs"));
  }
}

}  // namespace
