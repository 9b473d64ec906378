// The words whose meaning changes what is computed are found by the package's terms and by
// their form, so that forms no list of the terms holds are caught too; and the kinds and
// timings the capabilities declare name groups and kinds the terms know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/question_index.h"
#include "ask/question_tokens.h"
#include "ask/word_classes.h"
#include "ask/word_ledger.h"
#include "lib/model_instance.h"

namespace {

using ov::ask::WordClass;

const ov::ask::ReaderTerms& terms() {
  static const auto index = ov::ask::current_question_index(ef::get_model());
  return index->terms;
}

// The classes of the word `word` as written in `text`.
std::uint16_t classes_in(const std::string& text, const std::string& word) {
  const std::vector<ov::ask::QuestionToken> tokens = ov::ask::scan_question(text);
  const std::vector<bool> none(tokens.size(), false);
  const ov::ask::WordClasses classes = ov::ask::classify_words(terms(), tokens, {}, none);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].source == word) return classes[i];
  }
  ADD_FAILURE() << "no token " << word << " in " << text;
  return 0;
}

bool has(std::uint16_t classes, WordClass c) { return (classes & static_cast<std::uint16_t>(c)) != 0; }

struct Classed {
  const char* text;
  const char* word;
  WordClass cls;
  bool is;  // of the class, or not
};

TEST(AskWordClasses, FormsNoListHoldsAreFoundByTheirShape) {
  const Classed cases[] = {
      // Words of time: hyphen compounds, prefixes, "-ly" and periods the model has no count for.
      {"repaid in four-monthly instalments", "four-monthly", WordClass::Time, true},
      {"interest accrues bihourly", "bihourly", WordClass::Time, true},
      {"a wage paid hourly", "hourly", WordClass::Time, true},
      {"a fee of 40 per diem", "diem", WordClass::Time, true},
      {"over a decade", "decade", WordClass::Time, true},
      {"paid trimonthly", "trimonthly", WordClass::Time, true},
      {"an annuity of 500", "annuity", WordClass::Time, false},
      {"the early payments", "early", WordClass::Time, false},
      // Ordinals by suffix and by word.
      {"the 13th payment", "th", WordClass::Ordinal, true},
      {"the thirteenth payment", "thirteenth", WordClass::Ordinal, true},
      {"the twentieth payment", "twentieth", WordClass::Ordinal, true},
      {"the twenty-fifth payment", "twenty-fifth", WordClass::Ordinal, true},
      {"the penultimate payment", "penultimate", WordClass::Ordinal, true},
      {"the fifteen payments", "fifteen", WordClass::Ordinal, false},
      // Counts of times: after a count, or before a word of time; not a clause's "once".
      {"paid three times a year", "times", WordClass::Times, true},
      {"paid thrice yearly", "thrice", WordClass::Times, true},
      {"in good times", "times", WordClass::Times, false},
      {"once the loan is repaid", "once", WordClass::Times, false},
      {"once year 5 ends", "once", WordClass::Times, false},
      // Multiples by their ending; a count word is none.
      {"until it grows fivefold", "fivefold", WordClass::Multiple, true},
      {"to quadruple my money", "quadruple", WordClass::Multiple, true},
      {"a couple of years", "couple", WordClass::Multiple, false},
      // Negations by their ending.
      {"if it wouldn't compound", "wouldn't", WordClass::Negation, true},
      {"payments that haven't started", "haven't", WordClass::Negation, true},
      // A particle of change says one only before what it changes by.
      {"rates go up 50 basis points", "up", WordClass::Change, true},
      {"the interest builds up over time", "up", WordClass::Change, false},
      {"a down payment of 20%", "down", WordClass::Change, false},
      // "left" with an object is a verb; at a phrase's end it is what remains.
      {"with 3 years left", "left", WordClass::Remainder, true},
      {"the regression left residuals", "left", WordClass::Remainder, false},
      {"my uncle left us 8,000", "left", WordClass::Remainder, false},
      {"the sale left them 3,000", "left", WordClass::Remainder, false},
      {"with 3 years left for you", "left", WordClass::Remainder, true},
      // Letters against a number that nothing names; the moment now.
      {"a 7.5kW panel", "kW", WordClass::Mark, true},
      {"worth today", "today", WordClass::Present, true},
      // A word of when in a period, before a period that recurs, whatever that period is.
      {"paid at the start of each season", "start", WordClass::Timing, true},
      {"the balance at the end of year 5", "end", WordClass::Timing, false},
      // A value added or taken away, as a word of its own; a hyphen compound names something.
      {"rent of 900 plus utilities", "plus", WordClass::Operation, true},
      {"the price minus a discount", "minus", WordClass::Operation, true},
      {"by the price-minus-cost rule", "price-minus-cost", WordClass::Operation, false},
  };
  for (const Classed& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.word);
    EXPECT_EQ(has(classes_in(c.text, c.word), c.cls), c.is);
  }
}

TEST(AskWordClasses, AWordOfTimeIsFoundInEachOfItsForms) {
  for (const char* word : {"years", "yr", "monthly", "semiannually", "semi-annually", "fortnights", "quarterly",
                           "annum", "continuously", "weekly", "daily"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(ov::ask::is_word_of_time(terms(), word));
  }
  for (const char* word : {"period", "payment", "anniversary", "monday", "yearn"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(ov::ask::is_word_of_time(terms(), word));
  }
}

TEST(AskWordLedger, AWordKeepsTheRoleItWasFirstTakenIn) {
  ov::ask::WordLedger ledger(6);
  ledger.consume({1, 3}, ov::ask::WordRole::Value);
  ledger.consume({2, 4}, ov::ask::WordRole::Period, 5);
  ledger.consume({1, 2}, ov::ask::WordRole::Value, 2);  // a value taken before its input was known
  ledger.consume({5, 9}, ov::ask::WordRole::Name);      // past the question: ignored
  EXPECT_FALSE(ledger.consumed(0));
  EXPECT_EQ(ledger.role_of(2), ov::ask::WordRole::Value);
  EXPECT_EQ(ledger.role_of(3), ov::ask::WordRole::Period);
  EXPECT_EQ(ledger.input_of(3), 5u);
  EXPECT_EQ(ledger.input_of(1), 2u);
  EXPECT_EQ(ledger.input_of(2), std::nullopt);
  EXPECT_EQ(ledger.value_token_of(2), 1u);
  EXPECT_TRUE(ledger.all_consumed({1, 4}));
  EXPECT_FALSE(ledger.any_consumed({4, 5}));
  EXPECT_EQ(ledger.role_of(5), ov::ask::WordRole::Name);
}

// A group that says what a capability not declaring it computes names one of its own kinds.
TEST(AskDeclaredKinds, WhatAGroupSaysOfCapabilitiesNotDeclaringItIsOneOfItsKinds) {
  std::size_t saying = 0;
  for (const auto& group : terms().kinds) {
    if (group.otherwise.empty()) continue;
    ++saying;
    EXPECT_TRUE(std::any_of(group.kinds.begin(), group.kinds.end(), [&](const auto& k) { return k.name == group.otherwise; }))
        << group.name << ": " << group.otherwise;
  }
  EXPECT_GT(saying, 0u);
}

TEST(AskDeclaredKinds, EveryGroupAndKindACapabilityOrInputDeclaresIsOneOfTheTerms) {
  for (const ov::ProcedureSpec& procedure : ef::get_model().package.procedures) {
    SCOPED_TRACE(procedure.key);
    for (const ov::ComputedKinds& declared : procedure.kinds) {
      const auto group = std::find_if(terms().kinds.begin(), terms().kinds.end(),
                                      [&](const auto& g) { return g.name == declared.group; });
      ASSERT_NE(group, terms().kinds.end()) << declared.group;
      EXPECT_FALSE(declared.kinds.empty());
      for (const std::string& kind : declared.kinds) {
        EXPECT_TRUE(std::any_of(group->kinds.begin(), group->kinds.end(), [&](const auto& k) { return k.name == kind; }))
            << declared.group << ": " << kind;
      }
    }
    // An input takes, and a result gives, some of the kinds its capability computes: the
    // nominal rate of those that give an effective one, the cost of capital after tax.
    const auto expect_some_of_the_kinds = [&](const std::string& symbol, const std::vector<ov::ComputedKinds>& own) {
      for (const ov::ComputedKinds& taken : own) {
        const auto declared = std::find_if(procedure.kinds.begin(), procedure.kinds.end(),
                                           [&](const auto& d) { return d.group == taken.group; });
        ASSERT_NE(declared, procedure.kinds.end()) << symbol << ": " << taken.group;
        EXPECT_FALSE(taken.kinds.empty()) << symbol;
        for (const std::string& kind : taken.kinds) {
          EXPECT_NE(std::find(declared->kinds.begin(), declared->kinds.end(), kind), declared->kinds.end())
              << symbol << ": " << kind;
        }
      }
    };
    for (const ov::InputSpec& input : procedure.inputs) expect_some_of_the_kinds(input.symbol, input.kinds);
    for (const ov::OutputSpec& output : procedure.outputs) expect_some_of_the_kinds(output.symbol, output.kinds);
    EXPECT_TRUE(procedure.timing.empty() || procedure.timing == "start" || procedure.timing == "end" ||
                procedure.timing == "any")
        << procedure.timing;
  }
}

}  // namespace
