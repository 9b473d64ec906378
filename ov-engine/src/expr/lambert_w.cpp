#include "expr/lambert_w.h"

#include <algorithm>
#include <cmath>

namespace ov::expr {

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kELow = 1.4456468917292502e-16;   // e minus the double kE
constexpr double kBranchPointSlack = -1.7763568394002505e-15;  // -2^-49
constexpr double kStepTolerance = 8.881784197001252e-16;       // 2^-50
constexpr int kMaxHalleySteps = 64;

// The series of W about the branch point in r = ±sqrt(2(1 + e·x)):
// -1 + r - r²/3 + 11/72 r³ - 43/540 r⁴.
double branch_point_series(double r) {
  const double r2 = r * r;
  return -1.0 + r - r2 / 3.0 + 0.1527777777777778 * r2 * r - 0.07962962962962963 * r2 * r2;
}

// The asymptotic start L1 - L2 + L2/L1 for large |log|.
double asymptotic_start(double l1) {
  const double l2 = std::log(l1 < 0.0 ? -l1 : l1);
  return l1 - l2 + l2 / l1;
}

}  // namespace

ExprResult<double> lambert_w(double x, bool lower_branch) {
  if (std::isnan(x)) return ExprFailure{"LambertW of NaN"};
  // p = 1 + e·x with e in double-double, so that x = -1/e lands within rounding of 0.
  const double p = kELow * x + (kE * x + 1.0);
  if (p < 0.0) {
    if (p >= kBranchPointSlack) return -1.0;
    return ExprFailure{"LambertW below -1/e has no real value"};
  }
  if (lower_branch && x >= 0.0) {
    return ExprFailure{"the lower branch of LambertW is real only for -1/e <= x < 0"};
  }
  if (x == 0.0) return 0.0;
  if (std::isinf(x)) return HUGE_VAL;

  const double q = std::sqrt(2.0 * p);
  const double r = lower_branch ? -q : q;
  if (q < 0.001) return branch_point_series(r);
  double w;
  if (q < 0.5) {
    w = branch_point_series(r);
  } else if (lower_branch) {
    w = asymptotic_start(std::log(-x));
  } else if (x < 3.0) {
    w = std::log(1.0 + x);
  } else {
    w = asymptotic_start(std::log(x));
  }

  // Halley's iteration on f(w) = w·e^w - x.
  for (int step = 0; step < kMaxHalleySteps; ++step) {
    const double ew = std::exp(w);
    const double f = w * ew - x;
    const double d = ew * (w + 1.0) - (w + 2.0) * f / (2.0 * (w + 1.0));
    if (d == 0.0 || !std::isfinite(d)) break;
    const double delta = f / d;
    w -= delta;
    if ((std::fabs(w) + 1.0) * kStepTolerance >= std::fabs(delta)) return w;
  }
  // No clean step, but the residual may still be good enough.
  const double residual = std::fabs(w * std::exp(w) - x);
  if (std::isfinite(w) && residual <= std::max(std::fabs(x), 1e-300) * 1e-13) return w;
  return ExprFailure{"LambertW did not converge"};
}

}  // namespace ov::expr
