// Yield to maturity: the yield per coupon period at which the bond's closed-form
// price equals the given price, found by bisection. Its check does not search
// again; it reprices the bond at the reported yield.
#include <cmath>

#include "procedures/bond_kernels.h"
#include "procedures/bond_procedures.h"
#include "procedures/check.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

constexpr int kMaxHalvings = 300;

bool is_overflow(const PyResult<PyValue>& r) {
  return r.failed() && r.error().kind == PyErrorKind::Overflow;
}

// f(y) = price_at(y) - price. A price too large for a double counts as +inf: at the
// low end of the bracket (1 - 0.5)^-N leaves the double range for long bonds, and
// the bond is then surely worth more than any price.
PyResult<PyValue> price_gap(const BondTerms& bond, const PyValue& price, const PyValue& y) {
  PyResult<PyValue> priced = bond_price_at(bond.face, bond.coupon, bond.periods, y);
  if (is_overflow(priced)) return F(INFINITY);
  PY_TRY(PyValue P, std::move(priced));
  PyResult<PyValue> gap = op_sub(P, price);
  if (is_overflow(gap)) return F(INFINITY);
  return gap;
}

// f(lo) > 0 > f(hi); f(hi) is evaluated only when the first test holds.
PyResult<bool> brackets_root(const PyValue& f, const PyValue& lo, const PyValue& hi) {
  PY_TRY(PyValue at_lo, call_value(f, lo));
  PY_TRY(bool above, op_lt(I(0), at_lo));
  if (!above) return false;
  PY_TRY(PyValue at_hi, call_value(f, hi));
  return op_lt(at_hi, I(0));
}

// (lo + hi) / 2
PyResult<PyValue> midpoint(const PyValue& lo, const PyValue& hi) {
  PY_TRY(PyValue sum, op_add(lo, hi));
  return op_truediv(sum, I(2));
}

// |price_at(F, F c / m, N, y / m) - price| / max(1.0, price)
PyResult<PyValue> repricing_error(const PyValue& face, const PyValue& coupon_rate,
                                  const PyValue& m, const PyValue& periods, const PyValue& ytm,
                                  const PyValue& price) {
  PY_TRY(PyValue Fc, op_mul(face, coupon_rate));
  PY_TRY(PyValue coupon, op_truediv(Fc, m));
  PY_TRY(PyValue y, op_truediv(ytm, m));
  PY_TRY(PyValue P, bond_price_at(face, coupon, periods, y));
  PY_TRY(PyValue diff, op_sub(P, price));
  PY_TRY(PyValue size, builtin_abs(diff));
  const PyValue scale_args[] = {F(1.0), price};
  PY_TRY(PyValue scale, builtin_min_max(scale_args, true));
  return op_truediv(size, scale);
}

}  // namespace

// The price falls strictly as the yield per period rises, so f has one root in
// (-0.5, 1.0) and bisection keeps it bracketed, f(lo) > 0 >= f(hi), until lo and hi
// are adjacent floats (59 halvings for a 3% yield) or 300 halvings have passed.
// ytm = r m; current yield = F c / price.
PyResult<PyValue> bond_ytm(std::span<const PyValue> a) {
  PY_TRY(BondTerms bond, bond_inputs(a[1], a[2], a[3], a[4]));
  PY_TRY(PyValue p, require_positive("price", a[0]));
  PyValue f = make_function(
      [bond, p](std::span<const PyValue> args) { return price_gap(bond, p, args[0]); });
  PY_TRY(PyValue lo, op_neg(F(0.5)));
  PyValue hi = F(1.0);
  PY_TRY(bool bracketed, brackets_root(f, lo, hi));
  PY_CHECK(require(bracketed, "no yield between -50% and 100% per period gives this price"));
  for (int i = 0; i < kMaxHalvings; ++i) {
    PY_TRY(PyValue mid, midpoint(lo, hi));
    if (value_eq(mid, lo) || value_eq(mid, hi)) break;
    PY_TRY(PyValue at_mid, call_value(f, mid));
    PY_TRY(bool still_above, op_lt(I(0), at_mid));  // worth more than p: the yield lies higher
    (still_above ? lo : hi) = std::move(mid);
  }
  PY_TRY(PyValue r, midpoint(lo, hi));
  PY_TRY(PyValue ytm, op_mul(r, bond.per_year));
  PY_TRY(PyValue Fc, op_mul(bond.face, bond.coupon_rate));
  PY_TRY(PyValue current_yield, op_truediv(Fc, p));
  return result_dict({{"ytm", ytm}, {"current_yield", current_yield}});
}

// max(repricing error, residual of the current yield), from the inputs as given:
// any yield whose price matches the given one within 1e-9 relative to max(1, price)
// passes. A missing or non-finite yield, and a repricing that overflows or divides
// by zero, give +inf.
PyResult<PyValue> bond_ytm_residual(const PyValue& first, std::span<const PyValue> a) {
  const PyValue& price = a[0];
  const PyValue& face = a[1];
  const PyValue& coupon_rate = a[2];
  const PyValue& years = a[3];
  const PyValue& m = a[4];
  const PyValue refused = F(INFINITY);

  const PyValue get_args[] = {S("ytm")};
  PY_TRY(PyValue ytm, call_method(first, "get", get_args));
  if (!ytm.is_real_number()) return refused;
  PY_TRY(PyValue finite, math("isfinite", ytm));
  if (!is_truthy(finite)) return refused;

  PY_TRY(PyValue exact_periods, op_mul(years, m));
  PY_TRY(PyValue periods, builtin_round(exact_periods));
  PyResult<PyValue> repriced = repricing_error(face, coupon_rate, m, periods, ytm, price);
  if (repriced.failed() && (repriced.error().kind == PyErrorKind::ZeroDivision ||
                            repriced.error().kind == PyErrorKind::Overflow)) {
    return refused;
  }
  PY_TRY(PyValue price_error, std::move(repriced));

  PY_TRY(PyValue Fc, op_mul(face, coupon_rate));
  PY_TRY(PyValue current_yield, op_truediv(Fc, price));
  PY_TRY(PyValue yield_error, check_residual(first, result_dict({{"current_yield", current_yield}})));
  const PyValue worst_args[] = {price_error, yield_error};
  PY_TRY(PyValue worst, builtin_min_max(worst_args, true));
  return builtin_float(worst);
}

}  // namespace ef
