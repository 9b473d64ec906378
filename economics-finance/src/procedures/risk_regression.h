// The compute bodies of the risk-measure and econometrics capabilities, one file
// per group: value at risk and drawdown (risk_measures.cpp), correlation, simple
// regressions and Durbin-Watson (regression.cpp), multiple regression
// (multiple_regression.cpp). The capability table that binds them is in
// risk_regression.cpp. Each body takes its inputs in parameter order and returns
// the result dict or the first error met.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "py/builtins.h"
#include "py/value.h"

namespace ef::risk_regression {

using ov::py::PyResult;
using ov::py::PyValue;

PyResult<PyValue> historical_var(std::span<const PyValue> args);
PyResult<PyValue> parametric_var(std::span<const PyValue> args);
PyResult<PyValue> portfolio_var(std::span<const PyValue> args);
PyResult<PyValue> max_drawdown(std::span<const PyValue> args);

PyResult<PyValue> correlation(std::span<const PyValue> args);
PyResult<PyValue> ols_simple(std::span<const PyValue> args);
PyResult<PyValue> log_log_elasticity(std::span<const PyValue> args);
PyResult<PyValue> durbin_watson(std::span<const PyValue> args);

PyResult<PyValue> multiple_regression(std::span<const PyValue> args);

}  // namespace ef::risk_regression
