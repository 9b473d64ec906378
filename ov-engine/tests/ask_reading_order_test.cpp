// Which form opens where no reading is computed: of the readings the words rank near the
// first, the one that places more of the stated values, then leaves fewer known words unused.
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
  for (int k = 0; k < unused_words; ++k) r.doubts.push_back({DoubtKind::UnreadWords, {"monthly"}});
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
