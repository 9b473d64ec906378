// Stocks: no-arbitrage forward prices, dividend discount models, CAPM and WACC.
// Rates are decimals; the forward prices compound continuously.
#include <vector>

#include "procedures/families.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// A rate strictly between -1 and 1; the lower bound is negated at run time so the
// message prints it as -1.
PyResult<PyValue> unit_rate(std::string_view name, const PyValue& x) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  return require_rate(name, x, lower, F(1.0));
}

// ---- Forwards ----

// F = S e^(((r + u) - q) T). The time is checked before the rates.
PyResult<PyValue> forward_price(std::span<const PyValue> a) {
  PY_TRY(PyValue S, require_positive("spot", a[0]));
  PY_TRY(PyValue T, require_nonnegative("time", a[2]));
  PY_TRY(PyValue r, unit_rate("rate", a[1]));
  PY_TRY(PyValue q, unit_rate("dividend_yield", a[3]));
  PY_TRY(PyValue u, unit_rate("storage_cost", a[4]));
  PY_TRY(PyValue gross, op_add(r, u));
  PY_TRY(PyValue carry, op_sub(gross, q));
  // Spot 100, rate 0.05, storage 0.01, yield 0.02 and time 0.5 give a carry of 0.04, an exponent
  // of 0.02 and a forward of about 102.02. A yield above r + u makes the carry negative and puts
  // the forward below the spot.
  PY_TRY(PyValue exponent, op_mul(carry, T));
  PY_TRY(PyValue growth, math("exp", exponent));
  PY_TRY(PyValue forward, op_mul(S, growth));
  // The same operations on the same operands as gross and carry above, so the reported
  // cost_of_carry is exactly the rate used in the exponent.
  PY_TRY(PyValue gross_again, op_add(r, u));
  PY_TRY(PyValue cost_of_carry, op_sub(gross_again, q));
  return result_dict({{"forward", forward}, {"cost_of_carry", cost_of_carry}});
}

// Whether every dividend time lies in (0, T]. All times are compared before the
// verdict, as all() over a built list would.
PyResult<bool> times_within(const std::vector<PyValue>& times, const PyValue& T) {
  bool all_within = true;
  for (const PyValue& t : times) {
    PY_TRY(bool within, op_lt(I(0), t));
    // A time of 0 or less fails the first test and is not compared with T; a time equal to T
    // passes. The loop does not stop at a bad time, so an error from comparing a later one still
    // ends the call.
    if (within) {
      PY_TRY(bool by_delivery, op_le(t, T));
      within = by_delivery;
    }
    all_within = all_within && within;
  }
  return all_within;
}

// F = (S - PV) e^(r T), PV = fsum D_i e^(-r t_i).
PyResult<PyValue> forward_price_dividends(std::span<const PyValue> a) {
  PY_TRY(PyValue S, require_positive("spot", a[0]));
  PY_TRY(PyValue T, require_positive("time", a[2]));
  PY_TRY(PyValue r, unit_rate("rate", a[1]));
  PY_TRY(PyValue D, number_list("dividends", a[3], 1));
  PY_TRY(PyValue t, number_list("dividend_times", a[4], 1));
  // Both references point into the cells held by D and t, so those two values must stay in scope
  // until the loop below is done.
  const std::vector<PyValue>& amounts = list_cell(D).items;
  const std::vector<PyValue>& times = list_cell(t).items;
  // Must come before the loop, which indexes times with the positions of amounts.
  PY_CHECK(require(amounts.size() == times.size(), "one time per dividend", {"dividends", "dividend_times"}));
  PY_TRY(bool all_within, times_within(times, T));
  PY_CHECK(require(all_within, "each dividend time must lie in (0, time]", {"dividend_times"}, {"time"}));

  std::vector<PyValue> present_values;
  present_values.reserve(amounts.size());
  for (size_t i = 0; i < amounts.size(); ++i) {
    // Each dividend is discounted from its own time back to today: 2 paid at 0.5 with r = 0.05 has
    // exponent -0.025 and a present value of about 1.951.
    PY_TRY(PyValue minus_r, op_neg(r));
    PY_TRY(PyValue exponent, op_mul(minus_r, times[i]));
    PY_TRY(PyValue discount, math("exp", exponent));
    PY_TRY(PyValue pv, op_mul(amounts[i], discount));
    present_values.push_back(std::move(pv));
  }
  // Exact sum: the same dividends listed in any order give the same PV.
  PY_TRY(PyValue PV, fsum_of(std::move(present_values)));
  // The test is strict, so a PV equal to the spot is refused too and net below is above zero.
  PY_TRY(bool covered, op_lt(PV, S));
  PY_CHECK(require(covered, "the dividends are worth more than the asset", {"dividends"},
                   {"spot", "rate", "dividend_times"}));

  PY_TRY(PyValue exponent, op_mul(r, T));
  PY_TRY(PyValue growth, math("exp", exponent));
  PY_TRY(PyValue net, op_sub(S, PV));
  // With spot 100, time 1 and the single dividend of 2 above, net is about 98.049 and the forward
  // about 98.049 * e^0.05 = 103.08.
  PY_TRY(PyValue forward, op_mul(net, growth));
  return result_dict({{"forward", forward}, {"pv_dividends", PV}});
}

// ---- Dividend discount models ----

// D1 from exactly one of D0 (times 1 + g) and D1 itself. Absence is None, so a
// given 0 counts as present. The sign is left to the callers.
PyResult<PyValue> next_dividend_d1(const PyValue& dividend, const PyValue& next_dividend,
                                   const PyValue& growth) {
  // This check refuses two absent dividends and the next one refuses two given ones, so past both
  // exactly one is present and the branch below needs no further case.
  PY_CHECK(require(!dividend.is_none() || !next_dividend.is_none(),
                   "give the dividend just paid (dividend, D0) or the next dividend (next_dividend, D1)"));
  PY_CHECK(require(dividend.is_none() || next_dividend.is_none(),
                   "give either the dividend just paid (D0) or the next dividend (D1), not both"));
  // A given D1 is returned as it stands, since it already includes the growth. Only D0 is grown: 2
  // at a growth of 0.03 becomes 2.06.
  if (!next_dividend.is_none()) return require_finite_number("next_dividend", next_dividend);
  PY_TRY(PyValue D0, require_finite_number("dividend", dividend));
  PY_TRY(PyValue factor, op_add(I(1), growth));
  return op_mul(D0, factor);
}

// P0 = D1 / (r - g).
PyResult<PyValue> gordon_growth(std::span<const PyValue> a) {
  PY_TRY(PyValue r, require_rate("required_return", a[0], F(0.0), F(1.0)));
  PY_TRY(PyValue g, unit_rate("growth", a[1]));
  // Tested before the dividends are looked at, so a growth rate that is too high is reported
  // first. It also keeps the divisor r - g above zero.
  PY_TRY(bool finite_value, op_lt(g, r));
  PY_CHECK(require(finite_value,
                   "the required return must exceed the growth rate (otherwise the value is "
                   "infinite)"));
  PY_TRY(PyValue D1, next_dividend_d1(a[2], a[3], g));
  PY_TRY(PyValue spread, op_sub(r, g));
  // With r = 0.08, g = 0.03 and D0 = 2, D1 is 2.06 and the price 2.06 / 0.05 = 41.2.
  PY_TRY(PyValue price, op_truediv(D1, spread));
  // D1 / price reduces to r - g, so the yield comes from the rates alone and stays defined when a
  // D1 of 0 makes the price 0.
  PY_TRY(PyValue dividend_yield, op_sub(r, g));
  return result_dict({{"price", price}, {"next_dividend", D1}, {"dividend_yield", dividend_yield}});
}

// r = D1 / P0 + g.
PyResult<PyValue> gordon_implied_return(std::span<const PyValue> a) {
  PY_TRY(PyValue P, require_positive("price", a[0]));
  PY_TRY(PyValue g, unit_rate("growth", a[1]));
  PY_TRY(PyValue D1, next_dividend_d1(a[2], a[3], g));
  // Because g lies above -1, the factor 1 + g is positive and D1 has the sign of D0, so this one
  // test covers whichever dividend was given.
  PY_TRY(bool positive, op_lt(I(0), D1));
  PY_CHECK(require(positive, "the dividend must be positive"));
  PY_TRY(PyValue yield, op_truediv(D1, P));
  PY_TRY(PyValue r, op_add(yield, g));
  // -1 < r < 1 on ints, the upper test only when the lower one holds.
  PY_TRY(PyValue minus_one, op_neg(I(1)));
  // The yield is positive and g above -1, so it is the upper bound that a large dividend runs
  // into: D1 = 50 on a price of 40 with g = 0.03 gives 1.28 and is refused, while D1 = 2.06 gives
  // 0.0815 and passes.
  PY_TRY(bool in_range, op_lt(minus_one, r));
  if (in_range) {
    PY_TRY(bool below_one, op_lt(r, I(1)));
    in_range = below_one;
  }
  PY_CHECK(require(in_range, "the implied required return is outside -100%..100%"));
  PY_TRY(PyValue dividend_yield, op_truediv(D1, P));
  return result_dict(
      {{"required_return", r}, {"dividend_yield", dividend_yield}, {"next_dividend", D1}});
}

// P0 = fsum_k D0 (1 + g1)^k / (1 + r)^k  +  TV / (1 + r)^n,
// TV = D0 (1 + g1)^n (1 + g2) / (r - g2). Powers are taken afresh each year, not as
// a running product.
PyResult<PyValue> two_stage_ddm(std::span<const PyValue> a) {
  PY_TRY(PyValue D0, require_positive("dividend", a[0]));
  PY_TRY(PyValue g1, unit_rate("high_growth", a[1]));
  PY_TRY(PyValue g2, unit_rate("stable_growth", a[3]));
  PY_TRY(PyValue n, require_whole_number("high_growth_years", a[2], 1, 200));
  PY_TRY(PyValue r, require_rate("required_return", a[4], F(0.0), F(1.0)));
  // Only the stable rate must stay below r, because it runs forever. The high growth rate may
  // exceed r, as its stage is a finite sum of n terms.
  PY_TRY(bool converges, op_lt(g2, r));
  PY_CHECK(require(converges, "the required return must exceed the stable growth rate"));

  const int64_t years = n.as_int();  // 1..200 after the check
  std::vector<PyValue> terms;
  terms.reserve(static_cast<size_t>(years));
  for (int64_t k = 1; k <= years; ++k) {
    PY_TRY(PyValue grown, op_add(I(1), g1));
    PY_TRY(PyValue growth, op_pow(grown, I(k)));
    PY_TRY(PyValue dividend, op_mul(D0, growth));
    PY_TRY(PyValue discounted, op_add(I(1), r));
    PY_TRY(PyValue discount, op_pow(discounted, I(k)));
    // With D0 = 1, g1 = 0.10 and r = 0.08 the first two terms are 1.1 / 1.08 = 1.0185 and 1.21 /
    // 1.1664 = 1.0374, each larger than the last because g1 exceeds r.
    PY_TRY(PyValue term, op_truediv(dividend, discount));
    terms.push_back(std::move(term));
  }
  PY_TRY(PyValue pv_high, fsum_of(std::move(terms)));

  PY_TRY(PyValue grown, op_add(I(1), g1));
  PY_TRY(PyValue growth, op_pow(grown, n));
  PY_TRY(PyValue Dn, op_mul(D0, growth));
  PY_TRY(PyValue stable, op_add(I(1), g2));
  // The first dividend of the stable stage, paid in year n + 1: Dn already holds n years of high
  // growth, and one year of stable growth is added.
  PY_TRY(PyValue D_next, op_mul(Dn, stable));
  PY_TRY(PyValue spread, op_sub(r, g2));
  PY_TRY(PyValue TV, op_truediv(D_next, spread));
  PY_TRY(PyValue discounted, op_add(I(1), r));
  // TV is the value at the end of year n of the dividends from year n + 1 on, so it is discounted
  // n years, not n + 1. Continuing the example with n = 2 and g2 = 0.03, TV = 1.2463 / 0.05 =
  // 24.926, its present value is 21.370 and the price about 23.426.
  PY_TRY(PyValue discount, op_pow(discounted, n));
  PY_TRY(PyValue pv_terminal, op_truediv(TV, discount));
  PY_TRY(PyValue price, op_add(pv_high, pv_terminal));
  return result_dict({{"price", price},
                      {"terminal_value", TV},
                      {"pv_terminal", pv_terminal},
                      {"pv_high_growth_dividends", pv_high}});
}

// ---- Cost of capital ----

// E[R] = rf + beta (rm - rf).
PyResult<PyValue> capm(std::span<const PyValue> a) {
  PY_TRY(PyValue rf, unit_rate("risk_free", a[0]));
  PY_TRY(PyValue beta, require_finite_number("beta", a[1]));
  PY_TRY(PyValue rm, unit_rate("market_return", a[2]));
  PY_TRY(PyValue premium, op_sub(rm, rf));
  // With rf = 0.03, beta = 1.2 and rm = 0.08 the premium is 0.05, the scaled premium 0.06 and the
  // expected return 0.09. A negative beta or a market return below rf is accepted, and either one
  // alone takes the result below rf.
  PY_TRY(PyValue scaled, op_mul(beta, premium));
  PY_TRY(PyValue expected_return, op_add(rf, scaled));
  PY_TRY(PyValue market_risk_premium, op_sub(rm, rf));
  PY_TRY(PyValue premium_again, op_sub(rm, rf));
  PY_TRY(PyValue risk_premium, op_mul(beta, premium_again));
  return result_dict({{"expected_return", expected_return},
                      {"market_risk_premium", market_risk_premium},
                      {"risk_premium", risk_premium}});
}

// WACC = (E/V) re + ((D/V) rd)(1 - t), V = E + D.
PyResult<PyValue> wacc(std::span<const PyValue> a) {
  PY_TRY(PyValue E, require_nonnegative("equity_value", a[0]));
  PY_TRY(PyValue D, require_nonnegative("debt_value", a[1]));
  // Neither value is negative, so the total is 0 only when both are. This is checked before the
  // rates are read and before the divisions by V.
  PY_TRY(PyValue total, op_add(E, D));
  PY_TRY(bool positive, op_lt(I(0), total));
  PY_CHECK(require(positive, "the firm needs a positive total value"));
  PY_TRY(PyValue re, unit_rate("cost_of_equity", a[2]));
  PY_TRY(PyValue rd, unit_rate("cost_of_debt", a[3]));
  PY_TRY(PyValue t, require_between("tax_rate", a[4], 0.0, 0.99));  // 0.99 itself passes
  PY_TRY(PyValue V, op_add(E, D));
  PY_TRY(PyValue equity_share, op_truediv(E, V));
  PY_TRY(PyValue equity_part, op_mul(equity_share, re));
  PY_TRY(PyValue debt_share, op_truediv(D, V));
  // The debt share is multiplied by rd before the tax factor. Using after_tax from below instead
  // could change the last digit of the result.
  PY_TRY(PyValue pre_tax, op_mul(debt_share, rd));
  PY_TRY(PyValue kept, op_sub(I(1), t));
  PY_TRY(PyValue debt_part, op_mul(pre_tax, kept));
  // E = 60, D = 40, re = 0.10, rd = 0.05 and t = 0.25 give 0.06 for equity and 0.4 * 0.05 * 0.75 =
  // 0.015 for debt, so 0.075 in all.
  PY_TRY(PyValue cost, op_add(equity_part, debt_part));
  PY_TRY(PyValue kept_again, op_sub(I(1), t));
  PY_TRY(PyValue after_tax, op_mul(rd, kept_again));
  PY_TRY(PyValue equity_weight, op_truediv(E, V));
  PY_TRY(PyValue debt_weight, op_truediv(D, V));
  return result_dict({{"wacc", cost},
                      {"after_tax_cost_of_debt", after_tax},
                      {"equity_weight", equity_weight},
                      {"debt_weight", debt_weight}});
}

// Row i names the input that the body reads as a[i], so rows and indices must change together:
// time is row 2 here and a[2] in forward_price. The defaults of 0.0 drop yield and storage out of
// the carry.
constexpr Param kForwardPrice[] = {{"spot", required()},
                                   {"rate", required()},
                                   {"time", required()},
                                   {"dividend_yield", or_float(0.0)},
                                   {"storage_cost", or_float(0.0)}};
constexpr Param kForwardPriceDividends[] = {{"spot", required()},
                                            {"rate", required()},
                                            {"time", required()},
                                            {"dividends", required()},
                                            {"dividend_times", required()}};
// An absent dividend has to arrive as None, because next_dividend_d1 tells absent from given by
// that alone. A numeric default would count as given and trip its check against both.
constexpr Param kGordonGrowth[] = {{"required_return", required()},
                                   {"growth", required()},
                                   {"dividend", or_none()},
                                   {"next_dividend", or_none()}};
constexpr Param kGordonImpliedReturn[] = {{"price", required()},
                                          {"growth", required()},
                                          {"dividend", or_none()},
                                          {"next_dividend", or_none()}};
// The years sit between the two growth rates, as a[2]. The body checks a[3] before a[2], so a bad
// stable_growth is reported ahead of a bad year count.
constexpr Param kTwoStageDdm[] = {{"dividend", required()},
                                  {"high_growth", required()},
                                  {"high_growth_years", required()},
                                  {"stable_growth", required()},
                                  {"required_return", required()}};
constexpr Param kCapm[] = {
    {"risk_free", required()}, {"beta", required()}, {"market_return", required()}};
constexpr Param kWacc[] = {{"equity_value", required()},
                           {"debt_value", required()},
                           {"cost_of_equity", required()},
                           {"cost_of_debt", required()},
                           {"tax_rate", required()}};

// Each row joins a key to its body and to the parameter table written for that body's indices;
// pairing a body with another table would feed it the wrong inputs.
constexpr Capability kCapabilities[] = {
    {"forward_price", forward_price, kForwardPrice},
    {"forward_price_dividends", forward_price_dividends, kForwardPriceDividends},
    {"gordon_growth", gordon_growth, kGordonGrowth},
    {"gordon_implied_return", gordon_implied_return, kGordonImpliedReturn},
    {"two_stage_ddm", two_stage_ddm, kTwoStageDdm},
    {"capm", capm, kCapm},
    {"wacc", wacc, kWacc},
};

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const Capability> stock_capabilities() { return kCapabilities; }

}  // namespace ef
