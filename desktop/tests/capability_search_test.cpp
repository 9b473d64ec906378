/*
 * Checks how capability search caches its searches and how it turns the word search's JSON answer
 * into ranked hits. The cache test injects a fake word search that shares two globals with the
 * test, a call count and the text to answer, so a cached search shows as a count that stays put.
 * The ranking test feeds JSON straight to the parser, and the last test goes through the engine's
 * real word search.
 */
#include "search/capability_search.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The word search as the tests see it: counts its calls and answers a fixed text.
int word_search_calls = 0;
std::string word_search_answer = "[]";
std::string fake_word_search(std::string_view, std::size_t) {
  ++word_search_calls;
  return word_search_answer;
}

TEST(CapabilitySearch, CachesTheLastSearchByTextAndLimit) {
  CapabilitySearch search(&fake_word_search);
  word_search_answer = R"([{"key":"npv","name":"n","topic":"t","score":1.0}])";
  // The counter is a global, so it starts from zero here for the absolute counts in the table to
  // hold.
  word_search_calls = 0;
  struct Step {
    const char* query;
    std::size_t limit;
    int calls_after;
    std::size_t hits;
  };
  // The steps share one search object, so their order matters. Leading blanks, U+3000 included,
  // are dropped before the cache is compared, but a trailing one makes "npv " a new search. One
  // entry is kept: going back to "npv" raises the count from 2 to 3. A blank query answers nothing
  // and leaves the entry alone, while a limit of 0 still calls the word search and yields no hits.
  const Step steps[] = {
      {"", 60, 0, 0},        {" \t\r\n", 60, 0, 0},  {"npv", 60, 1, 1},   {"npv", 60, 1, 1},
      {"  npv", 60, 1, 1},   {"\u3000npv", 60, 1, 1}, {"npv ", 60, 2, 1},  {"npv", 60, 3, 1},
      {"npv", 6, 4, 1},      {"npv", 6, 4, 1},        {"npv", 60, 5, 1},   {"   ", 60, 5, 0},
      {"npv", 60, 5, 1},     {"npv", 0, 6, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("'") + s.query + "' limit " + std::to_string(s.limit));
    EXPECT_EQ(search.search(s.query, s.limit).size(), s.hits);
    EXPECT_EQ(word_search_calls, s.calls_after);
  }
}

TEST(CapabilitySearch, RanksAndNamesTheHits) {
  // Seven entries go in and five come out: the one without a key and the one whose key is a number
  // are dropped.
  std::vector<SearchHit> hits = hits_from_word_search(
      R"([{"key":"bond_ytm","score":0.5},{"key":"bond_price","score":0.5},{"name":"no key"},)"
      R"({"key":7},{"key":"mystery","name":"Mystery","topic":"Elsewhere","score":0.512},)"
      R"({"key":"irr","name":"another name","topic":"another topic","score":"high"},)"
      R"({"key":"nameless","score":1e999}])");
  struct Row {
    const char* key;
    const char* name;
    const char* topic;
    float score;
  };
  // Highest score first; at 0.5 each, bond_price precedes bond_ytm although it came second. A
  // known key such as irr takes its own name and topic over those in the JSON, and a missing name
  // falls back to the key. The text "high" and the overflowing 1e999 both score 0.
  const Row rows[] = {
      {"mystery", "Mystery", "Elsewhere", 0.512f},
      {"bond_price", "Bond price from its yield", "Bonds", 0.5f},
      {"bond_ytm", nullptr, "Bonds", 0.5f},
      {"irr", "Internal rate of return", "Capital budgeting", 0.0f},
      {"nameless", "nameless", "", 0.0f},
  };
  // Stops the test on a mismatch, since the loop indexes rows by the number of hits.
  ASSERT_EQ(hits.size(), std::size(rows));
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(hits[i].key, rows[i].key);
    // A null name leaves the name unchecked; comparing a std::string with a null pointer would be
    // undefined.
    if (rows[i].name) {
      EXPECT_EQ(hits[i].name, rows[i].name);
    }
    EXPECT_EQ(hits[i].topic, rows[i].topic);
    EXPECT_EQ(hits[i].score, rows[i].score);
    EXPECT_EQ(hits[i].model, "Economics and Finance");
    EXPECT_EQ(hits[i].model_id, "economics_finance");
  }
  EXPECT_TRUE(hits_from_word_search("not json").empty());
  // A lone object is valid JSON but not a list of hits, so it gives none.
  EXPECT_TRUE(hits_from_word_search(R"({"key":"irr"})").empty());
  EXPECT_EQ(make_search_hit("other_model", "irr", "", 0.0f, "").model, "other_model");
}

TEST(CapabilitySearch, TheEnginesWordSearchFindsACapability) {
  std::vector<SearchHit> hits = search_capabilities("net present value", 6);
  ASSERT_FALSE(hits.empty());
  EXPECT_LE(hits.size(), 6u);
  EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const SearchHit& h) { return h.key == "npv"; }));
}

}  // namespace
}  // namespace orvane
