/*
 * Tables pin how Python values of different kinds compare: equality, ordering, identity,
 * membership and removal of duplicates. value_eq and op_is give a plain yes or no and are checked
 * directly. Ordering and membership can also end in an error, so show_plain renders their result
 * and one expected string covers both outcomes.
 */
#include "py/compare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

TEST(Compare, EqualityAcrossKinds) {
  struct Case {
    const char* label;
    PyValue a, b;
    bool equal;
  };
  PyValue f = make_function([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
  // 9007199254740993 equals 2.0^53 here because as a double it rounds to 9007199254740992. Past 64
  // bits the comparison is exact, so 2^64+1 differs from 2.0^64. 1/3 likewise differs from its
  // nearest double, while 1/2 has an exact one.
  const Case cases[] = {
      {"1 == 1.0", I(1), F(1.0), true},
      {"1.0 == True", F(1.0), B(true), true},
      {"[1, 2] == [1.0, 2]", L({I(1), I(2)}), L({F(1.0), I(2)}), true},
      {"(1, 2) != [1, 2]", T({I(1), I(2)}), L({I(1), I(2)}), false},
      {"{1: 2} == {1.0: 2}", D({{I(1), I(2)}}), D({{F(1.0), I(2)}}), true},
      {"2^53+1 == 2.0^53 through doubles", I(9007199254740993), F(9007199254740992.0), true},
      {"2^64+1 != 2.0^64 exactly", Big("18446744073709551617"), F(18446744073709551616.0), false},
      {"big == float exact", Big("18446744073709551616"), F(18446744073709551616.0), true},
      {"1/2 == 0.5", Frac(1, 2), F(0.5), true},
      {"1/3 != 1/3 float", Frac(1, 3), F(1.0 / 3), false},
      {"Fraction(2) == 2", Frac(2, 1), I(2), true},
      {"nan != nan", F(NAN), F(NAN), false},
      {"1 == 1+0j", I(1), C(1, 0), true},
      {"sets ignore order", Set({I(1), I(2)}), Set({I(2), I(1)}), true},
      {"None == None", None(), None(), true},
      {"None != 0", None(), I(0), false},
      {"0 != None", I(0), None(), false},
      {"'a' == 'a'", S("a"), S("a"), true},
      {"'a' != 'b'", S("a"), S("b"), false},
      {"function != itself", f, f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(value_eq(c.a, c.b), c.equal) << c.label;
  // The list holds the very same f and still does not contain it: membership takes no identity
  // shortcut, and a function is unequal even to itself.
  PyValue holder = L({f});
  EXPECT_EQ(show_plain(op_contains(holder, f)), "false");
}

TEST(Compare, Ordering) {
  struct Case {
    const char* label;
    PyValue a, b;
    std::string lt, le;  // show_plain of op_lt and op_le
  };
  // Both operators are listed because equal operands split them: false for <, true for <=. Sets
  // order by inclusion. NaN makes both false against an int, but is unsupported against a
  // fraction. For a list against a tuple the error names '<' even under <=, whereas set against
  // list names the operator used.
  const Case cases[] = {
      {"abc < abd", S("abc"), S("abd"), "true", "true"},
      {"ab < abc", S("ab"), S("abc"), "true", "true"},
      {"[1, 2] < [1, 3]", L({I(1), I(2)}), L({I(1), I(3)}), "true", "true"},
      {"[1, 2] < (1, 3)", L({I(1), I(2)}), T({I(1), I(3)}), "Type(\"'<' not supported\")",
       "Type(\"'<' not supported\")"},
      {"None < 1", None(), I(1), "Type(\"'<' not supported\")", "Type(\"'<' not supported\")"},
      {"{1} < {1, 2}", Set({I(1)}), Set({I(1), I(2)}), "true", "true"},
      {"{1, 2} < {1, 2}", Set({I(1), I(2)}), Set({I(1), I(2)}), "false", "true"},
      {"set < list", Set({I(1)}), L({I(1)}), "Type(\"unsupported operand for <\")",
       "Type(\"unsupported operand for <=\")"},
      {"1 < nan", I(1), F(NAN), "false", "false"},
      {"1/2 < nan", Frac(1, 2), F(NAN), "Unsupported(\"nan\")", "Unsupported(\"nan\")"},
      {"1/3 < 0.34", Frac(1, 3), F(0.34), "true", "true"},
      {"big < inf", Big("18446744073709551616"), F(INFINITY), "true", "true"},
      {"2^64 < 2^64 as float", Big("18446744073709551616"), F(18446744073709551616.0), "false",
       "true"},
      {"2 <= 2.0", I(2), F(2.0), "false", "true"},
      {"True < 2", B(true), I(2), "true", "true"},
  };
  for (const Case& c : cases) {
    // Two expectations share the label, so it sits in the trace.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(show_plain(op_lt(c.a, c.b)), c.lt);
    EXPECT_EQ(show_plain(op_le(c.a, c.b)), c.le);
  }
}

TEST(Compare, IdentityFollowsPythonsCachedObjects) {
  PyValue list = L({});
  // CPython keeps one shared object for each int from -5 to 256, so 256 is identical to itself and
  // 257, built twice, is not. Lists are identical only when they are the same object, even if both
  // are empty.
  EXPECT_TRUE(op_is(I(256), I(256)));
  EXPECT_FALSE(op_is(I(257), I(257)));
  EXPECT_FALSE(op_is(F(1.0), F(1.0)));
  EXPECT_TRUE(op_is(list, list));
  EXPECT_FALSE(op_is(list, L({})));
  EXPECT_TRUE(op_is(None(), None()));
}

TEST(Compare, Membership) {
  struct Case {
    const char* label;
    PyValue container, item;
    std::string expected;
  };
  // A str searches for substrings, so '' is found in any text, and an int item is a type error. A
  // dict looks at its keys only.
  const Case cases[] = {
      {"'' in 'abc'", S("abc"), S(""), "true"},
      {"'bc' in 'abc'", S("abc"), S("bc"), "true"},
      {"1 in 'abc'", S("abc"), I(1), "Type(\"a str is required\")"},
      {"key in dict", D({{S("k"), I(1)}}), S("k"), "true"},
      {"value not in dict", D({{S("k"), I(1)}}), I(1), "false"},
      {"1.0 in [1]", L({I(1)}), F(1.0), "true"},
      {"x in 5", I(5), I(1), "Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show_plain(op_contains(c.container, c.item)), c.expected) << c.label;
  }
}

TEST(Compare, DedupKeepsTheFirstOfEqualValues) {
  // 1, 1.0 and True are equal, so one survives. The repr shows which: keeping 1.0 would print
  // "[1.0, 2]".
  std::vector<PyValue> kept = dedup_values({I(1), F(1.0), B(true), I(2)});
  EXPECT_EQ(value_repr(make_list(std::move(kept))), "[1, 2]");
}

}  // namespace
}  // namespace ov::py
