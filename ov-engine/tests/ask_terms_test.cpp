// The reader's terms read from a package's "terms": the phrases of settings with their
// alternatives and gaps, members that read as empty, and the words of time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/reader_terms.h"
#include "ask_fixture.h"

namespace {

using ov::ask::phrase_at;
using ov::ask::PhrasePattern;

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t blank = std::min(text.find(' ', from), text.size());
    if (blank > from) out.push_back(text.substr(from, blank - from));
    from = blank + 1;
  }
  return out;
}

TEST(ReaderTerms, PhrasesMatchAlternativesAndGaps) {
  struct Case {
    const char* phrase;
    const char* words;
    std::size_t start;
    int end;  // -1 when the phrase does not start there
  } cases[] = {
      {"at the money", "an at the money call", 1, 4},
      {"at the money", "an at the money call", 0, -1},
      {"half in/into each", "put half into each fund", 1, 4},
      {"split ... evenly", "split my money evenly", 0, 4},
      {"split ... evenly", "split evenly", 0, 2},
      {"split ... evenly", "split a b c d e f g h i evenly", 0, -1},  // nine words between
      {"first .. today", "the first one made today", 1, 5},
      {"first .. today", "the first one of them made today", 1, -1},  // four words between
      {"struck/strike at the spot", "strike at the spot", 0, 4},
      {"... evenly", "split evenly", 0, -1},  // a phrase opens with a word
  };
  for (const Case& c : cases) {
    std::vector<std::string> phrase = words_of(c.phrase);
    const auto end = phrase_at(phrase, words_of(c.words), c.start);
    EXPECT_EQ(end ? static_cast<int>(*end) : -1, c.end) << c.phrase << " in " << c.words;
  }
}

TEST(ReaderTerms, MembersOfAnotherTypeReadAsEmpty) {
  const auto parsed = ov::json::parse(R"({
    "periods": [{"singular": "year", "plural": "years", "per_year": 1}, {"singular": "eon", "per_year": 0}],
    "settings": [{"phrases": ["atm"], "input": "strike"},
                 {"phrases": ["atm"], "input": "strike", "value": 1, "value_of": "spot"},
                 {"phrases": ["at the money"], "input": "strike", "value_of": "spot"}],
    "pairs": [["a", "b"], ["c"]],
    "rate_nouns": "rate",
    "unsupported": [],
    "rate_nouns_misspelt": [],
    "function_words": {"articles": ["The", "a"], "greetings": "hello", "pronouns": ["a", "we"]}
  })");
  ASSERT_TRUE(parsed.ok());
  const ov::ask::ReaderTerms terms = ov::ask::ReaderTerms::from_json(parsed.value());
  ASSERT_EQ(terms.periods.size(), 1u);  // a period that never comes in a year is none
  EXPECT_EQ(terms.years_in(terms.period_of_word("years")), 1.0);
  ASSERT_EQ(terms.settings.size(), 1u);  // a setting needs exactly one value
  EXPECT_EQ(terms.settings[0].value_of, "spot");
  ASSERT_EQ(terms.pairs.size(), 1u);
  EXPECT_TRUE(terms.rate_nouns.empty());
  EXPECT_EQ(terms.unknown_members, std::vector<std::string>{"rate_nouns_misspelt"});
  // The groups of function words are one list, lower-cased; a group that is no list holds none.
  EXPECT_EQ(terms.function_words, (ov::ask::WordSet{"the", "a", "we"}));
  // A package without terms reads no words of its subject.
  const ov::ask::ReaderTerms none = ov::ask::ReaderTerms::from_json(ov::json::Value());
  EXPECT_TRUE(none.periods.empty() && none.settings.empty() && none.unknown_members.empty());
  EXPECT_EQ(none.period_of_word("year"), ov::ask::Period::None);
}

TEST(ReaderTerms, WordsOfTime) {
  const auto& terms = ask_fixture::terms();
  EXPECT_EQ(terms.words_of(terms.period_with_count(4)).singular, "quarter");
  EXPECT_EQ(terms.period_with_count(3), ov::ask::Period::None);
  EXPECT_DOUBLE_EQ(terms.years_in(terms.period_of_word("mo")), 1.0 / 12.0);
  EXPECT_EQ(terms.count_per_year("semi-annually").value_or(0.0), 2.0);
  EXPECT_FALSE(terms.count_per_year("yearlong"));
  EXPECT_TRUE(terms.names_the_present("today"));
  // "each" and "every" stand as determiners ("each of", "every month's end"); "per" only
  // before a period, as the article does.
  EXPECT_TRUE(terms.says_each("every") && terms.says_per("every"));
  EXPECT_TRUE(!terms.says_each("per") && terms.says_per("per") && terms.says_per("a"));
  EXPECT_TRUE(terms.unknown_members.empty());
}

}  // namespace
