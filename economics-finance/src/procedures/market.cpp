// Microeconomics: equilibrium and tax, monopoly and break-even, duopoly, elasticities, concentration: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> market_capabilities() { return {}; }

}  // namespace ef
