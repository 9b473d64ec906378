// Multiple linear regression y = b0 + b1 x1 + ... + bk xk by least squares, without
// the normal equations: the design [1, X] is factored as Q R by modified
// Gram-Schmidt and R b = Q'y is solved by back substitution. A column that is (all
// but) a combination of the ones before it is refused, never dropped.
#include <algorithm>
#include <cmath>

#include "procedures/matrix_kernels.h"
#include "procedures/return_series.h"
#include "procedures/risk_regression.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::risk_regression {

namespace {

using Column = std::vector<PyValue>;

bool is_sequence(const PyValue& v) { return v.is(PyValueTag::List) || v.is(PyValueTag::Tuple); }

// fsum(u[t] v[t]) over the pairs of u and v.
PyResult<PyValue> dot(const Column& u, const Column& v) {
  std::vector<PyValue> products;
  products.reserve(u.size());
  for (size_t t = 0; t < u.size() && t < v.size(); ++t) {
    PY_TRY(PyValue p, op_mul(u[t], v[t]));
    products.push_back(std::move(p));
  }
  return fsum_of(std::move(products));
}

// The columns of [1, X]: n values 1.0, then column j of X for j < k, validated
// column by column and within a column row by row.
PyResult<std::vector<Column>> design_columns(const PyValue& X, int64_t k, const PyValue& n) {
  std::vector<Column> columns;
  columns.reserve(static_cast<size_t>(k) + 1);
  PY_TRY(PyValue ones, op_mul(make_list({F(1.0)}), n));
  columns.push_back(list_cell(ones).items);
  PY_TRY(std::vector<PyValue> rows, collect_iterable(X));
  for (int64_t j = 0; j < k; ++j) {
    Column column;
    column.reserve(rows.size());
    for (const PyValue& row : rows) {
      PY_TRY(PyValue entry, get_item(row, I(j)));
      PY_TRY(PyValue x, require_finite_number("X", entry));
      column.push_back(std::move(x));
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

// Scales a column by a power of two to a largest size in [0.5, 1) and returns the power:
// the test for collinearity below then sees every regressor at one size (a column in
// small units, 1e-11, is no nearer to the others than in large ones), and the
// coefficient of the column as given is the fitted one times 2^-power.
int normalize_column(Column& column) {
  double largest = 0.0;
  for (const PyValue& x : column) largest = std::max(largest, std::fabs(x.as_float()));
  if (largest == 0.0) return 0;
  int power = 0;
  std::frexp(largest, &power);
  for (PyValue& x : column) x = F(std::ldexp(x.as_float(), -power));
  return power;
}

// Modified Gram-Schmidt: each column is projected off the orthonormal columns
// before it, one at a time against the updated residual. Fills Q and the upper
// triangle of R.
PyStatus factor_qr(const std::vector<Column>& A, std::vector<Column>& Q,
                   std::vector<Column>& R) {
  for (size_t j = 0; j < A.size(); ++j) {
    const Column& a = A[j];
    Column v = a;
    for (size_t i = 0; i < j; ++i) {
      PY_TRY(R[i][j], dot(Q[i], v));
      Column next;
      next.reserve(v.size());
      for (size_t t = 0; t < v.size() && t < Q[i].size(); ++t) {
        PY_TRY(PyValue along, op_mul(R[i][j], Q[i][t]));
        PY_TRY(PyValue rest, op_sub(v[t], along));
        next.push_back(std::move(rest));
      }
      v = std::move(next);
    }
    PY_TRY(PyValue v_norm2, dot(v, v));
    PY_TRY(R[j][j], math("sqrt", v_norm2));

    // Relative to the column's own norm, but never below 1e-10.
    PY_TRY(PyValue a_norm2, dot(a, a));
    PY_TRY(PyValue a_norm, math("sqrt", a_norm2));
    const PyValue scale_args[] = {F(1.0), a_norm};
    PY_TRY(PyValue scale, builtin_min_max(scale_args, true));
    PY_TRY(PyValue tolerance, op_mul(F(1e-10), scale));
    PY_TRY(bool independent, op_lt(tolerance, R[j][j]));
    PY_CHECK(require(independent, "the columns of X are (nearly) collinear"));

    Column q;
    q.reserve(v.size());
    for (const PyValue& vt : v) {
      PY_TRY(PyValue unit, op_truediv(vt, R[j][j]));
      q.push_back(std::move(unit));
    }
    Q.push_back(std::move(q));
  }
  return ov::py::Unit{};
}

// b with R b = Q'y, from the last coefficient to the first.
PyResult<Column> back_substitute(const std::vector<Column>& Q, const std::vector<Column>& R,
                                 const Column& y) {
  Column qty;
  qty.reserve(Q.size());
  for (const Column& q : Q) {
    PY_TRY(PyValue s, dot(q, y));
    qty.push_back(std::move(s));
  }
  const int64_t size = static_cast<int64_t>(R.size());
  Column b(R.size(), F(0.0));
  const std::vector<PyValue> indices = range_values(1, 0, size);
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    const size_t i = static_cast<size_t>(it->as_int());
    std::vector<PyValue> known;
    for (size_t m = i + 1; m < R.size(); ++m) {
      PY_TRY(PyValue p, op_mul(R[i][m], b[m]));
      known.push_back(std::move(p));
    }
    PY_TRY(PyValue s, fsum_of(std::move(known)));
    PY_TRY(PyValue rest, op_sub(qty[i], s));
    PY_TRY(b[i], op_truediv(rest, R[i][i]));
  }
  return b;
}

// fsum((y_t - f_t)^2) with the fitted f_t = fsum(b_c A[c][t]).
PyResult<PyValue> residual_sum_of_squares(const std::vector<Column>& A, const Column& b,
                                          const Column& y) {
  std::vector<PyValue> squares;
  squares.reserve(y.size());
  for (size_t t = 0; t < y.size(); ++t) {
    std::vector<PyValue> terms;
    terms.reserve(A.size());
    for (size_t c = 0; c < A.size(); ++c) {
      PY_TRY(PyValue term, op_mul(b[c], A[c][t]));
      terms.push_back(std::move(term));
    }
    PY_TRY(PyValue fitted, fsum_of(std::move(terms)));
    PY_TRY(PyValue e, op_sub(y[t], fitted));
    PY_TRY(PyValue e2, op_mul(e, e));  // as e ** 2, but inf past the range
    squares.push_back(std::move(e2));
  }
  return fsum_of(std::move(squares));
}

}  // namespace

// b from [1, X] = Q R, R b = Q'y; R^2 = 1 - SSR / SST;
// adjusted R^2 = 1 - (1 - R^2)(n - 1) / (n - k - 1).
PyResult<PyValue> multiple_regression(std::span<const PyValue> a) {
  const PyValue& X = a[0];
  PY_TRY(PyValue given_y, number_list("y", a[1], 3));
  // Fitted on y scaled by a power of two (see scaled_series): the coefficients scale back
  // exactly, R² does not depend on it, and y'y no longer overflows where they do not.
  const ScaledSeries scaled_y = scaled_series(given_y);
  const PyValue& y = scaled_y.scaled;
  bool one_row_each = is_sequence(X);
  if (one_row_each) {
    PY_TRY(PyValue rows, builtin_len(X));
    PY_TRY(PyValue observations, builtin_len(y));
    one_row_each = value_eq(rows, observations);
  }
  PY_CHECK(require(one_row_each, "X needs one row per observation of y"));
  PY_TRY(PyValue first_row, get_item(X, I(0)));
  PY_TRY(PyValue k, builtin_len(first_row));
  PY_TRY(PyValue n, builtin_len(y));
  PY_TRY(PyValue coefficients, op_add(k, I(1)));
  PY_TRY(bool enough, op_lt(coefficients, n));
  PY_CHECK(require(enough, "more observations than coefficients are needed (n > k + 1)"));

  PY_TRY(std::vector<Column> A, design_columns(X, k.as_int(), n));
  std::vector<int> powers(A.size(), 0);  // the intercept's column of ones stays as it is
  for (size_t c = 1; c < A.size(); ++c) powers[c] = normalize_column(A[c]);
  std::vector<Column> Q;
  Q.reserve(A.size());
  std::vector<Column> R(A.size(), Column(A.size(), F(0.0)));
  PY_CHECK(factor_qr(A, Q, R));
  const Column& ys = list_cell(y).items;
  PY_TRY(Column b, back_substitute(Q, R, ys));

  PY_TRY(PyValue mean_y, list_mean(y));
  std::vector<PyValue> deviations;
  deviations.reserve(ys.size());
  for (const PyValue& yt : ys) {
    PY_TRY(PyValue d, op_sub(yt, mean_y));
    PY_TRY(PyValue d2, op_mul(d, d));
    deviations.push_back(std::move(d2));
  }
  PY_TRY(PyValue sst, fsum_of(std::move(deviations)));
  PY_TRY(bool varies, has_spread(y, sst));
  PY_CHECK(require(varies, "y must not be constant"));
  PY_TRY(PyValue ssr, residual_sum_of_squares(A, b, ys));

  PY_TRY(PyValue unexplained, op_truediv(ssr, sst));
  PY_TRY(PyValue r2, op_sub(I(1), unexplained));
  PY_TRY(PyValue lack, op_sub(I(1), r2));
  PY_TRY(PyValue n1, op_sub(n, I(1)));
  PY_TRY(PyValue scaled, op_mul(lack, n1));
  PY_TRY(PyValue n_k, op_sub(n, k));
  PY_TRY(PyValue dof, op_sub(n_k, I(1)));
  PY_TRY(PyValue adjustment, op_truediv(scaled, dof));
  PY_TRY(PyValue adj_r2, op_sub(I(1), adjustment));
  for (size_t c = 0; c < b.size(); ++c) b[c] = times_power_of_two(b[c], scaled_y.exponent - powers[c]);
  return result_dict({{"coefficients", make_list(std::move(b))},
                      {"r_squared", r2},
                      {"adj_r_squared", adj_r2}});
}

}  // namespace ef::risk_regression
