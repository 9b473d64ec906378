/*
 * Turns the timing text into an int flag and values level annuities through one shared routine,
 * annuity_value. The present and future values differ only in the AnnuityFlow passed, and the flag
 * reaches it as a plain truth test.
 */
#include "procedures/annuity_kernels.h"

#include "procedures/growth_factors.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<PyValue> timing_is_due(const PyValue& timing) {
  std::optional<bool> known = text_among(timing, {"ordinary", "due"});
  if (!known) {
    // An empty result means text_among gave no answer, so general containment decides, and its
    // error, if it has one, is returned.
    PY_TRY(known, op_contains(make_tuple({S("ordinary"), S("due")}), timing));
  }
  PY_CHECK(require(*known, "timing is 'ordinary' (end of period) or 'due' (beginning of period)"));
  const std::optional<bool> due = text_among(timing, {"due"});
  return I((due ? *due : value_eq(timing, S("due"))) ? 1 : 0);
}

PyResult<PyValue> annuity_pv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due) {
  return annuity_value(payment, rate, periods, AnnuityFlow::Discount, is_truthy(due));
}

PyResult<PyValue> annuity_fv(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                             const PyValue& due) {
  return annuity_value(payment, rate, periods, AnnuityFlow::Accumulate, is_truthy(due));
}

}  // namespace ef
