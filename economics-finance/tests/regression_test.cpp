// Correlation, the regressions and the Durbin-Watson statistic through the model
// runner. Expected values come from the formulas evaluated step by step in Python
// floats (math.fsum for every sum, the same order of operations, the same modified
// Gram-Schmidt for the multiple regression).
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Taking the rows by value lets a braced literal be moved through, while a shared constant such as
// kDesign is copied and stays intact for the next call.
ov::CoercedInput matrix(std::vector<std::vector<double>> rows) {
  return ov::CoercedMatrix{std::move(rows)};
}

// The JSON value of an output, or null when the answer is not solved or lacks it.
ov::json::Value output_json(const ov::ProcedureResult& r, const char* name) {
  // A refused result holds another alternative of the variant, so get_if gives a null pointer and
  // the search is skipped.
  if (const auto* solved = std::get_if<ov::ProcedureSolved>(&r)) {
    // The outputs are an ordered list of pairs, not a map, so a name is found by a linear search
    // and the first match wins.
    for (const auto& [key, value] : solved->outputs) {
      if (key == name) return value;
    }
  }
  return {};
}

// With kX and kY the means are 3 and 6.02, Sxx is 10 and Sxy is 19.9. That gives the slope 19.9 /
// 10 = 1.99, the covariance 19.9 / 4 = 4.975 and the intercept 6.02 - 1.99 * 3 = 0.05.
const std::vector<double> kX = {1, 2, 3, 4, 5};
const std::vector<double> kY = {2.1, 3.9, 6.2, 7.8, 10.1};
// Each row is one observation and each column one regressor, without a column of ones for the
// intercept. kDesignY is exactly 1.25 * (1 + x1 + x2), for example 1.25 * (1 + 3 + 4) = 10 in the
// third row, so the fit has an R^2 of 1.
const std::vector<std::vector<double>> kDesign = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6}};
const std::vector<double> kDesignY = {5, 5, 10, 10, 15};

// Exact fits stand beside noisy ones, because a perfect line alone would not exercise the error
// terms. For the one-regressor fit, n = 4 and k = 1, so the adjusted R^2 is 1 - (1 - 0.96923) * 3
// / 2 = 0.95385.
TEST(Regression, WorkedExamples) {
  // Durbin-Watson is the sum of squared successive differences over the sum of squares. The first
  // series gives (0.64 + 0.25 + 0.36 + 0.25) / 0.55 = 1.5 / 0.55 = 2.727, and [0, 0, 3] gives 9 /
  // 9 = 1. In the exact log-log case each doubling of the price halves the quantity, hence an
  // elasticity of -1 and an intercept of ln 100.
  const WorkedExample examples[] = {
      {"correlation", run("correlation", {{"x", numbers(kX)}, {"y", numbers(kY)}}),
       {{"correlation", 0.9986517555689657}, {"covariance", 4.975}, {"r_squared", 0.9973053289009772}}},
      {"correlation, exactly falling", run("correlation", {{"x", numbers({1, 2, 3, 4})}, {"y", numbers({8, 6, 4, 2})}}),
       {{"correlation", -1}, {"covariance", -3.3333333333333335}, {"r_squared", 1}}},
      {"ols_simple", run("ols_simple", {{"x", numbers(kX)}, {"y", numbers(kY)}}),
       {{"slope", 1.9899999999999998},
        {"intercept", 0.0500000000000016},
        {"r_squared", 0.9973053289009771},
        {"slope_std_error", 0.05972157622389639},
        {"n", 5}}},
      {"ols_simple, an exact line", run("ols_simple", {{"x", numbers({1, 2, 3})}, {"y", numbers({3, 5, 7})}}),
       {{"slope", 2}, {"intercept", 1}, {"r_squared", 1}, {"slope_std_error", 0}}},
      {"log_log_elasticity",
       run("log_log_elasticity", {{"prices", numbers({1, 2, 4, 8})}, {"quantities", numbers({100, 50, 25, 12.5})}}),
       {{"elasticity", -1.0000000000000002}, {"intercept", 4.605170185988092}, {"r_squared", 1}}},
      {"log_log_elasticity, noisy",
       run("log_log_elasticity", {{"prices", numbers({10, 12, 15, 20})}, {"quantities", numbers({200, 170, 140, 100})}}),
       {{"elasticity", -0.9946716783297319}, {"intercept", 7.6040754364681105}, {"r_squared", 0.9940414898418503}}},
      {"multiple_regression", run("multiple_regression", {{"X", matrix(kDesign)}, {"y", numbers(kDesignY)}}),
       {{"r_squared", 1}, {"adj_r_squared", 1}}},
      {"multiple_regression, one regressor",
       run("multiple_regression", {{"X", matrix({{1}, {2}, {3}, {4}})}, {"y", numbers({3, 5, 8, 9})}}),
       {{"r_squared", 0.9692307692307692}, {"adj_r_squared", 0.9538461538461538}}},
      {"durbin_watson", run("durbin_watson", {{"residuals", numbers({0.5, -0.3, 0.2, -0.4, 0.1})}}),
       {{"durbin_watson", 2.7272727272727275}}},
      {"durbin_watson [0, 0, 3]", run("durbin_watson", {{"residuals", numbers({0, 0, 3})}}), {{"durbin_watson", 1}}},
      {"durbin_watson [1, 1]", run("durbin_watson", {{"residuals", numbers({1, 1})}}), {{"durbin_watson", 0}}},
      {"durbin_watson [1, -1]", run("durbin_watson", {{"residuals", numbers({1, -1})}}), {{"durbin_watson", 2}}},
      {"durbin_watson alternating", run("durbin_watson", {{"residuals", numbers({1, -1, 1, -1, 1})}}),
       {{"durbin_watson", 3.2}}},  // 4 (n - 1) / n
  };
  expect_worked_examples(examples);
}

// Checks what a comparison of doubles cannot show: the number type of an output, the exact set and
// order of the outputs, and the list of coefficients.
TEST(Regression, OutputShapes) {
  // n is an int, never a float.
  ov::json::Value n = output_json(run("ols_simple", {{"x", numbers(kX)}, {"y", numbers(kY)}}), "n");
  // The number's text is compared because 5 and 5.0 are equal as doubles. A value without such
  // text becomes the empty string and fails the check.
  EXPECT_EQ(n.number_text().value_or(""), "5");

  // Only the fit's slope, intercept and R^2 come through the log-log wrapper.
  auto elasticity =
      run("log_log_elasticity", {{"prices", numbers({1, 2, 4, 8})}, {"quantities", numbers({100, 50, 25, 12.5})}});
  // This must stop the test on a refusal, since std::get below would throw on any other
  // alternative.
  ASSERT_EQ(outcome_of(elasticity), "solved");
  std::vector<std::string> keys;
  for (const auto& [key, value] : std::get<ov::ProcedureSolved>(elasticity).outputs) keys.push_back(key);
  // Comparing whole vectors fixes the order too, and fails if a further output of the simple fit,
  // such as n, slips through.
  EXPECT_EQ(keys, (std::vector<std::string>{"elasticity", "intercept", "r_squared"}));

  struct Case {
    const char* label;
    std::vector<std::vector<double>> X;
    std::vector<double> y;
    std::vector<double> coefficients;  // intercept first
  };
  // The second design has a column about a thousand times smaller than its neighbour, yet
  // independent of it, so it must be fitted and not refused as collinear. Its coefficient is large
  // to match: -80 / 108 per thousandth, or -740.74 per unit.
  const Case cases[] = {
      {"two regressors", kDesign, kDesignY, {1.250000000000001, 1.2499999999999973, 1.2500000000000024}},
      {"a small but independent column", {{1, 1e-3}, {2, 3e-3}, {3, 2e-3}, {4, 5e-3}, {5, 1e-3}}, kDesignY,
       {2.8333333333333313, 2.6481481481481475, -740.7407407407394}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto r = run("multiple_regression", {{"X", matrix(c.X)}, {"y", numbers(c.y)}});
    ASSERT_EQ(outcome_of(r), "solved");
    // This is not the scatter of the fit: the second case fits its first y as about 4.74 against
    // 5, and still has to report exactly zero here.
    EXPECT_EQ(residual_of(r), 0.0);
    ov::json::Value b = output_json(r, "coefficients");
    // The sizes must agree before the loop, which indexes the expected coefficients by the length
    // of the returned list.
    ASSERT_EQ(b.size(), c.coefficients.size());
    for (size_t i = 0; i < b.size(); ++i) {
      double expected = c.coefficients[i];
      // The tolerance is relative, about 7.4e-7 for the coefficient -740.74, so an expected value
      // of zero would leave no slack at all. An entry that is not a number turns into NAN, which
      // fails EXPECT_NEAR whatever the tolerance.
      EXPECT_NEAR(b.items()[i].as_double().value_or(NAN), expected, 1e-9 * std::fabs(expected)) << i;
    }
  }
}

// Each refusal is matched by its full text. Several rows carry two faults at once, so they also
// pin down which check comes first; reordering the checks in a procedure would change the message
// seen here.
TEST(Regression, RefusedInputs) {
  auto pair = [](const char* key, const char* first, std::vector<double> a, const char* second,
                 std::vector<double> b) {
    // The names are passed separately from the values because the procedures call their two series
    // differently, x and y or prices and quantities.
    return run(key, {{first, numbers(std::move(a))}, {second, numbers(std::move(b))}});
  };
  auto xy = [&](const char* key, std::vector<double> x, std::vector<double> y) {
    return pair(key, "x", std::move(x), "y", std::move(y));
  };
  auto log_log = [&](std::vector<double> p, std::vector<double> q) {
    return pair("log_log_elasticity", "prices", std::move(p), "quantities", std::move(q));
  };
  // X and y are handed over as they are, so rows can be written whose count differs from the
  // length of y.
  auto regress = [](std::vector<std::vector<double>> X, std::vector<double> y) {
    return run("multiple_regression", {{"X", matrix(std::move(X))}, {"y", numbers(std::move(y))}});
  };
  auto dw = [](std::vector<double> e) { return run("durbin_watson", {{"residuals", numbers(std::move(e))}}); };
  const std::string collinear = "the columns of X are (nearly) collinear";
  struct Case {
    const char* label;
    // The result is stored, not the inputs, so every procedure has already run while the table is
    // being built, before the first label is traced.
    ov::ProcedureResult result;
    std::string expected;
  };
  // In the first row x is too short and y is a lone NAN, and the length of x is what gets
  // reported. Equal prices are positive and pass the log-log checks; their logarithms are then
  // constant, and the message says x, not prices. Three rows with two regressors fail n > k + 1,
  // as 3 > 3 is false. A constant column is collinear with the intercept, and collinearity is
  // reported even when y is constant as well.
  const Case cases[] = {
      {"correlation: x too short, y bad too", xy("correlation", {1, 2}, {NAN}), "x needs at least 3 values"},
      {"correlation: y not finite", xy("correlation", {1, 2, 3}, {1, INFINITY, 3}), "y must be a finite number"},
      {"correlation: lengths", xy("correlation", {1, 2, 3, 4}, {1, 2, 3, 4, 5}),
       "x and y need the same number of observations"},
      {"correlation: constant x", xy("correlation", {1, 1, 1}, {6, 4, 2}), "neither variable may be constant"},
      {"correlation: constant y", xy("correlation", {1, 2, 3}, {2, 2, 2}), "neither variable may be constant"},

      {"ols: x too short", xy("ols_simple", {1, 2}, {1}), "x needs at least 3 values"},
      {"ols: x not finite", xy("ols_simple", {1, NAN, 3}, {1, 2, 3}), "x must be a finite number"},
      {"ols: lengths", xy("ols_simple", {1, 2, 3}, {1, 2, 3, 4}), "x and y need the same number of observations"},
      {"ols: constant x", xy("ols_simple", {1, 1, 1}, {3, 5, 7}), "x must not be constant"},
      {"ols: constant y", xy("ols_simple", {1, 2, 3}, {4, 4, 4}), "y must not be constant"},

      {"log-log: prices too short", log_log({1, 2}, {1, 2, 3}), "prices needs at least 3 values"},
      {"log-log: quantity not finite", log_log({1, 2, 3}, {1, NAN, 3}), "quantities must be a finite number"},
      {"log-log: lengths", log_log({1, 2, 3, 4}, {1, 2, 3}), "one quantity per price"},
      {"log-log: zero quantity", log_log({1, 2, 4}, {100, 0, 25}), "prices and quantities must be positive (logarithms)"},
      {"log-log: negative price", log_log({1, -2, 4}, {100, 50, 25}),
       "prices and quantities must be positive (logarithms)"},
      {"log-log: equal prices name x", log_log({1, 1, 1}, {100, 50, 25}), "x must not be constant"},
      {"log-log: equal quantities name y", log_log({1, 2, 4}, {1, 1, 1}), "y must not be constant"},

      {"multiple: y too short", regress(kDesign, {1, 2}), "y needs at least 3 values"},
      {"multiple: rows", regress({{1}, {2}, {3}, {4}}, {1, 2, 3, 4, 5}), "X needs one row per observation of y"},
      {"multiple: n = k + 1", regress({{1, 2}, {2, 1}, {3, 5}}, {1, 2, 4}),
       "more observations than coefficients are needed (n > k + 1)"},
      {"multiple: X not finite", regress({{1, 2}, {2, NAN}, {3, 4}, {4, 3}}, {1, 2, 3, 5}), "X must be a finite number"},
      {"multiple: twice a column", regress({{1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}}, kDesignY), collinear},
      {"multiple: a constant column", regress({{1, 7}, {2, 7}, {3, 7}, {4, 7}}, {1, 2, 3, 5}), collinear},
      {"multiple: a tiny column twice over", regress({{1e-12, 2e-12}, {2e-12, 4e-12}, {3e-12, 6e-12}, {4e-12, 8e-12}, {5e-12, 1e-11}}, kDesignY),
       collinear},
      {"multiple: constant y", regress(kDesign, {3, 3, 3, 3, 3}), "y must not be constant"},
      {"multiple: collinear before constant y", regress({{1, 2}, {2, 4}, {3, 6}, {4, 8}}, {3, 3, 3, 3}), collinear},

      {"dw: one residual", dw({1}), "residuals needs at least 2 values"},
      {"dw: NaN", dw({1, NAN}), "residuals must be a finite number"},
      {"dw: zeros", dw({0, 0, 0}), "the residuals are all zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The prefix tells a refusal from a solved result, so a case that is unexpectedly solved fails
    // with its outcome shown.
    EXPECT_EQ(outcome_of(c.result), "invalid: " + c.expected);
  }
}

}  // namespace
}  // namespace ef
