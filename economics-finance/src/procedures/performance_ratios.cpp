// Risk-adjusted performance of a return series: the Sharpe ratio, the Sortino ratio
// and the information ratio. Everything is per period except the annualized Sharpe.
#include "procedures/portfolio.h"
#include "procedures/return_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::portfolio {

// sharpe = (mean R - rf) / s with s the sample standard deviation (n - 1);
// annualized = sharpe sqrt(m).
PyResult<PyValue> sharpe_ratio(std::span<const PyValue> a) {
  PY_TRY(PyValue returns, returns_list("returns", a[0], 2, 1.0));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue rf, require_rate("risk_free", a[1], lower, F(1.0)));
  PY_TRY(PyValue m, require_whole_number("periods_per_year", a[2], 1, 100000));
  PY_TRY(PyValue s, sample_std_dev(returns, 1));
  PY_TRY(bool dispersed, has_spread(returns, s));
  PY_CHECK(require(dispersed, "the returns must not all be equal (zero standard deviation)"));
  PY_TRY(PyValue mean, list_mean(returns));
  PY_TRY(PyValue excess, op_sub(mean, rf));
  PY_TRY(PyValue sharpe, op_truediv(excess, s));
  PY_TRY(PyValue root_m, math("sqrt", m));
  PY_TRY(PyValue annualized, op_mul(sharpe, root_m));
  PY_TRY(PyValue mean_again, list_mean(returns));
  PY_TRY(PyValue mean_excess, op_sub(mean_again, rf));
  return result_dict({{"sharpe", sharpe},
                      {"annualized_sharpe", annualized},
                      {"mean_excess_return", mean_excess},
                      {"std_dev", s}});
}

// sortino = (mean R - T) / DD, DD = sqrt(sum min(0, R - T)^2 / n) over all n returns.
PyResult<PyValue> sortino_ratio(std::span<const PyValue> a) {
  PY_TRY(PyValue returns, returns_list("returns", a[0], 2, 1.0));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue target, require_rate("target", a[1], lower, F(1.0)));
  const std::vector<PyValue>& items = list_cell(returns).items;
  std::vector<PyValue> squares;
  squares.reserve(items.size());
  for (const PyValue& r : items) {
    PY_TRY(PyValue d, op_sub(r, target));
    const PyValue pair[] = {F(0.0), d};  // 0.0 first: it wins ties
    PY_TRY(PyValue shortfall, builtin_min_max(pair, /*is_max=*/false));
    PY_TRY(PyValue square, op_pow(shortfall, I(2)));
    squares.push_back(std::move(square));
  }
  PY_TRY(PyValue total, fsum_of(std::move(squares)));
  PY_TRY(PyValue n, builtin_len(returns));
  PY_TRY(PyValue mean_square, op_truediv(total, n));
  PY_TRY(PyValue downside, math("sqrt", mean_square));
  PY_TRY(bool below_target, op_lt(I(0), downside));
  PY_CHECK(require(below_target, "no return is below the target: the downside deviation is zero"));
  PY_TRY(PyValue mean, list_mean(returns));
  PY_TRY(PyValue above, op_sub(mean, target));
  PY_TRY(PyValue sortino, op_truediv(above, downside));
  PY_TRY(PyValue mean_again, list_mean(returns));
  return result_dict(
      {{"sortino", sortino}, {"downside_deviation", downside}, {"mean_return", mean_again}});
}

namespace {

// Whether some active return P - B differs from the first by more than the inputs' own
// rounding: decimal returns are stored inexactly, so series that differ by a constant
// 0.01 give active returns such as 0.010000000000000002 and 0.009999999999999998 and a
// tracking error of about 1e-18. Each difference is within eps (|P| + |B|) of the exact
// one; twice that, summed over the two returns compared, is the allowance.
PyResult<bool> varies_beyond_rounding(const std::vector<PyValue>& p, const std::vector<PyValue>& b,
                                      const std::vector<PyValue>& active) {
  constexpr double kAllowance = 2.0 * 2.220446049250313e-16;
  PY_TRY(PyValue first_p, builtin_abs(p[0]));
  PY_TRY(PyValue first_b, builtin_abs(b[0]));
  PY_TRY(PyValue first_size, op_add(first_p, first_b));
  for (size_t i = 1; i < active.size(); ++i) {
    PY_TRY(PyValue d, op_sub(active[i], active[0]));
    PY_TRY(PyValue gap, builtin_abs(d));
    PY_TRY(PyValue size_p, builtin_abs(p[i]));
    PY_TRY(PyValue size_b, builtin_abs(b[i]));
    PY_TRY(PyValue size_i, op_add(size_p, size_b));
    PY_TRY(PyValue sizes, op_add(size_i, first_size));
    PY_TRY(PyValue allowed, op_mul(F(kAllowance), sizes));
    PY_TRY(bool beyond, op_lt(allowed, gap));
    if (beyond) return true;
  }
  return false;
}

}  // namespace

// IR = mean(P - B) / te, te the sample standard deviation of P - B (n - 1); active
// returns that are equal but for rounding are refused as equal returns are by Sharpe.
PyResult<PyValue> information_ratio(std::span<const PyValue> a) {
  PY_TRY(auto series, paired_returns(a[0], a[1], "portfolio_returns", "benchmark_returns", 2));
  const std::vector<PyValue>& p = list_cell(series.first).items;
  const std::vector<PyValue>& b = list_cell(series.second).items;
  std::vector<PyValue> active;
  active.reserve(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    PY_TRY(PyValue d, op_sub(p[i], b[i]));
    active.push_back(std::move(d));
  }
  PY_TRY(bool varies, varies_beyond_rounding(p, b, active));
  PyValue active_returns = make_list(std::move(active));
  PY_TRY(PyValue te, sample_std_dev(active_returns, 1));
  PY_TRY(bool spread, op_lt(I(0), te));
  PY_CHECK(require(varies && spread, "the active returns must not all be equal (zero tracking error)"));
  PY_TRY(PyValue mean, list_mean(active_returns));
  PY_TRY(PyValue ratio, op_truediv(mean, te));
  PY_TRY(PyValue mean_again, list_mean(active_returns));
  return result_dict(
      {{"information_ratio", ratio}, {"tracking_error", te}, {"mean_active_return", mean_again}});
}

}  // namespace ef::portfolio
