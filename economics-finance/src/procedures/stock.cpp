// Stocks: forward prices, dividend discount models, CAPM and WACC: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> stock_capabilities() { return {}; }

}  // namespace ef
