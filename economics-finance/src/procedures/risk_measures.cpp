// Risk measures: value at risk with its expected shortfall (historical, normal, and
// variance-covariance for a portfolio) and the maximum drawdown of a price series.
// Losses come out positive; a gain at the quantile comes out negative, unclamped.
#include "procedures/matrix_kernels.h"
#include "procedures/return_series.h"
#include "procedures/risk_regression.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/semidefinite.h"
#include "procedures/validators.h"
#include "py/repr.h"

namespace ef::risk_regression {

namespace {

constexpr double kPi = 3.141592653589793;

// k = ceil(n (1 - c)) in exact arithmetic on the shortest decimal text of c, so a
// confidence entered as 0.9 counts as exactly 9/10 and 10 (1 - 9/10) is 1, not a
// double a little above 1.
PyResult<PyValue> tail_size(const PyValue& n, const PyValue& c) {
  PY_TRY(PyValue exact_c, builtin_fraction(S(value_repr(c))));
  PY_TRY(PyValue tail_share, op_sub(I(1), exact_c));
  PY_TRY(PyValue tail_count, op_mul(n, tail_share));
  return math("ceil", tail_count);
}

// phi(z) = exp(-z z / 2) / sqrt(2 pi).
PyResult<PyValue> normal_density(const PyValue& z) {
  PY_TRY(PyValue minus_z, op_neg(z));
  PY_TRY(PyValue square, op_mul(minus_z, z));
  PY_TRY(PyValue half, op_truediv(square, I(2)));
  PY_TRY(PyValue e, math("exp", half));
  PY_TRY(PyValue two_pi, op_mul(I(2), F(kPi)));
  PY_TRY(PyValue root, math("sqrt", two_pi));
  return op_truediv(e, root);
}

}  // namespace

// VaR = -S[k-1] V and CVaR = -(S[0] + ... + S[k-1]) / k V, S the returns sorted
// worst first and k = ceil(n (1 - c)) the size of the tail.
PyResult<PyValue> historical_var(std::span<const PyValue> a) {
  PY_TRY(PyValue returns, returns_list("returns", a[0], 2, 1.0));
  PY_TRY(PyValue c, confidence_level(a[1]));
  PY_TRY(PyValue V, require_positive("portfolio_value", a[2]));
  PY_TRY(PyValue n, builtin_len(returns));
  PY_TRY(PyValue k, tail_size(n, c));
  PY_TRY(PyValue sorted, builtin_sorted(returns, false));

  PY_TRY(PyValue last_index, op_sub(k, I(1)));
  PY_TRY(PyValue quantile, get_item(sorted, last_index));
  PY_TRY(PyValue loss, op_neg(quantile));
  PY_TRY(PyValue var, op_mul(loss, V));

  PY_TRY(int64_t tail_end, to_i64(k));
  PY_TRY(PyValue tail, get_slice(sorted, std::nullopt, tail_end));
  PY_TRY(PyValue tail_sum, math_fsum(tail));
  PY_TRY(PyValue tail_loss, op_neg(tail_sum));
  PY_TRY(PyValue mean_loss, op_truediv(tail_loss, k));
  PY_TRY(PyValue cvar, op_mul(mean_loss, V));
  return result_dict({{"var", var}, {"cvar", cvar}, {"tail_observations", k}});
}

// VaR = V (z sigma sqrt(h) - mu h), CVaR = V (sigma sqrt(h) phi(z) / (1 - c) - mu h),
// z the standard normal quantile at c.
PyResult<PyValue> parametric_var(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue mu, require_rate("mean", a[0], lower, F(1.0)));
  PY_TRY(PyValue sigma, require_positive("std_dev", a[1]));
  PY_TRY(bool decimal, op_lt(sigma, I(5)));
  PY_CHECK(require(decimal, "std_dev is a decimal (20% = 0.2)"));
  PY_TRY(PyValue c, confidence_level(a[2]));
  PY_TRY(PyValue h, require_positive("horizon", a[3]));
  PY_TRY(PyValue V, require_positive("portfolio_value", a[4]));

  PY_TRY(PyValue z, normal_inv_cdf(c));
  PY_TRY(PyValue root_h, math("sqrt", h));
  PY_TRY(PyValue s, op_mul(sigma, root_h));
  PY_TRY(PyValue m, op_mul(mu, h));
  PY_TRY(PyValue phi, normal_density(z));

  PY_TRY(PyValue zs, op_mul(z, s));
  PY_TRY(PyValue var_share, op_sub(zs, m));
  PY_TRY(PyValue var, op_mul(V, var_share));

  PY_TRY(PyValue s_phi, op_mul(s, phi));
  PY_TRY(PyValue tail_prob, op_sub(I(1), c));
  PY_TRY(PyValue tail_mean, op_truediv(s_phi, tail_prob));
  PY_TRY(PyValue cvar_share, op_sub(tail_mean, m));
  PY_TRY(PyValue cvar, op_mul(V, cvar_share));
  return result_dict({{"var", var}, {"cvar", cvar}, {"z", z}});
}

// VaR = z sqrt(w' Sigma w) sqrt(h) V with a zero mean; undiversified VaR =
// z sqrt(h) V sum |w_i| sigma_i; the benefit is their difference.
PyResult<PyValue> portfolio_var(std::span<const PyValue> a) {
  PY_TRY(PyValue w, number_list("weights", a[0], 1));
  PY_TRY(PyValue n, builtin_len(w));
  PY_TRY(PyValue cov, covariance_matrix_input("covariance", a[1], n, {"weights"}));
  PY_TRY(PyValue c, confidence_level(a[2]));
  PY_TRY(PyValue V, require_positive("portfolio_value", a[3]));
  PY_TRY(PyValue h, require_positive("horizon", a[4]));

  // w' S w on the weights and the matrix scaled by powers of two (see scaled_series), so
  // that a form beyond the doubles whose root is not (weights of 1e200) is no overflow.
  const ScaledSeries scaled_w = scaled_series(w);
  const ScaledSeries scaled_cov = scaled_matrix(cov);
  PY_TRY(PyValue q, quadratic_form(scaled_w.scaled, scaled_cov.scaled));
  PY_TRY(PyValue lowest, op_neg(F(1e-15)));  // absolute: rounding of a semidefinite form
  PY_TRY(bool semidefinite, op_le(lowest, q));
  PY_CHECK(require(semidefinite, "the covariance matrix is not positive semidefinite", {"covariance"},
                   {"weights"}));
  PY_CHECK(semidefinite_covariance(cov));
  PY_TRY(PyValue z, normal_inv_cdf(c));
  const PyValue q_or_zero[] = {q, F(0.0)};
  PY_TRY(PyValue variance, builtin_min_max(q_or_zero, true));
  PY_TRY(PyValue sd, root_times_power_of_two(variance, 2 * scaled_w.exponent + scaled_cov.exponent));

  PY_TRY(PyValue root_h, math("sqrt", h));
  PY_TRY(PyValue z_root_h, op_mul(z, root_h));
  PY_TRY(PyValue scale, op_mul(z_root_h, V));
  PY_TRY(PyValue indexed, builtin_enumerate(w, 0));
  std::vector<PyValue> stand_alone;
  stand_alone.reserve(list_cell(indexed).items.size());
  for (const PyValue& pair : list_cell(indexed).items) {
    const std::vector<PyValue>& iw = tuple_cell(pair).items;
    PY_TRY(PyValue size, builtin_abs(iw[1]));
    PY_TRY(PyValue row, get_item(cov, iw[0]));
    PY_TRY(PyValue variance_i, get_item(row, iw[0]));
    PY_TRY(PyValue sigma_i, math("sqrt", variance_i));
    PY_TRY(PyValue term, op_mul(size, sigma_i));
    stand_alone.push_back(std::move(term));
  }
  PY_TRY(PyValue stand_alone_sum, fsum_of(std::move(stand_alone)));
  PY_TRY(PyValue undiversified, op_mul(scale, stand_alone_sum));

  PY_TRY(PyValue z_sd, op_mul(z, sd));
  PY_TRY(PyValue per_horizon, op_mul(z_sd, root_h));
  PY_TRY(PyValue var, op_mul(per_horizon, V));
  // One asset has nothing to diversify: its VaR is the undiversified one, so that the
  // benefit is exactly 0 (sqrt(w sigma^2 w) and the products in another order may differ
  // from |w| sigma in the last digit). For a covariance matrix sqrt(w' S w) is at most
  // sum |w_i| sigma_i, so a VaR above the undiversified one is rounding of the same kind
  // (weights that leave one asset alone, assets in perfect step): no saving, not a cost.
  PY_TRY(bool above_stand_alone, op_lt(undiversified, var));
  if (list_cell(w).items.size() == 1 || above_stand_alone) {
    sd = stand_alone_sum;
    var = undiversified;
  }
  PY_TRY(PyValue benefit, op_sub(undiversified, var));
  return result_dict({{"var", var},
                      {"portfolio_sd", sd},
                      {"undiversified_var", undiversified},
                      {"diversification_benefit", benefit}});
}

// The largest 1 - P_t / max_{s<=t} P_s over the series; 0.0 for one that never falls.
PyResult<PyValue> max_drawdown(std::span<const PyValue> a) {
  PY_TRY(PyValue prices, number_list("prices", a[0], 2));
  const std::vector<PyValue>& ps = list_cell(prices).items;
  bool all_positive = true;
  for (const PyValue& p : ps) {
    PY_TRY(bool positive, op_lt(I(0), p));
    all_positive = all_positive && positive;
  }
  PY_CHECK(require(all_positive, "prices must be positive"));

  PY_TRY(PyValue peak, get_item(prices, I(0)));
  PyValue mdd = F(0.0);
  for (const PyValue& p : ps) {
    const PyValue peak_or_p[] = {peak, p};
    PY_TRY(peak, builtin_min_max(peak_or_p, true));
    PY_TRY(PyValue ratio, op_truediv(p, peak));
    PY_TRY(PyValue drawdown, op_sub(I(1), ratio));
    const PyValue deepest[] = {mdd, drawdown};
    PY_TRY(mdd, builtin_min_max(deepest, true));
  }
  return result_dict({{"max_drawdown", mdd}});
}

}  // namespace ef::risk_regression
