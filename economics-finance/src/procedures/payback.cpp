// Payback periods: how many periods an investment takes to pay for itself, on the
// cash flows as given or discounted at a rate, with cash assumed to arrive evenly
// within each period.
#include <vector>

#include "procedures/capital_budgeting_parts.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// For F0 < 0 and every later Ft > 0: the first t whose cumulative flow is >= 0
// decides, and payback = (t - 1) + (unrecovered after t - 1) / Ft.
PyResult<PyValue> payback_of_flows(const PyValue& flow_list) {
  PY_TRY(std::vector<PyValue> flows, collect_iterable(flow_list));
  PY_TRY(bool invested, op_lt(flows[0], I(0)));
  PY_CHECK(require(invested, "the first cash flow (the investment at time 0) must be negative"));
  for (size_t t = 1; t < flows.size(); ++t) {
    PY_TRY(bool positive, op_lt(I(0), flows[t]));
    PY_CHECK(require(positive,
                     "the payback period is defined here for cash flows after time 0 that are all positive"));
  }
  PyValue cumulative = flows[0];
  for (size_t t = 1; t < flows.size(); ++t) {
    PyValue before = cumulative;
    PY_TRY(cumulative, op_add(before, flows[t]));
    PY_TRY(bool recovered, op_le(I(0), cumulative));
    if (!recovered) continue;
    PY_TRY(PyValue unrecovered, op_neg(before));
    PY_TRY(PyValue fraction, op_truediv(unrecovered, flows[t]));
    return op_add(I(static_cast<int64_t>(t) - 1), fraction);
  }
  return require(false, "the investment is not recovered within the cash flows given").take_error();
}

PyResult<PyValue> payback_period(std::span<const PyValue> a) {
  PY_TRY(PyValue flows, number_list("cash_flows", a[0], 2));
  PY_TRY(PyValue payback, payback_of_flows(flows));
  return result_dict({{"payback", payback}});
}

// The payback of CFt / (1 + r)^t. Every flow is discounted first, so a discount
// factor that overflows or underflows to 0.0 over very many periods ends the call
// (no answer) even when the payback comes earlier.
PyResult<PyValue> discounted_payback(std::span<const PyValue> a) {
  PY_TRY(RateAndFlows in, rate_and_flows(a[0], a[1]));
  PY_TRY(std::vector<PyValue> flows, collect_iterable(in.flows));
  PY_TRY(PyValue growth_factor, op_add(I(1), in.rate));
  std::vector<PyValue> discounted;
  discounted.reserve(flows.size());
  for (size_t t = 0; t < flows.size(); ++t) {
    PY_TRY(PyValue growth, op_pow(growth_factor, I(static_cast<int64_t>(t))));
    PY_TRY(PyValue value, op_truediv(flows[t], growth));
    discounted.push_back(std::move(value));
  }
  PY_TRY(PyValue payback, payback_of_flows(make_list(std::move(discounted))));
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
