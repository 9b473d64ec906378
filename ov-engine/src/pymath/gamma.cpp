// Gamma and log-gamma by the Lanczos approximation, step for step as CPython's
// math module computes them (Modules/mathmodule.c, m_tgamma and m_lgamma), so the
// results match Python's to the last bit on the same C math library. Keep the
// order of every operation: the error-correction terms depend on it.
#include <cmath>
#include <iterator>
#include <limits>

#include "pymath/math.h"

namespace ov::py {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLogPi = 1.1447298858494002;

// Lanczos parameters: g, and g - 0.5, both exact in a double.
constexpr double kLanczosG = 6.024680040776729583740234375;
constexpr double kLanczosGMinusHalf = 5.524680040776729583740234375;

// Numerator and denominator coefficients, index 0 first (shortest round-trip
// texts of CPython's constants). The denominator is x(x+1)...(x+11) expanded.
constexpr double kLanczosNum[] = {
    23531376880.41076,  42919803642.6491,   35711959237.35567,  17921034426.03721,
    6039542586.352028,  1439720407.3117216, 248874557.86205417, 31426415.585400194,
    2876370.6289353725, 186056.26539522348, 8071.672002365816,  210.82427775157936,
    2.5066282746310002,
};
constexpr double kLanczosDen[] = {
    0.0,       39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0,   32670.0,     1925.0,      66.0,        1.0,
};
static_assert(std::size(kLanczosNum) == std::size(kLanczosDen));
constexpr int kLanczosTerms = static_cast<int>(std::size(kLanczosNum));

// (n - 1)! for n = 1 to 23; 22! is the last factorial exact in a double.
constexpr double kFactorials[] = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
};
constexpr int kTabledWholeNumbers = static_cast<int>(std::size(kFactorials));

KernelResult ok(double v) { return {v, MathFault::None}; }
KernelResult fault(MathFault f) { return {std::numeric_limits<double>::quiet_NaN(), f}; }
KernelResult finite_or_overflow(double r) {
  return std::isinf(r) ? fault(MathFault::Overflow) : ok(r);
}

}  // namespace

double lanczos_sum(double x) {
  double num = 0.0;
  double den = 0.0;
  if (x < 5.0) {
    for (int i = kLanczosTerms - 1; i >= 0; --i) {
      num = num * x + kLanczosNum[i];
      den = den * x + kLanczosDen[i];
    }
  } else {
    // In powers of 1/x, which scales numerator and denominator alike and keeps
    // both finite for large x.
    for (int i = 0; i < kLanczosTerms; ++i) {
      num = num / x + kLanczosNum[i];
      den = den / x + kLanczosDen[i];
    }
  }
  return num / den;
}

double sin_pi(double x) {
  // Reduce to [0, 2) and pick the quarter period, so whole and half numbers land
  // on a zero or extremum of sin or cos exactly.
  double y = std::fmod(std::fabs(x), 2.0);
  double r;
  switch (static_cast<int>(std::round(2.0 * y))) {
    case 0: r = std::sin(kPi * y); break;
    case 1: r = std::cos(kPi * (y - 0.5)); break;
    // Not -sin(pi * (y - 1)): that gives -0.0 at y = 1.
    case 2: r = std::sin(kPi * (1.0 - y)); break;
    case 3: r = -std::cos(kPi * (y - 1.5)); break;
    default: r = std::sin(kPi * (y - 2.0)); break;
  }
  return std::copysign(1.0, x) * r;
}

KernelResult gamma_f64(double x) {
  if (std::isnan(x)) return ok(x);
  if (std::isinf(x)) return x > 0 ? ok(x) : fault(MathFault::Domain);
  if (x == 0.0) return fault(MathFault::Domain);
  if (x == std::floor(x)) {
    if (x < 0.0) return fault(MathFault::Domain);
    if (x <= kTabledWholeNumbers) return ok(kFactorials[static_cast<int>(x) - 1]);
  }
  double absx = std::fabs(x);
  if (absx < 1e-20) return finite_or_overflow(1.0 / x);  // Gamma(x) ~ 1/x near 0
  if (absx > 200.0) {
    // Beyond 200 the value is outside the double range: +inf above, a signed zero below.
    if (x < 0.0) return ok(0.0 / sin_pi(x));
    return fault(MathFault::Overflow);
  }

  double y = absx + kLanczosGMinusHalf;
  // z: the rounding error of that sum, scaled to correct the power term.
  double z;
  if (absx > kLanczosGMinusHalf) {
    double q = y - absx;
    z = q - kLanczosGMinusHalf;
  } else {
    double q = y - kLanczosGMinusHalf;
    z = q - absx;
  }
  z = z * kLanczosG / y;

  double r;
  if (x < 0.0) {
    // Reflection: Gamma(x) = -pi / (sin(pi |x|) |x| Gamma(|x|)).
    r = -kPi / sin_pi(absx) / absx * std::exp(y) / lanczos_sum(absx);
    r -= z * r;
    if (absx < 140.0) {
      r /= std::pow(y, absx - 0.5);
    } else {
      double sqrtpow = std::pow(y, absx / 2.0 - 0.25);  // the full power would overflow
      r /= sqrtpow;
      r /= sqrtpow;
    }
  } else {
    r = lanczos_sum(absx) / std::exp(y);
    r += z * r;
    if (absx < 140.0) {
      r *= std::pow(y, absx - 0.5);
    } else {
      double sqrtpow = std::pow(y, absx / 2.0 - 0.25);
      r *= sqrtpow;
      r *= sqrtpow;
    }
  }
  return finite_or_overflow(r);
}

KernelResult lgamma_f64(double x) {
  if (std::isnan(x)) return ok(x);
  if (std::isinf(x)) return ok(std::numeric_limits<double>::infinity());
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) return fault(MathFault::Domain);  // poles
    return ok(0.0);                                  // lgamma(1) = lgamma(2) = 0
  }
  double absx = std::fabs(x);
  if (absx < 1e-20) return ok(-std::log(absx));

  double r = std::log(lanczos_sum(absx)) - kLanczosG;
  r += (absx - 0.5) * (std::log(absx + kLanczosG - 0.5) - 1);
  if (x < 0.0) {
    // Reflection formula.
    r = kLogPi - std::log(std::fabs(sin_pi(absx))) - std::log(absx) - r;
  }
  return finite_or_overflow(r);
}

}  // namespace ov::py
