// Life insurance: net single premiums of whole life, term and endowment insurance,
// the death benefit paid at the end of the year of death.
#include "procedures/families.h"
#include "procedures/life_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// A_x = b sum_{k<m} v^(k+1) p[k] q[k] over a closed table.
PyResult<PyValue> whole_life_insurance(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], true));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue b, require_positive("benefit", a[2]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue A, insurance_apv_sum(q, v, m));
  PY_TRY(PyValue apv, op_mul(b, A));
  return result_dict({{"apv", apv}});
}

// A^1_x:n = b sum_{k<n} v^(k+1) p[k] q[k], 1 <= n <= m.
PyResult<PyValue> term_insurance(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue b, require_positive("benefit", a[3]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue n, require_whole_number("term", a[2], I(1), m));
  PY_TRY(PyValue A1, insurance_apv_sum(q, v, n));
  PY_TRY(PyValue apv, op_mul(b, A1));
  return result_dict({{"apv", apv}});
}

// A_x:n = b (A^1_x:n + v^n p[n]): the term cover plus the pure endowment paid to a
// survivor at the end of the term. apv is formed from the sum, so it may differ
// from term_part + pure_endowment in the last place.
PyResult<PyValue> endowment_insurance(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue v, life_discount_factor(a[1]));
  PY_TRY(PyValue b, require_positive("benefit", a[3]));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue n, require_whole_number("term", a[2], I(1), m));
  PY_TRY(PyValue A1, insurance_apv_sum(q, v, n));
  PY_TRY(PyValue E, pure_endowment_value(q, v, n));
  PY_TRY(PyValue unit_apv, op_add(A1, E));
  PY_TRY(PyValue apv, op_mul(b, unit_apv));
  PY_TRY(PyValue term_part, op_mul(b, A1));
  PY_TRY(PyValue pure_endowment, op_mul(b, E));
  return result_dict(
      {{"apv", apv}, {"term_part", term_part}, {"pure_endowment", pure_endowment}});
}

constexpr Param kWholeLife[] = {
    {"mortality_rates", required()}, {"interest_rate", required()}, {"benefit", or_float(1.0)}};
constexpr Param kTermCover[] = {{"mortality_rates", required()},
                                {"interest_rate", required()},
                                {"term", required()},
                                {"benefit", or_float(1.0)}};

constexpr Capability kCapabilities[] = {
    {"whole_life_insurance", whole_life_insurance, kWholeLife},
    {"term_insurance", term_insurance, kTermCover},
    {"endowment_insurance", endowment_insurance, kTermCover},
};

}  // namespace

std::span<const Capability> life_insurance_capabilities() { return kCapabilities; }

}  // namespace ef
