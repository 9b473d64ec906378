// Binomial option pricing: a European call or put on an n-step Cox-Ross-Rubinstein
// tree, with the delta of its first step.
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "procedures/check.h"
#include "procedures/option_kernels.h"
#include "procedures/option_procedures.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

using Payoff = PyResult<PyValue> (*)(const PyValue& s, const PyValue& K);

// max(s - K, 0.0): the difference when it is positive, else the 0.0.
PyResult<PyValue> call_payoff(const PyValue& s, const PyValue& K) {
  PY_TRY(PyValue gain, op_sub(s, K));
  const PyValue args[] = {gain, F(0.0)};
  return builtin_min_max(args, true);
}

// max(K - s, 0.0).
PyResult<PyValue> put_payoff(const PyValue& s, const PyValue& K) {
  PY_TRY(PyValue gain, op_sub(K, s));
  const PyValue args[] = {gain, F(0.0)};
  return builtin_min_max(args, true);
}

// u = d: e^(s sqrt dt) rounded to 1 (s sqrt dt below about 1.1e-16), so no step of
// the tree moves the price. The input named is the smaller factor of s sqrt dt: the
// volatility, or the time (through the time per step).
PyError too_small_for_the_tree(const PyValue& volatility, const PyValue& sqrt_dt) {
  const bool volatility_smaller = volatility.as_float() < sqrt_dt.as_float();
  return zero_division_because(std::string(volatility_smaller ? "volatility" : "time") +
                               " is too small for the tree: a step's up and down moves round "
                               "to the same price");
}

// One step of an n-step tree: its length dt, the up and down factors u = e^(s sqrt dt) and
// d = 1/u, and the risk-neutral probability p = (e^((r - q) dt) - d) / (u - d).
struct TreeStep {
  PyValue dt, u, d, p;
};

PyResult<TreeStep> tree_step(const OptionInputs& m, const PyValue& n) {
  PY_TRY(PyValue dt, op_truediv(m.time, n));
  PY_TRY(PyValue sqrt_dt, math("sqrt", dt));
  PY_TRY(PyValue spread, op_mul(m.volatility, sqrt_dt));
  PY_TRY(PyValue u, math("exp", spread));
  PY_TRY(PyValue d, op_truediv(I(1), u));
  PY_TRY(PyValue carry, op_sub(m.rate, m.dividend_yield));
  PY_TRY(PyValue carry_dt, op_mul(carry, dt));
  PY_TRY(PyValue growth, math("exp", carry_dt));
  PY_TRY(PyValue p_num, op_sub(growth, d));
  PY_TRY(PyValue p_den, op_sub(u, d));
  if (value_eq(p_den, I(0))) return too_small_for_the_tree(m.volatility, sqrt_dt);
  PY_TRY(PyValue p, op_truediv(p_num, p_den));
  return TreeStep{dt, u, d, p};
}

// e^(-q (T - dt)), the most a step's delta can be in size; infinite past the doubles.
PyResult<double> delta_bound(const OptionInputs& m, const PyValue& dt) {
  PY_TRY(double q, value_to_f64(m.dividend_yield));
  PY_TRY(double T, value_to_f64(m.time));
  PY_TRY(double step, value_to_f64(dt));
  return std::exp(-q * (T - step));
}

PyResult<bool> strictly_inside_0_1(const PyValue& p) {
  PY_TRY(bool above, op_lt(I(0), p));
  if (!above) return false;
  return op_lt(p, I(1));
}

constexpr int64_t kMostSteps = 1000;

// p outside 0..1: the drift of a step, (r - q) dt, outgrows its spread, s sqrt dt. Shorter
// steps cure that, unless even the most steps are too long.
PyStatus refuse_improper_probability(const OptionInputs& m) {
  PY_TRY(TreeStep finest, tree_step(m, I(kMostSteps)));
  PY_TRY(bool finer_cures, strictly_inside_0_1(finest.p));
  if (finer_cures) return require(false, "the risk-neutral probability is outside 0..1: use more steps");
  return require(false,
                 "the risk-neutral probability is outside 0..1 even with 1000 steps, the most "
                 "this tree takes: the volatility is too small beside the rate less the dividend "
                 "yield; make volatility larger or time shorter");
}

}  // namespace

// dt = T/n, u = e^(s sqrt dt), d = 1/u, p = (e^((r - q) dt) - d) / (u - d), which
// must lie strictly inside 0..1. The payoffs at the n + 1 terminal prices
// S u^i d^(n-i) are rolled back with V = e^(-r dt) (p V_up + (1 - p) V_down),
// European only (no early exercise); delta = (V_u - V_d) / (S u - S d) from the
// first step.
PyResult<PyValue> binomial_option(std::span<const PyValue> a) {
  PY_TRY(OptionInputs m, option_inputs(a[0], a[1], a[2], a[3], a[4], a[7]));
  PY_TRY(PyValue n, require_whole_number("steps", a[5], 1, kMostSteps));
  const PyValue& option_type = a[6];
  std::optional<bool> known = text_among(option_type, {"call", "put"});
  if (!known) {
    PY_TRY(known, op_contains(make_list({S("call"), S("put")}), option_type));
  }
  PY_CHECK(require(*known, "option_type is call or put"));

  PY_TRY(TreeStep step, tree_step(m, n));
  const PyValue& u = step.u;
  const PyValue& d = step.d;
  const PyValue& p = step.p;
  PY_TRY(bool proper, strictly_inside_0_1(p));
  if (!proper) return refuse_improper_probability(m).take_error();
  PY_TRY(PyValue minus_r, op_neg(m.rate));
  PY_TRY(PyValue r_dt, op_mul(minus_r, step.dt));
  PY_TRY(PyValue disc, math("exp", r_dt));
  const Payoff payoff = value_eq(option_type, S("call")) ? call_payoff : put_payoff;

  // One level of the tree at a time, index i = number of up moves.
  PY_TRY(int64_t steps, to_i64(n));
  std::vector<PyValue> values;
  values.reserve(static_cast<size_t>(steps) + 1);
  for (int64_t i = 0; i <= steps; ++i) {
    PY_TRY(PyValue up_power, op_pow(u, I(i)));
    PY_TRY(PyValue up_price, op_mul(m.spot, up_power));
    PY_TRY(PyValue downs, op_sub(n, I(i)));
    PY_TRY(PyValue down_power, op_pow(d, downs));  // underflows quietly to 0.0
    PY_TRY(PyValue node_price, op_mul(up_price, down_power));
    PY_TRY(PyValue value, payoff(node_price, m.strike));
    values.push_back(std::move(value));
  }

  // Each level replaces the last in place: element j reads only j and j + 1.
  PyValue V_d, V_u;
  for (int64_t step = steps; step >= 1; --step) {
    if (step == 1) {
      V_d = values[0];
      V_u = values[1];
    }
    for (int64_t j = 0; j < step; ++j) {
      PY_TRY(PyValue up, op_mul(p, values[j + 1]));
      PY_TRY(PyValue q_down, op_sub(I(1), p));
      PY_TRY(PyValue down, op_mul(q_down, values[j]));
      PY_TRY(PyValue expected, op_add(up, down));
      PY_TRY(values[j], op_mul(disc, expected));
    }
    values.pop_back();
  }

  PY_TRY(PyValue value_spread, op_sub(V_u, V_d));
  PY_TRY(PyValue S_u, op_mul(m.spot, u));
  PY_TRY(PyValue S_d, op_mul(m.spot, d));
  PY_TRY(PyValue price_spread, op_sub(S_u, S_d));
  // A subnormal spot rounds S u and S d together (or apart by a few units of the
  // last place), and the tree's prices with them: no delta can be read from that.
  PY_TRY(bool apart, op_le(F(DBL_MIN), price_spread));
  PY_CHECK(require(apart, "spot is too small: the prices in the tree fall below the range of numbers", {"spot"},
                   {"volatility", "time", "steps"}));
  PY_TRY(PyValue slope, op_truediv(value_spread, price_spread));
  // Each step back scales the option's slope by at most e^(-r dt) (p u + (1 - p) d) =
  // e^(-q dt), so the first step's delta lies within e^(-q (T - dt)): 1 without dividends,
  // above 1 for a negative yield. Rounding in a deep-in-the-money tree may carry it a few
  // units past that bound in the last place.
  PY_TRY(double bound, delta_bound(m, step.dt));
  PY_TRY(PyValue delta, within(slope, -bound, bound));
  return result_dict(
      {{"price", values[0]}, {"delta", delta}, {"up_factor", u}, {"probability_up", p}});
}

}  // namespace ef
