/*
 * Checks the matrix routines directly on Python-style values: validating a covariance matrix,
 * factoring it, solving through the factor, evaluating a quadratic form and generating integer
 * ranges. Most cases flatten success or error into one string, so a single table can mix accepted
 * and refused inputs. The solver tests feed it the output of cholesky, so a broken factorisation
 * shows up there too.
 */
#include "procedures/matrix_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "py/repr.h"
#include "py/value.h"

namespace ef {
namespace {

using namespace ov::py;

PyValue floats(std::vector<double> xs) { return make_float_list(xs); }
// Does not check that rows have equal length; the ragged case depends on that.
PyValue matrix(std::vector<std::vector<double>> rows) {
  std::vector<PyValue> lists;
  for (auto& row : rows) lists.push_back(floats(std::move(row)));
  return make_list(std::move(lists));
}
PyValue I(int64_t i) { return PyValue::from_int(i); }

// Comparing printed text also distinguishes an int from a float, 1 from 1.0, which numeric
// equality would not.
std::string outcome(const PyResult<PyValue>& r) {
  return r.ok() ? value_repr(r.value()) : r.error().debug_text();
}

// Reproduces how a value error prints, so expected strings line up with what outcome returns for a
// failure.
std::string invalid(const std::string& message) { return "Value(\"" + message + "\")"; }

TEST(CovarianceMatrixInput, RulesInOrder) {
  const double nan = std::nan("");
  struct Case {
    const char* label;
    PyValue value;
    // An empty value here means that no particular size is demanded.
    PyValue n;
    std::string expected;
  };
  const std::string not_matrix = invalid("covariance must be a matrix");
  const std::string not_finite = invalid("covariance must be a finite number");
  // Shape is judged first, then squareness, then size, then the entries: a 2 x 2 matrix holding
  // NaN with n = 1 reports its size. Ints become floats, but a bool is refused. In the scaling row
  // the largest magnitude is 4e6, so the allowance is 4e-6; the gap of 2e-6 passes and the
  // negative diagonal is reported instead.
  const Case cases[] = {
      {"empty list", make_list({}), PyValue(), not_matrix},
      {"list of numbers", floats({1, 2}), PyValue(), not_matrix},
      {"a row that is a number", make_list({floats({1}), PyValue::from_float(2)}), PyValue(),
       not_matrix},
      {"a bare number", PyValue::from_float(1), PyValue(), not_matrix},
      {"ragged rows", matrix({{0.04, 0.006}, {0.006}}), I(2), invalid("covariance must be square")},
      {"not square, before the size", matrix({{1, 0, 0}, {0, 1, 0}}), I(3),
       invalid("covariance must be square")},
      {"wrong size", matrix({{1, 0}, {0, 1}}), I(3),
       invalid("covariance must be 3 x 3 (one row and column per asset)")},
      {"size before entries", matrix({{nan, 0}, {0, 1}}), I(1),
       invalid("covariance must be 1 x 1 (one row and column per asset)")},
      {"any size without n", matrix({{1, 0}, {0, 1}}), PyValue(), "[[1.0, 0.0], [0.0, 1.0]]"},
      {"one by one", matrix({{0.0625}}), I(1), "[[0.0625]]"},
      {"int entries, tuple rows", make_list({make_tuple({I(1), I(0)}), make_tuple({I(0), I(2)})}),
       I(2), "[[1.0, 0.0], [0.0, 2.0]]"},
      {"NaN entry", matrix({{1, nan}, {nan, 1}}), I(2), not_finite},
      {"infinite entry", matrix({{INFINITY}}), I(1), not_finite},
      {"bool entry", make_list({make_list({PyValue::from_bool(true)})}), I(1), not_finite},
      {"asymmetry within 1e-12 of the largest entry is kept",
       matrix({{1, 0.5}, {0.5000000000005, 1}}), I(2), "[[1.0, 0.5], [0.5000000000005, 1.0]]"},
      {"asymmetry beyond it", matrix({{1, 0.5}, {0.500000000002, 1}}), I(2),
       invalid("covariance must be symmetric")},
      {"tolerance scales with the largest magnitude", matrix({{-4e6, 0.5}, {0.500002, 1}}), I(2),
       invalid("covariance: variances on the diagonal must not be negative")},
      {"all zeros", matrix({{0, 0}, {0, 0}}), I(2), "[[0.0, 0.0], [0.0, 0.0]]"},
      {"negative variance", matrix({{0.04, 0}, {0, -0.01}}), I(2),
       invalid("covariance: variances on the diagonal must not be negative")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome(covariance_matrix_input("covariance", c.value, c.n)), c.expected);
  }
}

TEST(CovarianceMatrixInput, ReturnsNewRows) {
  // Already valid and made of floats, so nothing about it forces a conversion.
  PyValue given = matrix({{1}});
  PyResult<PyValue> m = covariance_matrix_input("covariance", given, I(1));
  ASSERT_TRUE(m.ok());
  // Compares identity, not contents, so handing the input back unchanged would fail.
  EXPECT_FALSE(m.value().same_cell(given));
}

// Expected factors and solutions: python3 running the same row-by-row steps with
// math.fsum for the dot products.
TEST(Cholesky, FactorsOrRefuses) {
  struct Case {
    const char* label;
    PyValue s;
    std::string expected;
  };
  // For {{4, 2}, {2, 3}} the factor is 2, then 2 / 2 = 1, then sqrt(3 - 1). The 999 above the
  // diagonal must not affect it. A matrix that can't be factored prints None. With a largest entry
  // of 1, a pivot of 1e-12 is refused and 2e-12 accepted, so the comparison is strict.
  const Case cases[] = {
      {"1 x 1", matrix({{0.0625}}), "[[0.25]]"},
      {"2 x 2", matrix({{4, 2}, {2, 3}}), "[[2.0, 0.0], [1.0, 1.4142135623730951]]"},
      {"reads only the lower triangle", matrix({{4, 999}, {2, 3}}),
       "[[2.0, 0.0], [1.0, 1.4142135623730951]]"},
      {"3 x 3", matrix({{0.04, 0.006, 0.01}, {0.006, 0.09, 0.02}, {0.01, 0.02, 0.0625}}),
       "[[0.2, 0.0, 0.0], [0.03, 0.298496231131986, 0.0], "
       "[0.049999999999999996, 0.061977331940984745, 0.23697850182131922]]"},
      {"all zeros: first pivot 0.0 is not above 0.0", matrix({{0, 0}, {0, 0}}), "None"},
      {"singular", matrix({{1, 1}, {1, 1}}), "None"},
      {"pivot equal to the tolerance", matrix({{1, 0}, {0, 1e-12}}), "None"},
      {"pivot above the tolerance", matrix({{1, 0}, {0, 2e-12}}),
       "[[1.0, 0.0], [0.0, 1.414213562373095e-06]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome(cholesky(c.s)), c.expected);
  }
}

TEST(CholeskySolve, SolvesThroughTheFactor) {
  PyResult<PyValue> l2 = cholesky(matrix({{4, 2}, {2, 3}}));
  ASSERT_TRUE(l2.ok());
  // The exact solution of 4x + 2y = 1 and 2x + 3y = 2 is -0.125 and 0.75; the expected digits keep
  // the rounding of the two triangular passes.
  EXPECT_EQ(outcome(cholesky_solve(l2.value(), floats({1, 2}))),
            "[-0.12499999999999994, 0.7499999999999999]");
  PyResult<PyValue> l3 =
      cholesky(matrix({{0.04, 0.006, 0.01}, {0.006, 0.09, 0.02}, {0.01, 0.02, 0.0625}}));
  ASSERT_TRUE(l3.ok());
  EXPECT_EQ(outcome(cholesky_solve(l3.value(), floats({0.1, 0.2, 0.3}))),
            "[1.2665500874344242, 1.201598800899326, 4.2128403697227075]");
}

TEST(QuadraticForm, SumsEveryTermOfTheLeadingBlock) {
  struct Case {
    const char* label;
    PyValue w;
    PyValue s;
    std::string expected;
  };
  // The first row is 0.36 * 0.04 + 2 * 0.24 * 0.006 + 0.16 * 0.09 = 0.03168. The second uses an
  // asymmetric matrix: 1 + 2 + 0 + 1 = 4, where doubling one triangle would give 6 or 2. The
  // weights set the block size, so extra rows and columns are ignored, but a row shorter than the
  // weights is an index error.
  const Case cases[] = {
      {"two assets", floats({0.6, 0.4}), matrix({{0.04, 0.006}, {0.006, 0.09}}), "0.03168"},
      {"both triangles", floats({1, 1}), matrix({{1, 2}, {0, 1}}), "4.0"},
      {"leading block only", floats({0.5}), matrix({{0.04, 9}, {9, 9}}), "0.01"},
      {"row too short", floats({1, 1}), make_list({floats({1, 0}), floats({0})}), "Index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome(quadratic_form(c.w, c.s)), c.expected);
  }
}

TEST(RangeValues, StepsTowardStop) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t step, start, stop;
    std::string expected;
  };
  // The stop is excluded, and a step of 0 or one pointing away from it gives an empty list. The
  // last two rows sit at the limits of int64: after -kMax, another step of -kMax would overflow,
  // so the loop has to end without computing it.
  const Case cases[] = {
      {1, 0, 3, "[0, 1, 2]"},
      {1, 0, 0, "[]"},
      {2, 0, 5, "[0, 2, 4]"},
      {-1, 3, 0, "[3, 2, 1]"},
      {-2, 5, 0, "[5, 3, 1]"},
      {1, 3, 0, "[]"},
      {0, 0, 5, "[]"},
      {1, kMax - 2, kMax, "[9223372036854775805, 9223372036854775806]"},
      {-kMax, kMax, kMin, "[9223372036854775807, 0, -9223372036854775807]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.start) + " " +
                 std::to_string(c.stop));
    EXPECT_EQ(value_repr(make_list(range_values(c.step, c.start, c.stop))), c.expected);
  }
}

}  // namespace
}  // namespace ef
