// The real Lambert W function: w with w·e^w = x, on the principal branch (w >= -1) or the
// lower branch (w <= -1, defined for -1/e <= x < 0).
#pragma once

#include "expr/expr_result.h"

namespace ov::expr {

// Failures: "LambertW of NaN", "LambertW below -1/e has no real value", "the lower branch of
// LambertW is real only for -1/e <= x < 0", "LambertW did not converge". At x = -1/e both
// branches give -1; W(0) = 0 and W(+inf) = +inf on the principal branch.
[[nodiscard]] ExprResult<double> lambert_w(double x, bool lower_branch);

}  // namespace ov::expr
