// Capital budgeting: NPV, profitability index, equivalent annual annuity, MIRR, crossover rate, payback: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> capital_budgeting_capabilities() { return {}; }

}  // namespace ef
