// Bonds: forward rate, price, yield to maturity, zero-coupon bonds, duration, convexity, price change: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> bond_capabilities() { return {}; }

}  // namespace ef
