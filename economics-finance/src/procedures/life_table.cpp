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
// t|u q_x = p[t] - p[t + u]. 0 <= t <= m and 1 <= u <= m - t, so at t = m no
// deferral is possible and every deferred_years is refused.
PyResult<PyValue> survival_probability(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue t, require_whole_number("years", a[1], I(0), m));
  PY_TRY(bool room_left, op_lt(t, m));
  PyValue deferral_limit = I(0);  // below the lower bound 1: refuses every value
  if (room_left) {
    PY_TRY(PyValue rest, op_sub(m, t));
    deferral_limit = rest;
  }
  if (!room_left) {
    // No deferral fits a table already run to its end, not even the one year an empty
    // deferred_years stands for: the refusal says so.
    PY_TRY(PyValue given, require_whole_number("deferred_years", a[2], I(1), PyValue()));
    static_cast<void>(given);  // only its faults matter here
    PY_CHECK(require_else(false, [] {
      return std::string("deferred_years must be at most 0, as years already reaches the end of the table "
                         "(left empty, deferred_years is 1)");
    }));
  }
  PY_TRY(PyValue u, require_whole_number("deferred_years", a[2], I(1), deferral_limit));
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(PyValue survival, get_item(p, t));
  PY_TRY(PyValue death, op_sub(I(1), survival));
  PY_TRY(PyValue end, op_add(t, u));
  PY_TRY(PyValue later_survival, get_item(p, end));
  PY_TRY(PyValue deferred_death, op_sub(survival, later_survival));
  return result_dict({{"survival", survival},
                      {"death_probability", death},
                      {"deferred_death_probability", deferred_death}});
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
    {"mortality_rates", required()}, {"years", required()}, {"deferred_years", or_int(1)}};
constexpr Param kMortalityRates[] = {{"mortality_rates", required()}};

constexpr Capability kCapabilities[] = {
    {"survival_probability", survival_probability, kSurvivalProbability},
    {"life_expectancy", life_expectancy, kMortalityRates},
};

}  // namespace

std::span<const Capability> life_table_capabilities() { return kCapabilities; }

}  // namespace ef
