// Econometrics on paired series: Pearson correlation, the simple least-squares line,
// the constant elasticity of a log-log fit, and the Durbin-Watson statistic of a
// residual series. Sample (co)variances divide by n - 1.
#include <array>

#include "procedures/return_series.h"
#include "procedures/risk_regression.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::risk_regression {

namespace {

const std::vector<PyValue>& items(const PyValue& list) { return list_cell(list).items; }

// Two validated series of at least 3 values each, x first, then of equal length.
PyResult<std::pair<PyValue, PyValue>> paired_series(const PyValue& x_in, const PyValue& y_in) {
  PY_TRY(PyValue x, number_list("x", x_in, 3));
  PY_TRY(PyValue y, number_list("y", y_in, 3));
  PY_TRY(PyValue nx, builtin_len(x));
  PY_TRY(PyValue ny, builtin_len(y));
  PY_CHECK(require(value_eq(nx, ny), "x and y need the same number of observations", {"x", "y"}));
  return std::pair{std::move(x), std::move(y)};
}

// The natural logarithm of each (positive) item, in order.
PyResult<PyValue> logarithms(const PyValue& list) {
  std::vector<PyValue> ln;
  ln.reserve(items(list).size());
  for (const PyValue& v : items(list)) {
    PY_TRY(PyValue l, math("log", v));
    ln.push_back(std::move(l));
  }
  return make_list(std::move(ln));
}

}  // namespace

// r = S_xy / sqrt(S_xx S_yy), r^2, kept within [-1, 1] and [0, 1] against rounding on
// exactly linear data. Computed on the series scaled by powers of two (see
// scaled_series), on which it does not depend.
PyResult<PyValue> correlation(std::span<const PyValue> a) {
  PY_TRY(auto xy, paired_series(a[0], a[1]));
  const ScaledSeries sx = scaled_series(xy.first);
  const ScaledSeries sy = scaled_series(xy.second);
  const PyValue& x = sx.scaled;
  const PyValue& y = sy.scaled;
  PY_TRY(PyValue sxx, sample_covariance(x, x, 1));
  PY_TRY(PyValue syy, sample_covariance(y, y, 1));
  PY_TRY(bool both_vary, has_spread(x, sxx));
  if (both_vary) {
    PY_TRY(bool y_varies, has_spread(y, syy));
    both_vary = y_varies;
  }
  PY_CHECK(require(both_vary, "neither variable may be constant"));
  PY_TRY(PyValue sxy, sample_covariance(x, y, 1));
  PY_TRY(PyValue product, op_mul(sxx, syy));
  PY_TRY(PyValue root, math("sqrt", product));
  PY_TRY(PyValue quotient, op_truediv(sxy, root));
  PY_TRY(PyValue r, within(quotient, -1.0, 1.0));
  PY_TRY(PyValue r2, op_mul(r, r));
  PyValue covariance = times_power_of_two(sxy, sx.exponent + sy.exponent);
  return result_dict({{"correlation", r}, {"covariance", covariance}, {"r_squared", r2}});
}

// b = S_xy / S_xx, a = mean y - b mean x, R^2 = 1 - SSR / ((n - 1) S_yy),
// se(b) = sqrt((SSR / (n - 2)) / ((n - 1) S_xx)). Fitted on the series scaled by
// powers of two, x = 2^kx x' and y = 2^ky y' (see scaled_series): then
// b = 2^(ky - kx) b', a = 2^ky a', se(b) = 2^(ky - kx) se(b') and R^2 = R'^2.
PyResult<PyValue> ols_simple(std::span<const PyValue> a) {
  PY_TRY(auto xy, paired_series(a[0], a[1]));
  const ScaledSeries sx = scaled_series(xy.first);
  const ScaledSeries sy = scaled_series(xy.second);
  const PyValue& x = sx.scaled;
  const PyValue& y = sy.scaled;
  PY_TRY(PyValue sxx, sample_covariance(x, x, 1));
  PY_TRY(PyValue syy, sample_covariance(y, y, 1));
  PY_TRY(PyValue sxy, sample_covariance(x, y, 1));
  PY_TRY(bool x_varies, has_spread(x, sxx));
  PY_CHECK(require(x_varies, "x must not be constant"));
  PY_TRY(bool y_varies, has_spread(y, syy));
  PY_CHECK(require(y_varies, "y must not be constant"));

  PY_TRY(PyValue slope, op_truediv(sxy, sxx));
  PY_TRY(PyValue mean_y, list_mean(y));
  PY_TRY(PyValue mean_x, list_mean(x));
  PY_TRY(PyValue shift, op_mul(slope, mean_x));
  PY_TRY(PyValue intercept, op_sub(mean_y, shift));

  // ((y_i - a) - b x_i)^2 over zip(x, y); the lengths are equal.
  const std::vector<PyValue>& xs = items(x);
  const std::vector<PyValue>& ys = items(y);
  std::vector<PyValue> squares;
  squares.reserve(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) {
    PY_TRY(PyValue above, op_sub(ys[i], intercept));
    PY_TRY(PyValue fitted, op_mul(slope, xs[i]));
    PY_TRY(PyValue e, op_sub(above, fitted));
    PY_TRY(PyValue e2, op_mul(e, e));  // as e ** 2, but inf past the range
    squares.push_back(std::move(e2));
  }
  PY_TRY(PyValue ssr, fsum_of(std::move(squares)));
  PY_TRY(PyValue n, builtin_len(x));

  PY_TRY(PyValue n1, op_sub(n, I(1)));
  PY_TRY(PyValue sst, op_mul(syy, n1));
  PY_TRY(PyValue unexplained, op_truediv(ssr, sst));
  PY_TRY(PyValue r2, op_sub(I(1), unexplained));
  PY_TRY(PyValue n2, op_sub(n, I(2)));
  PY_TRY(PyValue residual_variance, op_truediv(ssr, n2));
  PY_TRY(PyValue sum_xx, op_mul(sxx, n1));
  PY_TRY(PyValue slope_variance, op_truediv(residual_variance, sum_xx));
  PY_TRY(PyValue slope_se, math("sqrt", slope_variance));
  const int ratio_exponent = sy.exponent - sx.exponent;
  return result_dict({{"slope", times_power_of_two(slope, ratio_exponent)},
                      {"intercept", times_power_of_two(intercept, sy.exponent)},
                      {"r_squared", r2},
                      {"slope_std_error", times_power_of_two(slope_se, ratio_exponent)},
                      {"n", n}});
}

// ln Q = ln A + e ln P, fitted by ols_simple on the logarithms, so its rules (and
// messages naming x and y) apply to them.
PyResult<PyValue> log_log_elasticity(std::span<const PyValue> a) {
  PY_TRY(PyValue prices, number_list("prices", a[0], 3));
  PY_TRY(PyValue quantities, number_list("quantities", a[1], 3));
  PY_TRY(PyValue np, builtin_len(prices));
  PY_TRY(PyValue nq, builtin_len(quantities));
  PY_CHECK(require(value_eq(np, nq), "one quantity per price"));

  // Every comparison is made before the first false one is looked for.
  PY_TRY(PyValue both, op_add(prices, quantities));
  std::vector<bool> positive;
  positive.reserve(items(both).size());
  for (const PyValue& v : items(both)) {
    PY_TRY(bool above_zero, op_lt(I(0), v));
    positive.push_back(above_zero);
  }
  bool all_positive = true;
  for (bool p : positive) {
    if (!p) {
      all_positive = false;
      break;
    }
  }
  PY_CHECK(require(all_positive, "prices and quantities must be positive (logarithms)"));

  PY_TRY(PyValue ln_p, logarithms(prices));
  PY_TRY(PyValue ln_q, logarithms(quantities));
  const std::array<PyValue, 2> logs = {ln_p, ln_q};
  PY_TRY(PyValue fit, ols_simple(logs));
  PY_TRY(PyValue elasticity, get_item(fit, S("slope")));
  PY_TRY(PyValue intercept, get_item(fit, S("intercept")));
  PY_TRY(PyValue r2, get_item(fit, S("r_squared")));
  return result_dict({{"elasticity", elasticity}, {"intercept", intercept}, {"r_squared", r2}});
}

// DW = sum_{t>=2} (e_t - e_{t-1})^2 / sum_t e_t^2, on the residuals scaled by a
// power of two (it does not depend on their scale) so that the squares stay in range.
PyResult<PyValue> durbin_watson(std::span<const PyValue> a) {
  PY_TRY(PyValue given, number_list("residuals", a[0], 2));
  const PyValue e = scaled_series(given).scaled;
  const std::vector<PyValue>& es = items(e);
  std::vector<PyValue> squares;
  squares.reserve(es.size());
  for (const PyValue& x : es) {
    PY_TRY(PyValue x2, op_mul(x, x));
    squares.push_back(std::move(x2));
  }
  PY_TRY(PyValue ss, fsum_of(std::move(squares)));
  PY_TRY(bool nonzero, op_lt(I(0), ss));
  PY_CHECK(require(nonzero, "the residuals are all zero"));

  std::vector<PyValue> steps;
  steps.reserve(es.size() - 1);
  for (size_t t = 1; t < es.size(); ++t) {
    PY_TRY(PyValue d, op_sub(es[t], es[t - 1]));
    PY_TRY(PyValue d2, op_mul(d, d));  // as d ** 2, but inf past the range
    steps.push_back(std::move(d2));
  }
  PY_TRY(PyValue num, fsum_of(std::move(steps)));
  PY_TRY(PyValue dw, op_truediv(num, ss));
  return result_dict({{"durbin_watson", dw}});
}

}  // namespace ef::risk_regression
