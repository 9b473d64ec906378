// Checks shared by the microeconomics tests.
#pragma once

#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef::testing {

// The shortest text that reads back as x, so a failure shows the last digit.
inline std::string shortest(double x) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

// Each example verified as expect_worked_examples does, and every number equal to
// the last digit: the expected digits follow the formulas' order of operations.
inline void expect_exact_examples(std::span<const WorkedExample> examples) {
  expect_worked_examples(examples);
  for (const WorkedExample& c : examples) {
    SCOPED_TRACE(c.label);
    for (const Expected& e : c.expected) {
      double got = output(c.result, e.output);
      EXPECT_EQ(got, e.value) << e.output << " is " << shortest(got);
    }
  }
}

// A text output of a solved answer; empty when absent or not a text.
inline std::string text_output(const ov::ProcedureResult& r, const char* name) {
  const auto* solved = std::get_if<ov::ProcedureSolved>(&r);
  if (!solved) return "";
  for (const auto& [key, value] : solved->outputs) {
    if (key == name) return std::string(value.as_string().value_or(""));
  }
  return "";
}

// The output names of a solved answer, in the answer's order.
inline std::vector<std::string> output_names(const ov::ProcedureResult& r) {
  std::vector<std::string> names;
  if (const auto* solved = std::get_if<ov::ProcedureSolved>(&r)) {
    for (const auto& [key, value] : solved->outputs) names.push_back(key);
  }
  return names;
}

// A runner's answer and the outcome_of text it must give.
struct Outcome {
  RunResult result;
  std::string expected;
};

inline void expect_outcomes(std::span<const Outcome> cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": " + cases[i].result.key);
    EXPECT_EQ(outcome_of(cases[i].result), cases[i].expected);
  }
}

}  // namespace ef::testing
