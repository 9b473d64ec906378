// The capital-budgeting family across its files: the input checks its procedures
// share, and one table of capability rows per file, which
// capital_budgeting_capabilities() joins.
#pragma once

#include <span>

#include "procedures/capability.h"
#include "py/result.h"

namespace ef {

struct RateAndFlows {
  PyValue rate;   // a float, -1 < rate < 1
  PyValue flows;  // a new list of at least 2 finite floats [CF0, ..., CFn]
};

// Checks the arguments (rate, cash_flows), the rate first: "rate must be a finite
// number", "rate must be a decimal rate between -1 and 1 (write 5% or 0.05)",
// "cash_flows needs at least 2 values", "cash_flows must be a finite number".
ov::py::PyResult<RateAndFlows> rate_and_flows(const PyValue& rate, const PyValue& cash_flows);

// npv, profitability_index, equivalent_annual_annuity, mirr
std::span<const Capability> discounted_cash_flow_capabilities();
// crossover_rate
std::span<const Capability> crossover_rate_capabilities();
// payback_period, discounted_payback
std::span<const Capability> payback_capabilities();

}  // namespace ef
