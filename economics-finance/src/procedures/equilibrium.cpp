// Linear market equilibrium and the incidence of a per-unit tax: demand
// Qd = a - bP, supply Qs = c + dP.
#include "procedures/market.h"
#include "procedures/script.h"
#include "procedures/validators.h"
#include "procedures/wide_product.h"

namespace ef::market {

namespace {

// The area above the supply curve and below the price P. With c >= 0 supply starts
// at quantity c, so the area is a trapezoid: c P + d P^2 / 2. With c < 0 supply
// starts at the price -c/d, so the area is a triangle: d (P + c/d)^2 / 2. Squares are
// taken in extended range (see wide_product): a square beyond the doubles may come back
// within them once divided.
PyResult<PyValue> producer_surplus_linear(const PyValue& c, const PyValue& d, const PyValue& P) {
  PY_TRY(bool trapezoid, op_le(I(0), c));
  if (trapezoid) {
    PY_TRY(PyValue rectangle, op_mul(c, P));
    PY_TRY(PyValue triangle, wide_product({d, P, P}, {I(2)}));
    return op_add(rectangle, triangle);
  }
  PY_TRY(PyValue shift, op_truediv(c, d));
  PY_TRY(PyValue height, op_add(P, shift));
  return wide_product({d, height, height}, {I(2)});
}

// The equilibrium price (a - c) / (b + d) and quantity (a d + b c) / (b + d) as fractions.
struct ExactMarket {
  PyValue price;
  PyValue quantity;
};

PyResult<ExactMarket> exact_equilibrium(const PyValue& a, const PyValue& b, const PyValue& c,
                                        const PyValue& d) {
  PY_TRY(PyValue fa, builtin_fraction(a));
  PY_TRY(PyValue fb, builtin_fraction(b));
  PY_TRY(PyValue fc, builtin_fraction(c));
  PY_TRY(PyValue fd, builtin_fraction(d));
  PY_TRY(PyValue slopes, op_add(fb, fd));
  PY_TRY(PyValue gap, op_sub(fa, fc));
  PY_TRY(PyValue price, op_truediv(gap, slopes));
  PY_TRY(PyValue ad, op_mul(fa, fd));
  PY_TRY(PyValue bc, op_mul(fb, fc));
  PY_TRY(PyValue cross, op_add(ad, bc));
  PY_TRY(PyValue quantity, op_truediv(cross, slopes));
  return ExactMarket{price, quantity};
}

}  // namespace

// a - bP = c + dP gives P = (a - c) / (b + d), Q = a - bP; consumer surplus
// Q^2 / (2b), producer surplus the area above supply.
PyResult<PyValue> market_equilibrium(std::span<const PyValue> args) {
  PY_TRY(PyValue a, require_positive("demand_intercept", args[0]));
  PY_TRY(PyValue b, require_positive("demand_slope", args[1]));
  PY_TRY(PyValue c, require_finite_number("supply_intercept", args[2]));
  PY_TRY(PyValue d, require_positive("supply_slope", args[3]));
  PY_TRY(PyValue gap, op_sub(a, c));
  PY_TRY(PyValue slopes, op_add(b, d));
  PY_TRY(PyValue P, op_truediv(gap, slopes));
  PY_TRY(PyValue bP, op_mul(b, P));
  PY_TRY(PyValue Q, op_sub(a, bP));
  // a - bP cancels when bP is close to a, and a d or b c may underflow: the signs are
  // decided on the exact values, and there Q is (a d + b c) / (b + d) rounded once.
  PY_TRY(ExactMarket exact, exact_equilibrium(a, b, c, d));
  PY_TRY(bool crosses, both_positive(exact.price, exact.quantity));
  PY_CHECK(require(crosses, "the curves do not cross at a positive price and quantity"));
  PY_TRY(PyValue half_a, op_truediv(a, I(2)));
  PY_TRY(bool cancels, op_le(half_a, bP));
  if (cancels) {
    PY_TRY(Q, builtin_float(exact.quantity));
  }
  PY_TRY(PyValue consumer, wide_product({Q, Q}, {I(2), b}));
  PY_TRY(PyValue producer, producer_surplus_linear(c, d, P));
  PY_TRY(PyValue total, op_add(consumer, producer));
  return result_dict({{"price", P},
                      {"quantity", Q},
                      {"consumer_surplus", consumer},
                      {"producer_surplus", producer},
                      {"total_surplus", total}});
}

// The buyers pay Pb, the sellers keep Pb - t: a - b Pb = c + d (Pb - t) gives
// Pb = (a - c + d t) / (b + d). The deadweight loss is the triangle t (Q0 - Qt) / 2
// against the untaxed equilibrium (P0, Q0); buyers bear (Pb - P0) / t = d / (b + d) of
// the tax.
PyResult<PyValue> per_unit_tax(std::span<const PyValue> args) {
  // The untaxed market first, so its messages come before the tax's.
  PY_CHECK(market_equilibrium(args.first(4)));
  PY_TRY(PyValue t, require_positive("tax", args[4]));
  const PyValue& a = args[0];
  const PyValue& b = args[1];
  const PyValue& c = args[2];
  const PyValue& d = args[3];
  PY_TRY(PyValue gap, op_sub(a, c));
  PY_TRY(PyValue dt, op_mul(d, t));
  PY_TRY(PyValue shifted_gap, op_add(gap, dt));
  PY_TRY(PyValue slopes, op_add(b, d));
  PY_TRY(PyValue Pb, op_truediv(shifted_gap, slopes));
  PY_TRY(PyValue bPb, op_mul(b, Pb));
  PY_TRY(PyValue Qt, op_sub(a, bPb));
  PY_TRY(PyValue Ps, op_sub(Pb, t));
  PY_TRY(bool still_trades, both_positive(Qt, Ps));
  PY_CHECK(require(still_trades, "the tax is so large that the market closes (no positive quantity or "
                         "seller price)"));
  PY_TRY(PyValue revenue, op_mul(t, Qt));
  // Pb - P0 = d t / (b + d) and Q0 - Qt = b (Pb - P0) on straight lines: taken from the
  // slopes, not as differences of prices and quantities that a tiny tax leaves no digit of.
  PY_TRY(PyValue buyer_share, op_truediv(d, slopes));
  PY_TRY(PyValue b_share, op_mul(b, buyer_share));
  PY_TRY(PyValue lost_quantity, op_mul(b_share, t));
  PY_TRY(PyValue doubled_loss, op_mul(t, lost_quantity));
  PY_TRY(PyValue deadweight, op_truediv(doubled_loss, I(2)));
  return result_dict({{"quantity", Qt},
                      {"buyer_price", Pb},
                      {"seller_price", Ps},
                      {"tax_revenue", revenue},
                      {"deadweight_loss", deadweight},
                      {"buyer_share", buyer_share}});
}

}  // namespace ef::market
