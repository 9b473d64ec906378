// The question view: stated numbers with what is written after them, counts per year and
// whether they qualify a rate, and the asked phrase.
#include <gtest/gtest.h>

#include <string>

#include "ask/question_view.h"
#include "ask/word_stems.h"
#include "ask_fixture.h"

namespace {

using ov::ask::QuestionView;
using ov::ask::scan_question;

// Each stated frequency as "count" or "count/rate-noun" ("1/rate"), "count/%" when it
// qualifies the percent before it; joined by blanks.
std::string frequencies(const char* question) {
  const QuestionView view(scan_question(question), ask_fixture::terms());
  std::string out;
  for (const auto& f : view.frequencies()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(static_cast<int>(f.per_year));
    if (!f.rate_noun.empty()) out += "/" + f.rate_noun;
    if (f.after_percent) out += "/%";
  }
  return out;
}

TEST(QuestionView, ReadsCountsPerYearAndWhetherTheyQualifyARate) {
  struct Case {
    const char* question;
    const char* frequencies;
  } cases[] = {
      {"compounded monthly", "12"},
      {"paid semi-annually", "2"},
      {"paid semiannually", "2"},
      {"coupons paid twice a year", "2"},
      {"once per year", "1"},
      {"paid thrice a year", "3"},
      {"in each of the next 3 years", "1"},
      {"due every quarter", "4"},
      {"per month", ""},  // "per" says what an amount is per, not that something recurs
      {"paid 4 times a year", "4"},
      // "in" before the period, with or without its article, as writers of other languages put it.
      {"paid three times in a year", "3"},
      {"credited one time in year", "1"},
      // Payments counted in a period: one of them in the singular; a count of payments alone is a term.
      {"with two payments a year", "2"},
      {"one payment per quarter", "4"},
      {"made 48 payments", ""},
      {"twice in 10 years", ""},
      {"with quarterly payments", "4"},
      {"a 5% semiannual coupon", "2"},
      {"an annual coupon of 60", "1"},
      {"weekly, biweekly or daily", "52 26 365"},
      // A frequency that says what a rate is per.
      {"at an annual rate of 6%", "1/rate"},
      {"an annual interest rate of 6%", "1/rate"},
      {"an annual coupon rate of 6%", "1/rate"},
      {"an annual percentage yield of 5%", "1/yield"},
      {"an annual yield of 7%", "1/yield"},
      {"a three-monthly yield of 2%", "4/yield"},  // the count inside the word names no noun
      {"monthly returns of 1% and 2%", "12/return"},
      {"at 6% annually", "1/%"},
      {"at 1% monthly", "12/%"},
      {"a semiannual coupon yields 6%", "2"},
      {"monthly interest payments", "12"},
      {"twice the money", ""},
      {"the annuity", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(frequencies(c.question), c.frequencies) << c.question;
}

// Each stated number as "value", then "%" for a percent, "~" and a period for a span of
// time or a rate's period, "/" and a period for an amount per period.
std::string numbers(const char* question) {
  const auto& terms = ask_fixture::terms();
  const QuestionView view(scan_question(question), terms);
  std::string out;
  for (const auto& n : view.numbers()) {
    if (!out.empty()) out += ' ';
    out += view[n.position].source;
    if (n.percent) out += "%";
    if (n.period != ov::ask::Period::None) out += "~" + terms.words_of(n.period).singular;
    if (n.per_period != ov::ask::Period::None) out += "/" + terms.words_of(n.per_period).singular;
  }
  return out;
}

TEST(QuestionView, TellsSpansOfTimeFromAmountsPerPeriod) {
  struct Case {
    const char* question;
    const char* numbers;
  } cases[] = {
      {"a 30-year mortgage", "30~year"},
      {"for 18 months", "18~month"},
      {"at 5%/yr", "5%~year"},
      {"at 6% a year", "6%/year"},
      {"at 1% per month", "1%/month"},
      {"with 4 payments a year", "4/year"},
      {"pays 100 a year", "100/year"},
      {"$300 every month", "300/month"},
      {"1200/yr", "1200/year"},
      {"$1,000 annually for 5 years", "1000/year 5~year"},
      {"in 2 quarters", "2~quarter"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbers(c.question), c.numbers) << c.question;
  // The noun a number counts.
  const QuestionView counts(scan_question("after 36 payments on a 50-step tree for 3 years at 5% and 10 of them"), ask_fixture::terms());
  std::string counted;
  for (const auto& n : counts.numbers()) counted += (counted.empty() ? "" : ",") + n.counted;
  EXPECT_EQ(counted, "payment,step,,,");
  // The words of a stated value are no subject of the question.
  const QuestionView view(scan_question("spot 50, 26 weeks to expiry, paid twice a year"), ask_fixture::terms());
  std::string marked;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (view.in_stated_value(i)) marked += view[i].source + " ";
  }
  EXPECT_EQ(marked, "weeks twice a year ");
}

// Each stated pair as "first>second" by the numbers' sources.
std::string pairs(const char* question) {
  const QuestionView view(scan_question(question), ask_fixture::terms());
  std::string out;
  for (const auto& p : view.pairs()) {
    if (!out.empty()) out += ' ';
    out += view[p.first].source + ">" + view[p.second].source;
  }
  return out;
}

TEST(QuestionView, ReadsPairsOfNumbers) {
  struct Case {
    const char* question;
    const char* pairs;
  } cases[] = {
      {"rose from 3 to 4", "3>4"},
      {"from $50,000 to $60,000", "50000>60000"},
      {"volatilities of 25% and 15%", "25>15"},
      {"bought 20 instead of 15", "15>20"},
      {"turned 4,000 into 6,500 in 5 years", "4000>6500"},
      {"split 9,000 into 3 funds", ""},  // what it is split into is counted
      {"returns 1, 2 and 3", ""},        // a list, not a pair
      {"at 5% and 3 years", ""},         // written unlike
      {"5 and 6, 7 and 8", ""},              // "6, 7" goes on to a list
      {"5 and 6, then 7 and 8", "5>6 7>8"},  // a comma before words ends the pair
  };
  for (const auto& c : cases) EXPECT_EQ(pairs(c.question), c.pairs) << c.question;
}

TEST(QuestionView, ReadsTheAskedPhraseAfterAContractedIntentWord) {
  for (const char* question : {"What's my income elasticity of demand?", "Whats my income elasticity of demand?",
                               "What is my income elasticity of demand?"}) {
    const QuestionView view(scan_question(question), ask_fixture::terms());
    EXPECT_EQ(view.asked().window.head, (std::vector<std::string>{"my", "income", "elasticity"})) << question;
    EXPECT_EQ(view.asked().window.qualifiers, (std::vector<std::string>{"demand"})) << question;
  }
}

// Each stated equation as "left: constant, coefficient per variable".
std::string equations(const char* question) {
  const QuestionView view(scan_question(question), ask_fixture::terms());
  std::string out;
  for (const auto& e : view.equations()) {
    if (!out.empty()) out += "; ";
    out += e.left + ": " + std::to_string(static_cast<int>(e.constant));
    for (const auto& [variable, coefficient] : e.coefficients) {
      out += " " + std::to_string(static_cast<int>(coefficient)) + variable;
    }
  }
  return out;
}

TEST(QuestionView, ReadsLinearCurves) {
  struct Case {
    const char* question;
    const char* equations;
  } cases[] = {
      {"Qd = 120 - 3P and Qs = -20 + 2P", "Qd: 120 -3P; Qs: -20 2P"},
      {"P = 200 - 4Q", "P: 200 -4Q"},
      {"Q=80-2P", "Q: 80 -2P"},
      {"Q = 100 - P", "Q: 100 -1P"},
      {"supply Qs = 3P", "Qs: 0 3P"},
      {"demand 80 - P", ": 80 -1P"},
      {"x = 5", ""},
      {"rate = 5% and years = 3", ""},
      // A power written on a variable names a variable of its own.
      {"C = 300 + 15Q + 2Q^2", "C: 300 15Q 2Q^2"},
      {"cost 1,000 + 20Q + Q²", ": 1000 20Q 1Q^2"},
  };
  for (const auto& c : cases) EXPECT_EQ(equations(c.question), c.equations) << c.question;
  const auto letter = ov::ask::letter_of_meaning("quantity demanded at a price of zero (a in Qd = a - bP)");
  EXPECT_EQ(letter.value_or(""), "a");
  EXPECT_FALSE(ov::ask::letter_of_meaning("yield (decimal), with the stated compounding"));
  const auto curve = ov::ask::equation_of_meaning("rise per unit (d in Qs = c + dP)", {"c", "d"});
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->left, "Qs");
  EXPECT_EQ(curve->constant->letter, "c");
  EXPECT_EQ(curve->coefficients.at("P").letter, "d");
  EXPECT_EQ(curve->coefficients.at("P").sign, 1.0);
  const auto cost = ov::ask::equation_of_meaning("coefficient of Q squared (e in C = F + cQ + eQ^2)", {"F", "c", "e"});
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->constant->letter, "F");
  EXPECT_EQ(cost->coefficients.at("Q").letter, "c");
  EXPECT_EQ(cost->coefficients.at("Q^2").letter, "e");
}

TEST(WordStems, JoinTheFormsOfAWord) {
  struct Case {
    const char* word;
    const char* stem;
  } cases[] = {
      {"compounded", "compound"}, {"compounding", "compound"},  {"compound", "compound"},
      {"investment", "invest"},   {"invested", "invest"},       {"continuously", "continuous"},
      {"correlation", "correl"},  {"correlated", "correl"},     {"yearly", "year"},
      {"maximization", "maxim"},  {"maximize", "maxim"},        {"maximizing", "maxim"},
      {"regression", "regress"},
      // Short words and the words they must stay apart from keep their form.
      {"payment", "payment"},     {"owed", "owed"},             {"option", "option"},
      {"rise", "rise"},           {"survive", "surviv"},        {"surviving", "surviv"},
  };
  for (const auto& c : cases) EXPECT_EQ(ov::ask::word_stem(c.word), c.stem) << c.word;
  // Words of change stand for the terms' first word of change, around a stated value.
  const auto& terms = ask_fixture::terms();
  EXPECT_EQ(terms.context_stem("rise"), ov::ask::word_stem("change"));
  EXPECT_EQ(terms.context_stem("dropped"), ov::ask::word_stem("change"));
  EXPECT_EQ(terms.context_stem("compounded"), "compound");
}

}  // namespace
