/*
 * Checks an option's market inputs and prices a European call and put from them in closed form.
 * Callers run option_inputs first, because bs_kernel takes a logarithm and divides without
 * checking its arguments. The kernel gets its four probabilities from norm_cdf, while norm_pdf
 * serves callers that need the density at d1. The first error at any step ends the routine and
 * becomes its result.
 */
#include "procedures/option_kernels.h"

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<OptionInputs> option_inputs(const PyValue& spot, const PyValue& strike,
                                     const PyValue& time, const PyValue& rate,
                                     const PyValue& volatility, const PyValue& dividend_yield) {
  OptionInputs in;
  PY_TRY(in.spot, require_positive("spot", spot));
  PY_TRY(in.strike, require_positive("strike", strike));
  PY_TRY(in.time, require_positive("time", time));
  PY_TRY(PyValue lower, op_neg(F(1.0)));  // printed as -1
  PY_TRY(in.rate, require_rate("rate", rate, lower, F(1.0)));
  PY_TRY(in.dividend_yield, require_rate("dividend_yield", dividend_yield, lower, F(1.0)));
  // The volatility rules come after both rates, so a bad rate is reported first.
  PY_TRY(in.volatility, require_positive("volatility", volatility));
  // The limit is strict and catches percentages entered as whole numbers: 20 is refused and so is
  // 5, but 4.9 passes as 490%.
  PY_TRY(bool decimal, op_lt(in.volatility, I(5)));
  PY_CHECK(require(decimal, "volatility is a decimal (20% = 0.2)"));
  return in;
}

PyResult<BsPrices> bs_kernel(const PyValue& S, const PyValue& K, const PyValue& T,
                             const PyValue& r, const PyValue& sigma, const PyValue& q) {
  BsPrices out;
  PY_TRY(PyValue sqrt_T, math("sqrt", T));
  PY_TRY(PyValue v, op_mul(sigma, sqrt_T));

  // d1 = (log(S / K) + ((r - q) + (s * s) / 2) * T) / v
  PY_TRY(PyValue moneyness, op_truediv(S, K));
  PY_TRY(PyValue log_moneyness, math("log", moneyness));
  PY_TRY(PyValue carry, op_sub(r, q));
  PY_TRY(PyValue variance, op_mul(sigma, sigma));
  PY_TRY(PyValue half_variance, op_truediv(variance, I(2)));
  PY_TRY(PyValue drift, op_add(carry, half_variance));
  PY_TRY(PyValue drift_T, op_mul(drift, T));
  PY_TRY(PyValue numerator, op_add(log_moneyness, drift_T));
  // With S = K = 100, T = 1, r = 0.05, q = 0 and sigma = 0.2, the logarithm is 0 and drift is 0.05
  // + 0.02 = 0.07, so d1 = 0.07 / 0.2 = 0.35 and d2 = 0.15.
  PY_TRY(out.d1, op_truediv(numerator, v));
  PY_TRY(out.d2, op_sub(out.d1, v));

  PY_TRY(PyValue minus_q, op_neg(q));
  PY_TRY(PyValue q_exponent, op_mul(minus_q, T));
  PY_TRY(out.dq, math("exp", q_exponent));
  PY_TRY(PyValue minus_r, op_neg(r));
  PY_TRY(PyValue r_exponent, op_mul(minus_r, T));
  PY_TRY(out.dr, math("exp", r_exponent));

  PY_TRY(PyValue spot_pv, op_mul(S, out.dq));
  PY_TRY(PyValue strike_pv, op_mul(K, out.dr));

  // call = (S dq) N(d1) - (K dr) N(d2)
  PY_TRY(out.N_d1, norm_cdf(out.d1));
  PY_TRY(PyValue call_long, op_mul(spot_pv, out.N_d1));
  PY_TRY(out.N_d2, norm_cdf(out.d2));
  PY_TRY(PyValue call_short, op_mul(strike_pv, out.N_d2));
  PY_TRY(out.call, op_sub(call_long, call_short));

  // put = (K dr) N(-d2) - (S dq) N(-d1)
  PY_TRY(PyValue minus_d2, op_neg(out.d2));
  // Evaluated from its own tail, not as 1 - N(d2): at d2 = 10 that difference rounds to 0.0, while
  // the tail is about 7.6e-24.
  PY_TRY(out.N_minus_d2, norm_cdf(minus_d2));
  PY_TRY(PyValue put_long, op_mul(strike_pv, out.N_minus_d2));
  PY_TRY(PyValue minus_d1, op_neg(out.d1));
  PY_TRY(out.N_minus_d1, norm_cdf(minus_d1));
  PY_TRY(PyValue put_short, op_mul(spot_pv, out.N_minus_d1));
  PY_TRY(out.put, op_sub(put_long, put_short));
  return out;
}

PyResult<PyValue> norm_cdf(const PyValue& x) {
  PY_TRY(PyValue minus_x, op_neg(x));
  PY_TRY(PyValue root_two, math("sqrt", I(2)));
  PY_TRY(PyValue z, op_truediv(minus_x, root_two));
  // erfc keeps its relative precision for large z, so a very negative x still gives a small
  // positive probability; x = 0 gives erfc(0) = 1 and a result of 0.5.
  PY_TRY(PyValue tail, math("erfc", z));
  return op_mul(F(0.5), tail);
}

PyResult<PyValue> norm_pdf(const PyValue& x) {
  PY_TRY(PyValue minus_x, op_neg(x));
  // The negated factor makes the product at most zero, so for a large x of either sign exp
  // underflows to 0.0 and cannot overflow.
  PY_TRY(PyValue minus_square, op_mul(minus_x, x));
  PY_TRY(PyValue exponent, op_truediv(minus_square, I(2)));
  PY_TRY(PyValue density, math("exp", exponent));
  PY_TRY(PyValue two_pi, op_mul(I(2), F(3.141592653589793)));
  PY_TRY(PyValue scale, math("sqrt", two_pi));
  return op_truediv(density, scale);
}

}  // namespace ef
