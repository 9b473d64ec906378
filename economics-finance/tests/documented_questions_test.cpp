// Every documented question of the package, and every variant of it that its checks
// state, read back through ask_question: its own outcome, capability and values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ask/ask.h"
#include "ask/documented_question.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using ov::json::Value;

// Numbers as the reader may write them (5 or 5.0), lists element by element.
bool same_value(const Value& read, const Value& stated) {
  // Testing the kinds first means as_double is dereferenced for numbers alone. The tolerance of
  // 1e-9 absorbs the rounding of a decimal.
  if (read.is_number() && stated.is_number()) {
    return ov::ask::close_enough(*read.as_double(), *stated.as_double(), 1e-9);
  }
  if (read.is_array() && stated.is_array()) {
    // Sizes are compared first so that the index is valid in both lists. A shorter list fails
    // instead of matching on the common part.
    if (read.size() != stated.size()) return false;
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (!same_value(read.items()[i], stated.items()[i])) return false;
    }
    return true;
  }
  // Strings end up here, and so do mixed kinds such as a number against a list.
  return ov::ask::json_values_equal(read, stated);
}

void expect_read_back(const std::string& question, const std::string& outcome,
                      const Value& key, const Value& inputs) {
  SCOPED_TRACE(question);
  const Value got = ov::ask::ask_question(ef::get_model(), question);
  EXPECT_EQ(got.get("outcome").as_string().value_or(""), outcome)
      << got.get("message").as_string().value_or("");
  // For any other stated outcome the test ends here, without comparing capability or inputs.
  if (outcome != "SOLVED") return;
  EXPECT_EQ(got.get("capability").as_string(), key.as_string());
  EXPECT_EQ(got.get("reading").as_string().value_or(""), "form");
  const Value& read = got.get("inputs");
  // Equal sizes, together with finding each stated name below, rule out an extra input. ASSERT
  // leaves this function only, so the caller goes on to the next question.
  ASSERT_EQ(read.size(), inputs.size()) << ov::json::write(read);
  for (const ov::json::Member& m : inputs.members()) {
    const Value* value = read.find(m.name);
    ASSERT_NE(value, nullptr) << m.name;
    EXPECT_TRUE(same_value(*value, m.value))
        << m.name << ": read " << ov::json::write(*value) << ", stated " << ov::json::write(m.value);
  }
}

TEST(DocumentedQuestions, EveryFormAndCheckReadsBackItsOwnOutcomeAndValues) {
  const auto& forms = ef::get_model().package.forms;
  std::map<std::string, int> outcomes;
  for (const Value& form : forms) {
    const std::string outcome(form.get("outcome").as_string().value_or(""));
    // Counts forms, not their checks: a check is held to the outcome and key of its form.
    ++outcomes[outcome];
    expect_read_back(std::string(*form.get("q").as_string()), outcome, form.get("key"),
                     form.get("inputs"));
    for (const Value& check : form.get("checks").items()) {
      expect_read_back(std::string(*check.get("q").as_string()), outcome, form.get("key"),
                       check.get("inputs"));
    }
  }
  // The counts are exact, so adding or removing a form with one of these outcomes means changing
  // its number here.
  EXPECT_EQ(outcomes["SOLVED"], 126);
  EXPECT_EQ(outcomes["INVALID_INPUT"], 76);
  EXPECT_EQ(outcomes["NEEDS_INPUT"], 8);
  EXPECT_EQ(outcomes["UNRECOGNIZED_FORMAT"], 2);
}

}  // namespace
