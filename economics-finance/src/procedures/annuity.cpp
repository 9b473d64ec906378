// Level annuities: the present and future value of a constant payment over a whole
// number of periods, and the payment that accumulates to a target.
#include "procedures/annuity_kernels.h"
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// The rate, periods and timing that all three procedures take after their amount.
struct AnnuityTerms {
  PyValue rate;     // float in (-1, 1)
  PyValue periods;  // int in 1..100000
  PyValue due;      // int 1 or 0
};

PyResult<AnnuityTerms> annuity_terms(std::span<const PyValue> a) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue rate, require_rate("rate", a[1], lower, F(1.0)));
  PY_TRY(PyValue periods, require_whole_number("periods", a[2], 1, 100000));
  PY_TRY(PyValue due, timing_is_due(a[3]));
  return AnnuityTerms{rate, periods, due};
}

// PV = C (1 - (1 + r)^-n) / r, times (1 + r) for payments due.
PyResult<PyValue> present_value_annuity(std::span<const PyValue> a) {
  PY_TRY(PyValue payment, require_finite_number("payment", a[0]));
  PY_TRY(AnnuityTerms t, annuity_terms(a));
  PY_TRY(PyValue pv, annuity_pv(payment, t.rate, t.periods, t.due));
  return result_dict({{"present_value", pv}});
}

// FV = C ((1 + r)^n - 1) / r, times (1 + r) for payments due.
PyResult<PyValue> future_value_annuity(std::span<const PyValue> a) {
  PY_TRY(PyValue payment, require_finite_number("payment", a[0]));
  PY_TRY(AnnuityTerms t, annuity_terms(a));
  PY_TRY(PyValue fv, annuity_fv(payment, t.rate, t.periods, t.due));
  return result_dict({{"future_value", fv}});
}

// C = FV / s, s the future value of 1 per period, ((1 + r)^n - 1) / r, times (1 + r)
// for payments due.
PyResult<PyValue> sinking_fund(std::span<const PyValue> a) {
  PY_TRY(PyValue future_value, require_positive("future_value", a[0]));
  PY_TRY(AnnuityTerms t, annuity_terms(a));
  PY_TRY(PyValue payment, level_payment(future_value, t.rate, t.periods, AnnuityFlow::Accumulate,
                                        is_truthy(t.due)));
  return result_dict({{"payment", payment}});
}

constexpr Param kPaymentTerms[] = {{"payment", required()},
                                   {"rate", required()},
                                   {"periods", required()},
                                   {"timing", or_str("ordinary")}};
constexpr Param kSinkingFund[] = {{"future_value", required()},
                                  {"rate", required()},
                                  {"periods", required()},
                                  {"timing", or_str("ordinary")}};

constexpr Capability kCapabilities[] = {
    {"present_value_annuity", present_value_annuity, kPaymentTerms},
    {"future_value_annuity", future_value_annuity, kPaymentTerms},
    {"sinking_fund", sinking_fund, kSinkingFund},
};

}  // namespace

std::span<const Capability> annuity_capabilities() { return kCapabilities; }

}  // namespace ef
