// Crossover rate: the discount rate at which two projects over the same periods
// have equal net present values, which is the internal rate of return of the
// incremental flows A - B, given only when it is unique.
#include <cmath>
#include <vector>

#include "procedures/capital_budgeting_parts.h"
#include "procedures/cash_flow_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// D_t = A_t - B_t over the pairs of zip(A, B).
PyResult<PyValue> incremental_flows(const PyValue& a, const PyValue& b) {
  const PyValue both[] = {a, b};
  PY_TRY(PyValue pairs, builtin_zip(both));
  PY_TRY(std::vector<PyValue> items, collect_iterable(pairs));
  std::vector<PyValue> differences;
  differences.reserve(items.size());
  for (const PyValue& pair : items) {
    PY_TRY(PyValue x, get_item(pair, I(0)));
    PY_TRY(PyValue y, get_item(pair, I(1)));
    PY_TRY(PyValue d, op_sub(x, y));
    differences.push_back(std::move(d));
  }
  return make_list(std::move(differences));
}

// r = IRR(A - B) and the common NPV there, taken from A. irr_solve's refusals speak
// of "the cash flows": here the incremental ones. A crossover beyond the solver's
// reach is refused rather than answered far from the root.
PyResult<PyValue> crossover_rate(std::span<const PyValue> args) {
  PY_TRY(PyValue a, number_list("cash_flows_a", args[0], 2));
  PY_TRY(PyValue b, number_list("cash_flows_b", args[1], 2));
  PY_TRY(PyValue len_a, builtin_len(a));
  PY_TRY(PyValue len_b, builtin_len(b));
  PY_CHECK(require(value_eq(len_a, len_b),
                   "the two projects need cash flows over the same periods (lists of equal length)",
                   {"cash_flows_a", "cash_flows_b"}));
  PY_TRY(PyValue d, incremental_flows(a, b));
  // One project ahead in every period, or level with the other: no rate makes them equal.
  PY_TRY(int64_t changes, flow_sign_changes(d));
  bool differ = false;
  for (const PyValue& dt : list_cell(d).items) differ = differ || !value_eq(dt, I(0));
  PY_CHECK(require(differ, "the two projects have the same cash flows: their net present values are "
                           "equal at every rate"));
  PY_CHECK(require(changes >= 1, "the net present values of the two projects never cross: the differences "
                                 "of their cash flows never change sign"));
  PY_TRY(PyValue r, irr_solve(d, /*refuse_out_of_reach=*/true));
  PY_TRY(PyValue npv_a, npv_sum(r, a));
  return result_dict({{"crossover_rate", r}, {"npv_at_crossover", npv_a}});
}

// The check substitutes the answer back instead of solving again: the larger of
// e1 = |NPV(r, A - B)| / sum |Dt| (1 + r)^-t, how far r is from a root, and
// e2 = |reported NPV - NPV(r, A)| / max(1, sum |At| (1 + r)^-t). A rate that is
// missing, not a finite number or at most -100% gives +inf.
PyResult<PyValue> crossover_residual(const PyValue& first, std::span<const PyValue> args) {
  const PyValue refused = F(INFINITY);
  const PyValue rate_key[] = {S("crossover_rate")};
  PY_TRY(PyValue r, call_method(first, "get", rate_key));
  if (!r.is_real_number()) return refused;
  PY_TRY(PyValue finite, math("isfinite", r));
  if (!is_truthy(finite)) return refused;
  PY_TRY(bool at_or_below_minus_one, op_le(r, I(-1)));
  if (at_or_below_minus_one) return refused;

  const PyValue& a = args[0];
  PY_TRY(PyValue d, incremental_flows(a, args[1]));
  PY_TRY(PyValue npv_d, npv_sum(r, d));
  PY_TRY(PyValue size_d, builtin_abs(npv_d));
  PY_TRY(PyValue scale_d, npv_scale(r, d));
  PY_TRY(PyValue e1, op_truediv(size_d, scale_d));

  const PyValue npv_key[] = {S("npv_at_crossover"), refused};
  PY_TRY(PyValue reported, call_method(first, "get", npv_key));
  PY_TRY(PyValue npv_a, npv_sum(r, a));
  PY_TRY(PyValue gap, op_sub(reported, npv_a));
  PY_TRY(PyValue size_gap, builtin_abs(gap));
  PY_TRY(PyValue scale_a, npv_scale(r, a));
  const PyValue floor_or_scale[] = {F(1.0), scale_a};
  PY_TRY(PyValue divisor, builtin_min_max(floor_or_scale, true));
  PY_TRY(PyValue e2, op_truediv(size_gap, divisor));

  const PyValue errors[] = {e1, e2};
  return builtin_min_max(errors, true);
}

constexpr Param kTwoProjects[] = {{"cash_flows_a", required()}, {"cash_flows_b", required()}};

constexpr Capability kCapabilities[] = {
    {"crossover_rate", crossover_rate, kTwoProjects, crossover_residual},
};

}  // namespace

std::span<const Capability> crossover_rate_capabilities() { return kCapabilities; }

}  // namespace ef
