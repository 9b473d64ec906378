// Microeconomic demand and macroeconomics: Cobb-Douglas demand, price indices, inflation, multipliers, Solow: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> macro_capabilities() { return {}; }

}  // namespace ef
