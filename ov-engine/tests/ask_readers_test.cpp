/*
 * Checks the helpers that pull units, lists, words and clauses out of a typed question, and those
 * that compare values, pair scores or hash text. Where a helper works on tokens, the text first
 * goes through scan_question, and the helper gets the token list with an index or a range into it.
 * Most tests walk a table of cases and add the case's text to the failure message. They share no
 * changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/documented_question.h"
#include "ask/reading_tools.h"
#include "ask/siphash.h"
#include "ask/unit_list_readers.h"
#include "ask/word_search.h"
#include "ask_fixture.h"
#include "json/json.h"

namespace {

using ov::json::Value;

// Takes the value without checking that parsing worked, so callers must pass valid JSON.
Value parse(const char* text) { return ov::json::parse(text).value(); }

// Token 0 is the number and reading starts right after it. "m/s" counts as three tokens because
// its parts touch, while "kg m" stops at the blank after one. A unit can't begin with "/", and a
// dangling "^" is left out, so "3 m^" gives "m".
TEST(ReadUnitAfter, TakesTheLongestUnitOfTouchingTokens) {
  struct Case {
    const char* text;
    const char* unit;  // "" for none
    std::size_t tokens;
  } cases[] = {
      {"10 m/s", "m/s", 3}, {"5 m^2", "m^2", 3}, {"3 kg of", "kg", 1}, {"7 %", "%", 1},
      {"3 kg m", "kg", 1},  {"3 /s", "", 0},     {"3 m^", "m", 1},     {"3 [1]", "", 0},
  };
  for (const Case& c : cases) {
    const auto tokens = ov::ask::scan_question(c.text);
    const auto read = ov::ask::read_unit_after(tokens, 0);
    EXPECT_EQ(read ? read->text : "", c.unit) << c.text;
    EXPECT_EQ(read ? read->tokens : 0, c.tokens) << c.text;
  }
}

// The written form shows which path read the text: "(1, 2, 3)" keeps its integers, while a
// trailing comma, "+5" or ".5" turns the elements into reals. Three levels of nesting are read and
// four are not, and one element that isn't a number rejects the whole list.
TEST(ReadListLiteral, ReadsJsonAndForgivingBrackets) {
  struct Case {
    const char* text;
    const char* json;  // "" for nothing read
  } cases[] = {
      {"(1, 2, 3)", "[1,2,3]"},
      {"[1, 2, ]", "[1.0,2.0]"},
      {"[+5, .5]", "[5.0,0.5]"},
      {"[[1, 2], [3, 4]]", "[[1,2],[3,4]]"},
      {"[[[1]]]", "[[[1]]]"},
      {"[[[[1]]]]", ""},
      {"[1, \"a\"]", ""},
      {"[1, x]", ""},
  };
  for (const Case& c : cases) {
    const auto read = ov::ask::read_list_literal(c.text);
    EXPECT_EQ(read ? ov::json::write(*read) : "", c.json) << c.text;
  }
  std::string long_list = "[";
  // Builds 2001 elements, a count that must be refused even though the list is well formed.
  for (int i = 0; i < 2001; ++i) long_list += i ? ",1" : "1";
  EXPECT_FALSE(ov::ask::read_list_literal(long_list + "]"));
}

// The first pair differs by 1e-10 in 2, a relative 5e-11; the second by 5e-4. Equal strings and
// two nulls still compare as different, because only numbers can match here.
TEST(SameJsonValues, ComparesNumbersWithinOnePartInABillion) {
  EXPECT_TRUE(ov::ask::same_json_values(parse("[1, 2]"), parse("[1, 2.0000000001]")));
  EXPECT_FALSE(ov::ask::same_json_values(parse("[1, 2]"), parse("[1, 2.001]")));
  EXPECT_FALSE(ov::ask::same_json_values(parse("\"a\""), parse("\"a\"")));
  EXPECT_FALSE(ov::ask::same_json_values(parse("null"), parse("null")));
}

// Filler goes from the front only as long as something would remain: "the" alone is kept, but
// "please?" trims to an empty range.
TEST(TrimQuestionTokens, CutsLeadingFillerAndTrailingMarks) {
  struct Case {
    const char* text;
    const char* kept;  // the kept tokens' sources joined by blanks
  } cases[] = {
      {"What is the IRR of the cash flows = [-100, 110]?", "IRR of the cash flows = [-100, 110]"},
      {"please?", ""},
      {"please tell me the rate", "rate"},
      {"the", "the"},
      {"Could you please work out the NPV!!", "NPV"},
  };
  for (const Case& c : cases) {
    const auto tokens = ov::ask::scan_question(c.text);
    const auto [start, end] = ov::ask::trim_question_tokens(tokens);
    std::string kept;
    // The bracketed list is a single token, so its inner blank comes from its own source and not
    // from this join.
    for (std::size_t i = start; i < end; ++i) kept += (i > start ? " " : "") + tokens[i].source;
    EXPECT_EQ(kept, c.kept) << c.text;
  }
}

// A cell is taken only if it is positive and beats its rivals in the same row and column by the
// factor. With 1.25, 0.9 loses to a rival of 0.8, since 0.8 * 1.25 = 1.0. A lone 0.4 has no rival
// and is taken.
TEST(AssignWithMargin, RefusesNearTies) {
  struct Case {
    ov::ask::ScoreMatrix rows;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::size_t> free_rows, free_columns;
  } cases[] = {
      {{{0.4f}}, {{0, 0}}, {}, {}},
      {{{0.9f, 0.8f}}, {}, {0}, {0, 1}},
      {{{0.9f, 0.2f}, {0.8f, 0.1f}}, {}, {0, 1}, {0, 1}},
      {{{1.0f, 0.0f}, {0.0f, 1.0f}}, {{0, 0}, {1, 1}}, {}, {}},
      {{{0.0f, -1.0f}}, {}, {0}, {0, 1}},
      {{{}}, {}, {0}, {}},
      {{}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto a = ov::ask::assign_with_margin(c.rows, 1.25f);
    EXPECT_EQ(a.pairs, c.pairs);
    EXPECT_EQ(a.free_rows, c.free_rows);
    EXPECT_EQ(a.free_columns, c.free_columns);
  }
  // Equal best cells: the lower row is taken first.
  EXPECT_EQ(ov::ask::assign_with_margin({{0.0f, 2.0f}, {2.0f, 0.0f}}, 1.25f).pairs,
            (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 0}}));
}

// Words before "of" form the head and those after it the qualifiers, but an "of" with no head word
// before it stays in the head. The head holds at most eight words: b to i fills it and "of x" is
// still read, whereas with j added reading ends before "of".
TEST(WindowWords, ReadsTheHeadAndItsQualifiers) {
  struct Case {
    const char* text;
    std::vector<std::string> head, qualifiers;
  } cases[] = {
      {"the total required rate of the annual coupon", {"rate"}, {"annual", "coupon"}},
      {"5 % of sales", {"of", "sales"}, {}},
      {"a b c d e f g h of x", {"b", "c", "d", "e", "f", "g", "h"}, {"x"}},
      {"a b c d e f g h i j of x", {"b", "c", "d", "e", "f", "g", "h", "i"}, {}},
      {"a b c d e f g h i of x", {"b", "c", "d", "e", "f", "g", "h", "i"}, {"x"}},
  };
  for (const Case& c : cases) {
    const auto tokens = ov::ask::scan_question(c.text);
    const auto w = ov::ask::window_words(ask_fixture::terms(), tokens, 0, tokens.size());
    EXPECT_EQ(w.head, c.head) << c.text;
    EXPECT_EQ(w.qualifiers, c.qualifiers) << c.text;
  }
}

TEST(AskedClause, RunsFromTheLastIntentWordToItsSentenceEnd) {
  const auto tokens =
      ov::ask::scan_question("A bond pays 5. What is known? Find the price. Then stop.");
  const auto [start, end] = ov::ask::asked_clause(tokens);
  // The token's text is lower case although the question has "Find"; source keeps the original
  // spelling.
  EXPECT_EQ(tokens[start].text, "find");
  // Three tokens, "find the price": the full stop is outside the range.
  EXPECT_EQ(end, start + 3);
  EXPECT_TRUE(ov::ask::asked_words(ask_fixture::terms(), ov::ask::scan_question("is the rate 5%?")).empty());
  EXPECT_EQ(ov::ask::asked_words(ask_fixture::terms(), ov::ask::scan_question("find the current yield on the note")),
            (std::vector<std::string>{"current", "yield"}));
}

TEST(SpanContextWords, WeighsNearWordsMore) {
  const auto tokens = ov::ask::scan_question("the annual interest rate is 5% for loans, 3");
  // Token 5 is the number 5, with "%" as a token of its own after it. Nearer words weigh more,
  // "loans" comes back as "loan", and "the", "is" and "for" are skipped.
  const auto words = ov::ask::span_context_words(tokens, 5, 1);
  std::vector<std::pair<std::string, float>> got;
  for (const auto& w : words) got.emplace_back(w.word, w.weight);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{
                     {"rate", 1.0f}, {"interest", 0.8f}, {"annual", 0.8f}, {"loan", 0.5f}}));
  EXPECT_TRUE(ov::ask::span_context_words(tokens, 10, 0).empty());  // right after a comma
  ov::ask::WordSet set{"rate", "loan"};
  // "rate" isn't in the map and counts in full. The 0.2 for "loan" is raised to 0.5, giving 1.0 +
  // 0.25 = 1.25 rather than 1.1. Words outside the set add nothing.
  EXPECT_FLOAT_EQ(ov::ask::context_match_score(words, set, {{"loan", 0.2f}}), 1.0f + 0.5f * 0.5f);
}

TEST(SipHash13, MatchesTheReferenceVectors) {
  // Key 00..0f: the first vectors of the SipHash-1-3 reference table.
  EXPECT_EQ(ov::ask::siphash13(0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL, ""),
            0xabac0158050fc4dcULL);
  // The explicit length is needed because the text starts with a zero byte; without it the string
  // would be empty.
  EXPECT_EQ(ov::ask::siphash13(0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL,
                               std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8)),
            0x369095118d299a8eULL);
  EXPECT_EQ(ov::ask::siphash13(0, 0, "hello world"), 0xb1b1f2e707e4ac8aULL);
}

// Numbers one part in a million apart count as the same, and lists or quantities may be given as
// text. A plain number and its quoted form still differ.
TEST(SameStatedValue, ComparesFormAndCheckValues) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"1000000", "1000001", true},  {"0.05", "0.06", false}, {"\"[1, 2]\"", "[1, 2]", true},
      {"\"1, 2\"", "\"[1, 2]\"", true}, {"\"3 kg\"", "\"3.0 kg\"", true},
      {"\"3 kg\"", "\"3 g\"", false}, {"20", "\"20\"", false}, {"true", "true", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ov::ask::same_stated_value(parse(c.a), parse(c.b), false), c.same)
        << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(ov::ask::same_stated_value(parse("{\"si\": 1}"), parse("{\"si\": 1.0000001}"), true));
  // Stricter than same_stated_value: an integer and a real differ even at equal value, though the
  // order of an object's keys doesn't matter.
  EXPECT_FALSE(ov::ask::json_values_equal(parse("20"), parse("20.0")));
  EXPECT_TRUE(ov::ask::json_values_equal(parse("{\"a\": 1, \"b\": [2]}"), parse("{\"b\": [2], \"a\": 1}")));
}

// A prefix weighs 0.85 while typing and 0.7 otherwise, when two letters are too few. One edit
// gives 0.65 and two give 0.5, which the eight letters of "durtaion" allow. "yiel" is both a
// prefix and one edit away, and is listed once with the prefix weight.
TEST(WordAlternatives, FindsPrefixesAndNearMisspellings) {
  const std::vector<std::string> vocabulary = {"annuity", "bond", "bonus", "duration",
                                               "theta",   "yield", "zeta"};
  struct Case {
    const char* word;
    bool typing;
    std::vector<std::pair<std::string, float>> found;
  } cases[] = {
      {"bo", true, {{"bond", 0.85f}, {"bonus", 0.85f}}},
      {"bo", false, {}},
      {"bon", false, {{"bond", 0.7f}, {"bonus", 0.7f}}},
      {"yeild", false, {}},  // a swap is two edits; five letters allow one
      {"yiel", false, {{"yield", 0.7f}}},
      {"durtaion", false, {{"duration", 0.5f}}},
      {"zetta", false, {{"zeta", 0.65f}}},
      {"the", true, {{"theta", 0.85f}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, float>> got;
    for (const auto& w : ov::ask::word_alternatives(vocabulary, c.word, c.typing)) {
      got.emplace_back(w.word, w.weight);
    }
    EXPECT_EQ(got, c.found) << c.word;
  }
}

}  // namespace
