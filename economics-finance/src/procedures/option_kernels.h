// What every option procedure shares: the six market inputs checked in one fixed
// order, the Black-Scholes-Merton kernel with a continuous dividend yield, and the
// standard normal distribution and density.
//
// Everything is computed on script values with the runtime's float semantics; the
// first runtime error ends a routine and is returned unchanged.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// The market inputs of an option, all floats once checked.
struct OptionInputs {
  PyValue spot, strike, time, rate, volatility, dividend_yield;
};

// Checks spot, strike, time (each positive), rate, dividend_yield (each a decimal
// rate strictly between -1 and 1), then volatility (positive and below 5), in that
// order, with the validators' messages and "volatility is a decimal (20% = 0.2)".
// The arguments come in the usual market order: spot, strike, time, rate,
// volatility, dividend_yield; the first failed rule is the result.
PyResult<OptionInputs> option_inputs(const PyValue& spot, const PyValue& strike,
                                     const PyValue& time, const PyValue& rate,
                                     const PyValue& volatility, const PyValue& dividend_yield);

// d1, d2 and the European call and put prices.
// The prices, with the pieces they were made of that the Greeks use again.
struct BsPrices {
  PyValue d1, d2, call, put;
  PyValue dq, dr;                                // e^-qT, e^-rT
  PyValue N_d1, N_d2, N_minus_d1, N_minus_d2;  // N(d1), N(d2), N(-d1), N(-d2)
};

// Black-Scholes-Merton with a continuous dividend yield q:
//   d1 = (ln(S/K) + (r - q + s^2/2) T) / (s sqrt T),  d2 = d1 - s sqrt T
//   call = S e^-qT N(d1) - K e^-rT N(d2),  put = K e^-rT N(-d2) - S e^-qT N(-d1)
// Checks nothing: S, K, T come positive from option_inputs (or from the inputs of a
// check). ZeroDivision when s sqrt T underflows to 0; Overflow when an exponent
// -qT or -rT passes about 709.78.
PyResult<BsPrices> bs_kernel(const PyValue& S, const PyValue& K, const PyValue& T,
                             const PyValue& r, const PyValue& sigma, const PyValue& q);

// N(x) = 0.5 erfc(-x / sqrt 2), a float.
PyResult<PyValue> norm_cdf(const PyValue& x);

// n(x) = exp(-x^2 / 2) / sqrt(2 pi), a float.
PyResult<PyValue> norm_pdf(const PyValue& x);

}  // namespace ef
