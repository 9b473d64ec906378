/*
 * Checks the validation of return series and confidence levels, and the mean, covariance and
 * standard deviation computed from such series. Inputs are built as Python-like values, and most
 * results are flattened by one helper into a single string, so successes and errors share one
 * table column. The paired check builds on the same rules as the single list, and its cases show
 * that the first series is judged completely before the second, with the lengths compared last.
 * Statistics are compared by their printed digits, without a tolerance.
 */
#include "procedures/return_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "py/repr.h"
#include "py/value.h"

namespace ef {
namespace {

using namespace ov::py;

PyValue floats(std::vector<double> xs) { return make_float_list(xs); }
// Gives a tuple of ints, where the other helper gives a list of floats, to show that both the
// container and the item type are converted.
PyValue ints_tuple(std::vector<int64_t> xs) {
  std::vector<PyValue> items;
  for (int64_t x : xs) items.push_back(PyValue::from_int(x));
  return make_tuple(std::move(items));
}

// "ok <repr>" or the error's debug text, so one column checks both.
std::string outcome(const PyResult<PyValue>& r) {
  // The printed form keeps the type visible: 0.0 and 0 differ as text though they are equal as
  // numbers.
  return r.ok() ? "ok " + value_repr(r.value()) : r.error().debug_text();
}

const std::string kRangeReturns =
    "Value(\"returns: each return is a decimal between -100% and 100% (write 5% or 0.05)\")";

// Both bounds are exclusive: -1.0 and 1.0 are refused while -0.9999 and 0.9999 pass.
TEST(ReturnsList, ValidatesLengthItemsAndRange) {
  const double nan = std::nan("");
  struct Case {
    const char* label;
    PyValue value;
    int64_t min_len;
    double upper;
    std::string expected;
  };
  // Only the upper bound is a parameter: with 0.5 the message changes to 50% and keeps -100%. A
  // lone float is reported as too short, not as a wrong type. In {nan, 5.0} the finite-number
  // message wins over the range, and a bool does not count as a number.
  const Case cases[] = {
      {"inside the open interval", floats({0.05, -0.9999, 0.9999}), 2, 1.0,
       "ok [0.05, -0.9999, 0.9999]"},
      {"tuple of ints comes back as floats", ints_tuple({0, 0}), 2, 1.0, "ok [0.0, 0.0]"},
      {"tuple of ints out of range", ints_tuple({0, 1}), 2, 1.0, kRangeReturns},
      {"-100% refused", floats({0.1, -1.0}), 1, 1.0, kRangeReturns},
      {"100% refused", floats({1.0}), 1, 1.0, kRangeReturns},
      {"other bound shown as a percentage", floats({0.6}), 1, 0.5,
       "Value(\"returns: each return is a decimal between -100% and 50% (write 5% or 0.05)\")"},
      {"too short", floats({0.1}), 2, 1.0, "Value(\"returns needs at least 2 values\")"},
      {"not a list", PyValue::from_float(0.05), 1, 1.0,
       "Value(\"returns needs at least 1 values\")"},
      {"NaN before an out-of-range item", floats({nan, 5.0}), 1, 1.0,
       "Value(\"returns must be a finite number\")"},
      {"bool item", make_list({PyValue::from_float(0.1), PyValue::from_bool(true)}), 1, 1.0,
       "Value(\"returns must be a finite number\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome(returns_list("returns", c.value, c.min_len, c.upper)), c.expected);
  }
}

TEST(ReturnsList, ReturnsANewList) {
  PyValue given = floats({0.01, 0.02});
  PyResult<PyValue> r = returns_list("returns", given, 1, 1.0);
  ASSERT_TRUE(r.ok());
  // Compares identity, not contents: the result must not be the caller's own list, even when
  // nothing needed converting.
  EXPECT_FALSE(r.value().same_cell(given));
}

TEST(PairedReturns, FirstSeriesFirstThenLengths) {
  struct Case {
    const char* label;
    PyValue first;
    PyValue second;
    std::string expected;  // "ok" or the message
  };
  // In the second row the first series is out of range and the second too short, and only the
  // first fault is reported. Lengths are compared only once both series are valid by themselves.
  const Case cases[] = {
      {"first too short, second never looked at", floats({0.1}),
       floats(std::vector<double>(10, 5.0)), "portfolio_returns needs at least 2 values"},
      {"first out of range", floats({0.1, 1.0}), floats({0.1}),
       "portfolio_returns: each return is a decimal between -100% and 100% (write 5% or 0.05)"},
      {"second too short", floats({0.1, 0.2}), floats({0.1}),
       "benchmark_returns needs at least 2 values"},
      {"second not finite", floats({0.1, 0.2}), floats({0.1, INFINITY}),
       "benchmark_returns must be a finite number"},
      {"unequal lengths", floats({0.1, 0.2, 0.3, 0.4}), floats({0.1, 0.2, 0.3, 0.4, 0.5}),
       "portfolio_returns and benchmark_returns must have the same number of observations"},
      {"valid pair", ints_tuple({0, 0}), floats({0.1, 0.2}), "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto r = paired_returns(c.first, c.second, "portfolio_returns", "benchmark_returns", 2);
    if (c.expected == "ok") {
      ASSERT_TRUE(r.ok());
      // The ints of the first series come back as floats, as they do from the single-list check.
      EXPECT_EQ(value_repr(r.value().first), "[0.0, 0.0]");
      EXPECT_EQ(value_repr(r.value().second), "[0.1, 0.2]");
    } else {
      ASSERT_TRUE(r.failed());
      // The message is compared bare here, so the kind of error needs a check of its own.
      EXPECT_EQ(r.error().kind, PyErrorKind::Value);
      EXPECT_EQ(r.error().message, c.expected);
    }
  }
}

// Expected values: python3 with math.fsum, e.g.
//   mx, my = fsum(x)/len(x), fsum(y)/len(y)
//   fsum([(a-mx)*(b-my) for a, b in zip(x, y)]) / (len(x) - 1)
TEST(SampleStatistics, MatchFsumFormulas) {
  EXPECT_EQ(outcome(list_mean(floats({1, 2, 3, 4}))), "ok 2.5");
  // An empty list is not refused with a message; the division by its length of zero surfaces as
  // the error.
  EXPECT_EQ(outcome(list_mean(floats({}))), "ZeroDivision");
  // The last argument is subtracted from the count to give the divisor. Here the means are 2.5 and
  // 5.25, the products sum to 11.5, and 11.5 / (4 - 1) = 3.8333.
  EXPECT_EQ(outcome(sample_covariance(floats({1, 2, 3, 4}), floats({2, 4, 6, 9}), 1)),
            "ok 3.8333333333333335");
  // zip stops at the shorter list, the divisor counts x: 0.5 / (3 - 1).
  EXPECT_EQ(outcome(sample_covariance(floats({1, 2, 3}), floats({1, 2}), 1)), "ok 0.25");
  // One observation leaves a divisor of 1 - 1 = 0.
  EXPECT_EQ(outcome(sample_covariance(floats({1.0}), floats({1.0}), 1)), "ZeroDivision");
  EXPECT_EQ(outcome(sample_std_dev(floats({1, 2, 3, 4}), 1)), "ok 1.2909944487358056");
  // With 0 the divisor is the full count: the squared deviations from 0.025 sum to 0.0021, and
  // 0.0021 / 4 = 0.000525.
  EXPECT_EQ(outcome(sample_covariance(floats({0.05, 0.02, -0.01, 0.04}),
                                      floats({0.05, 0.02, -0.01, 0.04}), 0)),
            "ok 0.0005250000000000001");
}

TEST(SampleStatistics, NoToleranceOnConstantSeries) {
  // 0.03 * 3 sums and divides back to 0.03 exactly; 0.1 * 3 gives a mean of
  // 0.10000000000000002, so a tiny variance remains.
  EXPECT_EQ(outcome(sample_covariance(floats({0.03, 0.03, 0.03}), floats({0.03, 0.03, 0.03}), 1)),
            "ok 0.0");
  // Each deviation is one rounding step, about 1.39e-17; three squares of it over 2 give 2.89e-34.
  // Code that must detect a constant series cannot rely on a variance of exactly zero.
  EXPECT_EQ(outcome(sample_covariance(floats({0.1, 0.1, 0.1}), floats({0.1, 0.1, 0.1}), 1)),
            "ok 2.8888949165808538e-34");
}

TEST(ConfidenceLevel, OpenIntervalAboveOneHalf) {
  const std::string range = "Value(\"confidence is a decimal between 0.5 and 1 (95% = 0.95)\")";
  const std::string not_number = "Value(\"confidence must be a finite number\")";
  struct Case {
    PyValue value;
    std::string expected;
  };
  // The ints 1 and 0 are accepted as numbers and then fail the range, whereas NaN, a bool and
  // numeric text fail earlier, as not being numbers.
  const Case cases[] = {
      {PyValue::from_float(0.95), "ok 0.95"}, {PyValue::from_float(0.5), range},
      {PyValue::from_int(1), range},          {PyValue::from_int(0), range},
      {PyValue::from_float(1.0), range},      {PyValue::from_float(std::nan("")), not_number},
      {PyValue::from_bool(true), not_number}, {make_str("0.95"), not_number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.value));
    EXPECT_EQ(outcome(confidence_level(c.value)), c.expected);
  }
}

}  // namespace
}  // namespace ef
