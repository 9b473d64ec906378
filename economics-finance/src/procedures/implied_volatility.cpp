// Implied volatility: the volatility at which the Black-Scholes price of a European
// call or put meets a market price, found by bisection, and its check, which prices
// the answer again instead of repeating the search.
#include <cmath>

#include "procedures/option_kernels.h"
#include "procedures/option_procedures.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// The Black-Scholes price of the chosen option as a function of the volatility
// alone; any option type but "call" prices the put.
struct BsPriceOfVolatility {
  PyValue spot, strike, time, rate, dividend_yield, option_type;

  PyResult<PyValue> operator()(const PyValue& sigma) const {
    PY_TRY(BsPrices bs, bs_kernel(spot, strike, time, rate, sigma, dividend_yield));
    return value_eq(option_type, S("call")) ? bs.call : bs.put;
  }
};

}  // namespace

// The volatility s in 0.0001..5 with BS(s) = P, halving the bracket until its
// midpoint meets an end (about 55 to 60 halvings, at most 200); a midpoint priced
// at exactly P moves the upper end. Then vega = S e^-qT n(d1) sqrt T, which must
// exceed 0.0001 S for the answer to mean anything.
PyResult<PyValue> implied_volatility(std::span<const PyValue> a) {
  // No volatility goes in: 0.2 stands in its place and always passes.
  PY_TRY(OptionInputs m, option_inputs(a[1], a[2], a[3], a[4], F(0.2), a[5]));
  PY_TRY(PyValue P, require_positive("option_price", a[0]));
  const PyValue& option_type = a[6];
  std::optional<bool> known = text_among(option_type, {"call", "put"});
  if (!known) {
    PY_TRY(known, op_contains(make_tuple({S("call"), S("put")}), option_type));
  }
  PY_CHECK(require(*known, "option_type is call or put"));
  const BsPriceOfVolatility f{m.spot, m.strike, m.time, m.rate, m.dividend_yield, option_type};

  PyValue lo = F(0.0001);
  PyValue hi = F(5.0);
  PY_TRY(PyValue at_lo, f(lo));
  PY_TRY(bool bracketed, op_lt(at_lo, P));
  if (bracketed) {
    PY_TRY(PyValue at_hi, f(hi));
    PY_TRY(bracketed, op_lt(P, at_hi));
  }
  PY_CHECK(require(bracketed,
                   "the price is outside the range Black-Scholes can produce (volatility "
                   "0.01% to 500%): it violates the no-arbitrage bounds or implies an extreme "
                   "volatility"));

  for (int i = 0; i < 200; ++i) {
    PY_TRY(PyValue sum, op_add(lo, hi));
    PY_TRY(PyValue mid, op_truediv(sum, I(2)));
    if (value_eq(mid, lo) || value_eq(mid, hi)) break;  // adjacent doubles
    PY_TRY(PyValue at_mid, f(mid));
    PY_TRY(bool below, op_lt(at_mid, P));
    if (below) {
      lo = std::move(mid);
    } else {
      hi = std::move(mid);
    }
  }
  PY_TRY(PyValue sum, op_add(lo, hi));
  PY_TRY(PyValue sigma, op_truediv(sum, I(2)));

  PY_TRY(BsPrices bs,
         bs_kernel(m.spot, m.strike, m.time, m.rate, sigma, m.dividend_yield));
  PY_TRY(PyValue dqS, op_mul(m.spot, bs.dq));
  PY_TRY(PyValue n_d1, norm_pdf(bs.d1));
  PY_TRY(PyValue v1, op_mul(dqS, n_d1));
  PY_TRY(PyValue sT, math("sqrt", m.time));
  PY_TRY(PyValue vega, op_mul(v1, sT));

  PY_TRY(PyValue least_vega, op_mul(F(0.0001), m.spot));
  PY_TRY(bool sensitive, op_lt(least_vega, vega));
  PY_CHECK(require(sensitive,
                   "the option is too far from the money: its price barely depends on "
                   "volatility, so the implied volatility is not well determined"));
  return result_dict({{"volatility", sigma}, {"vega", vega}});
}

// |BS(answer) - P| / max(1.0, P), priced from the inputs as given (not as validated).
// An answer that is not a finite positive number gives +inf without pricing.
PyResult<PyValue> implied_volatility_residual(const PyValue& first,
                                              std::span<const PyValue> a) {
  const PyValue get_args[] = {S("volatility")};
  PY_TRY(PyValue sigma, call_method(first, "get", get_args));
  bool usable = sigma.is_real_number();  // a bool counts here
  if (usable) {
    PY_TRY(PyValue finite, math("isfinite", sigma));
    usable = is_truthy(finite);
  }
  if (usable) {
    PY_TRY(bool not_positive, op_le(sigma, I(0)));
    usable = !not_positive;
  }
  if (!usable) return F(INFINITY);

  // a: option_price, spot, strike, time, rate, dividend_yield, option_type
  const PyValue& price = a[0];
  const BsPriceOfVolatility model_price{a[1], a[2], a[3], a[4], a[5], a[6]};
  PY_TRY(PyValue model, model_price(sigma));
  PY_TRY(PyValue error, op_sub(model, price));
  PY_TRY(PyValue size, builtin_abs(error));
  const PyValue scale_args[] = {F(1.0), price};
  PY_TRY(PyValue scale, builtin_min_max(scale_args, true));
  return op_truediv(size, scale);
}

}  // namespace ef
