// Expected returns and risk from lists: a portfolio of any number of assets over a
// covariance matrix, an asset's return over discrete scenarios, and the arithmetic
// and geometric means of a return series.
#include "procedures/matrix_kernels.h"
#include "procedures/portfolio.h"
#include "procedures/return_series.h"
#include "procedures/script.h"
#include "procedures/semidefinite.h"
#include "procedures/validators.h"

namespace ef::portfolio {

namespace {

// fsum(x_i y_i) over pairs of two lists of equal length.
PyResult<PyValue> dot(const PyValue& x, const PyValue& y) {
  const std::vector<PyValue>& xs = list_cell(x).items;
  const std::vector<PyValue>& ys = list_cell(y).items;
  std::vector<PyValue> products;
  products.reserve(xs.size());
  for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    PY_TRY(PyValue p, op_mul(xs[i], ys[i]));
    products.push_back(std::move(p));
  }
  return fsum_of(std::move(products));
}

// abs(fsum(xs) - 1) <= 1e-9.
PyResult<bool> sums_to_one(const PyValue& xs) {
  PY_TRY(PyValue total, math_fsum(xs));
  PY_TRY(PyValue gap, op_sub(total, I(1)));
  PY_TRY(PyValue size, builtin_abs(gap));
  return op_le(size, F(1e-9));
}

}  // namespace

// E = w'mu, variance = w' Sigma w (clamped at 0 within -1e-15), std_dev its root.
PyResult<PyValue> portfolio_return_risk(std::span<const PyValue> a) {
  PY_TRY(PyValue w, number_list("weights", a[0], 1));
  PY_TRY(PyValue mu, returns_list("expected_returns", a[1], 1, 1.0));
  PY_TRY(PyValue n_weights, builtin_len(w));
  PY_TRY(PyValue n_returns, builtin_len(mu));
  PY_CHECK(require(value_eq(n_weights, n_returns),
                   "weights and expected_returns need one entry per asset", {"weights", "expected_returns"}));
  PY_TRY(PyValue sigma, covariance_matrix_input("covariance", a[2], n_weights, {"weights"}));
  PY_TRY(bool budget, sums_to_one(w));  // negative weights (shorts) are fine
  PY_CHECK(require(budget, "the weights must add up to 1", {"weights"}));
  PY_TRY(PyValue v, quadratic_form(w, sigma));
  PY_TRY(bool semidefinite, op_le(F(-1e-15), v));  // absolute: does not scale with Sigma
  PY_CHECK(
      require(semidefinite,
              "the covariance matrix is not positive semidefinite (negative portfolio variance)", {"covariance"},
              {"weights"}));
  PY_CHECK(semidefinite_covariance(sigma));
  PY_TRY(PyValue variance, at_least_zero(v));
  PY_TRY(PyValue expected, dot(w, mu));
  PY_TRY(PyValue sd, math("sqrt", variance));
  return result_dict({{"expected_return", expected}, {"variance", variance}, {"std_dev", sd}});
}

// E = sum p R, variance = sum p (R - E)², std_dev its root.
PyResult<PyValue> scenario_return(std::span<const PyValue> a) {
  PY_TRY(PyValue p, number_list("probabilities", a[0], 1));
  PY_TRY(PyValue r, number_list("returns", a[1], 1));  // no upper bound on a scenario
  PY_TRY(PyValue n_p, builtin_len(p));
  PY_TRY(PyValue n_r, builtin_len(r));
  PY_CHECK(require(value_eq(n_p, n_r), "one probability per scenario return", {"probabilities", "returns"}));

  const std::vector<PyValue>& ps = list_cell(p).items;
  const std::vector<PyValue>& rs = list_cell(r).items;
  bool distribution = true;  // every probability is compared before the sum is taken
  for (const PyValue& pi : ps) {
    PY_TRY(bool nonnegative, op_le(I(0), pi));
    distribution = distribution && nonnegative;
  }
  if (distribution) {
    PY_TRY(bool one, sums_to_one(p));
    distribution = one;
  }
  PY_CHECK(require(distribution, "the probabilities must be non-negative and add up to 1", {"probabilities"}));
  PY_TRY(PyValue floor, op_neg(I(1)));
  bool above_floor = true;
  for (const PyValue& ri : rs) {
    PY_TRY(bool above, op_lt(floor, ri));
    above_floor = above_floor && above;
  }
  PY_CHECK(require(above_floor, "a return cannot be below -100%", {"returns"}));

  PY_TRY(PyValue expected, dot(p, r));
  std::vector<PyValue> terms;
  terms.reserve(ps.size());
  for (size_t i = 0; i < ps.size(); ++i) {
    PY_TRY(PyValue deviation, op_sub(rs[i], expected));
    PY_TRY(PyValue square, op_pow(deviation, I(2)));
    PY_TRY(PyValue term, op_mul(ps[i], square));
    terms.push_back(std::move(term));
  }
  PY_TRY(PyValue variance, fsum_of(std::move(terms)));
  PY_TRY(PyValue sd, math("sqrt", variance));
  return result_dict({{"expected_return", expected}, {"variance", variance}, {"std_dev", sd}});
}

// arithmetic = sum R / n; g = exp(sum log1p(R) / n) - 1; cumulative = exp(sum log1p(R)) - 1,
// both less one by expm1, so that returns of 1e-10 keep their digits.
PyResult<PyValue> mean_returns(std::span<const PyValue> a) {
  PY_TRY(PyValue r, returns_list("returns", a[0], 1, 1.0));
  PY_TRY(PyValue n, builtin_len(r));
  const std::vector<PyValue>& rs = list_cell(r).items;
  std::vector<PyValue> logs;
  logs.reserve(rs.size());
  for (const PyValue& ri : rs) {
    PY_TRY(PyValue l, math("log1p", ri));
    logs.push_back(std::move(l));
  }
  PY_TRY(PyValue log_total, fsum_of(std::move(logs)));
  PY_TRY(PyValue log_mean, op_truediv(log_total, n));
  PY_TRY(PyValue g, math("expm1", log_mean));
  PY_TRY(PyValue arithmetic, list_mean(r));
  // From the summed logarithms, not a running product of 1 + r.
  PY_TRY(PyValue cumulative, math("expm1", log_total));
  return result_dict(
      {{"arithmetic_mean", arithmetic}, {"geometric_mean", g}, {"cumulative_return", cumulative}});
}

}  // namespace ef::portfolio
