// Interest-rate risk of a level-coupon bond: Macaulay and modified duration,
// convexity, and the price change a move of the yield brings, estimated from both
// and found exactly by repricing.
#include "procedures/bond_kernels.h"
#include "procedures/bond_procedures.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// The bond's terms, then its yield; v = 1 / (1 + y/m), the discount factor of one
// coupon period.
struct DiscountedBond {
  BondTerms terms;
  PyValue yield;
  PyValue v;
};

// 1 + y/m
PyResult<PyValue> one_plus_periodic(const PyValue& y, const PyValue& m) {
  PY_TRY(PyValue per_period, op_truediv(y, m));
  return op_add(I(1), per_period);
}

// Arguments (face, coupon_rate, ytm, years, frequency); the terms are checked
// before the yield.
PyResult<DiscountedBond> discounted_bond(std::span<const PyValue> a) {
  PY_TRY(BondTerms terms, bond_inputs(a[0], a[1], a[3], a[4]));
  PY_TRY(PyValue y, require_ytm(a[2]));
  PY_TRY(PyValue growth, one_plus_periodic(y, terms.per_year));
  PY_TRY(PyValue v, op_truediv(I(1), growth));
  return DiscountedBond{std::move(terms), std::move(y), std::move(v)};
}

}  // namespace

// PV_k = C v^k, the face added to PV_N as F v^N; P = fsum PV_k;
// D_mac = fsum (k/m) PV_k / P; D_mod = D_mac / (1 + y/m).
PyResult<PyValue> bond_duration(std::span<const PyValue> a) {
  PY_TRY(DiscountedBond bond, discounted_bond(a));
  const BondTerms& b = bond.terms;
  const int64_t n = b.periods.as_int();  // N >= 1
  std::vector<PyValue> present_values;
  present_values.reserve(static_cast<size_t>(n));
  for (int64_t k = 1; k <= n; ++k) {
    PY_TRY(PyValue vk, op_pow(bond.v, I(k)));
    PY_TRY(PyValue pv, op_mul(b.coupon, vk));
    present_values.push_back(std::move(pv));
  }
  PY_TRY(PyValue vn, op_pow(bond.v, b.periods));
  PY_TRY(PyValue face_pv, op_mul(b.face, vn));
  PY_TRY(present_values.back(), op_add(present_values.back(), face_pv));

  PY_TRY(PyValue P, fsum_of(present_values));

  std::vector<PyValue> weighted;
  weighted.reserve(present_values.size());
  for (int64_t k = 1; k <= n; ++k) {
    PY_TRY(PyValue years_away, op_truediv(I(k), b.per_year));
    PY_TRY(PyValue w, op_mul(years_away, present_values[static_cast<size_t>(k - 1)]));
    weighted.push_back(std::move(w));
  }
  PY_TRY(PyValue S, fsum_of(std::move(weighted)));
  PY_TRY(PyValue macaulay, op_truediv(S, P));
  PY_TRY(PyValue growth, one_plus_periodic(bond.yield, b.per_year));
  PY_TRY(PyValue modified, op_truediv(macaulay, growth));
  return result_dict({{"macaulay_duration", macaulay}, {"modified_duration", modified}, {"price", P}});
}

// CF_k = C, and C + F at k = N; P = fsum CF_k v^k;
// convexity = fsum CF_k k (k + 1) v^(k+2) / (m^2 P).
PyResult<PyValue> bond_convexity(std::span<const PyValue> a) {
  PY_TRY(DiscountedBond bond, discounted_bond(a));
  const BondTerms& b = bond.terms;
  const int64_t n = b.periods.as_int();  // N >= 1
  PY_TRY(PyValue last_flow, op_add(b.coupon, b.face));
  auto flow = [&](int64_t k) -> const PyValue& { return k == n ? last_flow : b.coupon; };

  std::vector<PyValue> discounted;
  discounted.reserve(static_cast<size_t>(n));
  for (int64_t k = 1; k <= n; ++k) {
    PY_TRY(PyValue vk, op_pow(bond.v, I(k)));
    PY_TRY(PyValue term, op_mul(flow(k), vk));
    discounted.push_back(std::move(term));
  }
  PY_TRY(PyValue P, fsum_of(std::move(discounted)));

  std::vector<PyValue> curvature;
  curvature.reserve(static_cast<size_t>(n));
  for (int64_t k = 1; k <= n; ++k) {
    PY_TRY(PyValue t1, op_mul(flow(k), I(k)));
    PY_TRY(PyValue t2, op_mul(t1, I(k + 1)));
    PY_TRY(PyValue vk2, op_pow(bond.v, I(k + 2)));
    PY_TRY(PyValue term, op_mul(t2, vk2));
    curvature.push_back(std::move(term));
  }
  PY_TRY(PyValue S2, fsum_of(std::move(curvature)));
  PY_TRY(PyValue m_squared, op_mul(b.per_year, b.per_year));
  PY_TRY(PyValue scale, op_mul(m_squared, P));
  PY_TRY(PyValue convexity, op_truediv(S2, scale));
  return result_dict({{"convexity", convexity}, {"price", P}});
}

// dP ~ -D_mod P dy + (1/2) C P dy^2 against the exact P(y + dy) - P(y). P, D_mod and C
// come from bond_duration and bond_convexity, P(y + dy) from bond_price; the exact change
// is summed flow by flow, not taken as the difference of two prices.
PyResult<PyValue> bond_price_change(std::span<const PyValue> a) {
  const PyValue& ytm = a[2];
  const PyValue& yield_change = a[4];
  const PyValue bond_args[] = {a[0], a[1], ytm, a[3], a[5]};
  PY_TRY(PyValue duration, bond_duration(bond_args));
  PY_TRY(PyValue convexity_result, bond_convexity(bond_args));
  PY_TRY(PyValue C, get_item(convexity_result, S("convexity")));

  PY_TRY(PyValue dy, require_finite_number("yield_change", yield_change));
  PY_TRY(PyValue change_size, builtin_abs(dy));
  PY_TRY(bool keeps_yield, op_lt(change_size, F(0.5)));
  if (keeps_yield) {
    PY_TRY(PyValue new_yield, op_add(ytm, dy));
    PY_TRY(PyValue minus_one, op_neg(I(1)));
    PY_TRY(keeps_yield, op_lt(minus_one, new_yield));
    if (keeps_yield) {
      PY_TRY(keeps_yield, op_lt(new_yield, I(1)));
    }
  }
  PY_CHECK(require(keeps_yield,
                   "yield_change must keep the yield between -100% and 100% (and |change| < 50%)",
                   {"yield_change"}, {"ytm"}));

  PY_TRY(PyValue P, get_item(duration, S("price")));
  PY_TRY(PyValue modified, get_item(duration, S("modified_duration")));
  PY_TRY(PyValue new_yield, op_add(ytm, dy));
  const PyValue repriced_args[] = {a[0], a[1], new_yield, a[3], a[5]};
  PY_TRY(PyValue repriced, bond_price(repriced_args));
  PY_TRY(PyValue new_price, get_item(repriced, S("price")));
  PY_TRY(DiscountedBond bond, discounted_bond(bond_args));
  const BondTerms& b = bond.terms;
  PY_TRY(PyValue actual, annuity_with_final_sum_change(b.coupon, b.face, bond.yield, dy, b.per_year, b.periods));

  PY_TRY(PyValue minus_modified, op_neg(modified));
  PY_TRY(PyValue slope, op_mul(minus_modified, P));
  PY_TRY(PyValue first_order, op_mul(slope, dy));
  PY_TRY(PyValue half_c, op_mul(F(0.5), C));
  PY_TRY(PyValue curve, op_mul(half_c, P));
  PY_TRY(PyValue curve_dy, op_mul(curve, dy));
  PY_TRY(PyValue second_order, op_mul(curve_dy, dy));
  PY_TRY(PyValue both_orders, op_add(first_order, second_order));
  return result_dict({{"duration_estimate", first_order},
                      {"duration_convexity_estimate", both_orders},
                      {"actual_change", actual},
                      {"new_price", new_price},
                      {"price", P}});
}

}  // namespace ef
