// Capital budgeting: net present value and the figures of merit built on it,
// the modified internal rate of return, the crossover rate of two projects and the
// payback periods. The procedures live in the files named in
// capital_budgeting_parts.h; this holds their shared input checks and joins their
// tables.
#include <vector>

#include "procedures/capital_budgeting_parts.h"
#include "procedures/families.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<RateAndFlows> rate_and_flows(const PyValue& rate, const PyValue& cash_flows) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue r, require_rate("rate", rate, lower, F(1.0)));
  PY_TRY(PyValue flows, number_list("cash_flows", cash_flows, 2));
  return RateAndFlows{r, flows};
}

std::span<const Capability> capital_budgeting_capabilities() {
  static const std::vector<Capability> rows = [] {
    std::vector<Capability> all;
    for (auto part : {discounted_cash_flow_capabilities, crossover_rate_capabilities,
                      payback_capabilities}) {
      std::span<const Capability> some = part();
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }();
  return rows;
}

}  // namespace ef
