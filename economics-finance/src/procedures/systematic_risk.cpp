// Systematic risk from paired return series: the least-squares beta of an asset on
// the market with its intercept, correlation and R², and the Treynor ratio and
// Jensen's alpha of a portfolio. S_ab is the sample covariance (n - 1).
#include "procedures/portfolio.h"
#include "procedures/return_series.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::portfolio {

// beta = S_xy / S_xx, alpha = mean y - beta mean x, correlation S_xy / sqrt(S_xx S_yy) in
// [-1, 1], R² = S_xy² / (S_xx S_yy) in [0, 1]; x the market, y the asset. Fitted on the series scaled
// by powers of two, x = 2^kx x' and y = 2^ky y' (see scaled_series), so that products
// of tiny returns do not underflow: beta = 2^(ky - kx) beta', alpha = 2^ky alpha'.
PyResult<PyValue> beta_regression(std::span<const PyValue> a) {
  PY_TRY(auto series, paired_returns(a[0], a[1], "asset_returns", "market_returns", 3));
  const ScaledSeries sy = scaled_series(series.first);
  const ScaledSeries sx = scaled_series(series.second);
  const PyValue& y = sy.scaled;
  const PyValue& x = sx.scaled;
  // All three before either test.
  PY_TRY(PyValue sxx, sample_covariance(x, x, 1));
  PY_TRY(PyValue syy, sample_covariance(y, y, 1));
  PY_TRY(PyValue sxy, sample_covariance(x, y, 1));
  PY_TRY(bool market_varies, has_spread(x, sxx));
  PY_CHECK(require(market_varies, "the market returns must not all be equal"));
  PY_TRY(bool asset_varies, has_spread(y, syy));
  PY_CHECK(require(asset_varies, "the asset returns must not all be equal"));
  PY_TRY(PyValue beta, op_truediv(sxy, sxx));
  PY_TRY(PyValue mean_y, list_mean(y));
  PY_TRY(PyValue mean_x, list_mean(x));
  PY_TRY(PyValue explained, op_mul(beta, mean_x));
  PY_TRY(PyValue alpha, op_sub(mean_y, explained));
  PY_TRY(PyValue variances, op_mul(sxx, syy));
  PY_TRY(PyValue root, math("sqrt", variances));
  // Both kept within their ranges, which rounding on exactly linear data may overstep.
  PY_TRY(PyValue quotient, op_truediv(sxy, root));
  PY_TRY(PyValue correlation, within(quotient, -1.0, 1.0));
  // From the covariances, not the square of the correlation.
  PY_TRY(PyValue sxy2, op_mul(sxy, sxy));
  PY_TRY(PyValue variances_again, op_mul(sxx, syy));
  PY_TRY(PyValue share, op_truediv(sxy2, variances_again));
  PY_TRY(PyValue r_squared, within(share, 0.0, 1.0));
  return result_dict({{"beta", times_power_of_two(beta, sy.exponent - sx.exponent)},
                      {"alpha", times_power_of_two(alpha, sy.exponent)},
                      {"correlation", correlation},
                      {"r_squared", r_squared}});
}

// beta = S_pm / S_mm, Treynor = (mean Rp - rf) / beta,
// Jensen's alpha = mean Rp - (rf + beta (mean Rm - rf)).
PyResult<PyValue> treynor_jensen(std::span<const PyValue> a) {
  PY_TRY(auto series, paired_returns(a[0], a[1], "portfolio_returns", "market_returns", 3));
  const PyValue& p = series.first;
  const PyValue& m = series.second;
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue rf, require_rate("risk_free", a[2], lower, F(1.0)));
  PY_TRY(PyValue smm, sample_covariance(m, m, 1));
  PY_TRY(bool market_varies, has_spread(m, smm));
  PY_CHECK(require(market_varies, "the market returns must not all be equal"));
  PY_TRY(PyValue spm, sample_covariance(p, m, 1));
  PY_TRY(PyValue beta, op_truediv(spm, smm));
  PY_TRY(PyValue size, builtin_abs(beta));
  PY_TRY(bool nonzero, op_lt(F(1e-9), size));
  PY_CHECK(require(nonzero, "beta is zero: the Treynor ratio is undefined"));
  PY_TRY(PyValue mp, list_mean(p));
  PY_TRY(PyValue mm, list_mean(m));
  PY_TRY(PyValue excess, op_sub(mp, rf));
  PY_TRY(PyValue treynor, op_truediv(excess, beta));
  PY_TRY(PyValue market_premium, op_sub(mm, rf));
  PY_TRY(PyValue premium_share, op_mul(beta, market_premium));
  PY_TRY(PyValue required_return, op_add(rf, premium_share));
  PY_TRY(PyValue jensen, op_sub(mp, required_return));
  return result_dict({{"beta", beta},
                      {"treynor", treynor},
                      {"jensen_alpha", jensen},
                      {"mean_portfolio_return", mp},
                      {"mean_market_return", mm}});
}

}  // namespace ef::portfolio
