// Present value and perpetuities: the value today of one future sum, of a level
// payment forever and of a payment growing at a constant rate forever.
#include "procedures/annuity_kernels.h"
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// PV = FV (1 + r)^-n, beside the discount factor (1 + r)^-n.
PyResult<PyValue> present_value(std::span<const PyValue> a) {
  PY_TRY(PyValue FV, require_finite_number("future_value", a[0]));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue n, require_nonnegative("periods", a[2]));
  PY_TRY(PyValue e, op_neg(n));
  PY_TRY(PyValue factor, as_output(growth_factor(r, e)));
  PY_TRY(PyValue pv, op_mul(FV, factor));
  return result_dict({{"present_value", pv}, {"discount_factor", factor}});
}

// PV = C / r, times (1 + r) when the first payment is due now.
PyResult<PyValue> perpetuity(std::span<const PyValue> a) {
  PY_TRY(PyValue C, require_finite_number("payment", a[0]));
  PY_TRY(PyValue r, require_rate("rate", a[1], F(0.0), F(1.0)));
  PY_TRY(PyValue due, timing_is_due(a[2]));
  PY_TRY(PyValue q, op_truediv(C, r));
  PyValue f = I(1);
  if (is_truthy(due)) {
    PY_TRY(f, op_add(I(1), r));
  }
  PY_TRY(PyValue pv, op_mul(q, f));
  return result_dict({{"present_value", pv}});
}

// PV = C1 / (r - g), finite only while the payments grow slower than the rate.
PyResult<PyValue> growing_perpetuity(std::span<const PyValue> a) {
  PY_TRY(PyValue C1, require_finite_number("first_payment", a[0]));
  PY_TRY(PyValue r, require_rate("rate", a[1], F(0.0), F(1.0)));
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue g, require_rate("growth", a[2], lower, F(1.0)));
  PY_TRY(bool converges, op_lt(g, r));
  PY_CHECK(require(converges,
                   "the discount rate must exceed the growth rate (otherwise the value is infinite)"));
  PY_TRY(PyValue spread, op_sub(r, g));
  PY_TRY(PyValue pv, op_truediv(C1, spread));
  return result_dict({{"present_value", pv}});
}

constexpr Param kPresentValue[] = {
    {"future_value", required()}, {"rate", required()}, {"periods", required()}};
constexpr Param kPerpetuity[] = {
    {"payment", required()}, {"rate", required()}, {"timing", or_str("ordinary")}};
constexpr Param kGrowingPerpetuity[] = {
    {"first_payment", required()}, {"rate", required()}, {"growth", required()}};

constexpr Capability kCapabilities[] = {
    {"present_value", present_value, kPresentValue},
    {"perpetuity", perpetuity, kPerpetuity},
    {"growing_perpetuity", growing_perpetuity, kGrowingPerpetuity},
};

}  // namespace

std::span<const Capability> present_value_capabilities() { return kCapabilities; }

}  // namespace ef
