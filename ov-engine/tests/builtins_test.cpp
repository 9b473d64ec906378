// Builtin functions. Expected texts are Python's repr of the same call
// (python3 -c "print(repr(<call>))"), except the named departures.
#include "py/builtins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/repr.h"

namespace ov::py {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

PyValue I(int64_t i) { return PyValue::from_int(i); }
PyValue F(double d) { return PyValue::from_float(d); }
PyValue S(std::string_view s) { return make_str(s); }
PyValue L(std::vector<PyValue> items) { return make_list(std::move(items)); }
PyValue big(const char* decimal) { return normalize_bigint(num::BigInt(decimal)); }
PyValue frac(long n, long d) { return make_fraction(num::Rational(n, d)); }
// Builds the list through make_float_list, while L() of F() values goes through make_list; the
// tables use both so that each way of building a list is exercised.
PyValue floats(std::initializer_list<double> xs) { return make_float_list(std::vector<double>(xs)); }

// Folds success and failure into one string so that a single table can hold both. An error without
// a message shows its kind alone, as in "error Overflow".
std::string repr_of(const PyResult<PyValue>& r) {
  if (r.failed()) return "error " + r.error().debug_text();
  return value_repr(r.value());
}

// An absent start means the int 0, so an empty list sums to "0" and not "0.0". Ten times 0.1 must
// give 1.0, where plain addition gives 0.9999999999999999. INT64_MAX + 1 must grow into a big
// integer instead of wrapping.
TEST(BuiltinSum, IntsFloatsAndConcatenation) {
  struct Case {
    PyValue items;
    std::optional<PyValue> start;
    std::string expected;
  };
  const Case cases[] = {
      {L({}), {}, "0"},
      {L({}), F(1.5), "1.5"},
      {L({I(1), I(2), I(3)}), {}, "6"},
      {L({I(1), F(2.5)}), {}, "3.5"},
      {floats({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}), {}, "1.0"},
      // Compensated: plain left-to-right addition (and Python 3.11) gives 0.0.
      {floats({1e100, 1.0, -1e100}), {}, "1.0"},
      {floats({1.0, kInf}), {}, "inf"},
      {L({I(INT64_MAX), I(1)}), {}, "9223372036854775808"},
      {L({frac(1, 2), I(1)}), {}, "Fraction(3, 2)"},
      {L({L({I(1)}), L({I(2)})}), L({}), "[1, 2]"},
      {L({S("a"), S("b")}), S(""), "'ab'"},
      {L({I(1), S("a")}), {}, "error Type(\"unsupported operand for +\")"},
      {I(5), {}, "error Type(\"object is not iterable\")"},
      // Departure: a bool start takes the float path, where Python gives the int 4.
      {L({I(1), I(2)}), PyValue::from_bool(true), "4.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.items) + (c.start ? ", start " + value_repr(*c.start) : ""));
    EXPECT_EQ(repr_of(builtin_sum(c.items, c.start)), c.expected);
  }
}

// The sum is rounded once, at the end. Near 1e16 doubles are 2 apart, so 1e16 + 1 lies exactly
// halfway and half-even would go down to 1e16; the extra 1e-16 tips it up to
// 1.0000000000000002e+16. Rounding after each addition would lose that. The result is a float even
// for an empty list or for ints and fractions.
TEST(BuiltinFsum, ExactlyRoundedSum) {
  struct Case {
    PyValue items;
    std::string expected;
  };
  const Case cases[] = {
      {floats({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}), "1.0"},
      {floats({1e100, 1.0, -1e100}), "1.0"},
      {floats({1e16, 1.0, 1e-16}), "1.0000000000000002e+16"},  // the half-even tie step
      {L({}), "0.0"},
      {floats({-0.0}), "0.0"},
      {L({I(1), frac(1, 2)}), "1.5"},
      // Infinities are summed apart from the finite items, as math.fsum does.
      {floats({kInf, 1.0}), "inf"},
      {floats({-kInf, 1.0, 2.0}), "-inf"},
      {floats({kInf, kInf}), "inf"},
      {floats({kInf, -kInf}), "nan"},  // Python raises ValueError
      {L({F(kNan), I(1)}), "nan"},
      // Infinite and nan items decide the sum whatever the finite ones add up to.
      {floats({1e308, -kInf, 1e308}), "-inf"},
      {floats({1e308, kNan, 1e308}), "nan"},
      // A finite total beyond the double range is the infinity of its sign; one back
      // inside it after an intermediate overflow is exact.
      {floats({1e308, 1e308}), "inf"},
      {floats({-1e308, -1e308, 1.0}), "-inf"},
      {floats({1e308, 1e308, -1e308, 0.5}), "1e+308"},
      {floats({1.5e308, 1.5e308, -1.5e308, -1.5e308, 0.1}), "0.1"},
      {L({S("a")}), "error Type(\"a number is required\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.items));
    EXPECT_EQ(repr_of(math_fsum(c.items)), c.expected);
  }
}

// A later item replaces the current best only when it is strictly beyond it, so among equals the
// first one stays: the max of [1, 1.0] is the int 1. NaN compares false with everything, so it
// wins when it comes first and is passed over when it comes later.
TEST(BuiltinMinMax, FirstExtremeWins) {
  struct Case {
    std::vector<PyValue> args;
    bool is_max;
    std::string expected;
  };
  // A single argument is taken as the sequence to search, which is why 5 alone is not iterable;
  // two or more arguments are themselves the candidates. No arguments at all give the same error
  // as an empty list. A string is walked by character, so the two bytes of its last letter stay
  // together.
  const Case cases[] = {
      {{L({})}, true, "error Value(\"max() arg is an empty sequence\")"},
      {{L({})}, false, "error Value(\"min() arg is an empty sequence\")"},
      {{}, true, "error Value(\"max() arg is an empty sequence\")"},
      {{L({I(1), F(1.0)})}, true, "1"},
      {{L({F(1.0), I(1)})}, false, "1.0"},
      {{L({F(kNan), F(1.0)})}, false, "nan"},
      {{L({F(1.0), F(kNan)})}, false, "1.0"},
      {{I(3), I(7)}, true, "7"},
      {{I(3), I(7)}, false, "3"},
      {{S("b\xC3\xA9")}, true, "'\xC3\xA9'"},
      {{I(1), S("a")}, true, "error Type(\"'<' not supported\")"},
      {{I(5)}, true, "error Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) {
    // The cases include is_max in the trace because the same arguments appear for both min and
    // max.
    SCOPED_TRACE(std::string(c.is_max ? "max" : "min") + value_repr(make_tuple(c.args)));
    EXPECT_EQ(repr_of(builtin_min_max(c.args, c.is_max)), c.expected);
  }
}

// Equal items keep their input order in the ascending sort, and reverse then turns the finished
// list around, which swaps equal items too. Strings order by code point, so "B" comes before "a".
// NaN is refused, since it has no place in an ordering and the result would depend on which
// comparisons were made.
TEST(BuiltinSorted, StableAndReversedAsAWhole) {
  struct Case {
    PyValue items;
    bool reverse;
    std::string expected;
  };
  const Case cases[] = {
      {L({I(3), I(1), I(2)}), true, "[3, 2, 1]"},
      {L({I(1), F(1.0)}), false, "[1, 1.0]"},
      // Departure: Python keeps equal items in input order under reverse=True.
      {L({I(1), F(1.0)}), true, "[1.0, 1]"},
      {L({S("b"), S("a"), S("B")}), false, "['B', 'a', 'b']"},
      {S("cab"), false, "['a', 'b', 'c']"},
      {L({I(1), S("a")}), false, "error Type(\"'<' not supported\")"},
      {L({F(1.0), F(kNan)}), false, "error Unsupported(\"nan\")"},
      {I(1), false, "error Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.items));
    EXPECT_EQ(repr_of(builtin_sorted(c.items, c.reverse)), c.expected);
  }
}

// Keys repeat every seven items while int and float alternate, so equal keys differ in type and
// the printed type reveals their input order. Key 0 occurs at i = 0, 7, 14 and so on, giving 0,
// 0.0, 0; key 1 first occurs at i = 5, an odd index, so its run starts with 1.0. An unstable merge
// would break this alternation.
TEST(BuiltinSorted, LongListsMergeStably) {
  // python3 -c "print(sorted([(i*3)%7 if i%2==0 else float((i*3)%7) for i in range(50)]))"
  std::vector<PyValue> items;
  for (int64_t i = 0; i < 50; ++i) {
    int64_t k = (i * 3) % 7;
    items.push_back(i % 2 == 0 ? I(k) : F(static_cast<double>(k)));
  }
  EXPECT_EQ(repr_of(builtin_sorted(L(items), false)),
            "[0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0, 1.0, 1, 1.0, 1, 1.0, 1, 1.0, 2.0, 2, 2.0, 2, 2.0, 2, "
            "2.0, 3.0, 3, 3.0, 3, 3.0, 3, 3.0, 4, 4.0, 4, 4.0, 4, 4.0, 4, 5, 5.0, 5, 5.0, 5, 5.0, "
            "5, 6, 6.0, 6, 6.0, 6, 6.0, 6]");
}

// These return complete lists, not lazy iterators, so their repr shows the items. zip stops at its
// shortest argument: three numbers against "ab" give two pairs. enumerate counts from its second
// argument, and iterating a dict yields its keys.
TEST(BuiltinSequences, ZipReversedEnumerate) {
  EXPECT_EQ(repr_of(builtin_zip(std::vector{L({I(1), I(2), I(3)}), S("ab")})),
            "[(1, 'a'), (2, 'b')]");
  EXPECT_EQ(repr_of(builtin_zip({})), "[]");
  EXPECT_EQ(repr_of(builtin_zip(std::vector{L({I(1)}), I(5)})),
            "error Type(\"object is not iterable\")");
  EXPECT_EQ(repr_of(builtin_reversed(make_tuple({I(1), I(2), I(3)}))), "[3, 2, 1]");
  EXPECT_EQ(repr_of(builtin_enumerate(L({S("a"), S("b")}), 1)), "[(1, 'a'), (2, 'b')]");
  EXPECT_EQ(repr_of(builtin_enumerate(make_dict({{S("k"), I(0)}}), 0)), "[(0, 'k')]");
}

// The type can change: a bool becomes an int, a complex becomes the float length of its two parts.
// That length is infinite if either part is, even beside a NaN. Two parts of 1.5e308 are finite,
// but their length of about 2.12e308 exceeds the largest double, so this is an overflow error and
// not inf.
TEST(BuiltinAbs, ByType) {
  struct Case {
    PyValue v;
    std::string expected;
  };
  const Case cases[] = {
      {PyValue::from_bool(true), "1"},
      {I(-5), "5"},
      {I(INT64_MIN), "9223372036854775808"},
      {big("-1180591620717411303424"), "1180591620717411303424"},
      {F(-0.0), "0.0"},
      {F(-kNan), "nan"},
      {PyValue::from_complex(3, 4), "5.0"},
      {PyValue::from_complex(kInf, kNan), "inf"},
      {PyValue::from_complex(kNan, 1), "nan"},
      {PyValue::from_complex(1.5e308, 1.5e308), "error Overflow"},
      {frac(-1, 2), "Fraction(1, 2)"},
      {S("a"), "error Type(\"unsupported operand for abs\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.v));
    EXPECT_EQ(repr_of(builtin_abs(c.v)), c.expected);
  }
  // The repr looks the same whatever the storage, so the tag is checked as well: 2^63 does not fit
  // in 64 signed bits and must be held as a BigInt.
  EXPECT_TRUE(builtin_abs(I(INT64_MIN)).value().is(PyValueTag::BigInt));
}

// Text may have white space around it and single underscores between digits, but no comma. An
// exact integer or fraction too large for a double fails with Overflow in either sign, while the
// text "inf" is accepted as infinity. A complex is refused even when its imaginary part is zero.
TEST(BuiltinFloat, ByType) {
  struct Case {
    PyValue v;
    std::string expected;
  };
  const Case cases[] = {
      {S(" 1.5\n"), "1.5"},
      {S("inf"), "inf"},
      {S("1_000.5"), "1000.5"},
      {S("1,5"), "error Value(\"could not convert string to float: '1,5'\")"},
      {S(""), "error Value(\"could not convert string to float: ''\")"},
      {I(3), "3.0"},
      {frac(1, 3), "0.3333333333333333"},
      {big(("1" + std::string(400, '0')).c_str()), "error Overflow"},
      // A Fraction beyond the double range overflows like a big int, not to inf.
      {make_fraction(num::Rational(num::BigInt("1" + std::string(400, '0')), 3)), "error Overflow"},
      {make_fraction(num::Rational(num::BigInt("-1" + std::string(400, '0')), 3)), "error Overflow"},
      {PyValue(), "error Type(\"a number is required\")"},
      {PyValue::from_complex(1, 0), "error Type(\"a number is required\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.v));
    EXPECT_EQ(repr_of(builtin_float(c.v)), c.expected);
  }
}

// Floats and fractions are cut toward zero, not floored: -2.9 gives -2 and -7/2 gives -3. A float
// beyond 64 bits converts exactly to a big integer. Text takes one optional sign and single
// underscores strictly between digits, and an error quotes the text as given, with its spaces.
TEST(BuiltinInt, ByType) {
  struct Case {
    PyValue v;
    std::string expected;
  };
  // The longest text accepted; the table adds one more digit to reach the error, and the check
  // after the loop confirms that this length itself still converts.
  const std::string digits4300(4300, '7');
  const Case cases[] = {
      {PyValue::from_bool(true), "1"},
      {F(2.9), "2"},
      {F(-2.9), "-2"},
      {F(1e20), "100000000000000000000"},
      {F(-1e19), "-10000000000000000000"},
      {F(-9223372036854775808.0), "-9223372036854775808"},
      {F(kNan), "error Value(\"cannot convert float NaN to integer\")"},
      {F(-kInf), "error Overflow"},
      {frac(-7, 2), "-3"},
      {S(" 1_000 "), "1000"},
      {S("-0"), "0"},
      {S("+42"), "42"},
      {S("99999999999999999999"), "99999999999999999999"},
      {S("\xC2\xA0" "7\xE3\x80\x80"), "7"},  // U+00A0 and U+3000 are white space
      {S("1__0"), "error Value(\"invalid literal for int() with base 10: '1__0'\")"},
      {S("_1"), "error Value(\"invalid literal for int() with base 10: '_1'\")"},
      {S("1_"), "error Value(\"invalid literal for int() with base 10: '1_'\")"},
      {S("+-1"), "error Value(\"invalid literal for int() with base 10: '+-1'\")"},
      {S(" 1.5 "), "error Value(\"invalid literal for int() with base 10: ' 1.5 '\")"},
      {S("-"), "error Value(\"invalid literal for int() with base 10: '-'\")"},
      // Departure: only ASCII digits; Python also reads other scripts' digits.
      {S("\xD9\xA1"), "error Value(\"invalid literal for int() with base 10: '\xD9\xA1'\")"},
      {S(digits4300 + "7"),
       "error Value(\"Exceeds the limit (4300 digits) for integer string conversion: value has "
       "4301 digits; use sys.set_int_max_str_digits() to increase the limit\")"},
      {PyValue(), "error Type(\"unsupported operand for int\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.v));
    EXPECT_EQ(repr_of(builtin_int(c.v)), c.expected);
  }
  EXPECT_EQ(repr_of(builtin_int(S(digits4300))), digits4300);
}

// Tests both edges of the 64-bit range. 2^63 is one past the largest int64 and must come out
// exactly, while -2^63 still fits and must stay a plain Int. NaN and infinity give Unsupported
// here, unlike the Value and Overflow errors of builtin_int, so a caller that comes here directly
// sees other errors.
TEST(BuiltinInt, FromDoubleDirectly) {
  EXPECT_EQ(repr_of(f64_to_int_value(9223372036854775808.0)), "9223372036854775808");
  EXPECT_TRUE(f64_to_int_value(-9223372036854775808.0).value().is(PyValueTag::Int));
  EXPECT_EQ(repr_of(f64_to_int_value(kNan)), "error Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(repr_of(f64_to_int_value(kInf)), "error Unsupported(\"an integer beyond 64 bits\")");
}

// A float converts to the exact ratio it stores: 0.1 becomes 3602879701896397 / 2^55, not 1/10.
// Text goes through lowest terms, so " -3/6 " gives -1/2.
TEST(BuiltinFraction, ByType) {
  struct Case {
    PyValue v;
    std::string expected;
  };
  const Case cases[] = {
      {F(0.5), "Fraction(1, 2)"},
      {F(0.1), "Fraction(3602879701896397, 36028797018963968)"},
      {F(kNan), "error Value(\"cannot convert NaN to integer ratio\")"},
      {F(kInf), "error Overflow"},
      {I(3), "Fraction(3, 1)"},
      {PyValue::from_bool(true), "Fraction(1, 1)"},
      {frac(2, 3), "Fraction(2, 3)"},
      {S(" -3/6 "), "Fraction(-1, 2)"},
      {S("x"), "error Value(\"Invalid literal for Fraction: 'x'\")"},
      {PyValue(), "error Type(\"argument should be a string or a Rational instance\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.v));
    EXPECT_EQ(repr_of(builtin_fraction(c.v)), c.expected);
  }
}

TEST(ParseFraction, Texts) {
  struct Case {
    std::string text;
    std::string expected;  // the rational as n/d, or the error
  };
  // The exponent bound applies after the decimal digits are folded in: "1.5e100001" is 15 with
  // exponent 100000 and passes, while "1e100001" is one over. An exponent of twenty digits is
  // reported as a bad literal instead. Only the numerator may carry a sign, and white space is
  // allowed around the whole text but not beside the slash.
  const Case cases[] = {
      {"3/4", "3/4"},
      {"10/4", "5/2"},
      {"-1.25", "-5/4"},
      {".5", "1/2"},
      {"5.", "5"},
      {"2e-3", "1/500"},
      {"+1E2", "100"},
      {" 1/2\t", "1/2"},
      {"007", "7"},
      {"1.5e100001", "error none"},  // 15 * 10^100000 is within the bound
      {"1/0", "error ZeroDivision"},
      {"1e100001", "error Unsupported(\"a decimal exponent beyond 100000\")"},
      {"1e-100001", "error Unsupported(\"a decimal exponent beyond 100000\")"},
      {"1/-2", "error Value(\"Invalid literal for Fraction: '1/-2'\")"},
      {"1/", "error Value(\"Invalid literal for Fraction: '1/'\")"},
      {"e5", "error Value(\"Invalid literal for Fraction: 'e5'\")"},
      {"1e", "error Value(\"Invalid literal for Fraction: '1e'\")"},
      {"1_000", "error Value(\"Invalid literal for Fraction: '1_000'\")"},
      {".", "error Value(\"Invalid literal for Fraction: '.'\")"},
      {"", "error Value(\"Invalid literal for Fraction: ''\")"},
      {"1.2.3", "error Value(\"Invalid literal for Fraction: '1.2.3'\")"},
      {" 1 /2", "error Value(\"Invalid literal for Fraction: ' 1 /2'\")"},
      {"1e99999999999999999999", "error Value(\"Invalid literal for Fraction: "
                                 "'1e99999999999999999999'\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PyResult<num::Rational> q = parse_fraction(c.text);
    // get_str() leaves out a denominator of 1, so "5." is expected as "5" and not "5/1".
    std::string got = q.failed() ? "error " + q.error().debug_text() : q.value().get_str();
    // "error none" is a marker for success, not an error text: that row only has to parse, since
    // its value has 100002 digits and would not fit in the table.
    if (c.expected == "error none") {
      EXPECT_TRUE(q.ok()) << got;
    } else {
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(NormalInvCdf, MatchesPython) {
  // python3 -c "from statistics import NormalDist as N; print(repr(N().inv_cdf(p)))"
  struct Case {
    double p, expected;
  };
  // The points cover the centre, both sides of it, and far tails such as 1e-300.
  const Case cases[] = {
      {0.975, 1.9599639845400536},  {0.5, 0.0},
      {0.025, -1.9599639845400538}, {0.3, -0.5244005127080407},
      {0.9, 1.2815515655446008},    {0.075, -1.4395314709384557},
      {0.925, 1.439531470938456},   {1e-10, -6.361340902404056},
      {1e-300, -37.0470962993612},  {0.999999999999, 7.0344869100478356},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    PyResult<PyValue> x = normal_inv_cdf(F(c.p));
    ASSERT_TRUE(x.ok());
    // The tolerance is relative, so for p = 0.5, where the expected value is 0.0, it shrinks to
    // zero and the result must be exactly 0. Near 1.96 it allows about 2e-15, a handful of
    // neighbouring doubles.
    EXPECT_NEAR(x.value().as_float(), c.expected, 1e-15 * std::fabs(c.expected));
  }
  // NaN passes through as NaN and does not raise the range error.
  EXPECT_TRUE(std::isnan(normal_inv_cdf(F(kNan)).value().as_float()));
  // Both ends of the range are excluded, because the inverse is infinite there. The ints show that
  // a whole number is accepted as a number first and then refused for its range, unlike the string
  // "0.5", which fails on its type.
  for (const PyValue& p : {F(0.0), F(1.0), I(-1), I(1)}) {
    SCOPED_TRACE(value_repr(p));
    EXPECT_EQ(repr_of(normal_inv_cdf(p)), "error Value(\"p must be in the range 0.0 < p < 1.0\")");
  }
  EXPECT_EQ(repr_of(normal_inv_cdf(S("0.5"))), "error Type(\"a number is required\")");
}

}  // namespace
}  // namespace ov::py
