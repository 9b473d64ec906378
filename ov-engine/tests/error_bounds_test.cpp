#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "expr/eval_with_error.h"
#include "expr/magnitude.h"
#include "expr/read_expr_node.h"
#include "json/json.h"

namespace ov::expr {
namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr double kInf = HUGE_VAL;

ExprNode node(std::string_view json_text) {
  const json::ParseResult parsed = json::parse(json_text);
  if (!parsed) {
    ADD_FAILURE() << json_text << ": " << parsed.error();
    return ExprNode::number(NAN);
  }
  auto n = read_expr_node(parsed.value());
  if (!n) {
    ADD_FAILURE() << json_text << ": " << n.error();
    return ExprNode::number(NAN);
  }
  return std::move(n).value();
}

// Trees used by several tests.
// 1 - (1 - 2^-53·2): a tiny value swamped by the rounding of its terms.
constexpr const char* kCancelled = R"({"+": [{"n": 1}, {"n": -0.9999999999999999}]})";
// 0 · 1e200 · 1e200: the zero factor's bound times the others' moduli is 0 · inf.
constexpr const char* kZeroTimesHuge = R"({"*": [{"n": 0}, {"n": 1e200}, {"n": 1e200}]})";
// 1 / (1 / (1 - 1)): the value 0 with an infinite bound.
constexpr const char* kZeroUnbounded =
    R"({"^": [{"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": -1}]}, {"n": -1}]})";
// 1e300 · 1e300 overflows, but its decimal exponent is known.
constexpr const char* kHuge = R"({"*": [{"n": 1e300}, {"n": 1e300}]})";

TEST(EvalWithError, BoundsPerNodeKind) {
  struct Case {
    const char* json;
    double re, im, err;
  };
  const double ln2 = 0.6931471805599453;
  const double sin1 = 0.8414709848078965;
  const Case cases[] = {
      {R"({"+": []})", 0, 0, 0},
      {R"({"*": []})", 1, 0, kEps},
      {R"({"n": -3})", -3, 0, 3 * kEps},
      {R"({"c": [3, 4]})", 3, 4, 5 * kEps},
      {R"({"s": "x"})", 2, 0, 2 * kEps},
      // Bounds of the terms plus one rounding per term.
      {R"({"+": [{"n": 1}, {"s": "x"}]})", 3, 0, 3 * kEps + kEps * 3},
      // Relative bounds once over the product, plus one rounding for the whole product.
      {R"({"*": [{"n": 3}, {"s": "x"}]})", 6, 0, (kEps + kEps + kEps) * 6},
      // A zero factor brings its absolute bound times the other moduli: 4eps · 5.
      {R"({"*": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 5}]})", 0, 0, 4 * kEps * 5},
      // x^3 at x = 2: eps·8 + 8·(3eps·ln 2 + 3·2eps/2).
      {R"({"^": [{"s": "x"}, {"n": 3}]})", 8, 0, kEps * 8 + 8 * (3 * kEps * ln2 + 3 * kEps)},
      // 0^2 with a base bound 4eps: eps·0 + (4eps)^2.
      {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 2}]})", 0, 0, 16 * kEps * kEps},
      // 0^0 with the same base is exactly 1 (b^0 is 1 for every b): one rounding, not eb^0.
      {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 0}]})", 1, 0, kEps},
      // ... but an exponent that is only near 0 leaves the base's error its full weight.
      {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"+": [{"n": 1}, {"n": -1}]}]})", 1, 0, 1 + kEps},
      {R"({"f": "sin", "a": [{"n": 1}]})", sin1, 0, kEps + 2 * kEps * sin1},
      // At asin's singularity the square-root bound replaces the huge linear one.
      {R"({"f": "asin", "a": [{"n": 1}]})", 1.5707963267948966, 0,
       std::sqrt(2 * kEps) + 2 * kEps * 1.5707963267948966},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto v = eval_with_error(node(c.json), QuantityValues{{"x", 2.0}});
    ASSERT_TRUE(v.ok()) << v.error();
    EXPECT_EQ(v->re, c.re);
    EXPECT_EQ(v->im, c.im);
    EXPECT_DOUBLE_EQ(v->err, c.err);
  }
}

TEST(EvalWithError, UnboundedCases) {
  // A negative power of a base whose bound reaches its modulus: the value is still returned.
  const auto inverse = eval_with_error(node(std::string("{\"^\": [") + kCancelled +
                                            R"(, {"n": -1}]})"),
                                       {});
  ASSERT_TRUE(inverse.ok());
  EXPECT_DOUBLE_EQ(inverse->re, 1.0 / 1.1102230246251565e-16);
  EXPECT_EQ(inverse->err, kInf);

  const auto unbounded = eval_with_error(node(kZeroUnbounded), {});
  ASSERT_TRUE(unbounded.ok());
  EXPECT_EQ(unbounded->re, 0.0);
  EXPECT_EQ(unbounded->err, kInf);

  EXPECT_EQ(eval_with_error(node(R"({"f": "log", "a": [{"s": "x"}]})"), {}).error(),
            "no value for x");
}

// 0 · inf inside a bound gives NaN; it must count as an unknown (infinite) error, never let a
// comparison such as "bound <= |v|/2" or "bound > 0" fall through as if it were small.
TEST(EvalWithError, NanBoundActsAsInfinite) {
  const auto zero_times_huge = eval_with_error(node(kZeroTimesHuge), {});
  ASSERT_TRUE(zero_times_huge.ok());
  EXPECT_EQ(zero_times_huge->re, 0.0);
  EXPECT_EQ(zero_times_huge->err, kInf);

  // Squared, the NaN-bound zero must get the verdict of a zero with an infinite bound; read
  // literally, "0^2 with base bound NaN" would come out as exactly 0 with bound 0.
  const std::string squared_nan = std::string("{\"^\": [") + kZeroTimesHuge + R"(, {"n": 2}]})";
  const std::string squared_inf = std::string("{\"^\": [") + kZeroUnbounded + R"(, {"n": 2}]})";
  for (const std::string& json : {squared_nan, squared_inf}) {
    SCOPED_TRACE(json);
    const ExprNode n = node(json);
    const auto v = eval_with_error(n, {});
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->re, 0.0);
    EXPECT_EQ(v->err, kInf);
    EXPECT_FALSE(value_resolved(n, {}));
  }

  // And a negative power of it is unbounded, as for an infinite base bound.
  const auto inverse =
      eval_with_error(node(std::string("{\"^\": [") + kZeroTimesHuge + R"(, {"n": -1}]})"), {});
  ASSERT_TRUE(inverse.ok());
  EXPECT_EQ(inverse->err, kInf);

  // A sum carrying it is unresolved, not resolved to within NaN.
  const ExprNode sum = node(std::string("{\"+\": [") + kZeroTimesHuge + R"(, {"n": 1}]})");
  EXPECT_EQ(eval_with_error(sum, {})->err, kInf);
  EXPECT_FALSE(value_resolved(sum, {}));
}

TEST(Magnitude, DecimalExponents) {
  struct Case {
    std::string json;
    std::optional<double> log10;
  };
  const Case cases[] = {
      {R"({"f": "exp", "a": [{"n": 1000}]})", 434.2944819032518},
      {R"({"^": [{"n": 10}, {"n": 400}]})", 400},
      {kHuge, 600},
      // One term dominates by more than 17 decades.
      {std::string("{\"+\": [") + kHuge + R"(, {"n": 1}]})", 600},
      // Two equal overflowing terms, or terms only 10 decades apart: no dominant term.
      {std::string("{\"+\": [") + kHuge + ", " + kHuge + "]}", std::nullopt},
      {std::string("{\"+\": [") + kHuge + R"(, {"*": [{"n": 1e290}, {"n": 1e300}]}]})",
       std::nullopt},
      {R"({"*": [{"n": 2}, {"n": 50}]})", 2},
      {R"({"*": []})", 0},
      {R"({"+": []})", std::nullopt},
      {R"({"n": 0})", std::nullopt},
      {R"({"n": -1e-5})", -5},
      {R"({"^": [{"n": 10}, {"c": [1, 1]}]})", std::nullopt},
      {R"({"f": "exp", "a": [{"c": [1, 1]}]})", std::nullopt},
      {R"({"s": "missing"})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto m = magnitude_log10(node(c.json), {});
    ASSERT_EQ(m.has_value(), c.log10.has_value());
    if (m) {
      EXPECT_DOUBLE_EQ(*m, *c.log10);
    }
  }
  EXPECT_DOUBLE_EQ(*log10_abs(node(R"({"c": [0, -100]})"), {}), 2.0);
  EXPECT_FALSE(log10_abs(node(kHuge), {}).has_value());
}

TEST(Magnitude, Signs) {
  struct Case {
    std::string json;
    std::optional<double> sign;
  };
  const Case cases[] = {
      {R"({"^": [{"n": -2}, {"n": 3}]})", -1},
      {R"({"^": [{"n": -2}, {"n": 2}]})", 1},
      {R"({"^": [{"n": -2}, {"n": 0.5}]})", std::nullopt},
      {R"({"^": [{"n": 2}, {"n": 0.5}]})", 1},
      {R"({"f": "exp", "a": [{"n": 1000}]})", 1},  // overflows, still positive
      {R"({"*": [{"n": -2}, {"n": 3}]})", -1},
      {R"({"*": []})", 1},
      {R"({"+": [{"n": 2}, {"n": -3}]})", -1},
      // Overflowing sum: the sign of its dominant term.
      {std::string(R"({"+": [{"n": 1}, {"*": [{"n": -1e300}, {"n": 1e300}]}]})"), -1},
      {R"({"+": [{"n": 1}, {"n": -1}]})", std::nullopt},
      {R"({"n": 0})", std::nullopt},
      {R"({"c": [1, 1]})", std::nullopt},
      {R"({"f": "sin", "a": [{"n": -1}]})", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(sign_of(node(c.json), {}), c.sign);
  }
}

TEST(Magnitude, Reliability) {
  struct Case {
    std::string json;
    bool resolved;
    bool reliable;
  };
  // 1e16 - 9999999999999998 is 2 with a bound near 9: its exponent is not trustworthy.
  const std::string rough_two = R"({"+": [{"n": 1e16}, {"n": -9999999999999998}]})";
  const Case cases[] = {
      {R"({"n": 1})", true, true},
      {kCancelled, false, true},  // a sum whose terms are reliable and whose magnitude exists
      {rough_two, false, true},
      {kHuge, false, true},
      {R"({"^": [{"n": 10}, {"n": 400}]})", false, true},
      {R"({"f": "exp", "a": [{"n": 1000}]})", false, true},
      // An exponent known to within about 9 leaves the decimal exponent unknown.
      {R"({"^": [{"n": 10}, )" + rough_two + "]}", false, false},
      {R"({"f": "exp", "a": [)" + rough_two + "]}", false, false},
      {R"({"f": "log", "a": [{"n": 0}]})", false, false},
      {R"({"s": "missing"})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const ExprNode n = node(c.json);
    EXPECT_EQ(value_resolved(n, {}), c.resolved);
    EXPECT_EQ(magnitude_reliable(n, {}), c.reliable);
  }
}

}  // namespace
}  // namespace ov::expr
