// The word search's phrase match between a query and a capability's name and keywords.
#include "ask/naming_phrases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(NamingWords, KeepStopWordsInOrderAndSplitHyphens) {
  EXPECT_EQ(ov::ask::naming_words("Value-at-Risk of the bonds"), (Words{"value", "at", "risk", "of", "the", "bond"}));
  EXPECT_EQ(ov::ask::naming_words("investor's risk_free rate"), (Words{"investor", "risk", "free", "rate"}));
  EXPECT_EQ(ov::ask::naming_words("rule of 72"), (Words{"rule", "of"}));  // a number names nothing here
}

TEST(NamingStrength, SharesOfTheQueryOrPhraseThatCoincide) {
  const std::vector<Words> var_names = {ov::ask::naming_words("Historical value at risk"),
                                        ov::ask::naming_words("expected shortfall")};
  struct Case {
    const char* query;
    bool typing;
    float strength;
  } cases[] = {
      {"expected shortfall", false, 1.0f},            // a keyword, whole
      {"EXPECTED shortfalls", false, 1.0f},           // case and plural do not matter
      {"value at risk", false, 0.75f},                // three of the name's four words
      {"historical value at risk of a fund", false, 4.0f / 7.0f},  // the name within the query
      {"value at ri", true, 0.75f},                   // the last word still being typed
      {"value at ri", false, 0.0f},                   // ... but not once it is finished
      {"expected s", true, 0.0f},                     // one letter begins too many words
      {"at", false, 0.0f},                            // a run of stop words names nothing
      {"risk value", false, 0.0f},                    // the words, not the phrase
      {"shortfall expected", false, 0.0f},
      {"", true, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ov::ask::naming_strength(var_names, ov::ask::naming_words(c.query), c.typing), c.strength)
        << c.query;
  }
  EXPECT_EQ(ov::ask::naming_strength({}, ov::ask::naming_words("value at risk"), false), 0.0f);
}

TEST(GatheredNamingStrength, ShareOfTheQuerysWordsThatOnePhraseHolds) {
  const std::vector<Words> phrases = {ov::ask::naming_words("value of a stock from dividends"),
                                      ov::ask::naming_words("present value of dividends")};
  struct Case {
    const char* query;
    bool typing;
    float strength;
  } cases[] = {
      {"stock value dividends", false, 1.0f},          // one phrase holds all, in another order
      {"dividends of a stock", false, 1.0f},           // stop words count as held words
      {"present dividends growth", false, 2.0f / 3.0f},
      {"stock value dividends tax", false, 0.75f},     // one word no phrase holds
      {"stock value divid", true, 1.0f},               // the last word still being typed
      {"stock value divid", false, 0.0f},              // ... but not once it is finished: one word left
      {"value of a bond", false, 0.0f},                // one word that is no stop word
      {"stock stock dividends", false, 1.0f},          // a word said twice counts once
      {"", false, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ov::ask::gathered_naming_strength(phrases, ov::ask::naming_words(c.query), c.typing), c.strength)
        << c.query;
  }
}

}  // namespace
