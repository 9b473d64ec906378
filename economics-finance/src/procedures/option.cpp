// Options: Black-Scholes prices and Greeks, put-call parity, and the capability
// table of the family (implied volatility and binomial trees have files of their
// own).
#include <algorithm>
#include <cfloat>

#include "procedures/families.h"
#include "procedures/option_kernels.h"
#include "procedures/option_procedures.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// call = S e^-qT N(d1) - K e^-rT N(d2), put = K e^-rT N(-d2) - S e^-qT N(-d1).
PyResult<PyValue> black_scholes(std::span<const PyValue> a) {
  PY_TRY(OptionInputs m, option_inputs(a[0], a[1], a[2], a[3], a[4], a[5]));
  PY_TRY(BsPrices bs, bs_kernel(m.spot, m.strike, m.time, m.rate, m.volatility,
                                m.dividend_yield));
  return result_dict({{"call", bs.call}, {"put", bs.put}, {"d1", bs.d1}, {"d2", bs.d2}});
}

// The first derivatives of the prices by spot, volatility, time left and rate, and
// the second by spot; per year and per 1.00 of volatility or rate, unscaled.
//   call_delta = e^-qT N(d1)          put_delta = -e^-qT N(-d1)
//   gamma = e^-qT n(d1) / (S s sqrt T) vega = S e^-qT n(d1) sqrt T
//   theta0 = -S e^-qT n(d1) s / (2 sqrt T)
//   call_theta = theta0 - r K e^-rT N(d2) + q S e^-qT N(d1)
//   put_theta  = theta0 + r K e^-rT N(-d2) - q S e^-qT N(-d1)
//   call_rho = K T e^-rT N(d2)         put_rho = -K T e^-rT N(-d2)
PyResult<PyValue> bs_greeks(std::span<const PyValue> a) {
  PY_TRY(OptionInputs m, option_inputs(a[0], a[1], a[2], a[3], a[4], a[5]));
  const PyValue& S = m.spot;
  const PyValue& K = m.strike;
  const PyValue& T = m.time;
  const PyValue& r = m.rate;
  const PyValue& sigma = m.volatility;
  const PyValue& q = m.dividend_yield;
  PY_TRY(BsPrices bs, bs_kernel(S, K, T, r, sigma, q));
  const PyValue& dq = bs.dq;
  const PyValue& dr = bs.dr;
  const PyValue& N_d1 = bs.N_d1;
  const PyValue& N_d2 = bs.N_d2;
  const PyValue& N_minus_d1 = bs.N_minus_d1;
  const PyValue& N_minus_d2 = bs.N_minus_d2;
  PY_TRY(PyValue sT, math("sqrt", T));

  // theta0 = ((((-S) dq) n(d1)) s) / (2 sT)
  PY_TRY(PyValue minus_S, op_neg(S));
  PY_TRY(PyValue t1, op_mul(minus_S, dq));
  PY_TRY(PyValue n_d1, norm_pdf(bs.d1));
  PY_TRY(PyValue t2, op_mul(t1, n_d1));
  PY_TRY(PyValue t3, op_mul(t2, sigma));
  PY_TRY(PyValue two_sT, op_mul(I(2), sT));
  PY_TRY(PyValue theta0, op_truediv(t3, two_sT));

  PY_TRY(PyValue call_delta, op_mul(dq, N_d1));

  PY_TRY(PyValue minus_dq, op_neg(dq));
  PY_TRY(PyValue put_delta, op_mul(minus_dq, N_minus_d1));

  PY_TRY(PyValue g1, op_mul(dq, n_d1));
  PY_TRY(PyValue S_sigma, op_mul(S, sigma));
  PY_TRY(PyValue g2, op_mul(S_sigma, sT));
  PY_TRY(PyValue gamma, op_truediv(g1, g2));

  PY_TRY(PyValue S_dq, op_mul(S, dq));
  PY_TRY(PyValue v1, op_mul(S_dq, n_d1));
  PY_TRY(PyValue vega, op_mul(v1, sT));

  // call_theta = (theta0 - ((r K) dr) N(d2)) + ((q S) dq) N(d1)
  PY_TRY(PyValue rK, op_mul(r, K));
  PY_TRY(PyValue rK_dr, op_mul(rK, dr));
  PY_TRY(PyValue c1, op_mul(rK_dr, N_d2));
  PY_TRY(PyValue c2, op_sub(theta0, c1));
  PY_TRY(PyValue qS, op_mul(q, S));
  PY_TRY(PyValue qS_dq, op_mul(qS, dq));
  PY_TRY(PyValue c3, op_mul(qS_dq, N_d1));
  PY_TRY(PyValue call_theta, op_add(c2, c3));

  // put_theta = (theta0 + ((r K) dr) N(-d2)) - ((q S) dq) N(-d1)
  PY_TRY(PyValue p1, op_mul(rK_dr, N_minus_d2));
  PY_TRY(PyValue p2, op_add(theta0, p1));
  PY_TRY(PyValue p3, op_mul(qS_dq, N_minus_d1));
  PY_TRY(PyValue put_theta, op_sub(p2, p3));

  // call_rho = ((K T) dr) N(d2), put_rho = (((-K) T) dr) N(-d2)
  PY_TRY(PyValue KT, op_mul(K, T));
  PY_TRY(PyValue KT_dr, op_mul(KT, dr));
  PY_TRY(PyValue call_rho, op_mul(KT_dr, N_d2));
  PY_TRY(PyValue minus_K, op_neg(K));
  PY_TRY(PyValue mKT, op_mul(minus_K, T));
  PY_TRY(PyValue mKT_dr, op_mul(mKT, dr));
  PY_TRY(PyValue put_rho, op_mul(mKT_dr, N_minus_d2));

  return result_dict({{"call_delta", call_delta},
                      {"put_delta", put_delta},
                      {"gamma", gamma},
                      {"vega", vega},
                      {"call_theta", call_theta},
                      {"put_theta", put_theta},
                      {"call_rho", call_rho},
                      {"put_rho", put_rho}});
}

// The rounding the bounds of a call price may carry: S e^-qT and K e^-rT each a few units
// in their last place, and a price computed from them (as black_scholes computes a
// deep-in-the-money call) as much again.
double bound_tolerance(const PyValue& pv_spot, const PyValue& pv_strike) {
  return 16 * DBL_EPSILON * std::max(pv_spot.as_float(), pv_strike.as_float());
}

// P = (C - S e^-qT) + K e^-rT, for a call inside max(0, S e^-qT - K e^-rT) < C < S e^-qT,
// the bounds compared within their rounding: a call on its lower bound has a put worth 0.
PyResult<PyValue> put_call_parity(std::span<const PyValue> a) {
  // No volatility goes in: 0.2 stands in its place and always passes.
  PY_TRY(OptionInputs m, option_inputs(a[1], a[2], a[3], a[4], F(0.2), a[5]));
  PY_TRY(PyValue C, require_positive("call_price", a[0]));
  PY_TRY(PyValue minus_q, op_neg(m.dividend_yield));
  PY_TRY(PyValue q_exponent, op_mul(minus_q, m.time));
  PY_TRY(PyValue dq, math("exp", q_exponent));
  PY_TRY(PyValue pv_spot, op_mul(m.spot, dq));
  PY_TRY(PyValue minus_r, op_neg(m.rate));
  PY_TRY(PyValue r_exponent, op_mul(minus_r, m.time));
  PY_TRY(PyValue dr, math("exp", r_exponent));
  PY_TRY(PyValue pv_strike, op_mul(m.strike, dr));

  // max(0.0, ...) with 0.0 first, so a difference of exactly 0.0 gives that 0.0.
  PY_TRY(PyValue intrinsic, op_sub(pv_spot, pv_strike));
  const PyValue lower_args[] = {F(0.0), intrinsic};
  PY_TRY(PyValue lower, builtin_min_max(lower_args, true));
  const PyValue slack = F(bound_tolerance(pv_spot, pv_strike));
  PY_TRY(PyValue lowest, op_sub(lower, slack));
  PY_TRY(PyValue highest, op_add(pv_spot, slack));
  PY_TRY(bool inside, op_lt(lowest, C));
  if (inside) {
    PY_TRY(inside, op_lt(C, highest));
  }
  PY_CHECK(require(inside,
                   "the call price violates the no-arbitrage bounds "
                   "max(0, S e^-qT - K e^-rT) < C < S e^-qT"));

  PY_TRY(PyValue C_less_spot, op_sub(C, pv_spot));
  PY_TRY(PyValue parity, op_add(C_less_spot, pv_strike));
  const PyValue parity_or_zero[] = {parity, F(0.0)};  // a call on its lower bound
  PY_TRY(PyValue put, builtin_min_max(parity_or_zero, true));
  return result_dict({{"put_price", put}, {"pv_strike", pv_strike}, {"pv_spot", pv_spot}});
}

constexpr Param kMarket[] = {{"spot", required()},     {"strike", required()},
                             {"time", required()},     {"rate", required()},
                             {"volatility", required()}, {"dividend_yield", or_float(0.0)}};
constexpr Param kImpliedVolatility[] = {
    {"option_price", required()}, {"spot", required()},
    {"strike", required()},       {"time", required()},
    {"rate", required()},         {"dividend_yield", or_float(0.0)},
    {"option_type", or_str("call")}};
constexpr Param kBinomialOption[] = {
    {"spot", required()},          {"strike", required()},
    {"time", required()},          {"rate", required()},
    {"volatility", required()},    {"steps", required()},
    {"option_type", or_str("call")}, {"dividend_yield", or_float(0.0)}};
constexpr Param kPutCallParity[] = {
    {"call_price", required()}, {"spot", required()}, {"strike", required()},
    {"time", required()},       {"rate", required()}, {"dividend_yield", or_float(0.0)}};

constexpr Capability kCapabilities[] = {
    {"black_scholes", black_scholes, kMarket},
    {"bs_greeks", bs_greeks, kMarket},
    {"implied_volatility", implied_volatility, kImpliedVolatility, implied_volatility_residual},
    {"binomial_option", binomial_option, kBinomialOption},
    {"put_call_parity", put_call_parity, kPutCallParity},
};

}  // namespace

std::span<const Capability> option_capabilities() { return kCapabilities; }

}  // namespace ef
