/*
 * Pins the exact JSON text written for an answer by comparing whole strings, so member order,
 * spacing and number spelling all count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/request.h"

namespace orvane {
namespace {

TEST(AnswerJson, MembersInOrderAndLeftOutWhenEmpty) {
  ov::Answer refused = ov::Answer::error("INVALID_INPUT", "rate: must be below 1.");
  EXPECT_EQ(ov::write_answer_json(refused),
            R"({"outcome":"INVALID_INPUT","message":"rate: must be below 1.","value":null,"unit":null})");

  ov::Answer answer;
  answer.outcome = "SOLVED";
  // JSON has no spelling for NaN or the infinities, so each is expected as null.
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    answer.value = bad;
    EXPECT_EQ(ov::write_answer_json(answer),
              R"({"outcome":"SOLVED","message":"","value":null,"unit":null})");
  }
  answer.value = 100.0;
  // A unit that is set but empty is written as "", while an unset one is null above.
  answer.unit = "";
  answer.solved_for = "x";
  answer.si = {{"x", 1e-7}, {"y", NAN}};
  // The 2.50 must keep its trailing zero: parsed numbers retain their own spelling, while plain
  // doubles are formatted anew, as 1e-7 becomes 1e-07.
  answer.values.push_back({"x", ov::json::parse(R"([[1,{"a":2.50}],"t"])").value(), "m"});
  answer.target = "x";
  answer.phrase = "p";
  answer.assumptions = {"a > 0"};
  answer.name = "N";
  answer.equation = "E";
  EXPECT_EQ(ov::write_answer_json(answer),
            R"({"outcome":"SOLVED","message":"","value":100.0,"unit":"","solved_for":"x",)"
            R"("si":[["x",1e-07],["y",null]],"values":[["x",[[1,{"a":2.50}],"t"],"m"]],"target":"x",)"
            R"("phrase":"p","assumptions":["a > 0"],"name":"N","equation":"E"})");
}

}  // namespace
}  // namespace orvane
