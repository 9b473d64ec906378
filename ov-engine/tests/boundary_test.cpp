/*
 * Checks the crossings between the engine's Python-like values and the outside: typed inputs
 * becoming values, values becoming JSON, and parsed JSON printed as Python would show it. Each
 * test is a table compared as text, so types show through spelling, such as 2.0 against 2.
 */
#include "py/boundary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "py/arith.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// Numbers in lists and matrices become floats even when whole, so 2 shows as 2.0. An edge without
// a weight becomes a pair, not a triple holding None.
TEST(Boundary, InputsBecomeFreshValues) {
  struct Case {
    CoercedInput input;
    std::string expected;  // show() of the value
  };
  const Case cases[] = {
      {CoercedNumber{2.5}, "float 2.5"},
      {CoercedInteger{7}, "int 7"},
      {CoercedText{"abc"}, "str 'abc'"},
      {CoercedBoolean{true}, "bool True"},
      {CoercedNumberList{{1.5, 2}}, "list [1.5, 2.0]"},
      {CoercedMatrix{{{1, 2}, {3, 4}}}, "list [[1.0, 2.0], [3.0, 4.0]]"},
      {CoercedEdgeList{{{"a", "b", 2.0}, {"b", "c", std::nullopt}}},
       "list [('a', 'b', 2.0), ('b', 'c')]"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(input_to_value(c.input)), c.expected);
}

TEST(Boundary, ResultsBecomeJson) {
  PyValue f = make_function([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
  struct Case {
    PyValue v;
    std::string json;
  };
  // What JSON cannot hold becomes null: NaN, infinities, a function, and 10**4300, whose 4301
  // digits are too many to print. Dict keys are written as text, so 1 and "1" collide and the
  // later entry wins.
  const Case cases[] = {
      {F(-0.0), "0.0"},
      {F(NAN), "null"},
      {F(INFINITY), "null"},
      {F(0.1), "0.1"},
      {I(-3), "-3"},
      {op_pow(I(2), I(100)).value(), "1267650600228229401496703205376"},
      {op_pow(I(10), I(4300)).value(), "null"},
      {C(1, 2), "{\"re\":1.0,\"im\":2.0}"},
      {Frac(1, 3), "0.3333333333333333"},
      {S("a\"b"), "\"a\\\"b\""},
      {T({I(1), None(), B(false)}), "[1,null,false]"},
      {Set({I(2), I(1)}), "[2,1]"},
      {D({{I(1), S("int")}, {S("1"), S("str")}}), "{\"1\":\"str\"}"},
      {D({{T({I(1), I(2)}), I(3)}}), "{\"(1, 2)\":3}"},
      {L({f}), "[null]"},
  };
  for (const Case& c : cases) EXPECT_EQ(json::write(value_to_json(c.v)), c.json) << show(c.v);
}

}  // namespace
}  // namespace ov::py

#include "py/json_text.h"

namespace ov::py {
namespace {

TEST(JsonText, ReadsAsPythonPrintsTheParsedObject) {
  struct Case {
    const char* json;
    const char* text;
  };
  // Integer spelling decides the type: "1e0" prints as a float and "-0" as the int 0, but an
  // integer beyond 64 bits falls back to a float and loses digits.
  const Case cases[] = {
      {"null", "None"},
      {"[true, false]", "[True, False]"},
      {"-0", "0"},
      {"1.0", "1.0"},
      {"1e0", "1.0"},
      {"12345678901234567890", "1.2345678901234567e+19"},
      {"1e999", "nan"},
      {"\"it's\"", "\"it's\""},
      {"{\"k\": [1, \"x\"], \"j\": {}}", "{'k': [1, 'x'], 'j': {}}"},
  };
  for (const Case& c : cases) {
    json::ParseResult parsed = json::parse(c.json);
    ASSERT_TRUE(parsed.ok()) << c.json;
    EXPECT_EQ(format_value_list(parsed.value()), c.text) << c.json;
  }
}

}  // namespace
}  // namespace ov::py
