// The two optimal portfolios of mean-variance analysis with short sales allowed:
// the tangency (maximum Sharpe ratio) portfolio and the global minimum-variance
// portfolio. Both solve through the Cholesky factor; no matrix is inverted.
#include "procedures/matrix_kernels.h"
#include "procedures/portfolio.h"
#include "procedures/return_series.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::portfolio {

namespace {

// [x / divisor for x in xs]
PyResult<PyValue> divided(const PyValue& xs, const PyValue& divisor) {
  const std::vector<PyValue>& items = list_cell(xs).items;
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(PyValue q, op_truediv(x, divisor));
    out.push_back(std::move(q));
  }
  return make_list(std::move(out));
}

}  // namespace

// z = Sigma^-1 (mu - rf), w = z / sum(z); sharpe = (w'mu - rf) / sqrt(w' Sigma w).
PyResult<PyValue> tangency_portfolio(std::span<const PyValue> a) {
  PY_TRY(PyValue mu, returns_list("expected_returns", a[0], 1, 1.0));
  PY_TRY(PyValue n, builtin_len(mu));
  PY_TRY(PyValue given, covariance_matrix_input("covariance", a[1], n, {"expected_returns"}));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue rf, require_rate("risk_free", a[2], lower, F(1.0)));
  // Solved on the matrix scaled by a power of two, as global_min_variance is: the weights
  // do not depend on the scale, and a matrix of order 1e-310 gives no z beyond the doubles.
  const ScaledSeries scaled = scaled_matrix(given);
  const PyValue& sigma = scaled.scaled;

  PY_TRY(PyValue factor, cholesky(sigma));
  PY_CHECK(require(!factor.is_none(), "the covariance matrix must be positive definite"));
  const std::vector<PyValue>& returns = list_cell(mu).items;
  std::vector<PyValue> excess;
  excess.reserve(returns.size());
  for (const PyValue& r : returns) {
    PY_TRY(PyValue e, op_sub(r, rf));
    excess.push_back(std::move(e));
  }
  PY_TRY(PyValue z, cholesky_solve(factor, make_list(std::move(excess))));
  PY_TRY(PyValue total, math_fsum(z));

  // The weights scale z by its sum, which must be clearly positive.
  std::vector<PyValue> magnitudes;
  magnitudes.reserve(returns.size());
  for (const PyValue& zi : list_cell(z).items) {
    PY_TRY(PyValue m, builtin_abs(zi));
    magnitudes.push_back(std::move(m));
  }
  const PyValue magnitude_list = make_list(std::move(magnitudes));
  PY_TRY(PyValue largest, builtin_min_max({&magnitude_list, 1}, /*is_max=*/true));
  PY_TRY(PyValue threshold, op_mul(F(1e-12), largest));
  PY_TRY(bool long_position, op_lt(threshold, total));
  PY_CHECK(require(long_position,
                   "no portfolio of positive total weight has the highest Sharpe ratio (the excess "
                   "returns do not favour a long position)"));
  PY_TRY(PyValue weights, divided(z, total));

  const std::vector<PyValue>& w = list_cell(weights).items;
  std::vector<PyValue> products;
  products.reserve(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    PY_TRY(PyValue p, op_mul(w[i], returns[i]));
    products.push_back(std::move(p));
  }
  PY_TRY(PyValue expected, fsum_of(std::move(products)));
  PY_TRY(PyValue v, quadratic_form(weights, sigma));
  PY_TRY(PyValue variance, at_least_zero(v));
  PY_TRY(PyValue sd, root_times_power_of_two(variance, scaled.exponent));
  PY_TRY(PyValue premium, op_sub(expected, rf));
  PY_TRY(PyValue sharpe, op_truediv(premium, sd));  // ZeroDivision when sd is 0.0
  return result_dict(
      {{"weights", weights}, {"expected_return", expected}, {"std_dev", sd}, {"sharpe", sharpe}});
}

// x = Sigma^-1 1, w = x / sum(x); variance w' Sigma w.
PyResult<PyValue> global_min_variance(std::span<const PyValue> a) {
  PY_TRY(PyValue given, covariance_matrix_input("covariance", a[0], PyValue()));
  // The weights do not depend on the matrix's scale, nor its inverse's steps on anything
  // but it: solved on the matrix scaled by a power of two (see scaled_matrix), whose
  // variance scales back exactly.
  const ScaledSeries scaled = scaled_matrix(given);
  const PyValue& sigma = scaled.scaled;
  PY_TRY(PyValue factor, cholesky(sigma));
  PY_CHECK(require(!factor.is_none(),
                   "the covariance matrix must be positive definite (no riskless combination of "
                   "the assets)"));
  PY_TRY(PyValue n, builtin_len(sigma));
  PY_TRY(PyValue ones, op_mul(make_list({F(1.0)}), n));
  PY_TRY(PyValue x, cholesky_solve(factor, ones));
  PY_TRY(PyValue total, math_fsum(x));
  PY_TRY(PyValue weights, divided(x, total));
  PY_TRY(PyValue variance, quadratic_form(weights, sigma));
  PY_TRY(PyValue floored, at_least_zero(variance));
  PY_TRY(PyValue sd, root_times_power_of_two(floored, scaled.exponent));
  return result_dict({{"weights", weights},
                      {"variance", times_power_of_two(variance, scaled.exponent)},
                      {"std_dev", sd}});
}

}  // namespace ef::portfolio
