// Portfolio theory: return series, performance ratios, beta, optimal and two-asset portfolios, scenario returns: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> portfolio_capabilities() { return {}; }

}  // namespace ef
