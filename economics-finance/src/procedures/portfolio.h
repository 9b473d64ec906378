// The compute bodies of the portfolio-theory capabilities, one file per group:
// performance ratios (performance_ratios.cpp), beta, Treynor and Jensen
// (systematic_risk.cpp), optimal portfolios over a covariance matrix
// (optimal_portfolios.cpp), two-asset portfolios (two_asset.cpp), portfolio and
// scenario returns (portfolio_returns.cpp). The capability table that binds them is
// in portfolio.cpp. Each body takes its inputs in parameter order and returns the
// result dict or the first error met.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "py/builtins.h"
#include "py/value.h"

namespace ef::portfolio {

using ov::py::PyResult;
using ov::py::PyValue;

PyResult<PyValue> sharpe_ratio(std::span<const PyValue> args);
PyResult<PyValue> sortino_ratio(std::span<const PyValue> args);
PyResult<PyValue> information_ratio(std::span<const PyValue> args);

PyResult<PyValue> beta_regression(std::span<const PyValue> args);
PyResult<PyValue> treynor_jensen(std::span<const PyValue> args);

PyResult<PyValue> tangency_portfolio(std::span<const PyValue> args);
PyResult<PyValue> global_min_variance(std::span<const PyValue> args);

PyResult<PyValue> two_asset_portfolio(std::span<const PyValue> args);
PyResult<PyValue> min_variance_two_asset(std::span<const PyValue> args);

PyResult<PyValue> portfolio_return_risk(std::span<const PyValue> args);
PyResult<PyValue> scenario_return(std::span<const PyValue> args);
PyResult<PyValue> mean_returns(std::span<const PyValue> args);

// max(v, 0.0): v itself unless it is below 0.0 (so a NaN passes through); clears
// the last-bit negatives that cancellation leaves in a variance.
inline PyResult<PyValue> at_least_zero(const PyValue& v) {
  const PyValue pair[] = {v, PyValue::from_float(0.0)};
  return ov::py::builtin_min_max(pair, /*is_max=*/true);
}

}  // namespace ef::portfolio
