// What the asked clause asks (whether, when, by a verb, what there will be later, a part of
// a whole) and whether the words next to an amount say it is for later or paid now, read
// with the package's terms.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ask/question_index.h"
#include "ask/question_tokens.h"
#include "ask/question_view.h"
#include "lib/model_instance.h"

namespace {

using ov::ask::QuestionView;
using ov::ask::scan_question;

const ov::ask::ReaderTerms& terms() {
  static const auto index = ov::ask::current_question_index(ef::get_model());
  return index->terms;
}

// How the asked clause asks, as the words that apply ("whether", "when", "by verb",
// "later", "amount" for a head naming a given amount, "part of <word>" with the word where
// the part is named), then ":" and, where no intent word asks, its head words.
std::string how_asked(const char* question) {
  const QuestionView view(scan_question(question), terms());
  const auto& asked = view.asked();
  std::string out;
  const auto add = [&](bool on, const std::string& what) {
    if (on) out += (out.empty() ? "" : " ") + what;
  };
  add(asked.yes_no, "whether");
  add(asked.asks_when, "when");
  add(asked.by_verb, "by verb");
  add(asked.asks_later, "later");
  add(asked.head_states_amount, "amount");
  add(asked.asks_part_of, "part of " + std::string(view.text_at(asked.part_named_from)));
  out += ":";
  if (asked.intent) return out;
  for (const std::string& word : asked.window.head) out += " " + word;
  return out;
}

TEST(QuestionView, ReadsHowTheAskedClauseAsks) {
  struct Case {
    const char* question;
    const char* asks;
  } cases[] = {
      {"Income rises 10% and spending on it 15%. Is the good a luxury?", "whether:"},
      {"A plant costs 900 and earns 250 a year; when does it pay for itself?", "when:"},
      {"When prices fall by 2%, what is the change in quantity?", ":"},
      {"Flows of 40 a year for 6 years at 7%. Worth?", ": worth"},
      {"Use a 4-step tree to price an American put, strike 30 and spot 28.", "by verb: price"},
      {"How much will I have after 12 years if I put away 150 a month?", "later:"},
      {"What is 600 worth in 9 years at 4%?", "later:"},
      {"What is 600 worth after 9 years?", "later:"},
      {"How much will I have to set aside each year to end with 8000?", ":"},
      {"How much will 900 in 5 years be worth now?", ":"},
      // With no subject, what will be in a place is held then; what will be paid is not.
      {"I save 80 a week at 2%. How much will be in the pot after 3 years?", "later:"},
      {"What will be there once the 40 deposits are made?", "later:"},
      {"How much will be paid in interest on a 5,000 loan?", ":"},
      {"What do quarterly deposits of 250 grow to over 7 years at 6%?", "amount:"},
      {"How much of the very first payment is interest?", "part of is:"},
      {"What fraction of the final monthly payment goes to principal?", "part of goes:"},
      // A request asks by its verb; "do you" still asks whether.
      {"Would you price this call for me, strike 30 and spot 28?", "by verb: price"},
      {"Could you please price the bond at a 5% yield?", "by verb: price"},
      {"Do you think the good is a luxury?", "whether:"},
  };
  for (const auto& c : cases) EXPECT_EQ(how_asked(c.question), c.asks) << c.question;
}

// The head words of what is asked.
std::string asked_head(const char* question) {
  const QuestionView view(scan_question(question), terms());
  std::string out;
  for (const std::string& word : view.asked().window.head) out += (out.empty() ? "" : " ") + word;
  return out;
}

// A question word closing its sentence with nothing named after it asks for the noun its
// clause opens with; one that opens the sentence asks for what follows it.
TEST(QuestionView, AQuestionWordClosingItsSentenceAsksForTheNounBeforeIt) {
  struct Case {
    const char* question;
    const char* head;
  } cases[] = {
      {"Face 100, coupon 4% yearly, 10 years, yield 5%. The modified duration is how much?", "modified duration"},
      {"A note of 900 falls due in 2 years; discounted at 6%, its present value is how much?", "present value"},
      {"Price 975, face 1000, coupon 4%, 6 years. Yield to maturity how much is?", "yield"},
      {"Face 100, coupon 4% yearly, 10 years, yield 5%. How much is the modified duration?", "modified duration"},
      {"The bond pays 4% on 100 for 10 years at a 5% yield. How much?", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(asked_head(c.question), c.head) << c.question;
}

// The measure of each of several things ("the size of each payment") asks for the thing; the
// amount of one thing is the amount asked.
TEST(QuestionView, TheMeasureOfEachThingAsksForTheThing) {
  const std::pair<const char*, const char*> cases[] = {
      {"Work out the sum of every quarterly instalment.", "quarterly instalment"},
      {"Tell me the value of each deposit.", "deposit"},
      {"What is the amount of the deposit after 5 years?", "amount"},
  };
  for (const auto& [question, head] : cases) EXPECT_EQ(asked_head(question), head) << question;
}

// Each number said to be what there will be ("later") or paid now ("now"), by its text.
std::string times_said(const char* question) {
  const QuestionView view(scan_question(question), terms());
  std::string out;
  for (const auto& n : view.numbers()) {
    if (n.later_value) out += (out.empty() ? "" : " ") + std::string(view.text_at(n.position)) + " later";
    if (n.paid_now) out += (out.empty() ? "" : " ") + std::string(view.text_at(n.position)) + " now";
  }
  return out;
}

TEST(QuestionView, ReadsWhetherAnAmountIsForLaterOrNow) {
  struct Case {
    const char* question;
    const char* times;
  } cases[] = {
      {"save 80 a week until I have 6000", "6000 later"},
      {"how long until the fund will reach 4000", "4000 later"},
      {"my savings grow to 7500 by then", "7500 later"},
      {"I put 1800 in today", "1800 now"},  // one word may stand between
      {"I deposit 1800 today", "1800 now"},
      {"3200 invested now at 5%", "3200 now"},
      {"2400 grows at 3%", "2400 now"},
      {"a sum paid 4 years from now", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(times_said(c.question), c.times) << c.question;
}

}  // namespace
