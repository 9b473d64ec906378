// The answer writer: member order, nulls, escapes, and capability texts that differ
// between answers of the same name (the writer keeps escaped texts by name).
#include <gtest/gtest.h>

#include "engine/request.h"

namespace ov {
namespace {

Answer named(std::string phrase, std::vector<std::string> assumptions, std::string equation) {
  Answer a = Answer::error(outcome::kSolved, "");
  a.value = 2.5;
  a.unit = "";
  a.phrase = std::move(phrase);
  a.assumptions = std::move(assumptions);
  a.name = "Same \"name\"";
  a.equation = std::move(equation);
  return a;
}

TEST(AnswerJson, TextsOfEachAnswerEvenUnderOneName) {
  const struct {
    Answer answer;
    const char* json;
  } cases[] = {
      {named("p", {"a"}, "x = 1"),
       R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"","phrase":"p","assumptions":["a"],"name":"Same \"name\"","equation":"x = 1"})"},
      {named("p", {"a", "b\n"}, "x = 1"),
       R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"","phrase":"p","assumptions":["a","b\n"],"name":"Same \"name\"","equation":"x = 1"})"},
      {named("", {}, "x = 2"),
       R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"","name":"Same \"name\"","equation":"x = 2"})"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(write_answer_json(c.answer), c.json) << "round " << round;
  }
}

TEST(AnswerJson, AbsentAndNonFiniteValuesAreNull) {
  Answer a = Answer::error(outcome::kInvalidInput, "tab\there");
  EXPECT_EQ(write_answer_json(a),
            R"({"outcome":"INVALID_INPUT","message":"tab\there","value":null,"unit":null})");
  a.value = INFINITY;
  a.si = {{"x", NAN}, {"y", 1e16}};
  a.solved_for = "y";
  EXPECT_EQ(write_answer_json(a),
            R"({"outcome":"INVALID_INPUT","message":"tab\there","value":null,"unit":null,"solved_for":"y","si":[["x",null],["y",1e+16]]})");
}

// The value is written as its number's repr whatever the rows hold: a row's text stands
// in for it only when the row was made from that very double.
TEST(AnswerJson, ValueIsTheReprOfItsNumberWhateverTheRowsHold) {
  const struct {
    const char* row_name;
    json::Value row_value;
    double value;
    const char* value_text;
  } cases[] = {
      {"y", json::Value::from_double(0.1 + 0.2), 0.1 + 0.2, "0.30000000000000004"},
      {"y", *json::Value::from_literal("2.50"), 2.5, "2.5"},
      {"y", *json::Value::from_literal("3"), 3.0, "3.0"},
      {"y", json::Value::from_double(2.5), 2.5000000000000004, "2.5000000000000004"},
      {"y", json::Value::from_double(-0.0), 0.0, "0.0"},
      {"z", json::Value::from_double(7.25), 1.5, "1.5"},
      {"y", json::Value::from_string("1.5"), 1.5, "1.5"},
  };
  for (const auto& c : cases) {
    Answer a = Answer::error(outcome::kSolved, "");
    a.value = c.value;
    a.solved_for = "y";
    a.values.push_back({c.row_name, c.row_value, ""});
    const std::string json = write_answer_json(a);
    SCOPED_TRACE(json);
    const std::string expected_start = std::string(R"({"outcome":"SOLVED","message":"","value":)") +
                                       c.value_text + ",";
    EXPECT_EQ(json.substr(0, expected_start.size()), expected_start);
  }
}

}  // namespace
}  // namespace ov
