// Running capabilities through the model runner in tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/model.h"
#include "engine/solve.h"
#include "lib/model_instance.h"
#include "procedures/runner.h"

namespace ef::testing {

struct Given {
  const char* name;
  ov::CoercedInput value;
};

inline ov::CoercedInputs inputs_of(std::initializer_list<Given> given) {
  ov::CoercedInputs inputs;
  for (const Given& g : given) inputs.insert_or_assign(g.name, g.value);
  return inputs;
}

inline ov::CoercedInput num(double x) { return ov::CoercedNumber{x}; }
inline ov::CoercedInput integer(int64_t n) { return ov::CoercedInteger{n}; }
inline ov::CoercedInput text(const char* s) { return ov::CoercedText{s}; }
inline ov::CoercedInput numbers(std::vector<double> xs) { return ov::CoercedNumberList{xs}; }

// The runner's answer, kept with the request so that a solved case can be asked
// again through the solver.
struct RunResult : ov::ProcedureResult {
  std::string key;
  std::vector<ov::GivenInput> given;
};

// A coerced input as a request would give it.
inline ov::InputValue as_given(const ov::CoercedInput& input) {
  using ov::json::Value;
  auto numbers = [](const std::vector<double>& xs) {
    Value list = Value::array();
    for (double x : xs) list.push_back(Value::from_double(x));
    return list;
  };
  if (auto* n = std::get_if<ov::CoercedNumber>(&input)) return n->value;
  if (auto* i = std::get_if<ov::CoercedInteger>(&input)) return i->value;
  if (auto* t = std::get_if<ov::CoercedText>(&input)) return t->value;
  if (auto* b = std::get_if<ov::CoercedBoolean>(&input)) return Value::from_bool(b->value);
  if (auto* l = std::get_if<ov::CoercedNumberList>(&input)) return numbers(l->values);
  if (auto* m = std::get_if<ov::CoercedMatrix>(&input)) {
    Value rows = Value::array();
    for (const auto& row : m->rows) rows.push_back(numbers(row));
    return rows;
  }
  Value edges = Value::array();
  for (const ov::Edge& e : std::get<ov::CoercedEdgeList>(input).edges) {
    Value edge = Value::array({Value::from_string(e.from), Value::from_string(e.to)});
    if (e.weight) edge.push_back(Value::from_double(*e.weight));
    edges.push_back(std::move(edge));
  }
  return edges;
}

inline RunResult run(const char* key, std::initializer_list<Given> given) {
  RunResult r{model_runner(key, inputs_of(given)), key, {}};
  for (const Given& g : given) r.given.push_back({g.name, as_given(g.value)});
  return r;
}

// The output's number, NaN when absent or not a number.
inline double output(const ov::ProcedureResult& r, const char* name) {
  const auto* solved = std::get_if<ov::ProcedureSolved>(&r);
  if (!solved) return NAN;
  for (const auto& [key, value] : solved->outputs) {
    if (key == name) return value.as_double().value_or(NAN);
  }
  return NAN;
}

// "solved", "an output beyond the doubles" (solved in form, with an output that is not
// finite), "invalid: <message>" or "no answer".
inline std::string outcome_of(const ov::ProcedureResult& r) {
  if (const auto* invalid = std::get_if<ov::ProcedureInvalid>(&r)) return "invalid: " + invalid->message;
  if (std::holds_alternative<ov::ProcedureNoAnswer>(r)) return "no answer";
  if (std::get<ov::ProcedureSolved>(r).output_beyond_range) return "an output beyond the doubles";
  return "solved";
}

inline double residual_of(const ov::ProcedureResult& r) {
  const auto* solved = std::get_if<ov::ProcedureSolved>(&r);
  return solved ? solved->residual : NAN;
}

// Expects a verified answer whose outputs match within a relative 1e-9 (or exactly
// for zero).
struct Expected {
  const char* output;
  double value;
};

// A runner's answer alone: verified, with these outputs.
inline void expect_solved(const ov::ProcedureResult& r, std::initializer_list<Expected> expected) {
  ASSERT_EQ(outcome_of(r), "solved");
  EXPECT_LE(residual_of(r), 1e-9);
  for (const Expected& e : expected) {
    double tolerance = 1e-9 * std::max(1.0, std::fabs(e.value));
    EXPECT_NEAR(output(r, e.output), e.value, tolerance) << e.output;
  }
}

// The same request through the whole solve path must give the same numbers.
inline void expect_through_solve(const RunResult& r, std::span<const Expected> expected) {
  ov::Answer answer = ov::solve(get_model(), r.key, r.given, std::nullopt);
  EXPECT_EQ(answer.outcome, "SOLVED") << r.key << ": " << answer.message;
  for (const Expected& e : expected) {
    double through_solve = NAN;
    for (const ov::AnswerRow& row : answer.values) {
      if (row.name == e.output) through_solve = row.value.as_double().value_or(NAN);
    }
    EXPECT_NEAR(through_solve, e.value, 1e-9 * std::max(1.0, std::fabs(e.value)))
        << r.key << " " << e.output << " through solve";
  }
}

inline void expect_solved(const RunResult& r, std::initializer_list<Expected> expected) {
  expect_solved(static_cast<const ov::ProcedureResult&>(r), expected);
  expect_through_solve(r, {expected.begin(), expected.size()});
}

// A labelled worked example: the runner's answer and the outputs it must give.
struct WorkedExample {
  const char* label;
  RunResult result;
  std::vector<Expected> expected;
};

// Each example reproduced exactly by its check (residual 0), with these outputs,
// and the same outputs through solve.
inline void expect_worked_examples(std::span<const WorkedExample> examples) {
  for (const WorkedExample& c : examples) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(outcome_of(c.result), "solved");
    EXPECT_EQ(residual_of(c.result), 0.0);
    for (const Expected& e : c.expected) {
      EXPECT_NEAR(output(c.result, e.output), e.value, 1e-9 * std::max(1.0, std::fabs(e.value)))
          << e.output;
    }
    expect_through_solve(c.result, c.expected);
  }
}

// A life table of `years` rates: zeros closed by a final 1.
inline std::vector<double> sure_death_after(size_t years) {
  std::vector<double> rates(years, 0.0);
  rates.back() = 1.0;
  return rates;
}

}  // namespace ef::testing
