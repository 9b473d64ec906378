#include "engine/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/request.h"
#include "pack/load_pack.h"

namespace ov {
namespace {

// A small package: a native procedure with the model's input shapes, a procedure
// computed from expressions with a condition, and a kind with units.
constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {
    "number": {"dim": [], "unit": "1"},
    "length": {"dim": ["0", "1"], "unit": "m"},
    "temperature_change": {"dim": ["0", "0", "0", "0", "1"], "unit": "K", "difference": true}
  },
  "relations": [],
  "procedures": [
    {"key": "annuity_rate", "name": "Interest rate of an annuity", "primary": "rate",
     "method": "bisection on PMT (1 - (1 + r)^-n)/r = PV", "native": true,
     "structured_example": "solve('annuity_rate', present_value=1000, payment=263.8, periods=4)",
     "assumptions": ["present_value > 0"],
     "inputs": [
       {"symbol": "present_value", "meaning": "present value (amount borrowed or price paid)", "kind": "number", "type": "number"},
       {"symbol": "payment", "meaning": "payment per period", "kind": "number", "type": "number"},
       {"symbol": "periods", "meaning": "number of payments", "kind": "number", "type": "integer", "min": 1},
       {"symbol": "timing", "meaning": "'ordinary' (end of each period, default) or 'due' (beginning)", "kind": "number", "type": "choice", "required": false, "choices": ["ordinary", "due"]}],
     "outputs": [{"symbol": "rate", "meaning": "interest rate per period", "kind": "number", "expr": null}]},
    {"key": "area", "name": "Area of a square", "primary": "area", "method": "A = s^2",
     "structured_example": "solve('area', side=2)",
     "inputs": [{"symbol": "side", "meaning": "side length", "kind": "length", "type": "number"}],
     "conditions": [{"text": "side > 0", "diff": {"s": "side"}, "op": ">"}],
     "outputs": [{"symbol": "area", "meaning": "area", "kind": "number",
                  "expr": {"^": [{"s": "side"}, {"n": 2}]}}],
     "equations": [{"lhs": {"s": "area"}, "rhs": {"*": [{"s": "side"}, {"s": "side"}]}}]},
    {"key": "ratio", "name": "Ratio", "primary": "q", "method": "q = a / b",
     "structured_example": "solve('ratio', a=1, b=2)",
     "inputs": [{"symbol": "a", "meaning": "a", "kind": "number", "type": "number"},
                {"symbol": "b", "meaning": "b", "kind": "number", "type": "number"}],
     "outputs": [{"symbol": "q", "meaning": "quotient", "kind": "number",
                  "expr": {"*": [{"s": "a"}, {"^": [{"s": "b"}, {"n": -1}]}]}}],
     "equations": [{"lhs": {"*": [{"s": "q"}, {"s": "b"}]}, "rhs": {"s": "a"}}]},
    {"key": "tiny", "name": "Tiny", "primary": "y", "method": "y = 10^-x",
     "structured_example": "solve('tiny', x=400)",
     "inputs": [{"symbol": "x", "meaning": "x", "kind": "number", "type": "number"}],
     "outputs": [{"symbol": "y", "meaning": "y", "kind": "number",
                  "expr": {"^": [{"n": 10}, {"*": [{"s": "x"}, {"n": -1}]}]}}]},
    {"key": "warming", "name": "Warming", "primary": "delta", "method": "d", "native": true,
     "structured_example": "solve('warming', delta=2)",
     "inputs": [{"symbol": "delta", "meaning": "temperature change", "kind": "temperature_change", "type": "number"}],
     "outputs": [{"symbol": "delta", "meaning": "change", "kind": "number", "expr": null}]}
  ]
})json";

// What the stub runner answers next, and what it was given.
thread_local ProcedureResult next_result = ProcedureNoAnswer{};
thread_local CoercedInputs last_inputs;

// When set, the inputs with which the stub answers a verified result instead.
thread_local std::function<bool(const CoercedInputs&)> cured_by;
thread_local int runs = 0;

ProcedureResult stub_runner(std::string_view, const CoercedInputs& inputs) {
  ++runs;
  last_inputs = inputs;
  if (cured_by && cured_by(inputs)) return ProcedureSolved{{{"rate", json::Value::from_double(0.01)}}, 0.0};
  return next_result;
}

const Model& fixture() {
  static const Model model = [] {
    PackResult<ModelPackage> loaded = load_pack_text(kFixture);
    if (!loaded.ok()) ADD_FAILURE() << loaded.error();
    return Model{std::move(loaded).value(), stub_runner};
  }();
  return model;
}

InputValue J(const char* json) { return input_value_from_json(json::parse(json).value()); }

Answer ask(const char* key, std::vector<GivenInput> given) {
  return solve(fixture(), key, given, std::nullopt);
}

std::vector<GivenInput> annuity(InputValue pv) {
  return {{"present_value", std::move(pv)}, {"payment", 263.8}, {"periods", int64_t{4}}};
}

ProcedureSolved solved_with(double residual) {
  ProcedureSolved s;
  s.outputs.emplace_back("rate", json::Value::from_double(0.0176));
  s.residual = residual;
  return s;
}

TEST(Solve, RefusalsBeforeTheRunner) {
  struct Case {
    const char* key;
    std::vector<GivenInput> given;
    std::string outcome, message;
  };
  const Case cases[] = {
      {"nope", {}, "INVALID_INPUT", "unknown capability 'nope'"},
      {"Annuity_rate", {}, "INVALID_INPUT", "unknown capability 'Annuity_rate'"},
      {"annuity_rate ", {}, "INVALID_INPUT", "unknown capability 'annuity_rate '"},
      {"annuity_rate",
       {{"rate", 0.1}},
       "INVALID_INPUT",
       "'rate' is not an input of annuity_rate. It takes: present_value (present value (amount "
       "borrowed or price paid)), payment (payment per period), periods (number of payments), "
       "timing ('ordinary' (end of each period, default) or 'due' (beginning))."},
      {"annuity_rate",
       {},
       "NEEDS_INPUT",
       "annuity_rate needs present_value, payment, periods (present value (amount borrowed or price "
       "paid); payment per period; number of payments). Example: solve('annuity_rate', "
       "present_value=1000, payment=263.8, periods=4)."},
      {"annuity_rate", annuity(std::string("5 percent")), "INVALID_INPUT",
       "present_value='5 percent' is not a number."},
      // JSON values are named in the user's words, never in Python's.
      {"annuity_rate", annuity(J("null")), "INVALID_INPUT", "present_value: an empty value is not a number."},
      {"annuity_rate", annuity(J(R"({"value": 1000})")), "INVALID_INPUT",
       "present_value: an object is not a number."},
      {"annuity_rate", annuity(J("[1000]")), "INVALID_INPUT", "present_value=[1000] is not a number."},
      {"annuity_rate", annuity(J("[null]")), "INVALID_INPUT", "present_value: a list is not a number."},
      {"annuity_rate", annuity(std::string("inf")), "INVALID_INPUT", "present_value='inf' is not a number."},
      {"annuity_rate", annuity(std::string("3/0")), "INVALID_INPUT", "present_value='3/0' is not a number."},
      {"annuity_rate", annuity(std::string("1,5")), "INVALID_INPUT",
       "present_value: '1,5' is not a number: commas and blanks inside a number group its digits "
       "in threes (12,500 or 12 500), and its decimal mark is a point (1.5)."},
      {"annuity_rate", annuity(std::string("5%")), "INVALID_INPUT",
       "present_value: '5%' is a percentage, but present_value is not a rate or a share: write it "
       "without the % sign."},
      {"annuity_rate", annuity(std::string("1e-999")), "INVALID_INPUT",
       "present_value: the number 1e-999 is too small."},
      {"annuity_rate", annuity(std::string("5%%")), "INVALID_INPUT", "present_value='5%%' is not a number."},
      {"annuity_rate", annuity(std::string("$5%")), "INVALID_INPUT", "present_value='$5%' is not a number."},
      {"annuity_rate",
       {{"present_value", 1000.0}, {"payment", 1.0}, {"periods", std::string("0")}},
       "INVALID_INPUT",
       "periods: must be at least 1, got 0."},
      {"annuity_rate",
       {{"present_value", 1000.0}, {"payment", 1.0}, {"periods", J("[1]")}},
       "INVALID_INPUT",
       "periods: [1] is not a number."},
      {"annuity_rate",
       {{"present_value", 1000.0}, {"payment", 1.0}, {"periods", int64_t{4}}, {"timing", std::string("weekly")}},
       "INVALID_INPUT",
       "timing: one of ordinary, due; got 'weekly'."},
      {"area", {{"side", std::string("2 kg")}}, "INVALID_INPUT",
       "side is a length: its unit must be like m, not 'kg'."},
      {"area", {{"side", std::string("two")}}, "INVALID_INPUT",
       "cannot read side='two': give a number and a unit of length (e.g. '3 m')."},
      {"area", {{"side", std::string("-2 m")}}, "INVALID_INPUT",
       "Area of a square: the condition side > 0 does not hold for these inputs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Answer a = ask(c.key, c.given);
    EXPECT_EQ(a.outcome, c.outcome);
    EXPECT_EQ(a.message, c.message);
  }
}

TEST(Solve, ReadsNumbersAsTyped) {
  next_result = solved_with(0.0);
  struct Case {
    InputValue given;
    double read;
  };
  const Case cases[] = {
      {std::string("1 000"), 1000}, {std::string("3/4"), 0.75},   {std::string("-2.5e3"), -2500},
      {std::string("-6/4"), -1.5},  {std::string("inf/2"), INFINITY}, {J("true"), 1.0},
      {int64_t{7}, 7.0},            {std::string(" 12 "), 12.0},
      // The marks people type: group commas or blanks, currency (a percent sign is read only
      // by an input that takes a rate or a share, which present_value is not).
      {std::string("$250,000"), 250000}, {std::string("250 000"), 250000},
      {std::string("1,234,567.89"), 1234567.89}, {std::string("- $ 1 000"), -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(input_value_repr(c.given));
    Answer a = ask("annuity_rate", annuity(c.given));
    ASSERT_EQ(a.outcome, "SOLVED") << a.message;
    EXPECT_EQ(a.si.front().second, c.read);
    EXPECT_EQ(std::get<CoercedNumber>(last_inputs.at("present_value")).value, c.read);
  }
  Answer nan_read = ask("annuity_rate", annuity(std::string("nan/1")));
  EXPECT_TRUE(std::isnan(nan_read.si.front().second));
}

TEST(Solve, MapsTheRunnersAnswer) {
  next_result = ProcedureInvalid{"present_value must be positive"};
  Answer a = ask("annuity_rate", annuity(-5.0));
  EXPECT_EQ(a.outcome, "INVALID_INPUT");
  EXPECT_EQ(a.message, "Interest rate of an annuity: present_value must be positive.");
  EXPECT_EQ(a.solved_for, "rate");
  EXPECT_EQ(a.si.size(), 2u);  // periods is an integer input, not read as a number

  next_result = ProcedureNoAnswer{};
  a = ask("annuity_rate", annuity(1000.0));
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, kInternalErrorMessage);

  for (double residual : {double{NAN}, 2e-9}) {
    next_result = solved_with(residual);
    a = ask("annuity_rate", annuity(1000.0));
    EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(a.message, "I computed a value but it did not pass the checks, so I am not showing it.");
    EXPECT_FALSE(a.value);
    EXPECT_TRUE(a.values.empty());
    EXPECT_EQ(answer_to_json(a).get("name").as_string(), "Interest rate of an annuity");
    EXPECT_EQ(a.solved_for, "rate");
  }

  next_result = solved_with(1e-9);
  std::vector<GivenInput> given = annuity(1000.0);
  given.push_back({"timing", std::string("DUE")});
  given.push_back({"present_value", 2000.0});  // a later value replaces, keeping its place
  a = ask("annuity_rate", given);
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.message, "");
  EXPECT_EQ(a.value, 0.0176);
  EXPECT_EQ(a.unit, "");
  EXPECT_EQ(a.target, "rate");
  const json::Value record = answer_to_json(a);
  EXPECT_EQ(record.get("phrase").as_string(), "interest rate per period");
  EXPECT_EQ(json::write(record.get("assumptions")), R"(["present_value > 0"])");
  EXPECT_EQ(record.get("equation").as_string(), "bisection on PMT (1 - (1 + r)^-n)/r = PV");
  ASSERT_EQ(a.si.size(), 2u);
  EXPECT_EQ(a.si[0], (std::pair<std::string, double>{"present_value", 2000.0}));
  EXPECT_EQ(a.si[1].first, "payment");
  EXPECT_EQ(std::get<CoercedText>(last_inputs.at("timing")).value, "due");
  ASSERT_EQ(a.inputs_used.size(), 3u);
  EXPECT_EQ(a.inputs_used[2].text, "due");
}

// A result beyond the doubles keeps its outcome; the message says whether an output or a
// step on the way (an Overflow error, or the check) left them. A caller that reads only the
// outcome is told at once which input is furthest from 1 in orders of magnitude (the first
// in declared order on a tie); a message that is read names only a change seen to cure the
// result, so with this stub, which never recomputes into range, it says what was tried.
TEST(Solve, NamesTheInputThatTookTheResultBeyondTheDoubles) {
  const std::string step =
      "Interest rate of an annuity: a step of the computation goes beyond the range of numbers "
      "this program computes with (about 1e308): ";
  const std::string result =
      "Interest rate of an annuity: a result is beyond the range of numbers this program "
      "computes with (about 1e308): ";
  const std::string no_cure =
      "no change tried brings it back (each input moved towards its worked example's value and "
      "towards 1, the items of a list also closer together in size); give inputs of more "
      "everyday sizes.";
  struct Case {
    double present_value, payment;
    int64_t periods;
    const char* advice;
  };
  const Case cases[] = {
      {1e300, 263.8, 4, "make present_value smaller."},
      {-1e300, 263.8, 4, "make present_value smaller in size."},
      {1000, 1e-320, 4, "make payment larger."},
      {1000, -1e-300, 4, "make payment larger in size."},
      {1000, 263.8, 1000000, "make periods smaller."},
      {1e-3, 1e3, 4, "make present_value larger."},  // a tie
  };
  for (const Case& c : cases) {
    const std::vector<GivenInput> given = {
        {"present_value", c.present_value}, {"payment", c.payment}, {"periods", c.periods}};
    next_result = ProcedureNoAnswer{.beyond_range = true};
    Answer a = ask("annuity_rate", given);
    EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(a.message, step + no_cure);
    a = solve(fixture(), "annuity_rate", given, std::nullopt, FailureDetail::OutcomeOnly);
    EXPECT_EQ(a.message, step + c.advice);

    ProcedureSolved unchecked = solved_with(INFINITY);  // the check failed on an infinite output
    unchecked.beyond_range = true;
    unchecked.output_beyond_range = true;
    next_result = unchecked;
    a = ask("annuity_rate", given);
    EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(a.message, result + no_cure);
    EXPECT_EQ(a.solved_for, "rate");

    ProcedureSolved check_overflowed = solved_with(1000.0);  // a finite output, its check overflowed
    check_overflowed.residual = NAN;
    check_overflowed.beyond_range = true;
    next_result = check_overflowed;
    EXPECT_EQ(ask("annuity_rate", given).message, step + no_cure);
  }
  // an answer that passed its check is not touched by what its numbers were
  ProcedureSolved passed = solved_with(0.0);
  passed.beyond_range = true;
  next_result = passed;
  EXPECT_EQ(ask("annuity_rate", annuity(1000.0)).outcome, "SOLVED");
}

// With a procedure that recomputes, the input named is one whose move to the worked
// example's value (present_value 1000, payment 263.8, periods 4) brings the result back,
// whatever the others' distance from 1, and the way to move it.
TEST(Solve, NamesTheInputWhoseChangeCuresAResultBeyondTheDoubles) {
  const std::string beyond =
      "Interest rate of an annuity: a step of the computation goes beyond the range of numbers "
      "this program computes with (about 1e308): ";
  auto number = [](const CoercedInputs& inputs, const char* name) {
    const CoercedInput& input = inputs.at(name);
    if (const auto* i = std::get_if<CoercedInteger>(&input)) return static_cast<double>(i->value);
    return std::get<CoercedNumber>(input).value;
  };
  struct Case {
    const char* label;
    double present_value, payment;
    int64_t periods;
    std::function<bool(const CoercedInputs&)> cure;
    const char* advice;
  };
  const Case cases[] = {
      {"the many periods, not the tiny present value", 1e-20, 263.8, 1000000,
       [&](const CoercedInputs& in) { return number(in, "periods") < 1000; }, "make periods smaller."},
      {"a huge negative payment", 1000, -1e300, 4,
       [&](const CoercedInputs& in) { return number(in, "payment") > -1e200; }, "make payment smaller in size."},
      {"a tiny negative payment", 1000, -1e-300, 4,
       [&](const CoercedInputs& in) { return number(in, "payment") > 0; }, "make payment larger."},
      {"a tiny present value", 1e-200, 263.8, 4,
       [&](const CoercedInputs& in) { return number(in, "present_value") > 1; }, "make present_value larger."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    next_result = ProcedureNoAnswer{.beyond_range = true};
    cured_by = c.cure;
    runs = 0;
    const Answer a = ask("annuity_rate", {{"present_value", c.present_value}, {"payment", c.payment}, {"periods", c.periods}});
    EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(a.message, beyond + c.advice);
    EXPECT_LE(runs, 1 + 3);  // the request, then at most one recomputation per input
  }
  // No move to the example cures, but a present value far smaller does: the inputs
  // furthest from 1 are tried towards 1 and beyond, and the first that cures is named.
  next_result = ProcedureNoAnswer{.beyond_range = true};
  cured_by = [&](const CoercedInputs& in) { return number(in, "present_value") < 1e-200; };
  runs = 0;
  Answer far = ask("annuity_rate", {{"present_value", 1e300}, {"payment", 263.8}, {"periods", int64_t{1000000}}});
  EXPECT_EQ(far.message, beyond + "make present_value smaller.");
  EXPECT_LE(runs, 1 + 2 + 2);  // the request, two moves to the example, two tries of present_value
  // A tiny input that only a smaller value of another cures is not named: advice that no
  // change of its input can follow is never given.
  cured_by = [&](const CoercedInputs& in) { return number(in, "payment") < 1e100; };
  far = ask("annuity_rate", {{"present_value", 1e-320}, {"payment", 1e300}, {"periods", int64_t{4}}});
  EXPECT_EQ(far.message, beyond + "make payment smaller.");
  // Only a value many orders away, short of the example's and of 1, cures: the moves are
  // tried part of the way too (1e300 towards 1000 by half its orders is 1.8e151).
  cured_by = [&](const CoercedInputs& in) {
    const double pv = number(in, "present_value");
    return pv > 1e140 && pv < 1e160;
  };
  far = ask("annuity_rate", {{"present_value", 1e300}, {"payment", 263.8}, {"periods", int64_t{4}}});
  EXPECT_EQ(far.message, beyond + "make present_value smaller.");
  // A caller that reads only the outcome costs no recomputation: the number furthest
  // from 1 is named at once.
  cured_by = cases[0].cure;
  runs = 0;
  const Answer a = solve(fixture(), "annuity_rate",
                         std::vector<GivenInput>{{"present_value", 1e-20}, {"payment", 263.8}, {"periods", int64_t{1000000}}},
                         std::nullopt, FailureDetail::OutcomeOnly);
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, beyond + "make present_value larger.");
  EXPECT_EQ(runs, 1);
  cured_by = nullptr;
}

// A procedure that cannot give a number for a reason of its method says why, still as an
// internal error.
TEST(Solve, SaysWhyAProcedureGaveNoNumber) {
  next_result = ProcedureNoAnswer{.reason = "time is too small for the tree"};
  const Answer a = ask("annuity_rate", annuity(1000.0));
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, "Interest rate of an annuity: time is too small for the tree.");
}

TEST(Solve, ComputesFromExpressionsWithUnits) {
  Answer a = ask("area", {{"side", std::string("200 cm")}});
  ASSERT_EQ(a.outcome, "SOLVED") << a.message;
  EXPECT_EQ(a.value, 4.0);
  EXPECT_EQ(a.si.front().second, 2.0);

  next_result = ProcedureSolved{{{"delta", json::Value::from_double(5)}}, 0.0};
  a = ask("warming", {{"delta", std::string("5 °C")}});  // a difference: no offset
  ASSERT_EQ(a.outcome, "SOLVED") << a.message;
  EXPECT_EQ(a.si.front().second, 5.0);
}

TEST(Solve, AnEquationThatCannotBeJudgedLeavesTheAnswerUnverified) {
  Answer a = ask("ratio", {{"a", 1.0}, {"b", 2.0}});
  EXPECT_EQ(a.outcome, "SOLVED") << a.message;
  // inf/inf: the output is refused as not finite before the check.
  a = ask("ratio", {{"a", std::string("inf/1")}, {"b", std::string("inf/1")}});
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  // q = 1e308 * (1/1e-308) overflows... use a NaN input: q = nan * 1 gives a
  // non-finite output; a NaN residual needs a finite output whose check is NaN:
  // q = 0 * inf is NaN as well, so build the case from b = inf: q = 0, q*b = NaN.
  a = ask("ratio", {{"a", 1.0}, {"b", std::string("inf/1")}});
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, kFailedCheckMessage);
}

TEST(Solve, AnOutputBelowTheDoubleRangeIsEffectivelyZero) {
  const char* tail =
      ", smaller than the smallest number this program can represent (about 1e-308): it is "
      "effectively zero.";
  Answer a = ask("tiny", {{"x", 319.4}});
  EXPECT_EQ(a.message, std::string("Tiny: with these inputs, y comes out at about 1e-320") + tail);
  a = ask("tiny", {{"x", 1e20}});
  EXPECT_EQ(a.message,
            std::string("Tiny: with these inputs, y comes out at about 1e-100000000000000000000") + tail);
}

TEST(InputValue, ReadsJsonAsTheRequestGivesIt) {
  EXPECT_EQ(std::get<int64_t>(J("-0")), 0);
  EXPECT_EQ(std::get<double>(J("1.0")), 1.0);
  EXPECT_EQ(std::get<double>(J("1e3")), 1000.0);
  EXPECT_EQ(std::get<double>(J("12345678901234567890")), 12345678901234567890.0);
  // Beyond the doubles: kept as written, for a message that says so.
  EXPECT_EQ(input_value_repr(J("1e400")), "1e400");
  EXPECT_EQ(input_value_repr(J("-1e-999")), "-1e-999");
  EXPECT_TRUE(std::holds_alternative<json::Value>(J("1e400")));
  EXPECT_EQ(std::get<double>(J("1e-320")), 1e-320);
  EXPECT_EQ(std::get<std::string>(J("\"1.0\"")), "1.0");
  EXPECT_TRUE(std::holds_alternative<json::Value>(J("[1, 2]")));
}

TEST(FigureCacheKey, KeepsTheRequestAsWritten) {
  json::Value request = json::parse(R"({"inputs": {"b": 2.50, "a": 1}, "key": "k"})").value();
  EXPECT_EQ(figure_cache_key(request), R"(["k",{"b":2.50,"a":1},null])");
}

}  // namespace
}  // namespace ov

#include "engine/request.h"

namespace ov {
namespace {

TEST(Request, ReadsInputsAsObjectOrPairs) {
  SolveRequest r = read_solve_request(
      json::parse(R"({"key":"k","inputs":[["a",1],["b"],[2,"x"],"c"],"target":"t"})").value());
  EXPECT_EQ(r.key, "k");
  EXPECT_EQ(r.target, "t");
  ASSERT_EQ(r.given.size(), 4u);
  EXPECT_EQ(r.given[0].name, "a");
  EXPECT_EQ(std::get<int64_t>(r.given[0].value), 1);
  EXPECT_EQ(input_value_repr(r.given[1].value), "None");
  EXPECT_EQ(r.given[2].name, "");
  r = read_solve_request(json::parse(R"({"key":5,"inputs":{"x":"1"},"target":3})").value());
  EXPECT_EQ(r.key, "");
  EXPECT_FALSE(r.target);
  EXPECT_EQ(std::get<std::string>(r.given[0].value), "1");
}

TEST(Request, AnswersAsCompactJson) {
  EXPECT_EQ(solve_request_text(fixture(), R"({"key":"nope","inputs":{}})"),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability 'nope'","value":null,"unit":null})");
  EXPECT_EQ(solve_request_text(fixture(), "{"),
            R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: )"
            R"(expected a member name in double quotes at line 1 column 2"})");
  next_result = solved_with(0.0);
  std::string solved = solve_request_text(
      fixture(), R"({"key":"annuity_rate","inputs":{"present_value":"1000","payment":263.8,"periods":4}})");
  EXPECT_EQ(solved,
            R"({"outcome":"SOLVED","message":"","value":0.0176,"unit":"","solved_for":"rate",)"
            R"("si":[["present_value",1000.0],["payment",263.8]],"values":[["rate",0.0176,""]],)"
            R"("target":"rate","phrase":"interest rate per period","assumptions":["present_value > 0"],)"
            R"("name":"Interest rate of an annuity","equation":"bisection on PMT (1 - (1 + r)^-n)/r = PV"})");
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

TEST(Request, MalformedRequestsStillGetAnAnswer) {
  next_result = solved_with(0.0);
  std::string deep = std::string(600, '[') + std::string(600, ']');
  std::string long_text = R"({"key":"annuity_rate","inputs":{"present_value":")" +
                          std::string(100000, '9') + R"(x","payment":1,"periods":1}})";
  struct Case {
    std::string request;
    std::string outcome;
  };
  const Case cases[] = {
      {"", "UNRECOGNIZED_FORMAT"},
      {deep, "UNRECOGNIZED_FORMAT"},
      {"{\"key\":\"annuity_rate\",\"inputs\":{\"present_value\":\"\xff\"}}", "UNRECOGNIZED_FORMAT"},
      {"[1,2]", "INVALID_INPUT"},
      {R"({"key":["annuity_rate"],"inputs":5})", "INVALID_INPUT"},
      {R"({"key":"annuity_rate","inputs":{"present_value":1e400,"payment":1,"periods":1}})", "INVALID_INPUT"},
      {R"({"key":"annuity_rate","inputs":{"present_value":"nan","payment":1,"periods":1}})", "INVALID_INPUT"},
      {R"({"key":"annuity_rate","inputs":{"present_value":1,"payment":1,"periods":1e400}})", "INVALID_INPUT"},
      {R"({"key":"annuity_rate","inputs":{"present_value":1,"payment":1,"periods":)" +
           std::string(400, '9') + "}}",
       "INVALID_INPUT"},
      {R"({"key":"annuity_rate","inputs":{"present_value":1,"payment":1,"periods":[[[[1]]]]}})", "INVALID_INPUT"},
      {long_text, "INVALID_INPUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.substr(0, 80));
    json::ParseResult answer = json::parse(solve_request_text(fixture(), c.request));
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value().get("outcome").as_string(), c.outcome);
  }
}

}  // namespace
}  // namespace ov
