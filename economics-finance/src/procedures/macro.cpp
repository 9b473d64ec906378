// Consumer demand and macroeconomics: Cobb-Douglas demand, price indices and the
// GDP deflator, inflation and the real rate, the spending and money multipliers,
// and the Solow steady state.
#include <cfloat>
#include <cmath>

#include "procedures/families.h"
#include "procedures/price_baskets.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"
#include "procedures/wide_product.h"

namespace ef {

namespace {

// lo < x and x < hi, the second test only when the first holds.
PyResult<bool> strictly_between(const PyValue& lo, const PyValue& x, const PyValue& hi) {
  PY_TRY(bool above, op_lt(lo, x));
  if (!above) return false;
  return op_lt(x, hi);
}

// The negation of the float 1.0, the lower bound of a growth or interest rate.
PyResult<PyValue> minus_one() { return op_neg(F(1.0)); }

// max U = x^alpha y^beta s.t. px x + py y = M: x = (alpha / (alpha + beta)) M / px,
// y = (beta / (alpha + beta)) M / py; share_x = alpha / (alpha + beta).
// (w / (alpha + beta)) M / p for the exponent w of the good. A share or budget below
// the normal floats (a subnormal exponent or income) has lost digits, so there it is
// w (M / p) / (alpha + beta), where only a result that small itself can.
PyResult<PyValue> budget_quantity(const PyValue& w, const PyValue& exponent_sum, const PyValue& M,
                                  const PyValue& p) {
  PY_TRY(PyValue share, op_truediv(w, exponent_sum));
  PY_TRY(PyValue budget, op_mul(share, M));
  PY_TRY(bool subnormal_share, op_lt(share, F(DBL_MIN)));
  PY_TRY(bool subnormal_budget, op_lt(budget, F(DBL_MIN)));
  if (!subnormal_share && !subnormal_budget) return op_truediv(budget, p);
  PY_TRY(PyValue per_price, op_truediv(M, p));
  PY_TRY(PyValue weighted, op_mul(w, per_price));
  return op_truediv(weighted, exponent_sum);
}

// ln q for the quantity q = (w / (alpha + beta)) M / p of budget_quantity, from the logs of
// the inputs: its true size where q itself has underflowed to 0.0.
PyResult<PyValue> log_quantity(const PyValue& w, const PyValue& exponent_sum, const PyValue& M,
                               const PyValue& p) {
  PY_TRY(PyValue ln_w, math("log", w));
  PY_TRY(PyValue ln_sum, math("log", exponent_sum));
  PY_TRY(PyValue ln_m, math("log", M));
  PY_TRY(PyValue ln_p, math("log", p));
  PY_TRY(PyValue share, op_sub(ln_w, ln_sum));
  PY_TRY(PyValue budget, op_add(share, ln_m));
  return op_sub(budget, ln_p);
}

// Whether a float is a normal one: neither 0, below the normal range, nor infinite.
PyResult<bool> is_normal(const PyValue& v) {
  PY_TRY(bool at_least_smallest, op_le(F(DBL_MIN), v));
  if (!at_least_smallest) return false;
  return op_le(v, F(DBL_MAX));
}

// U = x^alpha y^beta: directly where the quantities, their powers and the product are normal
// floats. Otherwise (y = 0.0 for beta 5e-324 and price_y 1.7e308, whose true utility is
// 3.98; or a power overflowing while the product would not) U = exp(alpha ln x + beta ln y)
// with the logs of the quantities taken from the inputs; a utility beyond the floats is
// then infinite.
PyResult<PyValue> cobb_douglas_utility(const PyValue& alpha, const PyValue& beta,
                                       const PyValue& exponent_sum, const PyValue& M,
                                       const PyValue& px, const PyValue& py, const PyValue& x,
                                       const PyValue& y) {
  PY_TRY(bool x_normal, is_normal(x));
  PY_TRY(bool y_normal, is_normal(y));
  if (x_normal && y_normal) {
    // positive floats to positive powers: a power fails only by overflowing
    PyResult<PyValue> x_term = op_pow(x, alpha);
    PyResult<PyValue> y_term = op_pow(y, beta);
    if (x_term.ok() && y_term.ok()) {
      PY_TRY(PyValue utility, op_mul(x_term.value(), y_term.value()));
      PY_TRY(bool normal, is_normal(utility));
      if (normal) return utility;
    }
  }
  PY_TRY(PyValue ln_x, log_quantity(alpha, exponent_sum, M, px));
  PY_TRY(PyValue ln_y, log_quantity(beta, exponent_sum, M, py));
  PY_TRY(PyValue x_part, op_mul(alpha, ln_x));
  PY_TRY(PyValue y_part, op_mul(beta, ln_y));
  PY_TRY(PyValue ln_u, op_add(x_part, y_part));
  return as_output(math("exp", ln_u));
}

PyResult<PyValue> cobb_douglas_demand(std::span<const PyValue> a) {
  PY_TRY(PyValue alpha, require_positive("alpha", a[0]));
  PY_TRY(PyValue beta, require_positive("beta", a[1]));
  PY_TRY(PyValue M, require_positive("income", a[2]));
  PY_TRY(PyValue px, require_positive("price_x", a[3]));
  PY_TRY(PyValue py, require_positive("price_y", a[4]));
  PY_TRY(PyValue sum_x, op_add(alpha, beta));
  PY_TRY(PyValue x, budget_quantity(alpha, sum_x, M, px));
  PY_TRY(PyValue sum_y, op_add(alpha, beta));
  PY_TRY(PyValue y, budget_quantity(beta, sum_y, M, py));
  PY_TRY(PyValue utility, cobb_douglas_utility(alpha, beta, sum_y, M, px, py, x, y));
  PY_TRY(PyValue sum_share, op_add(alpha, beta));
  PY_TRY(PyValue share, op_truediv(alpha, sum_share));
  return result_dict({{"x", x}, {"y", y}, {"utility", utility}, {"share_x", share}});
}

// Laspeyres 100 C(p1,q0)/C(p0,q0), Paasche 100 C(p1,q1)/C(p0,q1), Fisher their
// geometric mean; C is the basket cost. The indices depend on neither year's quantities'
// scale, nor on the prices' but through p1 / p0: each list is scaled by a power of two
// (see scaled_series) so that its products neither overflow nor underflow, and the
// indices are scaled back by 2^(k1 - k0) of the prices.
PyResult<PyValue> price_indices(std::span<const PyValue> a) {
  PY_TRY(PriceBasket b, price_quantity_baskets(a[0], a[1], a[2], a[3]));
  const ScaledSeries p0 = scaled_series(b.base_prices);
  const ScaledSeries q0 = scaled_series(b.base_quantities);
  const ScaledSeries p1 = scaled_series(b.current_prices);
  const ScaledSeries q1 = scaled_series(b.current_quantities);
  const int price_change = p1.exponent - p0.exponent;
  PY_TRY(PyValue current_at_base, basket_cost(p1.scaled, q0.scaled));
  PY_TRY(PyValue scaled_l, op_mul(I(100), current_at_base));
  PY_TRY(PyValue base_at_base, basket_cost(p0.scaled, q0.scaled));
  PY_TRY(PyValue laspeyres, op_truediv(scaled_l, base_at_base));
  PY_TRY(PyValue current_at_current, basket_cost(p1.scaled, q1.scaled));
  PY_TRY(PyValue scaled_p, op_mul(I(100), current_at_current));
  PY_TRY(PyValue base_at_current, basket_cost(p0.scaled, q1.scaled));
  PY_TRY(PyValue paasche, op_truediv(scaled_p, base_at_current));
  PY_TRY(PyValue product, op_mul(laspeyres, paasche));
  PY_TRY(PyValue fisher, math("sqrt", product));
  return result_dict({{"laspeyres", times_power_of_two(laspeyres, price_change)},
                      {"paasche", times_power_of_two(paasche, price_change)},
                      {"fisher", times_power_of_two(fisher, price_change)}});
}

// Nominal GDP C(p1,q1), real GDP C(p0,q1), deflator 100 nominal / real; inflation
// since the base year and real growth against C(p0,q0).
PyResult<PyValue> gdp_deflator(std::span<const PyValue> a) {
  PY_TRY(PriceBasket b, price_quantity_baskets(a[0], a[1], a[2], a[3]));
  PY_TRY(PyValue nominal, basket_cost(b.current_prices, b.current_quantities));
  PY_TRY(PyValue real, basket_cost(b.base_prices, b.current_quantities));
  PY_TRY(PyValue base, basket_cost(b.base_prices, b.base_quantities));
  PY_TRY(PyValue scaled, op_mul(I(100), nominal));
  PY_TRY(PyValue deflator, op_truediv(scaled, real));
  PY_TRY(PyValue level, op_truediv(deflator, I(100)));
  PY_TRY(PyValue inflation, op_sub(level, I(1)));
  PY_TRY(PyValue growth_factor, op_truediv(real, base));
  PY_TRY(PyValue real_growth, op_sub(growth_factor, I(1)));
  return result_dict({{"nominal_gdp", nominal},
                      {"real_gdp", real},
                      {"deflator", deflator},
                      {"inflation", inflation},
                      {"real_growth", real_growth}});
}

// Total P_last / P_first - 1 and the geometric average over n = len - 1 periods;
// with an amount, its value in first-period money: amount P_first / P_last, whose
// product may leave the doubles where the value does not. Levels between the first and
// the last do not count.
PyResult<PyValue> inflation_adjustment(std::span<const PyValue> a) {
  PY_TRY(PyValue levels, number_list("price_levels", a[0], 2));
  bool all_positive = true;
  for (const PyValue& p : list_cell(levels).items) {
    PY_TRY(bool positive, op_lt(I(0), p));
    all_positive = all_positive && positive;
  }
  PY_CHECK(require(all_positive, "price levels must be positive", {"price_levels"}));
  PY_TRY(PyValue count, builtin_len(levels));
  PY_TRY(PyValue n, op_sub(count, I(1)));
  PY_TRY(PyValue first, get_item(levels, I(0)));
  PY_TRY(PyValue last, get_item(levels, I(-1)));
  PY_TRY(PyValue ratio, op_truediv(last, first));
  PY_TRY(PyValue total, op_sub(ratio, I(1)));
  PY_TRY(PyValue exponent, op_truediv(I(1), n));
  PY_TRY(PyValue growth, op_pow(ratio, exponent));
  PY_TRY(PyValue average, op_sub(growth, I(1)));
  PyValue result = result_dict({{"total_inflation", total}, {"average_inflation", average}});
  if (!op_is(a[1], PyValue())) {
    PY_TRY(PyValue amount, require_finite_number("amount", a[1]));
    PY_TRY(PyValue real_value, wide_product({amount, first}, {last}));
    PY_CHECK(set_item(result, S("real_value"), real_value));
  }
  return result;
}

// (1 + i) = (1 + r)(1 + pi): r = (1 + i) / (1 + pi) - 1, beside r ~ i - pi.
PyResult<PyValue> fisher_real_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, minus_one());
  PY_TRY(PyValue i, require_rate("nominal_rate", a[0], lower, F(1.0)));
  PY_TRY(PyValue pi, require_rate("inflation_rate", a[1], lower, F(1.0)));
  // (1 + i) / (1 + pi) - 1 as (i - pi) / (1 + pi): the quotient less one would keep no
  // digit of a real rate near 0.
  PY_TRY(PyValue excess, op_sub(i, pi));
  PY_TRY(PyValue price_growth, op_add(I(1), pi));
  PY_TRY(PyValue real_rate, op_truediv(excess, price_growth));
  PY_TRY(PyValue approximate, op_sub(i, pi));
  return result_dict({{"real_rate", real_rate}, {"approximate_real_rate", approximate}});
}

// k = 1 / (1 - (mpc (1 - t) - m)), the lump-sum tax multiplier -mpc k, and with a
// spending change dG the output change k dG.
PyResult<PyValue> spending_multiplier(std::span<const PyValue> a) {
  PY_TRY(PyValue mpc, require_finite_number("mpc", a[0]));
  PY_TRY(bool proper, strictly_between(I(0), mpc, I(1)));
  PY_CHECK(require(proper, "the marginal propensity to consume is between 0 and 1", {"mpc"}));
  PY_TRY(PyValue t, require_between("tax_rate", a[1], I(0), F(0.99)));
  PY_TRY(PyValue m, require_between("import_propensity", a[2], I(0), F(0.99)));
  PY_TRY(PyValue kept, op_sub(I(1), t));
  PY_TRY(PyValue consumed, op_mul(mpc, kept));
  PY_TRY(PyValue induced, op_sub(consumed, m));
  PY_TRY(bool in_range, op_le(I(0), induced));  // 0 is allowed: imports offset consumption
  if (in_range) {
    PY_TRY(bool below_one, op_lt(induced, I(1)));
    in_range = below_one;
  }
  PY_CHECK(require(in_range, "the induced-spending ratio mpc(1 - t) - m must lie in [0, 1)", {"mpc"},
                   {"tax_rate", "import_propensity"}));
  PY_TRY(PyValue leakage, op_sub(I(1), induced));
  PY_TRY(PyValue k, op_truediv(I(1), leakage));
  PY_TRY(PyValue minus_mpc, op_neg(mpc));
  PY_TRY(PyValue tax_k, op_mul(minus_mpc, k));
  PyValue result = result_dict({{"spending_multiplier", k}, {"tax_multiplier", tax_k}});
  if (!op_is(a[3], PyValue())) {
    PY_TRY(PyValue change, require_finite_number("spending_change", a[3]));
    PY_TRY(PyValue output_change, op_mul(k, change));
    PY_CHECK(set_item(result, S("output_change"), output_change));
  }
  return result;
}

// Simple deposit multiplier 1 / rr; with currency held at c per unit of deposits,
// mm = (1 + c) / (rr + c); with a monetary base B the money supply mm B.
PyResult<PyValue> money_multiplier(std::span<const PyValue> a) {
  PY_TRY(PyValue rr, require_between("reserve_ratio", a[0], F(0.0), F(1.0)));
  PY_TRY(PyValue c, require_nonnegative("currency_ratio", a[1]));
  PY_TRY(bool positive, op_lt(I(0), rr));  // 0 passes the inclusive bounds above
  PY_CHECK(require(positive, "the reserve ratio must be positive", {"reserve_ratio"}));
  PY_TRY(PyValue held, op_add(I(1), c));
  PY_TRY(PyValue backing, op_add(rr, c));
  PY_TRY(PyValue mm, op_truediv(held, backing));
  PY_TRY(PyValue simple, op_truediv(I(1), rr));
  PyValue result = result_dict({{"simple_multiplier", simple}, {"money_multiplier", mm}});
  if (!op_is(a[2], PyValue())) {
    PY_TRY(PyValue base, require_positive("monetary_base", a[2]));
    PY_TRY(PyValue supply, op_mul(mm, base));
    PY_CHECK(set_item(result, S("money_supply"), supply));
  }
  return result;
}

// (z A / (n + g + delta)) ** (1 / (1 - alpha)): the capital per effective worker at
// which saving s (z = s) or the golden-rule rate (z = alpha) just covers breakeven
// investment. A capital beyond the float range (alpha close to 1) is inf, which the
// check refuses, rather than the power's Overflow error.
PyResult<PyValue> solow_capital(const PyValue& z, const PyValue& A, const PyValue& total,
                                const PyValue& alpha) {
  PY_TRY(PyValue invested, op_mul(z, A));
  PY_TRY(PyValue ratio, op_truediv(invested, total));
  PY_TRY(PyValue labour_share, op_sub(I(1), alpha));
  PY_TRY(PyValue exponent, op_truediv(I(1), labour_share));
  PyResult<PyValue> capital = op_pow(ratio, exponent);
  if (capital.failed() && capital.error().kind == PyErrorKind::Overflow) return F(INFINITY);
  return capital;
}

// s A k^alpha = (n + g + delta) k; y = A k^alpha, c = (1 - s) y; the golden rule
// saves s = alpha.
PyResult<PyValue> solow_steady_state(std::span<const PyValue> a) {
  PY_TRY(PyValue s, require_finite_number("saving_rate", a[0]));
  PY_TRY(PyValue alpha, require_finite_number("alpha", a[3]));
  PY_TRY(bool decimals, strictly_between(I(0), s, I(1)));
  if (decimals) {
    PY_TRY(bool alpha_decimal, strictly_between(I(0), alpha, I(1)));
    decimals = alpha_decimal;
  }
  PY_CHECK(require(decimals, "saving_rate and alpha are decimals between 0 and 1", {"saving_rate", "alpha"}));
  PY_TRY(PyValue lower, minus_one());
  PY_TRY(PyValue n, require_rate("population_growth", a[1], lower, F(1.0)));
  PY_TRY(PyValue delta, require_rate("depreciation", a[2], F(0.0), F(1.0)));
  PY_TRY(PyValue g, require_rate("technology_growth", a[4], lower, F(1.0)));
  PY_TRY(PyValue A, require_positive("productivity", a[5]));
  PY_TRY(PyValue growth, op_add(n, g));
  PY_TRY(PyValue total, op_add(growth, delta));
  PY_TRY(bool positive, op_lt(I(0), total));
  PY_CHECK(
      require(positive, "population growth + technology growth + depreciation must be positive"));
  PY_TRY(PyValue k, solow_capital(s, A, total, alpha));
  PY_TRY(PyValue k_alpha, op_pow(k, alpha));
  PY_TRY(PyValue y, op_mul(A, k_alpha));
  PY_TRY(PyValue kept, op_sub(I(1), s));
  PY_TRY(PyValue consumption, op_mul(kept, y));
  PY_TRY(PyValue golden_capital, solow_capital(alpha, A, total, alpha));
  return result_dict({{"capital", k},
                      {"output", y},
                      {"consumption", consumption},
                      {"golden_rule_saving", alpha},
                      {"golden_rule_capital", golden_capital}});
}

constexpr Param kCobbDouglas[] = {{"alpha", required()},
                                  {"beta", required()},
                                  {"income", required()},
                                  {"price_x", required()},
                                  {"price_y", required()}};
constexpr Param kBasket[] = {{"base_prices", required()},
                             {"base_quantities", required()},
                             {"current_prices", required()},
                             {"current_quantities", required()}};
constexpr Param kInflation[] = {{"price_levels", required()}, {"amount", or_none()}};
constexpr Param kFisher[] = {{"nominal_rate", required()}, {"inflation_rate", required()}};
constexpr Param kSpending[] = {{"mpc", required()},
                               {"tax_rate", or_float(0.0)},
                               {"import_propensity", or_float(0.0)},
                               {"spending_change", or_none()}};
constexpr Param kMoney[] = {
    {"reserve_ratio", required()}, {"currency_ratio", or_float(0.0)}, {"monetary_base", or_none()}};
constexpr Param kSolow[] = {{"saving_rate", required()},          {"population_growth", required()},
                            {"depreciation", required()},         {"alpha", required()},
                            {"technology_growth", or_float(0.0)}, {"productivity", or_float(1.0)}};

constexpr Capability kCapabilities[] = {
    {"cobb_douglas_demand", cobb_douglas_demand, kCobbDouglas},
    {"price_indices", price_indices, kBasket},
    {"gdp_deflator", gdp_deflator, kBasket},
    {"inflation_adjustment", inflation_adjustment, kInflation},
    {"fisher_real_rate", fisher_real_rate, kFisher},
    {"spending_multiplier", spending_multiplier, kSpending},
    {"money_multiplier", money_multiplier, kMoney},
    {"solow_steady_state", solow_steady_state, kSolow},
};

}  // namespace

std::span<const Capability> macro_capabilities() { return kCapabilities; }

}  // namespace ef
