// Life tables: survival and death probabilities over given years, and the
// expectation of life of a closed table.
#include <optional>

#include "procedures/families.h"
#include "procedures/life_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// The deferral u of the deferred death probability, 1 <= u <= m - t: deferred_years
// when given, else one year. At t = m the table has no year left to defer into: a
// given deferred_years is refused ("deferred_years must be at most 0"), while without
// one there is no deferral (nothing), and only that output is left out.
PyResult<std::optional<PyValue>> deferral(const PyValue& deferred_years, const PyValue& t,
                                          const PyValue& m) {
  PY_TRY(bool room_left, op_lt(t, m));
  const bool given = !deferred_years.is_none();
  if (!given && !room_left) return std::optional<PyValue>();
  PyValue limit = I(0);  // below the lower bound 1: refuses every value
  if (room_left) {
    PY_TRY(limit, op_sub(m, t));
  }
  PY_TRY(PyValue u, require_whole_number("deferred_years", given ? deferred_years : I(1), I(1), limit));
  return std::optional<PyValue>(std::move(u));
}

// t p_x = p[t], t q_x = 1 - p[t], and the deferred death probability
// t|u q_x = p[t] - p[t + u].
PyResult<PyValue> survival_probability(std::span<const PyValue> a) {
  PY_TRY(PyValue q, mortality_table(a[0], false));
  PY_TRY(PyValue m, builtin_len(q));
  PY_TRY(PyValue t, require_whole_number("years", a[1], I(0), m));
  PY_TRY(std::optional<PyValue> u, deferral(a[2], t, m));
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(PyValue survival, get_item(p, t));
  PY_TRY(PyValue death, op_sub(I(1), survival));
  if (!u) return result_dict({{"survival", survival}, {"death_probability", death}});
  PY_TRY(PyValue end, op_add(t, *u));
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
    {"mortality_rates", required()}, {"years", required()}, {"deferred_years", or_none()}};
constexpr Param kMortalityRates[] = {{"mortality_rates", required()}};

constexpr Capability kCapabilities[] = {
    {"survival_probability", survival_probability, kSurvivalProbability},
    {"life_expectancy", life_expectancy, kMortalityRates},
};

}  // namespace

std::span<const Capability> life_table_capabilities() { return kCapabilities; }

}  // namespace ef
