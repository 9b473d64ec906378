// When a result leaves the range of doubles, the answer names the input whose change
// cures it and which way to change it: the one that, moved to its worked example's
// value, brings the result back into range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/request.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"

namespace ef {
namespace {

using ov::json::Value;

const std::string kBeyond =
    ": a result is beyond the range of numbers this program computes with (about 1e308): ";
const std::string kStepBeyond =
    ": a step of the computation goes beyond the range of numbers this program computes with (about 1e308): ";

// Where the advice starts in a message beyond the doubles, of a result or a step; npos in
// another message.
size_t advice_at(const std::string& message) {
  for (const std::string* opening : {&kBeyond, &kStepBeyond}) {
    if (const size_t at = message.find(*opening); at != std::string::npos) return at + opening->size();
  }
  return std::string::npos;
}

Value answer_to(const std::string& key, const Value& inputs) {
  Value request = Value::object();
  request.set("key", Value::from_string(key));
  request.set("inputs", inputs);
  ov::json::ParseResult answer = ov::json::parse(ov::solve_request_text(get_model(), ov::json::write(request)));
  EXPECT_TRUE(answer.ok());
  return answer.ok() ? answer.value() : Value();
}

std::string message_of(const Value& answer) {
  return std::string(answer.get("message").as_string().value_or(""));
}

Value example_inputs(const ov::ProcedureSpec& spec) {
  ov::json::ParseResult parsed = ov::json::parse(request_of_structured_example(spec.structured_example).value());
  return parsed.value().get("inputs");
}

Value inputs_of(std::initializer_list<std::pair<const char*, double>> given) {
  Value inputs = Value::object();
  for (const auto& [name, value] : given) inputs.set(name, Value::from_double(value));
  return inputs;
}

TEST(BeyondRangeAdvice, NamesTheInputThatCuresIt) {
  struct Case {
    const char* label;
    const char* key;
    Value inputs;
    const char* advice;
  };
  const Case cases[] = {
      // the years, not the tiny principal, make the growth overflow
      {"tiny principal over 2000 years", "compound_interest",
       inputs_of({{"principal", 0.00001}, {"rate", 0.5}, {"years", 2000}}), "make years smaller"},
      {"tiny future value at -50% over 2000 periods", "present_value",
       inputs_of({{"future_value", 0.0001}, {"rate", -0.5}, {"periods", 2000}}), "make periods smaller"},
      {"tiny growth over 100,000 periods", "growing_annuity",
       inputs_of({{"first_payment", 1000}, {"rate", 0.05}, {"growth", 1e-300}, {"periods", 100000}}),
       "make periods smaller"},
      {"a huge principal", "compound_interest", inputs_of({{"principal", 1e307}, {"rate", 0.05}, {"years", 100}}),
       "make principal smaller"},
      // No move to the example cures (the growth 1.5^2000 is 1e352); the principal, furthest
      // from 1, does when it is far smaller.
      {"no move to the example cures", "compound_interest",
       inputs_of({{"principal", 1e308}, {"rate", 0.5}, {"years", 2000}}), "make principal smaller"},
      // The growth alone beyond the doubles, whatever the principal: fewer years cure it.
      {"a growth beyond the doubles", "compound_interest",
       inputs_of({{"principal", 1e-300}, {"rate", 0.99}, {"years", 200000}}), "make years smaller"},
      // A list is scaled towards the example's sizes; the tiny value, furthest from 1, can
      // cure nothing.
      {"huge weights, tiny value", "portfolio_var",
       [] {
         Value inputs = ov::json::parse(R"({"weights": [1e308, 1e308], "covariance": [[4, 0.6], [0.6, 9]],
                                           "confidence": 0.95, "portfolio_value": 1e-320})").value();
         return inputs;
       }(),
       "make weights smaller"},
  };
  const ov::Model& model = get_model();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Value answer = answer_to(c.key, c.inputs);
    EXPECT_EQ(answer.get("outcome").as_string(), "INTERNAL_ERROR");
    EXPECT_EQ(message_of(answer), model.package.procedures.find(c.key)->name + kBeyond + c.advice + ".");
  }
}

// Value from a JSON text.
Value json_of(const char* text) { return ov::json::parse(text).value(); }

// Cures the search used to miss, each now named: lists of subnormals scaled towards the
// example's sizes (a factor of 1e323 is no double, each item moved by its own quotient
// is), moves of many orders part of the way, and the items of a list brought closer
// together in size. The input named cures it, checked by the change itself.
TEST(BeyondRangeAdvice, CuresOfListsOfSubnormalsAndOfManyOrders) {
  struct Case {
    const char* label;
    const char* key;
    const char* inputs;
    const char* opening;  // kBeyond or kStepBeyond
    const char* advice;
    const char* cured;  // the inputs changed as the advice says
  };
  const Case cases[] = {
      {"base prices of 1e-323", "price_indices",
       R"({"base_prices": [1e-323, 2.5e-323], "base_quantities": [100, 50], "current_prices": [3, 6],
           "current_quantities": [150, 40]})",
       "result", "make base_prices larger",
       R"({"base_prices": [2, 5], "base_quantities": [100, 50], "current_prices": [3, 6], "current_quantities": [150, 40]})"},
      {"base prices of 1e-323 in a deflator", "gdp_deflator",
       R"({"base_prices": [1e-323, 2.5e-323], "base_quantities": [100, 50], "current_prices": [3, 6],
           "current_quantities": [120, 60]})",
       "result", "make base_prices larger",
       R"({"base_prices": [2, 5], "base_quantities": [100, 50], "current_prices": [3, 6], "current_quantities": [120, 60]})"},
      {"a subnormal x", "ols_simple", R"({"x": [1e-320, 2e-320, 4e-320], "y": [1, 3, 2]})", "result", "make x larger",
       R"({"x": [1, 2, 4], "y": [1, 3, 2]})"},
      {"price levels 600 orders apart", "inflation_adjustment", R"({"price_levels": [1e-300, 1e300], "amount": 5})",
       "result", "bring the items of price_levels closer together in size",
       R"({"price_levels": [1e-150, 1e150], "amount": 5})"},
      {"an intercept only 1e151 brings back", "monopoly",
       R"({"price_intercept": 1e202, "price_slope": 2, "marginal_cost": 1e100})", "result",
       "make price_intercept smaller", R"({"price_intercept": 1e152, "price_slope": 2, "marginal_cost": 1e100})"},
  };
  const ov::Model& model = get_model();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Value answer = answer_to(c.key, json_of(c.inputs));
    EXPECT_EQ(answer.get("outcome").as_string(), "INTERNAL_ERROR");
    const std::string& opening = std::string(c.opening) == "result" ? kBeyond : kStepBeyond;
    EXPECT_EQ(message_of(answer), model.package.procedures.find(c.key)->name + opening + c.advice + ".");
    EXPECT_EQ(answer_to(c.key, json_of(c.cured)).get("outcome").as_string(), "SOLVED");
  }
}

// An input's value as given and as in the worked example.
struct Move {
  double given, example;
};

// The inputs that cure an answer beyond the doubles when moved, one at a time, to their
// worked example's value.
std::map<std::string, Move> curing_moves(const ov::ProcedureSpec& spec, const Value& inputs) {
  const Value example = example_inputs(spec);
  std::map<std::string, Move> cures;
  for (const ov::json::Member& given : inputs.members()) {
    const Value* target = example.find(given.name);
    const std::optional<double> x = given.value.as_double();
    if (!target || !x || !target->as_double() || *target->as_double() == *x) continue;
    Value moved = inputs;
    moved.set(given.name, *target);
    if (answer_to(spec.key, moved).get("outcome").as_string() == "SOLVED") {
      cures[given.name] = {*x, *target->as_double()};
    }
  }
  return cures;
}

// Whether "make {name} {way}" describes the move.
bool way_agrees(const std::string& way, const Move& m) {
  if (way == "larger") return m.example > m.given;
  if (way == "smaller") return m.example < m.given;
  if (way == "larger in size") return std::fabs(m.example) > std::fabs(m.given);
  if (way == "smaller in size") return std::fabs(m.example) < std::fabs(m.given);
  return false;
}

// Across a sweep of extreme inputs, every answer beyond the doubles that some single
// input can cure names one of those inputs, the right way round.
TEST(BeyondRangeAdvice, TheNamedInputCuresItAcrossASweep) {
  const double extremes[] = {1e300, -1e300, 1e-300, 1e160, 2000, 100000, 0.5, -0.5, -0.99};
  std::mt19937 random(20240611);
  int beyond = 0, curable = 0;
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    const Value example = example_inputs(spec);
    std::vector<std::string> numbers;
    for (const ov::json::Member& m : example.members()) {
      if (m.value.as_double()) numbers.push_back(m.name);
    }
    if (numbers.size() < 2) continue;
    for (int trial = 0; trial < 200; ++trial) {
      Value inputs = example;
      for (int changed = 0; changed < 2; ++changed) {
        const std::string& name = numbers[random() % numbers.size()];
        inputs.set(name, Value::from_double(extremes[random() % std::size(extremes)]));
      }
      const std::string message = message_of(answer_to(spec.key, inputs));
      const size_t at = advice_at(message);
      if (at == std::string::npos) continue;
      ++beyond;
      const std::map<std::string, Move> cures = curing_moves(spec, inputs);
      if (cures.empty()) continue;
      ++curable;
      // "make {name} {way}."
      const std::string advice = message.substr(at + 5);
      const size_t blank = advice.find(' ');
      const std::string name = advice.substr(0, blank);
      const std::string way = advice.substr(blank + 1, advice.size() - blank - 2);
      SCOPED_TRACE(spec.key + " " + ov::json::write(inputs) + ": " + advice);
      const auto cure = cures.find(name);
      if (cure == cures.end()) {
        ADD_FAILURE() << name << " does not cure it";
        continue;
      }
      EXPECT_TRUE(way_agrees(way, cure->second));
    }
  }
  EXPECT_GT(beyond, 40);
  EXPECT_GT(curable, 30);
}

}  // namespace
}  // namespace ef
