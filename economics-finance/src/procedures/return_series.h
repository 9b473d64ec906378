// Return series shared by the portfolio, risk and regression procedures: the
// validation of periodic returns and confidence levels, and the sample statistics
// (mean, covariance, standard deviation) with divisor n - correction.
//
// A return series is a list of floats, each a decimal return per period strictly
// between -100% and the upper bound (100% at every call in the model). Every
// routine runs on the script runtime and returns its first error unchanged; the
// validators' messages name the input and reach the user as the procedure's own.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// A new list of floats from a list or tuple of at least `min_len` finite numbers,
// each strictly between -1 and `upper`. Value errors, in this order:
//   "{name} needs at least {min_len} values"
//   "{name} must be a finite number"   (the first item that is not)
//   "{name}: each return is a decimal between -100% and {upper as .0%} (write 5% or 0.05)"
PyResult<PyValue> returns_list(std::string_view name, const PyValue& value, int64_t min_len,
                               double upper);

// Two series of the same periods, each through returns_list(name, series, min_len,
// 1.0), the first completely before the second; then "{first_name} and
// {second_name} must have the same number of observations".
PyResult<std::pair<PyValue, PyValue>> paired_returns(const PyValue& first, const PyValue& second,
                                                     std::string_view first_name,
                                                     std::string_view second_name, int64_t min_len);

// fsum(x) / len(x), a float. ZeroDivision for an empty list.
PyResult<PyValue> list_mean(const PyValue& x);

// fsum((a - mean x)(b - mean y) over zip(x, y)) / (len(x) - correction): the sample
// covariance for correction 1, the sample variance when x and y are the same list.
// Exactly 0.0 for a constant list whose mean is its value. ZeroDivision when
// len(x) equals the correction.
PyResult<PyValue> sample_covariance(const PyValue& x, const PyValue& y, int64_t correction);

// sqrt(sample_covariance(x, x, correction)), squared on x scaled by a power of two
// where its items lie beyond 2^-200 .. 2^200. `x` is a list of floats.
PyResult<PyValue> sample_std_dev(const PyValue& x, int64_t correction);

// Whether the series has a spread: its items are not all equal and `statistic`
// (its variance or deviation, as the caller measured it) is above 0. Items that are
// all equal count as constant whatever the statistic says: rounding in the mean of
// [0.1, 0.1, 0.1] leaves a variance of about 1e-33, not 0.
PyResult<bool> has_spread(const PyValue& series, const PyValue& statistic);

// A float c with 0.5 < c < 1. Value errors: "confidence must be a finite number",
// "confidence is a decimal between 0.5 and 1 (95% = 0.95)".
PyResult<PyValue> confidence_level(const PyValue& value);

}  // namespace ef
