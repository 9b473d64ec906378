// Discounted cash flow: the net present value of a list of flows at one rate per
// period, the profitability index and equivalent annual annuity built on it, and
// the modified internal rate of return under a finance and a reinvestment rate.
#include <cmath>
#include <vector>

#include "procedures/capital_budgeting_parts.h"
#include "procedures/cash_flow_kernels.h"
#include "procedures/check.h"
#include "procedures/growth_factors.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// The script's sum(terms), from the int 0.
PyResult<PyValue> sum_of(std::vector<PyValue> terms) {
  return builtin_sum(make_list(std::move(terms)));
}

// NPV = sum CFt / (1 + r)^t, by Horner's rule on v = 1 / (1 + r).
PyResult<PyValue> npv(std::span<const PyValue> a) {
  PY_TRY(RateAndFlows in, rate_and_flows(a[0], a[1]));
  PY_TRY(PyValue value, npv_sum(in.rate, in.flows));
  return result_dict({{"npv", value}});
}

// fsum of CFt (1 + r)^-t over the non-zero flows, each term rounded once.
PyResult<PyValue> textbook_npv(const std::vector<PyValue>& flows, const PyValue& rate) {
  std::vector<PyValue> terms;
  terms.reserve(flows.size());
  for (size_t t = 0; t < flows.size(); ++t) {
    if (value_eq(flows[t], I(0))) continue;
    PY_TRY(PyValue term, compounded(flows[t], rate, I(-static_cast<int64_t>(t))));
    terms.push_back(std::move(term));
  }
  return fsum_of(std::move(terms));
}

// The check of npv: the textbook formula with one discount factor per flow (the
// terms added exactly by fsum, past any partial sum beyond the doubles), independent
// of Horner's evaluation, against the answer. Their difference counts as 0 up to 1e-15
// and otherwise relative to the gross present value sum |CFt| (1 + r)^-t, as irr's check
// measures: an NPV that is zero up to rounding then passes. Each term CFt (1 + r)^-t is rounded once from
// extended precision, so a factor beyond the doubles (2^1100 at -50%) whose term is
// not (a flow of 1e-300) is no overflow; zero flows add nothing and are skipped.
PyResult<PyValue> npv_residual(const PyValue& first, std::span<const PyValue> a) {
  const PyValue& rate = a[0];
  PY_TRY(PyValue reported, get_item(first, S("npv")));
  PY_TRY(PyValue finite, math("isfinite", reported));
  if (!is_truthy(finite)) return F(INFINITY);
  PY_TRY(std::vector<PyValue> given, collect_iterable(a[1]));
  PyResult<PyValue> as_given = textbook_npv(given, rate);
  const bool overflowed = as_given.failed() && as_given.error().kind == PyErrorKind::Overflow;
  PyValue recomputed = F(INFINITY);
  if (!overflowed) {
    PY_TRY(recomputed, std::move(as_given));
  }
  PY_TRY(PyValue finite_again, math("isfinite", recomputed));
  if (!is_truthy(finite_again)) {
    // Again on the flows scaled by a power of two, as npv_sum may have summed them: a
    // term of 1.7e308 at -50% is beyond the doubles where the NPV is not.
    const ScaledSeries scaled = scaled_series(make_list(std::move(given)));
    PY_TRY(PyValue scaled_npv, textbook_npv(list_cell(scaled.scaled).items, rate));
    recomputed = times_power_of_two(scaled_npv, scaled.exponent);
  }
  PY_TRY(PyValue gap, op_sub(reported, recomputed));
  PY_TRY(PyValue size, builtin_abs(gap));
  PY_TRY(bool negligible, op_le(size, F(1e-15)));
  if (negligible) return F(0.0);
  PY_TRY(PyValue scale, npv_scale(rate, a[1]));
  return op_truediv(size, scale);
}

// PI = PV(CF1..CFn) / -CF0, with NPV = PV(CF1..CFn) + CF0. Only CF0 must be
// negative; later flows may be anything.
PyResult<PyValue> profitability_index(std::span<const PyValue> a) {
  PY_TRY(RateAndFlows in, rate_and_flows(a[0], a[1]));
  PY_TRY(PyValue investment, get_item(in.flows, I(0)));
  PY_TRY(bool negative, op_lt(investment, I(0)));
  PY_CHECK(require(negative, "the first cash flow (the investment at time 0) must be negative", {"cash_flows"}));
  PY_TRY(PyValue later, get_slice(in.flows, 1, std::nullopt));
  PY_TRY(PyValue future, op_add(make_list({F(0.0)}), later));  // CF0 replaced by 0.0
  PY_TRY(PyValue pv_future, npv_sum(in.rate, future));
  PY_TRY(PyValue cost, op_neg(investment));
  PY_TRY(PyValue index, op_truediv(pv_future, cost));
  PY_TRY(PyValue net, op_add(pv_future, investment));
  return result_dict({{"profitability_index", index}, {"pv_future", pv_future}, {"npv", net}});
}

// EAA = NPV / a(n, r) with the annuity factor a(n, r) = (1 - (1 + r)^-n) / r, which
// is NPV r / (1 - (1 + r)^-n), or NPV / n at a rate of exactly 0.
PyResult<PyValue> equivalent_annual_annuity(std::span<const PyValue> a) {
  PY_TRY(RateAndFlows in, rate_and_flows(a[0], a[1]));
  PY_TRY(PyValue count, builtin_len(in.flows));
  PY_TRY(PyValue n, op_sub(count, I(1)));
  PY_TRY(PyValue net, npv_sum(in.rate, in.flows));
  PY_TRY(PyValue eaa, level_payment(net, in.rate, n, AnnuityFlow::Discount, false));
  return result_dict({{"eaa", eaa}, {"npv", net}});
}

// Whether some flow is above 0 (`inflow`) or below 0; every flow is compared.
PyResult<bool> any_flow(const std::vector<PyValue>& flows, bool inflow) {
  bool found = false;
  for (const PyValue& cf : flows) {
    PY_TRY(bool hit, inflow ? op_lt(I(0), cf) : op_lt(cf, I(0)));
    found = found || hit;
  }
  return found;
}

// TV = sum over inflows of CFt (1 + g)^(n - t): each inflow compounded to period n.
PyResult<PyValue> terminal_value_of(const std::vector<PyValue>& flows, const PyValue& g) {
  const int64_t n = static_cast<int64_t>(flows.size()) - 1;
  PY_TRY(PyValue growth_factor, op_add(I(1), g));
  std::vector<PyValue> terms;
  for (int64_t t = 0; t <= n; ++t) {
    const PyValue& cf = flows[static_cast<size_t>(t)];
    PY_TRY(bool inflow, op_lt(I(0), cf));
    if (!inflow) continue;
    PY_TRY(PyValue growth, op_pow(growth_factor, I(n - t)));
    PY_TRY(PyValue term, op_mul(cf, growth));
    terms.push_back(std::move(term));
  }
  return sum_of(std::move(terms));
}

// PV = -sum over outflows of CFt / (1 + f)^t, a positive amount.
PyResult<PyValue> pv_of_outflows(const std::vector<PyValue>& flows, const PyValue& f) {
  PY_TRY(PyValue growth_factor, op_add(I(1), f));
  std::vector<PyValue> terms;
  for (size_t t = 0; t < flows.size(); ++t) {
    PY_TRY(bool outflow, op_lt(flows[t], I(0)));
    if (!outflow) continue;
    PY_TRY(PyValue growth, op_pow(growth_factor, I(static_cast<int64_t>(t))));
    PY_TRY(PyValue term, op_truediv(flows[t], growth));  // growth underflown to 0.0: ZeroDivision
    terms.push_back(std::move(term));
  }
  PY_TRY(PyValue total, sum_of(std::move(terms)));
  return op_neg(total);
}

// MIRR = (TV / PV)^(1/n) - 1: the rate that grows the outflows' value at time 0 into
// the inflows' value at period n. Zero flows count as periods only.
PyResult<PyValue> mirr(std::span<const PyValue> a) {
  PY_TRY(PyValue flow_list, number_list("cash_flows", a[0], 2));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue f, require_rate("finance_rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue g, require_rate("reinvest_rate", a[2], lower, F(1.0)));
  PY_TRY(std::vector<PyValue> flows, collect_iterable(flow_list));
  PY_TRY(bool both, any_flow(flows, true));
  if (both) {
    PY_TRY(both, any_flow(flows, false));
  }
  PY_CHECK(require(both, "the cash flows need at least one inflow and one outflow", {"cash_flows"}));

  PY_TRY(PyValue terminal_value, terminal_value_of(flows, g));
  PY_TRY(PyValue pv_outflows, pv_of_outflows(flows, f));
  PY_TRY(PyValue ratio, op_truediv(terminal_value, pv_outflows));
  PY_TRY(PyValue n, op_sub(I(static_cast<int64_t>(flows.size())), I(1)));
  PY_TRY(PyValue exponent, op_truediv(I(1), n));
  PY_TRY(PyValue growth, op_pow(ratio, exponent));
  PY_TRY(PyValue rate, op_sub(growth, I(1)));
  return result_dict(
      {{"mirr", rate}, {"terminal_value", terminal_value}, {"pv_outflows", pv_outflows}});
}

constexpr Param kRateAndFlows[] = {{"rate", required()}, {"cash_flows", required()}};
constexpr Param kMirr[] = {
    {"cash_flows", required()}, {"finance_rate", required()}, {"reinvest_rate", required()}};

constexpr Capability kCapabilities[] = {
    {"npv", npv, kRateAndFlows, npv_residual},
    {"profitability_index", profitability_index, kRateAndFlows},
    {"equivalent_annual_annuity", equivalent_annual_annuity, kRateAndFlows},
    {"mirr", mirr, kMirr},
};

}  // namespace

std::span<const Capability> discounted_cash_flow_capabilities() { return kCapabilities; }

}  // namespace ef
