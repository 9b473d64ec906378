// Which form opens where no reading is computed: of the readings the words rank near the
// first, the one that places more of the stated values, then holds the asked words, then leaves
// fewer known words unused; where the first places no value or lacks the asked words, one that
// reads every value may rank much lower.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/reading.h"

namespace {

using ov::ask::CapabilityReading;
using ov::ask::DoubtKind;

CapabilityReading reading(std::string key, float score, std::uint64_t unread, int unused_words = 0) {
  CapabilityReading r;
  r.key = std::move(key);
  r.score = score;
  r.unread = unread;
  r.inputs.push_back({"amount", 100.0});
  for (int k = 0; k < unused_words; ++k) r.doubts.push_back({DoubtKind::UnreadWords, {"monthly"}});
  return r;
}

// The same, placing none of the stated values.
CapabilityReading placing_nothing(std::string key, float score, std::uint64_t unread) {
  CapabilityReading r = reading(std::move(key), score, unread);
  r.inputs.clear();
  return r;
}

// The same, needing a value.
CapabilityReading needing(CapabilityReading r, std::string input) {
  r.needs.push_back(std::move(input));
  return r;
}

// The same, with a doubt of the given kind.
CapabilityReading doubted(CapabilityReading r, DoubtKind kind) {
  r.doubts.push_back({kind, {"correlated"}});
  return r;
}

std::vector<std::string> keys(const std::vector<CapabilityReading>& readings) {
  std::vector<std::string> out;
  for (const CapabilityReading& r : readings) out.push_back(r.key);
  return out;
}

TEST(ReadingOrder, TheReadingThatUsesMoreOfTheQuestionOpensItsForm) {
  struct Case {
    std::vector<CapabilityReading> readings;
    std::vector<std::string> expected;
  } cases[] = {
      // Places all the values, a little below the first: it comes first, the rest keep their order.
      {{reading("goal", 10.0f, 2), reading("savings", 9.5f, 0), reading("loan", 9.4f, 0)},
       {"savings", "goal", "loan"}},
      // Ranked well below the first, it does not: the words name the first.
      {{reading("goal", 10.0f, 2), reading("savings", 8.0f, 0)}, {"goal", "savings"}},
      // The same values placed: the one that leaves fewer known words unused.
      {{reading("goal", 10.0f, 0, 2), reading("savings", 9.6f, 0, 1), reading("loan", 9.5f, 0, 1)},
       {"savings", "goal", "loan"}},
      // The first places none of the values: one that reads them all comes first from further down,
      // but not from far below, nor one that needs a value or doubts more than an unused word.
      {{placing_nothing("goal", 10.0f, 3), reading("savings", 7.0f, 0, 1)}, {"savings", "goal"}},
      {{placing_nothing("goal", 10.0f, 3), reading("savings", 5.0f, 0)}, {"goal", "savings"}},
      {{placing_nothing("goal", 10.0f, 3), doubted(reading("savings", 7.0f, 0), DoubtKind::KindNotComputed)},
       {"goal", "savings"}},
      {{placing_nothing("goal", 10.0f, 3), needing(reading("savings", 7.0f, 0), "rate")}, {"goal", "savings"}},
      // The first lacks the asked word: one that holds it comes first, one that lacks it too does not.
      {{doubted(reading("goal", 10.0f, 0), DoubtKind::AskedWordForeign), reading("savings", 7.0f, 0)},
       {"savings", "goal"}},
      {{doubted(reading("goal", 10.0f, 0), DoubtKind::AskedWordForeign),
        doubted(reading("savings", 7.0f, 0), DoubtKind::AskedWordForeign)},
       {"goal", "savings"}},
      // Near the first, the asked word counts before the words left unused.
      {{doubted(reading("goal", 10.0f, 0), DoubtKind::AskedWordForeign), reading("savings", 9.5f, 0, 2)},
       {"savings", "goal"}},
      // Alike in use: the words' order stands.
      {{reading("goal", 10.0f, 1), reading("savings", 9.9f, 1)}, {"goal", "savings"}},
      {{}, {}},
  };
  for (Case& c : cases) {
    ov::ask::order_by_use(c.readings);
    EXPECT_EQ(keys(c.readings), c.expected);
  }
}

}  // namespace
