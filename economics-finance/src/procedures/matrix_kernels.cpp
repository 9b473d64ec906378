/*
 * Validates covariance matrices and computes with them: a Cholesky factor, the solution of a
 * linear system from that factor, and a quadratic form. Matrices arrive as Python values, are
 * unpacked into vectors of rows for the loops, and are packed into lists again on return. A caller
 * passes the factor on to the solver only after ruling out None, which stands for a matrix that is
 * not positive definite. The first failing operation ends a function with its error. Separately, a
 * helper lists the integers of a stepped range.
 */
#include "procedures/matrix_kernels.h"

#include <string>

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

using Rows = std::vector<std::vector<PyValue>>;

bool is_sequence(const PyValue& v) { return v.is(PyValueTag::List) || v.is(PyValueTag::Tuple); }

// The items of each row of a list of rows.
PyResult<Rows> rows_of(const PyValue& matrix) {
  PY_TRY(std::vector<PyValue> rows, collect_iterable(matrix));
  Rows out;
  out.reserve(rows.size());
  for (const PyValue& row : rows) {
    PY_TRY(std::vector<PyValue> items, collect_iterable(row));
    out.push_back(std::move(items));
  }
  return out;
}

// M[i][j], or an Index error past the end of a row or of the matrix.
PyResult<PyValue> at(const Rows& m, size_t i, size_t j) {
  // The column is tested against its own row because rows may differ in length here. The row test
  // has to come first, since the second test reads m[i].
  if (i >= m.size() || j >= m[i].size()) return index_error();
  return m[i][j];
}

PyResult<PyValue> at(const std::vector<PyValue>& v, size_t i) {
  if (i >= v.size()) return index_error();
  return v[i];
}

PyValue list_of_rows(Rows rows) {
  std::vector<PyValue> lists;
  lists.reserve(rows.size());
  for (auto& row : rows) lists.push_back(make_list(std::move(row)));
  return make_list(std::move(lists));
}

// max() of the items; one argument alone would be taken as the iterable itself.
PyResult<PyValue> largest_of(std::vector<PyValue> items) {
  const PyValue list = make_list(std::move(items));
  return builtin_min_max({&list, 1}, /*is_max=*/true);
}

// The shape tests of a covariance input: a non-empty list of lists, square, of
// the size asked for. Returns the rows as given.
PyResult<Rows> square_rows(const std::string& name, const PyValue& value, const PyValue& n,
                           InputNames sized_by) {
  // The shape is settled before rows_of iterates the rows, so a flat list such as [1, 2] gets the
  // matrix message and not an iteration error. An empty list fails here too.
  bool shaped = is_sequence(value);
  if (shaped) {
    PY_TRY(std::vector<PyValue> rows, collect_iterable(value));
    shaped = !rows.empty();
    for (const PyValue& row : rows) shaped = shaped && is_sequence(row);
  }
  PY_CHECK(require_else(shaped, [&] { return name + " must be a matrix"; }, {name}));
  PY_TRY(Rows rows, rows_of(value));
  bool square = true;
  // Comparing each row with the number of rows catches ragged and rectangular input at once: two
  // rows of three fail.
  for (const auto& row : rows) square = square && row.size() == rows.size();
  PY_CHECK(require_else(square, [&] { return name + " must be square"; }, {name}));
  if (n.is_none()) return rows;  // any square size
  PY_TRY(PyValue shown_n, format_value(n, ""));
  const std::string& size = str_text(shown_n);
  bool sized = value_eq(I(static_cast<int64_t>(rows.size())), n);
  PY_CHECK(require_else(sized, [&] {
    return name + " must be " + size + " x " + size + " (one row and column per asset)";
  }, {name}, sized_by));
  return rows;
}

}  // namespace

// The checks run in a fixed order: shape, size, finite entries, symmetry, then variances. The
// entries are returned without averaging the two halves, so a mismatch within the tolerance
// survives in the result. Positive definiteness is not tested here; cholesky finds that out.
PyResult<PyValue> covariance_matrix_input(std::string_view name, const PyValue& value,
                                          const PyValue& n, InputNames sized_by) {
  const std::string shown(name);
  PY_TRY(Rows given, square_rows(shown, value, n, sized_by));
  const size_t k = given.size();

  Rows m(k);
  for (size_t i = 0; i < k; ++i) {
    m[i].reserve(k);
    for (const PyValue& x : given[i]) {
      PY_TRY(PyValue f, require_finite_number(name, x));
      m[i].push_back(std::move(f));
    }
  }
  std::vector<PyValue> magnitudes;
  magnitudes.reserve(k * k);
  for (const auto& row : m) {
    for (const PyValue& x : row) {
      PY_TRY(PyValue a, builtin_abs(x));
      magnitudes.push_back(std::move(a));
    }
  }
  PY_TRY(PyValue scale, largest_of(std::move(magnitudes)));
  if (value_eq(scale, F(0.0))) scale = F(1.0);  // all zeros: an absolute tolerance

  // Every pair is compared, the diagonal included, before the outcome is known.
  PY_TRY(PyValue tolerance, op_mul(F(1e-12), scale));
  bool symmetric = true;
  for (size_t i = 0; i < k; ++i) {
    for (size_t j = 0; j < k; ++j) {
      PY_TRY(PyValue d, op_sub(m[i][j], m[j][i]));
      PY_TRY(PyValue a, builtin_abs(d));
      PY_TRY(bool close, op_le(a, tolerance));
      symmetric = symmetric && close;
    }
  }
  PY_CHECK(require_else(symmetric, [&] { return shown + " must be symmetric"; }, {name}));

  bool variances = true;
  for (size_t i = 0; i < k; ++i) {
    // A variance of 0 passes, though cholesky later answers None for such a matrix.
    PY_TRY(bool nonnegative, op_le(I(0), m[i][i]));
    variances = variances && nonnegative;
  }
  PY_CHECK(require_else(
      variances, [&] { return shown + ": variances on the diagonal must not be negative"; }));
  return list_of_rows(std::move(m));
}

// Builds L with S = L L' row by row, reading only the diagonal and lower triangle of S. For [[4,
// 2], [2, 5]]: l00 = sqrt(4) = 2, l10 = 2 / 2 = 1, l11 = sqrt(5 - 1) = 2.
PyResult<PyValue> cholesky(const PyValue& S) {
  PY_TRY(Rows s, rows_of(S));
  const size_t n = s.size();
  Rows l(n, std::vector<PyValue>(n, F(0.0)));

  std::vector<PyValue> diagonal;
  diagonal.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    PY_TRY(PyValue d, at(s, i, i));
    diagonal.push_back(std::move(d));
  }
  // The largest diagonal entry itself, not its magnitude.
  PY_TRY(PyValue largest, largest_of(std::move(diagonal)));
  // A negative largest entry gives a negative tolerance that still lies above that entry, so the
  // first pivot is refused before any square root.
  PY_TRY(PyValue tolerance, op_mul(F(1e-12), largest));

  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j <= i; ++j) {
      std::vector<PyValue> products;
      products.reserve(j);
      for (size_t k = 0; k < j; ++k) {
        PY_TRY(PyValue p, op_mul(l[i][k], l[j][k]));
        products.push_back(std::move(p));
      }
      // Collecting the products and summing them once with fsum avoids the rounding of a running
      // total, which matters when rest is a small difference of close numbers.
      PY_TRY(PyValue dot, fsum_of(std::move(products)));
      PY_TRY(PyValue sij, at(s, i, j));
      PY_TRY(PyValue rest, op_sub(sij, dot));
      if (i == j) {
        PY_TRY(bool too_small, op_le(rest, tolerance));
        // None is a successful result, not an error. [[1, 1], [1, 1]] ends here: the second pivot
        // is 1 - 1 = 0, below 1e-12.
        if (too_small) return PyValue();
        PY_TRY(l[i][i], math("sqrt", rest));
      } else {
        // The divisor was set in row j, before this row, and passed the pivot test, so it is not
        // zero.
        PY_TRY(l[i][j], op_truediv(rest, l[j][j]));
      }
    }
  }
  return list_of_rows(std::move(l));
}

// Solves L L' x = b by two triangular sweeps. With L = [[2, 0], [1, 2]] and b = [2, 5], y = [1, (5
// - 1) / 2] = [1, 2], then x1 = 2 / 2 = 1 and x0 = (1 - 1) / 2 = 0.
PyResult<PyValue> cholesky_solve(const PyValue& L, const PyValue& b) {
  PY_TRY(Rows l, rows_of(L));
  PY_TRY(std::vector<PyValue> rhs, collect_iterable(b));
  const size_t n = l.size();

  // L y = b, top down.
  std::vector<PyValue> y(n, F(0.0));
  for (size_t i = 0; i < n; ++i) {
    std::vector<PyValue> products;
    products.reserve(i);
    for (size_t k = 0; k < i; ++k) {
      PY_TRY(PyValue lik, at(l, i, k));
      PY_TRY(PyValue p, op_mul(lik, y[k]));
      products.push_back(std::move(p));
    }
    PY_TRY(PyValue dot, fsum_of(std::move(products)));
    // The size comes from L: a shorter b ends in an Index error, and items beyond n are not read.
    PY_TRY(PyValue bi, at(rhs, i));
    PY_TRY(PyValue rest, op_sub(bi, dot));
    PY_TRY(PyValue lii, at(l, i, i));
    PY_TRY(y[i], op_truediv(rest, lii));
  }

  // L' x = y, bottom up.
  std::vector<PyValue> x(n, F(0.0));
  // The index is unsigned, so the test comes before the decrement: i runs from n - 1 to 0, and n =
  // 0 skips the loop.
  for (size_t i = n; i-- > 0;) {
    std::vector<PyValue> products;
    products.reserve(n - i - 1);
    for (size_t k = i + 1; k < n; ++k) {
      // Row and column are swapped, which reads L' without building it.
      PY_TRY(PyValue lki, at(l, k, i));
      PY_TRY(PyValue p, op_mul(lki, x[k]));
      products.push_back(std::move(p));
    }
    PY_TRY(PyValue dot, fsum_of(std::move(products)));
    PY_TRY(PyValue rest, op_sub(y[i], dot));
    PY_TRY(PyValue lii, at(l, i, i));
    PY_TRY(x[i], op_truediv(rest, lii));
  }
  return make_list(std::move(x));
}

// Sums w_i S_ij w_j over all pairs, both (i, j) and (j, i), so symmetry is not assumed. For w =
// [0.5, 0.5] and S = [[4, 2], [2, 5]] the terms 1, 0.5, 0.5 and 1.25 give 3.25.
PyResult<PyValue> quadratic_form(const PyValue& w, const PyValue& S) {
  PY_TRY(std::vector<PyValue> ws, collect_iterable(w));
  PY_TRY(Rows s, rows_of(S));
  const size_t m = ws.size();
  std::vector<PyValue> terms;
  terms.reserve(m * m);
  for (size_t i = 0; i < m; ++i) {
    for (size_t j = 0; j < m; ++j) {
      PY_TRY(PyValue sij, at(s, i, j));
      PY_TRY(PyValue left, op_mul(ws[i], sij));
      PY_TRY(PyValue term, op_mul(left, ws[j]));
      terms.push_back(std::move(term));
    }
  }
  return fsum_of(std::move(terms));
}

// The step comes first in the argument list, and stop itself is excluded. A step of 0 gives an
// empty list, as does a step leading away from stop.
std::vector<PyValue> range_values(int64_t step, int64_t start, int64_t stop) {
  std::vector<PyValue> values;
  if (step == 0 || (step > 0 ? start >= stop : start <= stop)) return values;
  // The distance to stop and the step's size as unsigned, so that no sum of the
  // loop can overflow: the range ends before the next value would reach stop.
  uint64_t distance =
      step > 0 ? uint64_t(stop) - uint64_t(start) : uint64_t(start) - uint64_t(stop);
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
  // int64_t value.
  uint64_t stride = step > 0 ? uint64_t(step) : uint64_t(0) - uint64_t(step);
  // Division rounded up: 0 to 10 by 3 gives 9 / 3 + 1 = 4 values, 0, 3, 6 and 9. The early return
  // guarantees a distance of at least 1, so the subtraction cannot wrap.
  uint64_t count = (distance - 1) / stride + 1;
  values.reserve(count);
  int64_t v = start;
  for (uint64_t k = 0; k < count; ++k) {
    values.push_back(I(v));
    if (k + 1 < count) v += step;  // stays inside the range
  }
  return values;
}

}  // namespace ef
