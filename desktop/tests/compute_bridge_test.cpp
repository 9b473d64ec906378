/*
 * Checks the path from the fields of a capability page to a computed outcome. The fields become
 * two JSON values: a request that carries the texts as typed for the solver, and explanation
 * inputs that carry typed values with their units. Running the computation then yields rows, a
 * line and assumptions, or a message when it is not solved. It also fills or empties a slot for
 * the solved answer that outlives the call, so the slot must be read before the next run.
 */
#include "compute/compute_bridge.h"

#include <gtest/gtest.h>

#include "lib/model_instance.h"

namespace orvane {
namespace {

// The defaults describe a plain dimensionless number; the unit "1" appears as an empty unit in the
// explanation inputs.
InputField field(std::string name, std::string value, std::string kind = "number",
                 std::string kind_unit = "1", std::string unit = "1") {
  InputField f;
  f.name = std::move(name);
  f.value = std::move(value);
  f.kind = std::move(kind);
  f.kind_unit = std::move(kind_unit);
  f.unit = std::move(unit);
  return f;
}

// A solvable request: 1000 borrowed and repaid in four payments of 263.8, with the rate left to
// find. The timing field stays empty, so it is left out of what is sent.
CapabilityInputs annuity_rate_example() {
  CapabilityInputs in;
  in.key = "annuity_rate";
  in.model_id = "economics_finance";
  in.fields = {field("present_value", "1000"), field("payment", "263.8"), field("periods", "4"),
               field("timing", "", "choice")};
  return in;
}

TEST(ComputeBridge, TypesInputValuesForTheExplanation) {
  struct Case {
    const char* kind;
    const char* text;
    const char* json;
  };
  // Whole numbers keep their digits at any length and lose a plus sign and leading zeros, so
  // "-007" gives -7 while "-0" keeps its sign. A point or an exponent makes a floating value,
  // written 1000.0 for "1e3". Text that is no number, or that overflows as 1e400 does, stays a
  // string. A boolean field that holds neither true nor false is read as a number, hence "1" gives
  // 1.
  const Case cases[] = {
      {"number", "-007", "-7"},       {"number", "+12", "12"},
      {"number", "000", "0"},         {"number", "-0", "-0"},
      {"number", "123456789012345678901234567890", "123456789012345678901234567890"},
      {"number", "1e3", "1000.0"},    {"number", ".5", "0.5"},
      {"number", "0.10", "0.1"},      {"number", "-2.5E-1", "-0.25"},
      {"number", "1e400", R"("1e400")"}, {"number", "1.2.3", R"("1.2.3")"},
      {"number", "5%", R"("5%")"},    {"number", "abc", R"("abc")"},
      {"number", "+", R"("+")"},      {"number", "e5", R"("e5")"},
      {"number", "--1", R"("--1")"},  {"number", "1e", R"("1e")"},
      {"boolean", "TRUE", "true"},    {"boolean", "False", "false"},
      {"boolean", "1", "1"},          {"number", "true", R"("true")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.text);
    EXPECT_EQ(ov::json::write(typed_input_value(c.kind, c.text)), c.json);
  }
}

TEST(ComputeBridge, WritesTheRequestAndTheExplanationInputs) {
  // The same field appears as the text "1000" in the request and as the number 1000 in the
  // explanation inputs.
  BuiltRequest built = build_request(annuity_rate_example());
  EXPECT_EQ(ov::json::write(built.request),
            R"({"key":"annuity_rate","inputs":{"present_value":"1000","payment":"263.8","periods":"4"},"target":null})");
  EXPECT_EQ(ov::json::write(built.explanation_inputs),
            R"({"present_value":{"value":1000,"unit":""},"payment":{"value":263.8,"unit":""},"periods":{"value":4,"unit":""}})");

  struct Case {
    const char* what;
    std::vector<InputField> fields;
    std::optional<std::string> target;
    const char* inputs;
    const char* explained;
  };
  // Blanks around values and units are trimmed, the no-break space included, and a field left
  // empty is sent nowhere. A unit is joined to the text for the solver, "5 cm", but kept apart
  // from the number 5 for the explanation. A repeated field keeps its first position and takes its
  // last value: a=1, b=2, a=3 gives a=3, b=2.
  const Case cases[] = {
      {"every value empty", {field("a", ""), field("b", " \t\u00a0")}, {}, "{}", "{}"},
      {"trimmed", {field("a", " 2 \n")}, {}, R"({"a":"2"})", R"({"a":{"value":2,"unit":""}})"},
      {"the target's field is not sent", {field("a", "1"), field("t", "9")}, "t", R"({"a":"1"})",
       R"({"a":{"value":1,"unit":""}})"},
      {"a unit of the kind", {field("a", "5", "number", "m", " cm ")}, {}, R"({"a":"5 cm"})",
       R"({"a":{"value":5,"unit":"cm"}})"},
      {"an empty unit", {field("a", "5", "number", "m", "")}, {}, R"({"a":"5"})",
       R"({"a":{"value":5,"unit":""}})"},
      {"dimensionless ignores a typed unit", {field("a", "5", "number", "1", "kg")}, {},
       R"({"a":"5"})", R"({"a":{"value":5,"unit":""}})"},
      {"a boolean", {field("flag", "true", "boolean")}, {}, R"({"flag":"true"})",
       R"({"flag":{"value":true,"unit":""}})"},
      {"a later field replaces in place", {field("a", "1"), field("b", "2"), field("a", "3")}, {},
       R"({"a":"3","b":"2"})", R"({"a":{"value":3,"unit":""},"b":{"value":2,"unit":""}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapabilityInputs in;
    in.key = "k";
    in.fields = c.fields;
    in.target = c.target;
    BuiltRequest b = build_request(in);
    EXPECT_EQ(ov::json::write(b.request.get("inputs")), c.inputs);
    // The target is quoted by hand, which works for names that need no JSON escaping.
    EXPECT_EQ(ov::json::write(b.request.get("target")), c.target ? "\"" + *c.target + "\"" : "null");
    EXPECT_EQ(ov::json::write(b.explanation_inputs), c.explained);
  }
}

// The order of the runs is part of the test: the solved one fills the slot, and the unsolved one
// after it must clear what was there.
TEST(ComputeBridge, ComputesAndKeepsTheSolvedAnswerForTheFigures) {
  const ModelDescriptor& descriptor = model_descriptors()[0];
  ComputeOutcome solved = run_compute(descriptor, annuity_rate_example());
  EXPECT_EQ(solved.outcome, "SOLVED");
  EXPECT_TRUE(solved.solved);
  EXPECT_EQ(solved.message, "");
  EXPECT_EQ(solved.request_json, ov::json::write(build_request(annuity_rate_example()).request));
  ASSERT_EQ(solved.rows.size(), 1u);
  EXPECT_EQ(solved.rows[0].name, "rate");
  // Compared as text, so a change in the last digit fails. At this rate, four payments of 263.8 at
  // the ends of the periods are worth 1000 today.
  EXPECT_EQ(solved.rows[0].exact, "0.021844019077515174");
  // rfind from position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(solved.line.rfind("Interest rate of an annuity: the rate r with", 0), 0u);
  EXPECT_EQ(solved.assumptions.size(), 4u);
  EXPECT_GE(solved.elapsed_ms, 0.0);
  ASSERT_TRUE(solved_answer_slot());
  EXPECT_EQ(solved_answer_slot()->answer.outcome, "SOLVED");
  // The key is an array of capability, inputs and target, the same values as in the request but
  // without their names.
  EXPECT_EQ(solved_answer_slot()->cache_key, R"(["annuity_rate",{"present_value":"1000","payment":"263.8","periods":"4"},null])");

  CapabilityInputs empty = annuity_rate_example();
  // With every value cleared nothing is sent, so the solver asks for input instead of reporting a
  // wrong one.
  for (InputField& f : empty.fields) f.value.clear();
  ComputeOutcome needs = run_compute(descriptor, empty);
  EXPECT_EQ(needs.outcome, "NEEDS_INPUT");
  EXPECT_FALSE(needs.solved);
  EXPECT_FALSE(needs.message.empty());
  EXPECT_TRUE(needs.rows.empty() && needs.line.empty() && needs.assumptions.empty());
  EXPECT_FALSE(needs.explanation);
  EXPECT_FALSE(solved_answer_slot());  // an unsolved computation empties the slot

  CapabilityInputs wrong = annuity_rate_example();
  // Relies on present_value being the first field of the example; the message below names it.
  wrong.fields[0].value = "abc";
  ComputeOutcome invalid = run_compute(descriptor, wrong);
  EXPECT_EQ(invalid.outcome, "INVALID_INPUT");
  EXPECT_EQ(invalid.message, "present_value='abc' is not a number.");
}

// The page's field texts reach the solver as typed, so a number is read by the engine's one
// rule: a grouped cash flow stays whole, a percent goes to the rate.
TEST(ComputeBridge, FieldTextsAreReadByTheSolver) {
  const ModelDescriptor& descriptor = model_descriptors()[0];
  struct Case {
    const char* rate;
    const char* cash_flows;
    std::string outcome;  // the NPV's exact text, or the message
  };
  // A comma followed by a blank separates items, while one between digits groups them: "-1,000,
  // 300" is -1000 and 300. At 10% the flows give -1000 + 272.73 + 330.58 + 375.66, about -21.04.
  // Without any blanks the list is ambiguous and is refused rather than guessed at.
  const Case cases[] = {
      {"10%", "-1,000, 300, 400, 500", "-21.036814425244188"},
      {"0.1", "-1,000 300 400 500", "-21.036814425244188"},
      {"0.1", "-1,000,300,400,500",
       "cash_flows: '-1,000,300,400,500' can be read as one number or as several; separate the "
       "items with ', ', ';' or blanks (as in 1,000, 300), or write each number without commas."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " and " + c.cash_flows);
    std::optional<CapabilityInputs> npv = capability_input_fields("npv");
    ASSERT_TRUE(npv);
    // Each field not named rate receives the cash flows, so a further field in npv would get that
    // text too.
    for (InputField& f : npv->fields) f.value = f.name == "rate" ? c.rate : c.cash_flows;
    ComputeOutcome outcome = run_compute(descriptor, *npv);
    // An unsolved outcome has no rows, so its message is compared and the row checks are skipped.
    if (!outcome.solved) {
      EXPECT_EQ(outcome.message, c.outcome);
      continue;
    }
    ASSERT_FALSE(outcome.rows.empty());
    EXPECT_EQ(outcome.rows[0].name, "npv");
    EXPECT_EQ(outcome.rows[0].exact, c.outcome);
  }
}

}  // namespace
}  // namespace orvane
