// Life tables: survival and death probabilities over given years, and the
// expectation of life of a closed table.
#include <string>

#include "procedures/families.h"
#include "procedures/life_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// t p_x = p[t], t q_x = 1 - p[t], and the deferred death probability
// t|u q_x = p[t] - p[t + u], with 0 <= t <= m and 0 <= u <= m - t. Left empty, u is one
// year where the table goes on after t; where years runs to the table's end no deferral
// is left, and the deferred death probability is left out of the result.
PyResult<PyValue> survival_probability(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue t, require_whole_number("years", a[1], I(0), m, {"mortality_rates"}));
  PY_TRY(PyValue rest, op_sub(m, t));
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(PyValue survival, get_item(p, t));
  PY_TRY(PyValue death, op_sub(I(1), survival));
  PyValue result = result_dict({{"survival", survival}, {"death_probability", death}});
  PyValue u = I(1);
  if (!op_is(a[2], PyValue())) {
    PY_TRY(PyValue given, require_whole_number("deferred_years", a[2], I(0), rest, {"mortality_rates", "years"}));
    u = given;
  } else {
    PY_TRY(bool table_ends, op_lt(rest, I(1)));
    if (table_ends) return result;
  }
  PY_TRY(PyValue end, op_add(t, u));
  PY_TRY(PyValue later_survival, get_item(p, end));
  PY_TRY(PyValue deferred_death, op_sub(survival, later_survival));
  PY_CHECK(set_item(result, S("deferred_death_probability"), deferred_death));
  return result;
}

// Curtate e_x = fsum(p[1..m]); complete e_x = e_x + 1/2, deaths spread evenly over
// each year of age.
PyResult<PyValue> life_expectancy(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], true));
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(PyValue future_years, get_slice(p, 1, std::nullopt));
  PY_TRY(PyValue curtate, math_fsum(future_years));
  PY_TRY(PyValue complete, op_add(curtate, F(0.5)));
  return result_dict({{"curtate", curtate}, {"complete", complete}});
}

constexpr Param kSurvivalProbability[] = {
    {"mortality_rates", required()}, {"years", required()}, {"deferred_years", or_none()}};
constexpr Param kMortalityRates[] = {{"mortality_rates", required()}};

constexpr Capability kCapabilities[] = {
    {"survival_probability", survival_probability, kSurvivalProbability},
    {"life_expectancy", life_expectancy, kMortalityRates},
};

}  // namespace

std::span<const Capability> life_table_capabilities() { return kCapabilities; }

}  // namespace ef
