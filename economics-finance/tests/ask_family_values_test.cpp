// Values of the members of a family of inputs (the two firms' costs): one value stated for
// every member fills them all, and a member named by its number takes the value written
// after it.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskFamilyValues, AValueForEachMemberFillsEveryMember) {
  const Expected cases[] = {
      {"In a duopoly with inverse demand P = 240 - 2Q, both firms produce at a marginal cost of 30. What are "
       "the Cournot outputs?",
       "SOLVED", "cournot", R"({"price_intercept":240.0,"price_slope":2.0,"cost_1":30.0,"cost_2":30.0})"},
      {"A Stackelberg leader and its follower face P = 150 - Q with marginal costs of 20 for each firm. What "
       "does the leader produce?",
       "SOLVED", "stackelberg",
       R"({"price_intercept":150.0,"price_slope":1.0,"cost_leader":20.0,"cost_follower":20.0})"},
      {"A Cournot duopoly faces P = 120 - Q, and the marginal cost is 12 for all firms. What is the price?",
       "SOLVED", "cournot", R"({"price_intercept":120.0,"price_slope":1.0,"cost_1":12.0,"cost_2":12.0})"},
      // One cost and no family: "each unit" changes nothing.
      {"A monopolist faces P = 80 - 2Q with a marginal cost of 8 for each unit. What output maximizes profit?",
       "SOLVED", "monopoly", R"({"price_intercept":80.0,"price_slope":2.0,"marginal_cost":8.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskFamilyValues, AMemberNamedByItsNumberTakesTheValueAfterIt) {
  const Expected cases[] = {
      // Written second to first, with words between the label and the value.
      {"Under Cournot competition with P = 90 - Q, firm 2 has a marginal cost of 15 and firm 1 a marginal "
       "cost of 6. What is the price?",
       "SOLVED", "cournot", R"({"price_intercept":90.0,"price_slope":1.0,"cost_1":6.0,"cost_2":15.0})"},
      {"A Cournot duopoly has demand P = 100 - Q; firm 1 has cost 10 and firm 2 has cost 25. What is firm 1's "
       "output?",
       "SOLVED", "cournot", R"({"price_intercept":100.0,"price_slope":1.0,"cost_1":10.0,"cost_2":25.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
