/*
 * Checks the path of an expression from JSON text to a complex value: the reader turns JSON into a
 * tree of nodes or a message, the evaluator takes that tree with values for its symbols, and the
 * Lambert W solver is also tested on its own. Failures travel as results carrying a message, and
 * the tests compare these word for word, so changing a message means changing its row here. The
 * order of checks is part of what is tested, since the first failure found is the one reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "expr/eval_node.h"
#include "expr/lambert_w.h"
#include "expr/read_expr_node.h"
#include "json/json.h"

namespace ov::expr {
namespace {

// Broken test JSON comes back as a failure with its own wording, so a typo in a row can't pass for
// a refusal by the reader. The parsed JSON dies on return, so the node is used after the JSON it
// was read from is gone.
ExprResult<ExprNode> read(std::string_view json_text) {
  const json::ParseResult parsed = json::parse(json_text);
  if (!parsed) return ExprFailure{"test JSON does not parse: " + parsed.error()};
  return read_expr_node(parsed.value());
}

// For rows that must read well. A failure is recorded with ADD_FAILURE and a NaN number is
// returned in its place, since a function with a result can't use ASSERT_ and the value of a
// failed result must not be taken.
ExprNode node(std::string_view json_text) {
  auto n = read(json_text);
  if (!n) {
    ADD_FAILURE() << json_text << ": " << n.error();
    return ExprNode::number(NAN);
  }
  return std::move(n).value();
}

// Each row pins one message. Children are read before the parent judges their number, and for
// LambertW the branch is checked after the argument count: two arguments with a symbol as branch
// give "bad LambertW branch", three give "bad LambertW arguments".
TEST(ReadExprNode, RefusesMalformedNodes) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"3", "an expression node must be an object"},
      {"[{\"n\": 1}]", "an expression node must be an object"},
      {R"({"n": "3"})", "bad number"},
      {R"({"n": 1e400})", "bad number"},
      {R"({"n": null, "s": "x"})", "bad number"},  // "n" decides even when it is bad
      {R"({"k": "tau"})", "unknown constant tau"},
      {R"({"c": 5})", "bad complex"},
      {R"({"c": [1]})", "bad complex"},
      {R"({"q": [1]})", "bad number"},
      {R"({"s": 5})", "bad symbol"},
      {R"({"+": 5})", "bad list"},
      {R"({"*": {"n": 1}})", "bad list"},
      {R"({"^": 5})", "bad list"},
      {R"({"^": [{"n": 1}]})", "bad power"},
      {R"({"^": [{"x": 1}]})", "unknown expression node"},  // items are read before counting
      {R"({"+": [{"n": 1}, {"k": "tau"}, {"s": 5}]})", "unknown constant tau"},
      {R"({})", "unknown expression node"},
      {R"({"f": "sin"})", "unknown expression node"},
      {R"({"a": [{"n": 1}]})", "unknown expression node"},
      {R"({"f": "sqrt", "a": [{"n": 4}]})", "unsupported function sqrt"},
      {R"({"f": 3, "a": [{"n": 4}]})", "unsupported function "},
      {R"({"f": "sin", "a": 5})", "bad list"},
      {R"({"f": "sin", "a": []})", "bad list"},
      {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": {"n": 1}})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0}, {"n": 0}]})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"s": "k"}]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"n": 1}, -1]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": -2}]})", "unsupported LambertW branch -2"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 1e20}]})",
       "unsupported LambertW branch 100000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto r = read(c.json);
    // error() is meaningful only on a failed result, so the test stops here if a malformed node
    // was accepted.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.message);
  }
}

// The order meant is the reader's own order of keys, not the order in the JSON: the first row
// writes "s" before "n" and still gets a number. A "k" that isn't text or a "q" that isn't a list
// is passed over, so a later key can decide, whereas a bad "n" fails at once.
TEST(ReadExprNode, FirstKeyInOrderDecides) {
  EXPECT_EQ(node(R"({"s": "x", "n": 2})").kind(), ExprNodeKind::Number);
  EXPECT_EQ(node(R"({"k": 5, "s": "x"})").kind(), ExprNodeKind::Symbol);  // non-text "k" ignored
  EXPECT_EQ(node(R"({"q": 5, "s": "x"})").kind(), ExprNodeKind::Symbol);  // non-list "q" ignored
  EXPECT_EQ(node(R"({"k": "e"})").number_value(), 2.718281828459045);
  EXPECT_EQ(node(R"({"k": "pi"})").number_value(), 3.141592653589793);

  // Items that are not finite numbers read as 0, or 1 for a denominator.
  const ExprNode q = node(R"({"q": ["a", 1e400]})");
  // 1e400 is too large for a double and so reads as the fallback 1, keeping the denominator from
  // being 0. The same 1e400 under "n" is refused.
  EXPECT_EQ(q.kind(), ExprNodeKind::Rational);
  EXPECT_EQ(q.numerator(), 0.0);
  EXPECT_EQ(q.denominator(), 1.0);
  const ExprNode c = node(R"({"c": [null, 2]})");
  EXPECT_EQ(c.kind(), ExprNodeKind::Complex);
  EXPECT_EQ(c.re(), 0.0);
  EXPECT_EQ(c.im(), 2.0);

  // The branch is settled while reading: -1 gives a separate function kind, and 0 gives the same
  // kind as no branch at all.
  const ExprNode lower = node(R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})");
  EXPECT_EQ(lower.function_kind(), ExprFunctionKind::LambertWLower);
  EXPECT_EQ(lower.children().size(), 2u);  // the branch marker stays as an argument
  EXPECT_EQ(node(R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}]})").function_kind(),
            ExprFunctionKind::LambertW);
  EXPECT_EQ(node(R"({"f": "LambertW", "a": [{"s": "x"}]})").function_kind(),
            ExprFunctionKind::LambertW);
}

TEST(ReadExprNode, ListsStopAtTheFirstFailure) {
  const json::ParseResult items = json::parse(R"([{"n": 1}, {"s": 2}, {"k": "tau"}])");
  ASSERT_TRUE(items.ok());
  // The second item fails with "bad symbol", so the unknown constant after it is never reported.
  const auto r = parse_expr_items(items.value().items());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "bad symbol");

  const json::ParseResult good = json::parse(R"([{"n": 1}, {"s": "x"}])");
  const auto list = parse_expr_list(good.value());
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list->size(), 2u);
  // parse_expr_list takes any JSON value and has to check that it is a list, unlike
  // parse_expr_items, which is handed the items already taken out.
  EXPECT_EQ(parse_expr_list(json::Value::object()).error(), "bad list");
}

// Results are complex throughout, so real input can leave the real line: log(-1) is 0 + πi, and
// the cube root of -8 is 1 + 1.732i. Rows without a tolerance demand the exact double, which
// guards the real-number paths against noise from complex arithmetic.
TEST(EvalNode, ComplexValues) {
  struct Case {
    const char* json;
    double x;     // the value of the symbol x
    double re, im;
    double tolerance = 0.0;  // 0: exactly
  };
  const double inf = HUGE_VAL;
  const Case cases[] = {
      {R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", 8, 2, 0},
      {R"({"^": [{"s": "x"}, {"q": [-1, 3]}]})", 8, 0.5, 0},
      // A negative base takes the principal complex cube root, not -2.
      {R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", -8, 1, 1.7320508075688772, 1e-15},
      {R"({"^": [{"n": 5}, {"s": "x"}, {"n": 3}]})", 2, 8, 0},  // [a, b, c] is b^c
      {R"({"^": [{"s": "x"}, {"n": 2}]})", -8, 64, 0},
      {R"({"^": [{"s": "x"}, {"n": 0.5}]})", -2, 0, 1.4142135623730951, 1e-15},
      {R"({"^": [{"s": "x"}, {"n": -1}]})", 0, inf, 0},
      {R"({"^": [{"s": "x"}, {"c": [0, 1]}]})", 0, NAN, 0},
      {R"({"^": [{"c": [0, 1]}, {"n": 2}]})", 0, -1, 0, 1e-15},
      // log(10^400) stays finite although 10^400 overflows.
      {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", 0, 921.0340371976183, 0, 1e-12},
      {R"({"f": "log", "a": [{"s": "x"}]})", -1, 0, 3.141592653589793},
      {R"({"f": "exp", "a": [{"c": [0, 3.141592653589793]}]})", 0, -1, 1.2246467991473532e-16,
       1e-30},
      {R"({"+": [{"n": 1}, {"c": [2, -3]}, {"s": "x"}]})", 4, 7, -3},
      {R"({"*": [{"c": [1, 2]}, {"c": [3, 4]}]})", 0, -5, 10},
      {R"({"*": [{"n": 0}, {"s": "x"}]})", inf, NAN, 0},  // real factors keep im exactly 0
      {R"({"*": []})", 0, 1, 0},
      {R"({"+": []})", 0, 0, 0},
      {R"({"q": [1, 3]})", 0, 1.0 / 3.0, 0},
      {R"({"f": "sin", "a": [{"s": "x"}]})", 1, 0.8414709848078965, 0},
      {R"({"f": "tan", "a": [{"s": "x"}]})", 1, 1.5574077246549023, 0, 1e-15},
      {R"({"f": "asin", "a": [{"s": "x"}]})", 0.5, 0.5235987755982989, 0, 1e-16},
      {R"({"f": "acos", "a": [{"s": "x"}]})", 2, 0, 1.3169578969248166, 1e-15},
      {R"({"f": "atan", "a": [{"s": "x"}]})", 1, 0.7853981633974483, 0},
      {R"({"f": "expm1", "a": [{"s": "x"}]})", 1e-10, 1.00000000005e-10, 0},
      {R"({"f": "log1p", "a": [{"s": "x"}]})", -2, 0, 3.141592653589793},
      {R"({"f": "Abs", "a": [{"c": [3, 4]}]})", 0, 5, 0},
      {R"({"f": "sinh", "a": [{"c": [0, 1]}]})", 0, 0, 0},  // the imaginary part is dropped
      {R"({"f": "cosh", "a": [{"s": "x"}]})", 0, 1, 0},
      {R"({"f": "LambertW", "a": [{"s": "x"}]})", 1, 0.5671432904097838, 0, 1e-15},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})", -0.34657359027997264,
       -1.3862943611198906, 0, 1e-14},  // W-1(-ln2/2) = -2 ln 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SCOPED_TRACE(c.x);
    // Each row binds only x, and rows whose expression has no x simply ignore it.
    const auto v = eval_node(node(c.json), QuantityValues{{"x", c.x}});
    ASSERT_TRUE(v.ok()) << v.error();
    // NaN is unequal even to itself, so an expected NaN needs its own test.
    if (std::isnan(c.re)) {
      EXPECT_TRUE(std::isnan(v->re)) << v->re;
    } else if (c.tolerance == 0.0) {
      EXPECT_EQ(v->re, c.re);
    } else {
      EXPECT_NEAR(v->re, c.re, c.tolerance);
    }
    if (c.tolerance == 0.0) {
      EXPECT_EQ(v->im, c.im);
      // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign is tested apart. It matters because a
      // negative zero can put a later log or root on the other side of its branch cut.
      EXPECT_FALSE(std::signbit(v->im) && c.im == 0.0) << "imaginary part is -0";
    } else {
      EXPECT_NEAR(v->im, c.im, c.tolerance);
    }
  }
}

// Only x has a value here, so every other symbol fails by name, and the name in the message shows
// which child was evaluated first. For LambertW an imaginary part of 1e-6 is refused, while the
// 1e-13 at the end passes as noise.
TEST(EvalNode, Failures) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"s": "y"})", "no value for y"},
      // The first failing child decides; later ones are not evaluated.
      {R"({"+": [{"s": "y"}, {"f": "atan", "a": [{"c": [0, 1]}]}]})", "no value for y"},
      {R"({"*": [{"s": "x"}, {"s": "z"}, {"s": "y"}]})", "no value for z"},
      {R"({"^": [{"s": "a"}, {"s": "b"}]})", "no value for a"},  // base first
      {R"({"f": "atan", "a": [{"c": [0, 1]}]})", "complex atan"},
      {R"({"f": "LambertW", "a": [{"c": [1, 1e-6]}]})", "LambertW of a complex number"},
      {R"({"f": "LambertW", "a": [{"n": -0.4}]})", "LambertW below -1/e has no real value"},
      {R"({"f": "LambertW", "a": [{"n": 0.5}, {"n": -1}]})",
       "the lower branch of LambertW is real only for -1/e <= x < 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto v = eval_node(node(c.json), QuantityValues{{"x", 1.0}});
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(v.error(), c.message);
  }
  // A tiny imaginary part (rounding noise) is tolerated.
  EXPECT_TRUE(eval_node(node(R"({"f": "LambertW", "a": [{"c": [1, 1e-13]}]})"), {}).ok());
}

TEST(LambertW, BranchesAndDomain) {
  struct Case {
    double x;
    bool lower;
    double expected;  // NaN: check w·e^w = x only
  };
  const double minus_inv_e = -0.36787944117144233;
  const Case cases[] = {
      {minus_inv_e, false, -1.0},  // within 2^-49 of the branch point
      {minus_inv_e, true, -1.0},
      {0.0, false, 0.0},
      {2.718281828459045, false, 1.0},
      {-0.34657359027997264, false, -0.6931471805599453},  // W(-ln2/2) = -ln 2
      {-0.34657359027997264, true, -1.3862943611198906},
      {1e300, false, NAN},
      {3.0, false, NAN},
      {-1e-300, true, NAN},
      {-0.2, false, NAN},
      {-0.2, true, NAN},
      {minus_inv_e + 1e-10, false, NAN},  // the series start close to the branch point
      {minus_inv_e + 1e-10, true, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << (c.lower ? " lower" : " principal"));
    const auto w = lambert_w(c.x, c.lower);
    ASSERT_TRUE(w.ok()) << w.error();
    if (!std::isnan(c.expected)) {
      // The allowance grows with the result: about 8e-16 around -1, and 4e-16 at 0.
      EXPECT_NEAR(*w, c.expected, 4e-16 * (1 + std::fabs(c.expected)));
    }
    // This tolerance is relative to x, so for x = 0 it is 0 and the product must be exactly 0.
    EXPECT_NEAR(*w * std::exp(*w), c.x, std::fabs(c.x) * 1e-13);
    // The product check alone would accept the other branch's solution, so the side of -1 is
    // checked as well.
    EXPECT_TRUE(c.lower ? *w <= -1.0 : *w >= -1.0);
  }
  EXPECT_EQ(*lambert_w(HUGE_VAL, false), HUGE_VAL);
  // Comparisons with NaN are false, so a range check alone would let it through; it has a message
  // of its own.
  EXPECT_EQ(lambert_w(NAN, false).error(), "LambertW of NaN");
  EXPECT_EQ(lambert_w(-0.4, false).error(), "LambertW below -1/e has no real value");
  EXPECT_EQ(lambert_w(-HUGE_VAL, false).error(), "LambertW below -1/e has no real value");
  EXPECT_EQ(lambert_w(0.5, true).error(),
            "the lower branch of LambertW is real only for -1/e <= x < 0");
  EXPECT_EQ(lambert_w(HUGE_VAL, true).error(),
            "the lower branch of LambertW is real only for -1/e <= x < 0");
}

}  // namespace
}  // namespace ov::expr
