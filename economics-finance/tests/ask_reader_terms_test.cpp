// The package's vocabulary of the question reader is consistent: every symbol it names is an
// input of a capability, the inputs it groups belong to one capability and are of the type
// they are read as, and no member is misspelt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ask/question_index.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "lib/model_instance.h"

namespace {

const ov::ask::ReaderTerms& terms() {
  static const auto index = ov::ask::current_question_index(ef::get_model());
  return index->terms;
}

const ov::ProcedureList& procedures() { return ef::get_model().package.procedures; }

const ov::InputSpec* input_of(const ov::ProcedureSpec& procedure, const std::string& symbol) {
  for (const ov::InputSpec& input : procedure.inputs) {
    if (input.symbol == symbol) return &input;
  }
  return nullptr;
}

// The capabilities that take every one of the symbols, each of one of the types given.
std::vector<std::string> taken_together(const std::vector<std::string>& symbols, const std::set<std::string>& types) {
  std::vector<std::string> keys;
  for (const ov::ProcedureSpec& procedure : procedures()) {
    const bool all = std::all_of(symbols.begin(), symbols.end(), [&](const std::string& symbol) {
      const ov::InputSpec* input = input_of(procedure, symbol);
      return input != nullptr && types.contains(input->type);
    });
    if (all) keys.push_back(procedure.key);
  }
  return keys;
}

TEST(AskReaderTerms, EveryMemberIsRead) {
  EXPECT_EQ(terms().unknown_members, std::vector<std::string>{});
  // The members of the formula reader stay, empty in this model.
  const ov::json::Value& raw = ef::get_model().package.terms;
  for (const char* member : {"context", "implied", "refine", "role_default_tags", "sign", "unsupported"}) {
    ASSERT_NE(raw.find(member), nullptr) << member;
    EXPECT_TRUE(raw.get(member).is_array() && raw.get(member).size() == 0) << member;
  }
  ASSERT_NE(raw.find("kind_tags"), nullptr);
  EXPECT_TRUE(raw.get("kind_tags").is_object() && raw.get("kind_tags").size() == 0);
}

TEST(AskReaderTerms, GroupedInputsBelongToOneCapability) {
  const std::set<std::string> scalar = {"number", "integer"}, vector = {"vector"};
  for (const auto* list : {&terms().pairs, &terms().changes_of, &terms().levels_and_changes}) {
    for (const ov::ask::InputPair& pair : *list) {
      EXPECT_FALSE(taken_together({pair.first, pair.second}, scalar).empty()) << pair.first << ", " << pair.second;
    }
  }
  for (const ov::ask::InputPair& lists : terms().base_and_current) {
    EXPECT_FALSE(taken_together({lists.first, lists.second}, vector).empty()) << lists.first << ", " << lists.second;
  }
  for (const ov::ask::InputFamily& family : terms().families) {
    EXPECT_GE(family.members.size(), 2u) << family.name;
    EXPECT_FALSE(taken_together(family.members, scalar).empty()) << family.name;
  }
  for (const ov::ask::TimedLists& timed : terms().timed_lists) {
    EXPECT_FALSE(taken_together({timed.amounts, timed.times}, vector).empty()) << timed.amounts;
  }
  for (const ov::ask::RateOverSpan& span : terms().rates_over_spans) {
    EXPECT_FALSE(taken_together({span.rate, span.span}, scalar).empty()) << span.rate;
  }
  for (const std::string& split : terms().splits) {
    EXPECT_FALSE(taken_together({split}, {"number", "vector"}).empty()) << split;
  }
  for (const ov::ask::SymmetricMatrix& matrix : terms().symmetric_matrices) {
    EXPECT_FALSE(taken_together({matrix.input}, {"matrix"}).empty()) << matrix.input;
  }
}

TEST(AskReaderTerms, SettingsNameInputsThatTakeTheirValue) {
  for (const ov::ask::Setting& setting : terms().settings) {
    SCOPED_TRACE(setting.input);
    if (!setting.value_of.empty()) {
      EXPECT_FALSE(taken_together({setting.input, setting.value_of}, {"number"}).empty());
    } else if (!setting.choice.empty()) {
      // Every capability that takes the input offers the choice.
      const std::vector<std::string> keys = taken_together({setting.input}, {"choice"});
      EXPECT_FALSE(keys.empty());
      for (const std::string& key : keys) {
        const ov::InputSpec* input = input_of(*ov::find_procedure(ef::get_model().package, key), setting.input);
        EXPECT_NE(std::find(input->choices.begin(), input->choices.end(), setting.choice), input->choices.end()) << key;
      }
    } else {
      EXPECT_FALSE(taken_together({setting.input}, {"number"}).empty());
    }
  }
}

// The words of every entry of one word under `v`, lower-cased; "a/b" gives either word, while
// letters joined by a slash are one abbreviation: "s/a".
void add_single_words(const ov::json::Value& v, std::set<std::string>& out) {
  if (const auto text = v.as_string()) {
    std::string entry(*text);
    if (entry.find(' ') != std::string::npos) return;
    std::transform(entry.begin(), entry.end(), entry.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.size() == 3 && entry[1] == '/') {
      out.insert(entry);
      return;
    }
    for (std::size_t from = 0; from <= entry.size();) {
      const std::size_t bar = std::min(entry.find('/', from), entry.size());
      out.insert(entry.substr(from, bar - from));
      from = bar + 1;
    }
  }
  for (const ov::json::Value& item : v.items()) add_single_words(item, out);
  for (const ov::json::Member& m : v.members()) add_single_words(m.value, out);
}

TEST(AskReaderTerms, FunctionWordsAreNoWordOfTheTerms) {
  const ov::json::Value& raw = ef::get_model().package.terms;
  const ov::json::Value& groups = raw.get("function_words");
  for (const char* group : {"articles", "pronouns", "object_pronouns", "prepositions", "auxiliaries", "conjunctions", "question_words",
                            "greetings"}) {
    EXPECT_GT(groups.get(group).size(), 0u) << group;
    for (const ov::json::Value& word : groups.get(group).items()) {
      EXPECT_TRUE(terms().is_function_word(word.as_string().value_or(""))) << group;
    }
  }
  std::set<std::string> single;
  for (const ov::json::Member& m : raw.members()) {
    if (m.name != "function_words") add_single_words(m.value, single);
  }
  ASSERT_TRUE(single.contains("per") && single.contains("each"));  // the walk reaches nested members
  for (const std::string& word : terms().function_words) EXPECT_FALSE(single.contains(word)) << word;
  // Words of recurrence and of order in time carry meaning.
  for (const char* word : {"each", "per", "after", "over"}) EXPECT_FALSE(terms().is_function_word(word)) << word;
}

// A word of a quantity is a word some capability's texts write and others do not: one every
// text writes, or none, tells no capability from another.
TEST(AskReaderTerms, QuantityWordsAreWordsOfSomeCapabilitiesOnly) {
  const auto index = ov::ask::current_question_index(ef::get_model());
  ASSERT_FALSE(terms().quantity_words.empty());
  for (const std::string& word : terms().quantity_words) {
    EXPECT_FALSE(terms().is_function_word(word)) << word;
    // Questions are read in their normalised words: "dividends" as "dividend".
    EXPECT_EQ(ov::ask::normalize_word(word), word);
    const std::string stem = ov::ask::word_stem(word);
    const auto writes_it = [&](const ov::ask::CapabilityWords& c) { return c.own_text_stems.contains(stem); };
    const auto writers = std::ranges::count_if(index->capabilities, writes_it);
    EXPECT_GT(writers, 0) << word;
    EXPECT_LT(static_cast<std::size_t>(writers), index->capabilities.size()) << word;
  }
}

TEST(AskReaderTerms, AskedFillersNameNothingBeforeTheAskedNoun) {
  ASSERT_FALSE(terms().asked_fillers.empty());
  for (const std::string& filler : terms().asked_fillers) {
    const auto tokens = ov::ask::scan_question("What is the " + filler + " monthly payment?");
    EXPECT_EQ(ov::ask::asked_words(terms(), tokens), (std::vector<std::string>{"monthly", "payment"})) << filler;
  }
}

TEST(AskReaderTerms, PeriodsAndCountsPerYearAreWellFormed) {
  std::set<std::string> words;
  for (const ov::ask::PeriodWords& period : terms().periods) {
    EXPECT_GT(period.per_year, 0.0) << period.singular;
    EXPECT_TRUE(words.insert(period.singular).second) << period.singular;
    EXPECT_TRUE(words.insert(period.plural).second) << period.plural;
    // A period's adverb, where it has one ("decade" has none), states how often it comes.
    if (!period.adverb.empty()) {
      EXPECT_EQ(terms().count_per_year(period.adverb).value_or(0.0), period.per_year) << period.adverb;
    }
  }
  EXPECT_EQ(terms().years_in(terms().period_of_word("qtr")), 0.25);
  EXPECT_EQ(terms().count_per_year("semi-annually").value_or(0.0), 2.0);
  EXPECT_EQ(terms().ordinal_of("third"), 3);
}

}  // namespace
