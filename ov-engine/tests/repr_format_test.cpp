/*
 * Checks the text that Python-style values turn into: value_repr and value_to_string for whole
 * values, format_value for format specs. Each table pairs a value with its expected text, and
 * show() turns results and errors alike into strings, so failures are compared the same way as
 * successes. Integers too long for decimal conversion get their own test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "py/arith.h"
#include "py/format.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

TEST(Repr, ValuesReadAsPythonWritesThem) {
  PyValue self = L({I(1)});
  // The list now holds itself, as in Python's a.append(a). Printing has to notice the inner
  // occurrence and write [...] instead of recursing without end.
  list_cell(self).items.push_back(self);
  struct Case {
    PyValue v;
    std::string repr, str;
  };
  // repr and str part ways only for strings and fractions here: a whole Fraction(5, 1) is just 5
  // as str. The set prints as {2, 1}, in the order given, and the complex case keeps the sign of
  // its negative zero.
  const Case cases[] = {
      {T({I(1)}), "(1,)", "(1,)"},
      {T({}), "()", "()"},
      {L({S("a"), F(0.1)}), "['a', 0.1]", "['a', 0.1]"},
      {D({{S("k"), I(1)}}), "{'k': 1}", "{'k': 1}"},
      {D({{T({I(1), I(2)}), S("x")}}), "{(1, 2): 'x'}", "{(1, 2): 'x'}"},
      {Set({}), "set()", "set()"},
      {Set({I(2), I(1)}), "{2, 1}", "{2, 1}"},
      {Frac(3, 4), "Fraction(3, 4)", "3/4"},
      {Frac(-1, 2), "Fraction(-1, 2)", "-1/2"},
      {Frac(5, 1), "Fraction(5, 1)", "5"},
      {S("it's"), "\"it's\"", "it's"},
      {None(), "None", "None"},
      {B(false), "False", "False"},
      {C(1, -0.0), "(1-0j)", "(1-0j)"},
      {self, "[1, [...]]", "[1, [...]]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value_repr(c.v), c.repr);
    EXPECT_EQ(value_to_string(c.v), c.str);
  }
  list_cell(self).items.pop_back();  // break the cycle so the list is freed
}

TEST(Repr, BigIntegersBeyondTheDigitLimit) {
  PyValue ten_4300 = op_pow(I(10), I(4300)).value();
  PyValue just_below = op_sub(ten_4300, I(1)).value();
  // 10^4300 - 1 is 4300 nines, the longest length still written out; adding 1 gives 4301 digits.
  EXPECT_EQ(value_repr(just_below).size(), 4300u);
  // The bit count is floor(4300 * log2(10)) + 1 = 14284 + 1. No decimal digits are shown past the
  // limit.
  EXPECT_EQ(value_repr(ten_4300), "<int of 14285 bits>");
  EXPECT_EQ(value_repr(op_pow(I(2), I(19999)).value()), "<int of 20000 bits>");
}

TEST(FormatValue, PicksThePresentationByKind) {
  struct Case {
    PyValue v;
    const char* spec;
    std::string expected;  // show() of the result
  };
  // Ties go to the even digit: 0.125 is 12.5%, hence 12%. A negative fraction that rounds to zero
  // keeps its sign, and the huge precision on 1/4 is cut to 65535 decimals, "25" and then zeros.
  // The range check falls on the fraction's value: 10^400 / 3 overflows, while 10^300 / 3 still
  // fits a double.
  const Case cases[] = {
      {F(0.125), ".0%", "str '12%'"},
      {F(0.5), ".0%", "str '50%'"},
      {F(1.0), "g", "str '1'"},
      {F(123456789.0), "g", "str '1.23457e+08'"},
      {I(5), "g", "str '5'"},
      {I(5), "", "str '5'"},
      {I(5), ".2f", "str '5.00'"},
      {B(true), "", "str 'True'"},
      {B(true), "d", "str '1'"},
      {F(1.5), "d", "str '1.5'"},
      {F(1234567.891), ",.2f", "str '1,234,567.89'"},
      {S("abc"), "", "str 'abc'"},
      {S("abc"), ">5", "Unsupported(\"format spec >5 for this value\")"},
      {None(), "", "str 'None'"},
      {L({I(1)}), "x", "Unsupported(\"format spec x for this value\")"},
      {Frac(1, 3), ".3f", "str '0.333'"},
      {Frac(1, 3), "g", "str '0.333333'"},
      {Frac(1, 3), "", "str '1/3'"},
      {Frac(-1, 1000), ".2f", "str '-0.00'"},
      {Frac(1, 4), ".99999999999f", "str '0." + std::string(65535, '0').replace(0, 2, "25") + "'"},
      {I(255), "X", "str 'FF'"},
      {I(255), "#o", "str '0o377'"},
      {I(65), "c", "str 'A'"},
      {I(-1), "c", "Value(\"%c arg not in range(0x110000)\")"},
      {I(5), ".2d", "Value(\"Precision not allowed in integer format specifier\")"},
      {C(1, 2), "", "str '(1+2j)'"},
      {C(1, 2), ".2f", "str '1.00+2.00j'"},
      {Big("18446744073709551616"), ",", "str '18,446,744,073,709,551,616'"},
      {Big("18446744073709551616"), "x", "str '10000000000000000'"},
      {Big("18446744073709551616"), ".3g", "str '1.84e+19'"},
      {op_pow(I(10), I(400)).value(), "g", "Overflow"},
      // "_" groups ints and floats formatted as floats (python3: format(353811, '_.2f'))
      {I(353811), "_.2f", "str '353_811.00'"},
      {op_pow(I(2), I(70)).value(), "_.2f", "str '1_180_591_620_717_411_303_424.00'"},
      // a Fraction beyond the doubles is an Overflow, as float() of it is
      {op_mul(Frac(1, 3), op_pow(I(10), I(400)).value()).value(), ",d", "Overflow"},
      {op_mul(Frac(-1, 3), op_pow(I(10), I(400)).value()).value(), "g", "Overflow"},
      {op_mul(Frac(1, 3), op_pow(I(10), I(300)).value()).value(), ".3g", "str '3.33e+299'"},
      {op_pow(I(10), I(4300)).value(), "",
       "Value(\"Exceeds the limit (4300 digits) for integer string conversion; use "
       "sys.set_int_max_str_digits() to increase the limit\")"},
  };
  for (const Case& c : cases) {
    // The value's text is cut to 40 characters because some of the integers run to hundreds of
    // digits or more.
    SCOPED_TRACE(show(c.v).substr(0, 40) + " with '" + c.spec + "'");
    EXPECT_EQ(show(format_value(c.v, c.spec)), c.expected);
  }
}

}  // namespace
}  // namespace ov::py
