// Risk measures and econometrics: value at risk, drawdown, correlation, regressions, Durbin-Watson: not written yet.
#include "procedures/families.h"

namespace ef {

std::span<const Capability> risk_regression_capabilities() { return {}; }

}  // namespace ef
