// Life annuities and net premium: whole life and temporary annuities-due, and the
// level annual premium of a whole life insurance by the equivalence principle.
#include "procedures/families.h"
#include "procedures/life_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// ä_x = P sum_{k<m} v^k p[k] over a closed table.
PyResult<PyValue> life_annuity_due(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], true));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue P, require_positive("payment", a[2]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue annuity, annuity_due_apv_sum(q, v, m));
  PY_TRY(PyValue apv, op_mul(P, annuity));
  return result_dict({{"apv", apv}});
}

// ä_x:n = P sum_{k<n} v^k p[k], 1 <= n <= m.
PyResult<PyValue> temporary_annuity_due(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue P, require_positive("payment", a[3]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue n, require_whole_number("term", a[2], I(1), m));
  PY_TRY(PyValue annuity, annuity_due_apv_sum(q, v, n));
  PY_TRY(PyValue apv, op_mul(P, annuity));
  return result_dict({{"apv", apv}});
}

// P_x = B A_x / ä_x: the level premium whose annuity-due value equals that of the
// death benefit. ä_x >= 1, so the division needs no guard.
PyResult<PyValue> net_premium_whole_life(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], true));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue B, require_positive("benefit", a[2]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue A, insurance_apv_sum(q, v, m));
  PY_TRY(PyValue annuity, annuity_due_apv_sum(q, v, m));
  PY_TRY(PyValue benefit_value, op_mul(B, A));
  PY_TRY(PyValue premium, op_truediv(benefit_value, annuity));
  PY_TRY(PyValue insurance_apv, op_mul(B, A));
  return result_dict(
      {{"premium", premium}, {"insurance_apv", insurance_apv}, {"annuity_due", annuity}});
}

constexpr Param kLifeAnnuity[] = {
    {"mortality_rates", required()}, {"interest_rate", required()}, {"payment", or_float(1.0)}};
constexpr Param kTemporaryAnnuity[] = {{"mortality_rates", required()},
                                       {"interest_rate", required()},
                                       {"term", required()},
                                       {"payment", or_float(1.0)}};
constexpr Param kNetPremium[] = {
    {"mortality_rates", required()}, {"interest_rate", required()}, {"benefit", or_float(1.0)}};

constexpr Capability kCapabilities[] = {
    {"life_annuity_due", life_annuity_due, kLifeAnnuity},
    {"temporary_annuity_due", temporary_annuity_due, kTemporaryAnnuity},
    {"net_premium_whole_life", net_premium_whole_life, kNetPremium},
};

}  // namespace

std::span<const Capability> life_annuity_capabilities() { return kCapabilities; }

}  // namespace ef
