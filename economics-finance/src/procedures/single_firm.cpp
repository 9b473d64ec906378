// Single-firm decisions in closed form: the monopolist's optimum and the
// break-even volume.
#include <cfloat>

#include "procedures/market.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::market {

// Demand P = A - BQ, cost F + cQ + eQ^2. MR = A - 2BQ meets MC = c + 2eQ at
// Q = (A - c) / (2B + 2e). The deadweight loss is the triangle between demand and
// marginal cost from Q to the competitive Qc = (A - c) / (B + 2e):
// (B + 2e) (Qc - Q)^2 / 2. Lerner index (P - MC) / P.
namespace {

struct MonopolyOptimum {
  PyValue Q, BQ, MC, Qc;
  bool steep = false;  // 2B + 2e or B + 2e overflowed, or Q underflowed
};

// Q, BQ, 2eQ and Qc as the closed form writes them.
PyResult<MonopolyOptimum> plain_optimum(const PyValue& spread, const PyValue& B, const PyValue& e) {
  PY_TRY(PyValue twice_B, op_mul(I(2), B));
  PY_TRY(PyValue twice_e, op_mul(I(2), e));
  PY_TRY(PyValue mr_mc_slope, op_add(twice_B, twice_e));
  PY_TRY(PyValue Q, op_truediv(spread, mr_mc_slope));
  PY_TRY(PyValue BQ, op_mul(B, Q));
  PY_TRY(PyValue mc_rise, op_mul(twice_e, Q));
  PY_TRY(PyValue demand_mc_slope, op_add(B, twice_e));
  PY_TRY(PyValue Qc, op_truediv(spread, demand_mc_slope));
  PY_TRY(PyValue slopes_finite, math("isfinite", mr_mc_slope));  // 2B + 2e >= B + 2e
  PY_TRY(bool tiny_Q, op_lt(Q, F(DBL_MIN)));
  return MonopolyOptimum{Q, BQ, mc_rise, Qc, tiny_Q || !is_truthy(slopes_finite)};
}

// The same for slopes so steep that 2B + 2e or B + 2e overflows, or Q underflows
// and B Q with it: from the slopes' shares wB = B / (B + e) and we = e / (B + e),
// formed from halved slopes, BQ = (A - c) wB / 2 and 2eQ = (A - c) we.
PyResult<MonopolyOptimum> steep_optimum(const PyValue& spread, const PyValue& B, const PyValue& e) {
  PY_TRY(PyValue half_B, op_truediv(B, I(2)));
  PY_TRY(PyValue half_e, op_truediv(e, I(2)));
  PY_TRY(PyValue half_sum, op_add(half_B, half_e));
  PY_TRY(PyValue quarter_spread, op_truediv(spread, I(4)));
  PY_TRY(PyValue Q, op_truediv(quarter_spread, half_sum));
  PY_TRY(PyValue share_B, op_truediv(half_B, half_sum));
  PY_TRY(PyValue share_e, op_truediv(half_e, half_sum));
  PY_TRY(PyValue spread_B, op_mul(spread, share_B));
  PY_TRY(PyValue BQ, op_truediv(spread_B, I(2)));
  PY_TRY(PyValue mc_rise, op_mul(spread, share_e));
  PY_TRY(PyValue quarter_B, op_truediv(B, I(4)));
  PY_TRY(PyValue quarter_slope, op_add(quarter_B, half_e));
  PY_TRY(PyValue Qc, op_truediv(quarter_spread, quarter_slope));
  return MonopolyOptimum{Q, BQ, mc_rise, Qc, true};
}

}  // namespace

PyResult<PyValue> monopoly(std::span<const PyValue> args) {
  PY_TRY(PyValue A, require_positive("price_intercept", args[0]));
  PY_TRY(PyValue B, require_positive("price_slope", args[1]));
  PY_TRY(PyValue c, require_nonnegative("marginal_cost", args[2]));
  PY_TRY(PyValue F, require_nonnegative("fixed_cost", args[3]));
  PY_TRY(PyValue e, require_nonnegative("cost_quadratic", args[4]));
  PY_TRY(bool produces, op_lt(c, A));
  PY_CHECK(require(produces,
                   "the demand intercept must exceed marginal cost (otherwise nothing is produced)"));
  PY_TRY(PyValue spread, op_sub(A, c));
  PY_TRY(MonopolyOptimum optimum, plain_optimum(spread, B, e));
  const bool steep = optimum.steep;
  if (steep) {
    PY_TRY(optimum, steep_optimum(spread, B, e));
  }
  const PyValue& Q = optimum.Q;
  const PyValue& Qc = optimum.Qc;
  PY_TRY(PyValue P, op_sub(A, optimum.BQ));
  PY_TRY(PyValue MC, op_add(c, optimum.MC));

  PY_TRY(PyValue revenue, op_mul(P, Q));
  PY_TRY(PyValue variable, op_mul(c, Q));
  PY_TRY(PyValue linear_cost, op_add(F, variable));
  PY_TRY(PyValue eQ, op_mul(e, Q));
  PY_TRY(PyValue quadratic, op_mul(eQ, Q));
  PY_TRY(PyValue cost, op_add(linear_cost, quadratic));
  PY_TRY(PyValue profit, op_sub(revenue, cost));
  PY_TRY(PyValue markup, op_sub(P, MC));
  PY_TRY(PyValue lerner, op_truediv(markup, P));
  // (B + 2e) (Qc - Q)^2 / 2, written as (B Q) (Qc - Q) / 2 where that overflows or
  // the slopes are steep: (B + 2e) (Qc - Q) = B Q.
  PY_TRY(PyValue shortfall, op_sub(Qc, Q));
  PY_TRY(PyValue twice_e, op_mul(I(2), e));
  PY_TRY(PyValue demand_mc_slope, op_add(B, twice_e));
  PY_TRY(PyValue shortfall_sq, op_mul(shortfall, shortfall));  // as ** 2, but inf past the range
  PY_TRY(PyValue doubled_dwl, op_mul(demand_mc_slope, shortfall_sq));
  PY_TRY(PyValue dwl_finite, math("isfinite", doubled_dwl));
  if (!is_truthy(dwl_finite) || steep) {
    PY_TRY(doubled_dwl, op_mul(optimum.BQ, shortfall));
  }
  PY_TRY(PyValue dwl, op_truediv(doubled_dwl, I(2)));
  return result_dict({{"quantity", Q},
                      {"price", P},
                      {"profit", profit},
                      {"lerner_index", lerner},
                      {"deadweight_loss", dwl}});
}

// Q = (F + T) / (p - v): the volume whose contribution margin p - v covers the
// fixed costs and the target profit. T may be negative down to -F.
PyResult<PyValue> break_even(std::span<const PyValue> args) {
  PY_TRY(PyValue F, require_nonnegative("fixed_costs", args[0]));
  PY_TRY(PyValue p, require_positive("price", args[1]));
  PY_TRY(PyValue v, require_nonnegative("variable_cost", args[2]));
  PY_TRY(PyValue T, require_finite_number("target_profit", args[3]));
  PY_TRY(bool positive_margin, op_lt(v, p));
  PY_CHECK(require(positive_margin,
                   "the price must exceed the variable cost per unit (no positive contribution "
                   "margin)"));
  PY_TRY(PyValue to_cover, op_add(F, T));
  PY_TRY(bool coverable, op_le(I(0), to_cover));
  PY_CHECK(require(coverable, "fixed costs plus the target profit must not be negative"));
  PY_TRY(PyValue margin, op_sub(p, v));
  PY_TRY(PyValue Q, op_truediv(to_cover, margin));
  PY_TRY(PyValue revenue, op_mul(p, Q));
  PY_TRY(PyValue ratio, op_truediv(margin, p));
  return result_dict({{"quantity", Q},
                      {"revenue", revenue},
                      {"contribution_margin", margin},
                      {"contribution_margin_ratio", ratio}});
}

}  // namespace ef::market
