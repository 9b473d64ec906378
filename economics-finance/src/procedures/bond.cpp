// Bonds: the forward rate the spot curve implies, the price of coupon and
// zero-coupon bonds, and the family's capability table (yield to maturity is in
// bond_ytm.cpp, duration, convexity and price change in bond_risk.cpp).
#include "procedures/bond_kernels.h"
#include "procedures/bond_procedures.h"
#include "procedures/compounding_table.h"
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

// P = bond_price_at(F, C, N, y/m); current yield = F c / P; coupon C per period.
PyResult<PyValue> bond_price(std::span<const PyValue> a) {
  PY_TRY(BondTerms bond, bond_inputs(a[0], a[1], a[3], a[4]));
  PY_TRY(PyValue y, require_ytm(a[2]));
  PY_TRY(PyValue per_period, op_truediv(y, bond.per_year));
  PY_TRY(PyValue P, bond_price_at(bond.face, bond.coupon, bond.periods, per_period));
  PY_TRY(PyValue Fc, op_mul(bond.face, bond.coupon_rate));
  PY_TRY(PyValue current_yield, op_truediv(Fc, P));
  return result_dict({{"price", P}, {"current_yield", current_yield}, {"coupon", bond.coupon}});
}

namespace {

// f = ((1 + s2)^t2 / (1 + s1)^t1)^(1 / (t2 - t1)) - 1, from the two growths' logarithms:
// no power is formed, so no maturity is too long for it.
PyResult<PyValue> forward_rate(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue s1, require_rate("spot_rate_1", a[0], lower, F(1.0)));
  PY_TRY(PyValue t1, require_nonnegative("maturity_1", a[1]));
  PY_TRY(PyValue s2, require_rate("spot_rate_2", a[2], lower, F(1.0)));
  PY_TRY(PyValue t2, require_positive("maturity_2", a[3]));
  PY_TRY(bool ordered, op_lt(t1, t2));
  PY_CHECK(require(ordered, "maturity_2 must be later than maturity_1"));
  PY_TRY(PyValue f, growth_rate_between(s1, t1, s2, t2));
  return result_dict({{"forward_rate", f}});
}

// P = F d with d = (1 + y/m)^(-m t), or e^(-y t) when continuous (m = 0).
PyResult<PyValue> zero_coupon_bond(std::span<const PyValue> a) {
  const PyValue& compounding = a[3];
  PY_TRY(PyValue face, require_positive("face", a[0]));
  PY_TRY(PyValue y, require_ytm(a[1]));
  PY_TRY(PyValue t, require_nonnegative("years", a[2]));
  PY_TRY(PyValue table, compounding_table());
  PY_TRY(bool known, op_contains(table, compounding));
  PY_CHECK(require(known, "compounding is annual, semiannual, quarterly, monthly or continuous"));
  PY_TRY(PyValue m, get_item(table, compounding));
  PyValue d;
  if (value_eq(m, I(0))) {
    PY_TRY(PyValue minus_y, op_neg(y));
    PY_TRY(PyValue exponent, op_mul(minus_y, t));
    PY_TRY(d, math("exp", exponent));
  } else {
    PY_TRY(PyValue per_period, op_truediv(y, m));
    PY_TRY(PyValue minus_m, op_neg(m));
    PY_TRY(PyValue exponent, op_mul(minus_m, t));
    PY_TRY(d, growth_factor(per_period, exponent));
  }
  PY_TRY(PyValue price, op_mul(face, d));
  return result_dict({{"price", price}, {"discount_factor", d}});
}

constexpr Param kForwardRate[] = {{"spot_rate_1", required()},
                                  {"maturity_1", required()},
                                  {"spot_rate_2", required()},
                                  {"maturity_2", required()}};
// The yield comes before the years in these bodies.
constexpr Param kCouponBond[] = {{"face", required()},
                                 {"coupon_rate", required()},
                                 {"ytm", required()},
                                 {"years", required()},
                                 {"frequency", or_int(2)}};
constexpr Param kBondYtm[] = {{"price", required()},
                              {"face", required()},
                              {"coupon_rate", required()},
                              {"years", required()},
                              {"frequency", or_int(2)}};
constexpr Param kZeroCouponBond[] = {{"face", required()},
                                     {"ytm", required()},
                                     {"years", required()},
                                     {"compounding", or_str("annual")}};
constexpr Param kBondPriceChange[] = {{"face", required()},
                                      {"coupon_rate", required()},
                                      {"ytm", required()},
                                      {"years", required()},
                                      {"yield_change", required()},
                                      {"frequency", or_int(2)}};

constexpr Capability kCapabilities[] = {
    {"forward_rate", forward_rate, kForwardRate},
    {"bond_price", bond_price, kCouponBond},
    {"bond_ytm", bond_ytm, kBondYtm, bond_ytm_residual},
    {"zero_coupon_bond", zero_coupon_bond, kZeroCouponBond},
    {"bond_duration", bond_duration, kCouponBond},
    {"bond_convexity", bond_convexity, kCouponBond},
    {"bond_price_change", bond_price_change, kBondPriceChange},
};

}  // namespace

std::span<const Capability> bond_capabilities() { return kCapabilities; }

}  // namespace ef
