// Payback periods: how many periods an investment takes to pay for itself, on the
// cash flows as given or discounted at a rate, with cash assumed to arrive evenly
// within each period.
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "procedures/capital_budgeting_parts.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// A flow as the payback walk sees it in period t: as given, or discounted.
using FlowAt = std::function<PyResult<PyValue>(const PyValue& cf, int64_t t)>;

// Rounding of the running sum, in units of the outlay |F0|, that still counts as exact
// recovery after t flows: each flow written in decimal is off by up to half a unit in its
// last binary place, each addition and each discounting by about as much again, so flows
// that add up to exactly 0 in decimal ([-0.9, 0.3, 0.3, 0.3]) may sum to -5.6e-17. The
// relative part is formed first: an outlay of 1e308 times 4 would be no tolerance at all.
double recovery_tolerance(double outlay, size_t t) {
  return std::fabs(outlay) * (4.0 * static_cast<double>(t + 1) * DBL_EPSILON);
}

// For F0 < 0 and every later Ft > 0: the first t whose cumulative flow is >= 0 decides,
// and payback = (t - 1) + (unrecovered after t - 1) / Ft; a cumulative flow within the
// rounding of the sum of 0 is exact recovery, at t itself. The flows' signs are checked as given (a positive divisor keeps them); each
// flow is then taken through `flow_at` as the walk reaches it, so the walk stops at
// payback without ever discounting later flows.
PyResult<PyValue> payback_of_flows(const PyValue& flow_list, const FlowAt& flow_at) {
  // A power of two changes no payback, and on flows scaled down to at most 1 a flow
  // discounted at -50% over a few periods stays within the doubles where 1.7e308 x 2 would
  // not. Tiny flows stay as they are: scaled up, they would reach 1e308 sooner.
  PY_TRY(std::vector<PyValue> given, collect_iterable(flow_list));
  ScaledSeries scaled = scaled_series(make_list(std::move(given)));
  if (scaled.exponent < 0) scaled = ScaledSeries{flow_list, 0};
  PY_TRY(std::vector<PyValue> flows, collect_iterable(scaled.scaled));
  PY_TRY(bool invested, op_lt(flows[0], I(0)));
  PY_CHECK(require(invested, "the first cash flow (the investment at time 0) must be negative", {"cash_flows"}));
  for (size_t t = 1; t < flows.size(); ++t) {
    PY_TRY(bool positive, op_lt(I(0), flows[t]));
    PY_CHECK(require(positive,
                     "the payback period is defined here for cash flows after time 0 that are all positive",
                     {"cash_flows"}));
  }
  PY_TRY(PyValue cumulative, flow_at(flows[0], 0));
  PY_TRY(double outlay, value_to_f64(cumulative));
  for (size_t t = 1; t < flows.size(); ++t) {
    PY_TRY(PyValue flow, flow_at(flows[t], static_cast<int64_t>(t)));
    PyValue before = cumulative;
    PY_TRY(cumulative, op_add(before, flow));
    const double tolerance = recovery_tolerance(outlay, t);
    PY_TRY(bool recovered, op_le(F(-tolerance), cumulative));
    if (!recovered) continue;
    // Recovered exactly, to the rounding of the sum: at the end of period t.
    PY_TRY(bool exactly, op_le(cumulative, F(tolerance)));
    if (exactly) return F(static_cast<double>(t));
    PY_TRY(PyValue unrecovered, op_neg(before));
    PY_TRY(PyValue fraction, op_truediv(unrecovered, flow));
    return op_add(I(static_cast<int64_t>(t) - 1), fraction);
  }
  return require(false, "the investment is not recovered within the cash flows given").take_error();
}

PyResult<PyValue> payback_period(std::span<const PyValue> a) {
  PY_TRY(PyValue flows, number_list("cash_flows", a[0], 2));
  const FlowAt as_given = [](const PyValue& cf, int64_t) -> PyResult<PyValue> { return cf; };
  PY_TRY(PyValue payback, payback_of_flows(flows, as_given));
  return result_dict({{"payback", payback}});
}

// CFt / (1 + r)^t. Where (1 + r)^t leaves the double range (a positive rate over
// very many periods) the flow is discounted by (1 + r)^-t instead, which can only
// underflow; a power that underflows to 0.0 (a rate close to -100%) would put the
// discounted flow beyond the range of numbers, and is refused.
PyResult<PyValue> discounted_flow(const PyValue& cf, const PyValue& growth_factor, int64_t t) {
  PyResult<PyValue> growth = op_pow(growth_factor, I(t));
  if (growth.failed() && growth.error().kind == PyErrorKind::Overflow) {
    PY_TRY(PyValue discount, op_pow(growth_factor, I(-t)));
    return op_mul(cf, discount);
  }
  PY_TRY(PyValue g, std::move(growth));
  PY_CHECK(require(is_truthy(g),
                   "rate is too close to -100% for so many periods: the discounted cash flows leave the range of numbers"));
  return op_truediv(cf, g);
}

// The payback of CFt / (1 + r)^t, discounting each flow only when the walk
// reaches it.
PyResult<PyValue> discounted_payback(std::span<const PyValue> a) {
  PY_TRY(RateAndFlows in, rate_and_flows(a[0], a[1]));
  PY_TRY(PyValue growth_factor, op_add(I(1), in.rate));
  const FlowAt discounted = [&growth_factor](const PyValue& cf, int64_t t) {
    return discounted_flow(cf, growth_factor, t);
  };
  PY_TRY(PyValue payback, payback_of_flows(in.flows, discounted));
  return result_dict({{"discounted_payback", payback}});
}

constexpr Param kCashFlows[] = {{"cash_flows", required()}};
constexpr Param kRateAndFlows[] = {{"rate", required()}, {"cash_flows", required()}};

constexpr Capability kCapabilities[] = {
    {"payback_period", payback_period, kCashFlows},
    {"discounted_payback", discounted_payback, kRateAndFlows},
};

}  // namespace

std::span<const Capability> payback_capabilities() { return kCapabilities; }

}  // namespace ef
