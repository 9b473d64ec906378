/*
 * Checks how a reader's question is cut into tokens and how its words are normalised for matching.
 * Most tests run a table of short texts through one function, with shape() flattening a token list
 * into a single string so that a whole scan compares at once. The later tests build on the earlier
 * steps: content_words takes the output of scan_question, and its expected words rely on the
 * stemming that normalize_word shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/question_tokens.h"

namespace {

using ov::ask::QuestionToken;
using ov::ask::TokenKind;

// "W:x" word, "N:x" number, "L:x" list, "S:x" symbol, by `text`.
std::string shape(const std::vector<QuestionToken>& tokens) {
  std::string out;
  for (const QuestionToken& t : tokens) {
    if (!out.empty()) out += ' ';
    // The kind's numeric value indexes "WNLS", so TokenKind must keep the order word, number,
    // list, symbol from 0; reordering the enum would mislabel tokens here.
    out += "WNLS"[static_cast<int>(t.kind)];
    out += ':' + t.text;
  }
  return out;
}

// A minus belongs to the number after a symbol ("x=-5") but stands alone straight after a word
// ("a-5"). An exponent counts only when no letter follows it, so "1e5kg" gives 1 and the word
// e5kg. A bracket that is never closed, or holds words, falls back to separate symbols.
TEST(ScanQuestion, SplitsWordsNumbersListsAndSymbols) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"", ""},
      {" \t ", ""},
      {"3kg", "N:3 W:kg"},
      {"x=-5", "W:x S:= N:-5"},
      {"a-5", "W:a S:- N:5"},
      {"2.5e-3", "N:2.5e-3"},
      {"1e5kg", "N:1 W:e5kg"},
      {"5.", "N:5 S:."},
      {".5", "N:.5"},
      {"(1, 2.5, -3)", "L:(1, 2.5, -3)"},
      {"(1,2)", "L:(1, 2)"},
      {"(1)", "S:( N:1 S:)"},
      {"(a, b)", "S:( W:a S:, W:b S:)"},
      {"[[1, 2], [3]]", "L:[[1, 2], [3]]"},
      {"[1, 2", "S:[ N:1 S:, N:2"},
      {"\u2264 5", "S:< S:= N:5"},
      {"3\u00d74", "N:3 S:* N:4"},
      {"What\u2019s", "W:what's"},
      {"covid-19", "W:covid S:- N:19"},
      {"risk-free", "W:risk-free"},
      {"don't", "W:don't"},
      {"end-", "W:end S:-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(ov::ask::scan_question(c.text)), c.tokens) << c.text;
  }
}

TEST(ScanQuestion, KeepsSourceValueAndSpacing) {
  const auto tokens = ov::ask::scan_question("3kg What\u2019s 2.5e-3 (1,2E1)");
  ASSERT_EQ(tokens.size(), 5u);
  // The first token counts as having space before it although nothing precedes it.
  EXPECT_TRUE(tokens[0].space_before);
  EXPECT_FALSE(tokens[1].space_before);
  // The curly apostrophe is folded in the source too, while the capital is kept; only the text is
  // lower-cased.
  EXPECT_EQ(tokens[2].source, "What's");
  EXPECT_DOUBLE_EQ(tokens[3].number, 0.0025);
  // A word carries NaN as its number, so it never compares equal to a value.
  EXPECT_TRUE(std::isnan(tokens[2].number));
  EXPECT_EQ(tokens[4].text, "(1, 2E1)");  // a tuple keeps its written exponent
  EXPECT_TRUE(std::isinf(ov::ask::scan_question("1e999")[0].number));
}

TEST(ScanQuestion, StopsAt400TokensAnd2000Characters) {
  std::string words;
  for (int i = 0; i < 500; ++i) words += "ab ";
  EXPECT_EQ(ov::ask::scan_question(words).size(), 400u);
  // The 2000 letters use up the whole character limit, so " tail" yields no second token.
  const std::string long_word = std::string(2000, 'a') + " tail";
  EXPECT_EQ(ov::ask::scan_question(long_word).size(), 1u);
}

TEST(NormalizeWord, StemsPluralsAndNamesGreekLetters) {
  struct Case {
    const char* word;
    const char* normal;
  } cases[] = {
      {"\u03c3", "sigma"}, {"\u0394", "delta"}, {"\u00b5", "mu"},     {"\u03bc", "mu"},
      {"\u03b3", "\u03b3"}, {"annuities", "annuity"}, {"ties", "tie"}, {"times", "times"},
      {"its", "its"},       {"class", "class"},   {"bonus", "bonus"},  {"basis", "basis"},
      {"rates", "rate"},    {"yes", "yes"},       {"does", "doe"},
  };
  for (const Case& c : cases) EXPECT_EQ(ov::ask::normalize_word(c.word), c.normal) << c.word;
}

TEST(TextToWords, DropsStopWordsAndSplitsHyphens) {
  // A hyphenated word is given whole first, then as its parts.
  EXPECT_EQ(ov::ask::text_to_words("Risk-free rate"),
            (std::vector<std::string>{"risk-free", "risk", "free", "rate"}));
  EXPECT_EQ(ov::ask::text_to_words("What does it give?"), std::vector<std::string>{});
  EXPECT_EQ(ov::ask::text_to_words("present value"), std::vector<std::string>{"present"});
}

TEST(ContentWords, YieldsEachNormalisedWordOnce) {
  // "rates" stems to "rate", which was already seen, so it adds no group.
  const auto groups = ov::ask::content_words(ov::ask::scan_question("rate, rates and return; does"));
  std::vector<std::string> words;
  for (const auto& g : groups) {
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].weight, 1.0f);
    words.push_back(g[0].word);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"rate", "return", "doe"}));
  std::string many;
  for (int i = 0; i < 80; ++i) many += "w" + std::to_string(i) + "x ";
  EXPECT_EQ(ov::ask::content_words(ov::ask::scan_question(many)).size(), 60u);
}

}  // namespace
