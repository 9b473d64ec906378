// The capability tables of the procedure families; the runner joins them.
#pragma once

#include <span>

#include "procedures/capability.h"

namespace ef {

std::span<const Capability> interest_capabilities();  // Interest and compounding
std::span<const Capability> present_value_capabilities();  // Present value and perpetuities
std::span<const Capability> annuity_capabilities();  // Level annuities
std::span<const Capability> annuity_rate_capabilities();  // Annuity rate and growing annuity
std::span<const Capability> rate_capabilities();  // Rate conversions and growth
std::span<const Capability> loan_capabilities();  // Loan terms, payment and number of periods
std::span<const Capability> amortization_capabilities();  // Loan amortization
std::span<const Capability> life_table_capabilities();  // Life tables
std::span<const Capability> life_insurance_capabilities();  // Life insurance
std::span<const Capability> life_annuity_capabilities();  // Life annuities and net premium
std::span<const Capability> irr_capabilities();  // Internal rate of return
std::span<const Capability> capital_budgeting_capabilities();  // Capital budgeting
std::span<const Capability> bond_capabilities();  // Bonds
std::span<const Capability> option_capabilities();  // Options
std::span<const Capability> stock_capabilities();  // Stocks
std::span<const Capability> portfolio_capabilities();  // Portfolio theory
std::span<const Capability> risk_regression_capabilities();  // Risk measures and econometrics
std::span<const Capability> market_capabilities();  // Microeconomics
std::span<const Capability> macro_capabilities();  // Microeconomic demand and macroeconomics

}  // namespace ef
