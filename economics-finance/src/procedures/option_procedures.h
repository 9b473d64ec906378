// The option procedures that live in files of their own; option.cpp binds them into
// the family's capability table.
#pragma once

#include <span>

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// (option_price, spot, strike, time, rate, dividend_yield, option_type) ->
// {volatility, vega}, by bisection over volatilities 0.0001..5.
PyResult<PyValue> implied_volatility(std::span<const PyValue> args);

// The residual of implied_volatility: the answer's Black-Scholes price against the
// given option price, relative to that price when it exceeds 1.
PyResult<PyValue> implied_volatility_residual(const PyValue& first,
                                              std::span<const PyValue> args);

// (spot, strike, time, rate, volatility, steps, option_type, dividend_yield) ->
// {price, delta, up_factor, probability_up} on a Cox-Ross-Rubinstein tree.
PyResult<PyValue> binomial_option(std::span<const PyValue> args);

}  // namespace ef
