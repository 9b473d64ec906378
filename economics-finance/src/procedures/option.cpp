// Options: Black-Scholes prices and Greeks, implied volatility, binomial trees, put-call parity: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> option_capabilities() { return {}; }

}  // namespace ef
