// Outcomes written one by one beside their probabilities fill the list of probabilities
// and the list of outcomes item by item: the probability in brackets, before its outcome
// or after it, and an outcome in percent or as a change in words.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskStatedScenarios, OutcomesBesideTheirProbabilitiesAreTwoLists) {
  const Expected cases[] = {
      {"An asset gains 12% in good times (60%) and loses 8% in bad times (40%). What is its expected return?",
       "SOLVED", "scenario_return", R"({"probabilities":[0.6,0.4],"returns":[0.12,-0.08]})", 0.04},
      {"With probability 0.7 the share rises 10% and with probability 0.3 it falls 20%. What are the expected "
       "return and standard deviation?",
       "SOLVED", "scenario_return", R"({"probabilities":[0.7,0.3],"returns":[0.1,-0.2]})"},
      // The chance word after 60% is that number's, not the 10%'s.
      {"A 60% chance of a 10% gain and a 40% chance of a 5% loss: what is the expected return?", "SOLVED",
       "scenario_return", R"({"probabilities":[0.6,0.4],"returns":[0.1,-0.05]})", 0.04},
      {"A venture triples with probability 0.2 and halves with probability 0.8. What is its expected return?",
       "SOLVED", "scenario_return", R"({"probabilities":[0.2,0.8],"returns":[2.0,-0.5]})", 0.0},
      // The share a loss takes, in words: half, or all of it.
      {"A startup stake triples with probability 0.25 and loses half with probability 0.75. What is its expected "
       "return?",
       "SOLVED", "scenario_return", R"({"probabilities":[0.25,0.75],"returns":[2.0,-0.5]})", 0.125},
      {"A bet doubles with probability 0.3 and loses everything with probability 0.7. What is its expected return?",
       "INVALID_INPUT", "scenario_return", R"({"probabilities":[0.3,0.7],"returns":[1.0,-1.0]})"},
      // Lists written whole read as before.
      {"What are the expected return and standard deviation for probabilities 0.25, 0.5, 0.25 and returns 8%, "
       "4%, -2%?",
       "SOLVED", "scenario_return", R"({"probabilities":[0.25,0.5,0.25],"returns":[0.08,0.04,-0.02]})", 0.035},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Probabilities that do not add up to one, or a percent that takes no turn, leave both
// lists unread rather than guessed.
TEST(AskStatedScenarios, ScenariosThatDoNotAddUpAreNotRead) {
  const Expected cases[] = {
      {"A stock returns 20% in a boom (30%) and 10% otherwise (50%). What is its expected return?", "NEEDS_INPUT",
       "scenario_return", "{}"},
      {"A fund has a 20% chance of losing 15% and an 80% chance of gaining 10%; the risk-free rate is 3%. What is "
       "its expected return?",
       "NEEDS_INPUT", "scenario_return", "{}"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
