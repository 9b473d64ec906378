// Numbers typed as text read one way in every kind of input, and a text that cannot be
// read is refused with its cause: grouping, blanks, a percent sign, a number beyond the
// doubles, a list whose commas read two ways, a request of another shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/solve.h"
#include "num/number_text.h"
#include "pack/load_pack.h"

namespace ov {
namespace {

// One procedure with an input of every shape a number is typed into; only rate and
// rates take a percentage.
constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {"number": {"dim": [], "unit": "1"}},
  "relations": [],
  "procedures": [
    {"key": "reading", "name": "Reading", "primary": "out", "method": "m", "native": true,
     "structured_example": "solve('reading', amount=1)",
     "inputs": [
       {"symbol": "amount", "meaning": "an amount", "kind": "number", "type": "number", "required": false},
       {"symbol": "rate", "meaning": "a rate as a decimal", "kind": "number", "type": "number", "required": false, "percent": true},
       {"symbol": "count", "meaning": "a count", "kind": "number", "type": "integer", "required": false},
       {"symbol": "values", "meaning": "amounts", "kind": "number", "type": "vector", "required": false},
       {"symbol": "rates", "meaning": "rates as decimals", "kind": "number", "type": "vector", "required": false, "percent": true},
       {"symbol": "grid", "meaning": "a matrix", "kind": "number", "type": "matrix", "required": false}],
     "outputs": [{"symbol": "out", "meaning": "out", "kind": "number", "expr": null}]}
  ]
})json";

thread_local CoercedInputs last_inputs;

ProcedureResult recording_runner(std::string_view, const CoercedInputs& inputs) {
  last_inputs = inputs;
  return ProcedureSolved{{{"out", json::Value::from_double(1)}}, 0.0};
}

const Model& fixture() {
  static const Model model = [] {
    PackResult<ModelPackage> loaded = load_pack_text(kFixture);
    if (!loaded.ok()) ADD_FAILURE() << loaded.error();
    return Model{std::move(loaded).value(), recording_runner};
  }();
  return model;
}

InputValue J(const std::string& json) { return input_value_from_json(json::parse(json).value()); }

std::string list_text(const std::vector<double>& xs) {
  std::string out = "[";
  for (size_t i = 0; i < xs.size(); ++i) out += (i ? ", " : "") + num::float_repr(xs[i]);
  return out + "]";
}

// What the procedure received for the one given input ("1000.0", "7", "[1.0, 2.0]",
// "rows [1.0] [2.0]"), or the answer's message.
std::string read_as(const char* name, InputValue value) {
  const std::vector<GivenInput> given = {{name, std::move(value)}};
  Answer a = solve(fixture(), "reading", given, std::nullopt);
  if (a.outcome != "SOLVED") return a.message;
  const CoercedInput& c = last_inputs.at(name);
  if (auto* n = std::get_if<CoercedNumber>(&c)) return num::float_repr(n->value);
  if (auto* i = std::get_if<CoercedInteger>(&c)) return std::to_string(i->value);
  if (auto* l = std::get_if<CoercedNumberList>(&c)) return list_text(l->values);
  if (auto* m = std::get_if<CoercedMatrix>(&c)) {
    std::string out = "rows";
    for (const auto& row : m->rows) out += " " + list_text(row);
    return out;
  }
  return "?";
}

struct Case {
  const char* input;
  std::string given;
  std::string read;
  bool json = false;  // `given` is the request's JSON value rather than a typed text
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + (c.json ? " given JSON " : " given the text ") + c.given);
    EXPECT_EQ(read_as(c.input, c.json ? J(c.given) : InputValue(c.given)), c.read);
  }
}

constexpr const char* kGrouping =
    " is not a number: commas and blanks inside a number group its digits in threes (12,500 or "
    "12 500), and its decimal mark is a point (1.5).";
constexpr const char* kBothWays =
    " can be read as one number or as several; separate the items with ', ', ';' or blanks (as "
    "in 1,000, 300), or write each number without commas.";

TEST(TypedInputs, ListItemsKeepTheirGroupedNumbersWhole) {
  check({
      {"values", "-1,000, 300, 400, 500", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-1,000 300 400 500", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-1,000;300; 400", "[-1000.0, 300.0, 400.0]"},
      {"values", "[-1,000, 300]", "[-1000.0, 300.0]"},
      {"values", "1,000,000, 5", "[1000000.0, 5.0]"},
      {"values", "-100,50,60", "[-100.0, 50.0, 60.0]"},  // bare commas separate every item
      {"values", "[0.5,1.25,2]", "[0.5, 1.25, 2.0]"},
      {"values", "1,5", "[1.0, 5.0]"},
      {"values", "1,000,300", std::string("values: '1,000,300'") + kBothWays},
      {"values", "-1,000,300,400,500", std::string("values: '-1,000,300,400,500'") + kBothWays},
      {"values", "[100,200,300]", std::string("values: '[100,200,300]'") + kBothWays},
      {"values", "1,000,50", std::string("values: '1,000,50'") + kBothWays},
      {"values", "1,000", std::string("values: '1,000'") + kBothWays},
      {"values", "1,5, 6", std::string("values: '1,5'") + kGrouping},
      {"grid", "1,000 2; 3 4", "rows [1000.0, 2.0] [3.0, 4.0]"},
      {"grid", "[[1,2],[3,4]]", "rows [1.0, 2.0] [3.0, 4.0]"},
      {"grid", "100,200; 3,4",
       "grid: '100,200' can be read as one number or as several; separate the items with ', ' or "
       "blanks (as in 1,000, 300), or write each number without commas."},
  });
}

// Where ", ", ";", tabs or line breaks separate the items, blanks inside an item group its
// digits; a text that blanks alone separate, or whose bare commas may also separate, reads
// two ways and is refused with the way to write it.
TEST(TypedInputs, BlanksGroupDigitsOnlyWhereTheTextSaysWhichWay) {
  const std::string blanks =
      " can be read as one number or as several, since blanks may group the digits of a number "
      "in threes; separate the items with ', ' or ';' (as in -250 000, 300 000).";
  check({
      {"values", "-250 000, 300 000", "[-250000.0, 300000.0]"},
      {"values", "-250 000; 300 000", "[-250000.0, 300000.0]"},
      {"values", "20 000, 35 000, 50 000, 120 000", "[20000.0, 35000.0, 50000.0, 120000.0]"},
      {"values", "[1 000 000.5, 2]", "[1000000.5, 2.0]"},
      {"values", "0.1, 0.2 0.3", "[0.1, 0.2, 0.3]"},  // no grouping there: blanks separate
      {"values", "250 000", "[250000.0]"},            // "000" is no number of its own
      {"values", "1 000 000 5", "[1000000.0, 5.0]"},
      {"values", "1 2 3", "[1.0, 2.0, 3.0]"},
      {"values", "-1,000 300 400 500", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-250 000 300 000", "values: '-250 000 300 000'" + blanks},
      {"values", "100 200 300", "values: '100 200 300'" + blanks},
      {"values", "[-1000 300 400]", "values: '[-1000 300 400]'" + blanks},
      {"grid", "1 100, 2; 2 300, 1", "rows [1100.0, 2.0] [2300.0, 1.0]"},
      {"grid", "100 200; 3 4",
       "grid: '100 200' can be read as one number or as several, since blanks may group the digits "
       "of a number in threes; separate the items with ', ' (as in -250 000, 300 000)."},
  });
}

TEST(TypedInputs, ACommaThatMaySeparateIsNotTakenAsGrouping) {
  check({
      {"values", "-1000, 300,400, 500",
       "values: '300,400' can be read as one number or as several; write 300400 for one number, "
       "or 300, 400 for separate numbers."},
      {"values", "1,500, 2,250,750",
       "values: '1,500' can be read as one number or as several; write 1500 for one number, or "
       "1, 500 for separate numbers."},
      {"values", "-1,000, 300", "[-1000.0, 300.0]"},  // "000" is no number of its own
      {"values", "2,050, 1,000,000", "[2050.0, 1000000.0]"},
      // a comma before digits that do not start with a 0 may separate, after a group too
      {"values", "1,000,300, 5",
       "values: '1,000,300' can be read as one number or as several; write 1000300 for one number, "
       "or 1,000, 300 for separate numbers."},
      {"values", "2,050, 1,000,500",
       "values: '1,000,500' can be read as one number or as several; write 1000500 for one number, "
       "or 1,000, 500 for separate numbers."},
      {"values", "2,500,750, 5",
       "values: '2,500,750' can be read as one number or as several; write 2500750 for one number, "
       "or 2, 500, 750 for separate numbers."},
      {"values", "1,500; 2,500", "[1500.0, 2500.0]"},  // no ", ": the commas group
      {"values", "-1,,000, 300", std::string("values: '-1,,000'") + kGrouping},
      {"values", "-1,,000", std::string("values: '-1,,000'") + kBothWays},
      {"values", "0,123, 5", std::string("values: '0,123'") + kGrouping},
      {"values", "0,123", std::string("values: '0,123'") + kBothWays},
      {"values", "1_2, 3", std::string("values: '1_2'") + kGrouping},
      {"values", "1_000, 3", "[1000.0, 3.0]"},
      {"values", "5%,-3%,8%, 1", "values: '5%' is a percentage, but values is not a rate or a share: write it without the % sign."},
      {"amount", "0,123", std::string("amount: '0,123'") + kGrouping},
      {"amount", "1_2", std::string("amount: '1_2'") + kGrouping},
      {"count", "0,123", std::string("count: '0,123'") + kGrouping},
  });
}

// A column or a row pasted from a spreadsheet: line breaks (LF or CR-LF) and tabs
// separate the items, and the numbers keep their grouping.
TEST(TypedInputs, LineBreaksAndTabsSeparateItems) {
  check({
      {"values", "-1,000\n300\n400\n500\n", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-250 000\r\n300 000\r\n", "[-250000.0, 300000.0]"},
      {"values", "-1,000\t300\t400", "[-1000.0, 300.0, 400.0]"},
      {"values", "1,500\n2,500", "[1500.0, 2500.0]"},
      {"values", "1\t2\n3\t4", "[1.0, 2.0, 3.0, 4.0]"},
      {"rates", "5 %\n-3 %\n8 %", "[0.05, -0.03, 0.08]"},
      {"grid", "1\t2;\n3\t4", "rows [1.0, 2.0] [3.0, 4.0]"},
      {"grid", "1 200\t2;\n3\t4", "rows [1200.0, 2.0] [3.0, 4.0]"},
  });
}

// The refusal of item `position` of the values text, which is empty.
std::string empty_item(const char* text, int position) {
  return "values: item " + std::to_string(position) + " of " + num::str_repr(text) +
         " is empty; write 0 there for a zero (an empty item is not skipped, since every item after "
         "it would move one place earlier).";
}

// An empty item between two others, or before the first, is refused with its place: dropped,
// it would move every later item one place earlier. Separators of different kinds side by
// side make one, and those after the last item end the list.
TEST(TypedInputs, AnEmptyItemIsRefusedWithItsPlace) {
  check({
      {"values", "-1000,,300", empty_item("-1000,,300", 2)},
      {"values", "-1000, , 300", empty_item("-1000, , 300", 2)},
      {"values", "-1000, 300,, 400", empty_item("-1000, 300,, 400", 3)},
      {"values", "-1000;;300", empty_item("-1000;;300", 2)},
      {"values", "-1000\n\n300\n400", empty_item("-1000\n\n300\n400", 2)},
      {"values", "-1000\r\n\r\n300", empty_item("-1000\r\n\r\n300", 2)},
      {"values", "-1000\t\t300", empty_item("-1000\t\t300", 2)},
      {"values", ", 300, 400", empty_item(", 300, 400", 1)},
      {"values", "[-1000,,300]", empty_item("[-1000,,300]", 2)},
      {"values", "-1000,\n300,\n400", "[-1000.0, 300.0, 400.0]"},
      {"values", "-1000;\n300", "[-1000.0, 300.0]"},
      {"values", "-1000\r\n300\r\n", "[-1000.0, 300.0]"},
      {"values", "-1000, 300, 400,", "[-1000.0, 300.0, 400.0]"},
      {"values", "-1000, 300, , ", "[-1000.0, 300.0]"},
      {"grid", "1, , 2; 3, 4, 5",
       "grid: item 2 of '1, , 2' is empty; write 0 there for a zero (an empty item is not skipped, since "
       "every item after it would move one place earlier)."},
  });
}

// A separator after the last item ends the list in every form: the bare commas of
// "-1000,300,400," still separate, and a trailing ";" or "," changes no reading or refusal.
TEST(TypedInputs, ATrailingSeparatorReadsAsNone) {
  check({
      {"values", "-1000,300,400,500,", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-1000,300,400,500, ", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-1000,300,400,500;", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "-1000,300,400,500,,", "[-1000.0, 300.0, 400.0, 500.0]"},
      {"values", "[-1000,300,400,]", "[-1000.0, 300.0, 400.0]"},
      {"values", "-1,000, 300, 400,", "[-1000.0, 300.0, 400.0]"},
      {"values", "1 2 3,", "[1.0, 2.0, 3.0]"},
      {"values", "5,", "[5.0]"},
      {"values", "1,000,300,", std::string("values: '1,000,300,'") + kBothWays},
      {"values", "100 200;", "values: '100 200;' can be read as one number or as several, since blanks may group "
                             "the digits of a number in threes; separate the items with ', ' or ';' (as in -250 000, "
                             "300 000)."},
      // An empty item between bare commas is named by its place, in every form.
      {"values", "1,,2, 3", empty_item("1,,2, 3", 2)},
      {"values", "1,,2,3", empty_item("1,,2,3", 2)},
      {"values", "1, 2,,3", empty_item("1, 2,,3", 3)},
      {"values", "-1,,000, 300", std::string("values: '-1,,000'") + kGrouping},
  });
}

// The same text gives the same number, or the same refusal, as an amount, a whole number,
// an item of a list and a cell of a matrix.
TEST(TypedInputs, OneRuleForEveryKindOfInput) {
  struct Reading {
    std::string text, number, whole;  // number: as a double; whole: as an integer input
  };
  const Reading readings[] = {
      {"1,000", "1000.0", "1000"},
      {"-1,234,567", "-1234567.0", "-1234567"},
      {"1,000.5", "1000.5", "not whole"},
      {"$1,000", "1000.0", "1000"},
      {"-$5", "-5.0", "-5"},
      {"\u22125", "-5.0", "-5"},
      {"250 000", "250000.0", "250000"},
      {"1,23", "grouping", "grouping"},
      {"1,2", "grouping", "grouping"},
      {",5", "grouping", "grouping"},
      {"5,", "grouping", "grouping"},
      {"1,,000", "grouping", "grouping"},
      {"5 5", "grouping", "grouping"},
      {"5%", "percentage", "percentage"},
      {"1e400", "too large", "too large"},
      {"1e-999", "too small", "too small"},
      {"5 apples", "not a number", "not a number"},
  };
  // A message by its cause, a number as it stands.
  auto cause = [](const std::string& read) -> std::string {
    if (read.find("group its digits") != std::string::npos) return "grouping";
    if (read.find("is a percentage") != std::string::npos) return "percentage";
    if (read.find("is too large") != std::string::npos) return "too large";
    if (read.find("is too small") != std::string::npos) return "too small";
    if (read.find("written exactly") != std::string::npos) return "not whole";
    if (read.find("is not a number") != std::string::npos) return "not a number";
    if (read.starts_with("rows [") || read.starts_with("[")) {
      return read.substr(read.find('[') + 1, read.size() - read.find('[') - 2);
    }
    return read;
  };
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.text);
    const std::string item = "[" + json::write(json::Value::from_string(r.text)) + "]";
    EXPECT_EQ(cause(read_as("amount", r.text)), r.number);
    EXPECT_EQ(cause(read_as("count", r.text)), r.whole);
    EXPECT_EQ(cause(read_as("values", J(item))), r.number);
    EXPECT_EQ(cause(read_as("grid", J("[" + item + "]"))), r.number);
  }
}

TEST(TypedInputs, BlanksGroupThousandsOnly) {
  check({
      {"amount", "250 000", "250000.0"},
      {"amount", "1 234 567.25", "1234567.25"},
      {"amount", "- $ 1 000", "-1000.0"},
      {"amount", " 12 ", "12.0"},
      {"amount", "1 000/4", "250.0"},
      {"rate", "6.5 %", "0.065"},
      {"count", "12 500", "12500"},
      {"amount", "5 5", std::string("amount: '5 5'") + kGrouping},
      {"amount", "1 2 3", std::string("amount: '1 2 3'") + kGrouping},
      {"amount", "1  000", std::string("amount: '1  000'") + kGrouping},
      {"amount", "25 0000", std::string("amount: '25 0000'") + kGrouping},
      {"count", "1 2", std::string("count: '1 2'") + kGrouping},
      {"amount", "5 percent", "amount='5 percent' is not a number."},
  });
}

TEST(TypedInputs, APercentSignOnlyWhereTheInputTakesARateOrShare) {
  auto not_a_percentage = [](const std::string& symbol, const std::string& text) {
    return symbol + ": '" + text + "' is a percentage, but " + symbol +
           " is not a rate or a share: write it without the % sign.";
  };
  check({
      {"rate", "5%", "0.05"},
      {"rate", "-2.5%", "-0.025"},
      {"rates", "5%, -3%, 8%", "[0.05, -0.03, 0.08]"},
      {"rates", "5%,-3%,8%", "[0.05, -0.03, 0.08]"},
      {"rates", "0.05 -3% 8%", "[0.05, -0.03, 0.08]"},
      {"rates", "5 %, -3 %, 8 %", "[0.05, -0.03, 0.08]"},
      {"rates", "5 % -3 % 8 %", "[0.05, -0.03, 0.08]"},
      {"amount", "50%", not_a_percentage("amount", "50%")},
      {"amount", "2500 %", not_a_percentage("amount", "2500 %")},
      {"count", "300%", not_a_percentage("count", "300%")},
      {"values", "5% 2", not_a_percentage("values", "5%")},
      {"grid", "1 5%; 2 3", not_a_percentage("grid", "5%")},
      {"rate", "6%/12", "0.005"},
      {"amount", "50%/2", not_a_percentage("amount", "50%/2")},
  });
}

TEST(TypedInputs, NumbersBeyondTheDoublesAreTooLargeOrTooSmall) {
  const std::string huge(400, '9');
  check({
      {"values", "[1, " + huge + "]", "values: the number " + huge + " is too large.", true},
      {"values", "[1, 1e-999]", "values: the number 1e-999 is too small.", true},
      {"values", "1e400 2", "values: the number 1e400 is too large."},
      {"grid", "[[1e-999]]", "grid: the number 1e-999 is too small.", true},
      {"grid", "1 2; 3 1e400", "grid: the number 1e400 is too large."},
      {"amount", "1e-999", "amount: the number 1e-999 is too small."},
      {"rate", "1e-999", "rate: the number 1e-999 is too small."},
      {"amount", "-1e400", "amount: the number -1e400 is too large."},
      {"amount", "1e400/2", "amount: the number 1e400/2 is too large."},
      {"rate", "0e-999", "0.0"},  // zero written small is still zero
      {"rate", "1e-320", "1e-320"},
  });
  // Numbers of the request itself, which no double holds, keep their text for the message.
  struct Literal {
    const char* input;
    const char* literal;
    std::string read;
  };
  const Literal literals[] = {
      {"amount", "1e400", "amount: the number 1e400 is too large."},
      {"rate", "-1e-999", "rate: the number -1e-999 is too small."},
      {"count", "1e400", "count: the number 1e400 is too large."},
  };
  for (const Literal& l : literals) {
    SCOPED_TRACE(std::string(l.input) + " given the JSON number " + l.literal);
    EXPECT_EQ(read_as(l.input, input_value_from_literal(l.literal)), l.read);
  }
}

TEST(TypedInputs, ARequestOfAnotherShapeSaysWhatARequestIs) {
  const std::string form =
      "; a request is a JSON object such as {\"key\": \"<capability>\", \"inputs\": {\"<input>\": "
      "<value>, ...}}";
  struct Request {
    std::string text, message;
  };
  const Request requests[] = {
      {"[]", "this is not a solve request but a list" + form},
      {"null", "this is not a solve request but null" + form},
      {"\"reading\"", "this is not a solve request but a text" + form},
      {"{}", "the request has no \"key\" naming the capability" + form},
      {R"({"inputs":{"amount":1}})", "the request has no \"key\" naming the capability" + form},
      {R"({"key":123})", "the request's \"key\" is a number, not a capability's name in quotes" + form},
      {R"({"key":null,"inputs":{}})", "the request's \"key\" is null, not a capability's name in quotes" + form},
      {R"({"key":["reading"]})", "the request's \"key\" is a list, not a capability's name in quotes" + form},
      {R"({"key":"reading","inputs":5})",
       "the request's \"inputs\" is a number, not an object of input names and values" + form},
      {R"({"key":"nope","inputs":{}})", "unknown capability 'nope'"},
      {R"({"key":"reading","inputs":null})", ""},
      {R"({"key":"reading","inputs":[["amount","1,000"]]})", ""},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.text);
    json::ParseResult answer = json::parse(solve_request_text(fixture(), r.text));
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value().get("message").as_string(), r.message);
    EXPECT_EQ(answer.value().get("outcome").as_string(), r.message.empty() ? "SOLVED" : "INVALID_INPUT");
  }
}

}  // namespace
}  // namespace ov
