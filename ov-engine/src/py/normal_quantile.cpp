// The standard normal quantile by Wichura's algorithm AS 241 (PPND16), "The
// Percentage Points of the Normal Distribution", Applied Statistics 37 (1988)
// 477-484: rational approximations good to about 1e-16 in three regions of p.
#include <cmath>

#include "py/builtins.h"
#include "py/convert.h"

namespace ov::py {

namespace {

// c[0] + c[1] r + ... + c[7] r^7 by Horner's rule, highest degree first as the
// published algorithm evaluates it.
double poly7(const double (&c)[8], double r) {
  double sum = c[7];
  for (int k = 6; k >= 0; --k) sum = sum * r + c[k];
  return sum;
}

// |p - 0.5| <= 0.425, in r = 0.180625 - q^2.
constexpr double kCentralNum[8] = {
    3.3871328727963666080e+0, 1.3314166789178437745e+2, 1.9715909503065514427e+3,
    1.3731693765509461125e+4, 4.5921953931549871457e+4, 6.7265770927008700853e+4,
    3.3430575583588128105e+4, 2.5090809287301226727e+3};
constexpr double kCentralDen[8] = {
    1.0,                      4.2313330701600911252e+1, 6.8718700749205790830e+2,
    5.3941960214247511077e+3, 2.1213794301586595867e+4, 3.9307895800092710610e+4,
    2.8729085735721942674e+4, 5.2264952788528545610e+3};

// r = sqrt(-ln(min(p, 1 - p))) <= 5, in r - 1.6.
constexpr double kMiddleNum[8] = {
    1.42343711074968357734e+0, 4.63033784615654529590e+0, 5.76949722146069140550e+0,
    3.64784832476320460504e+0, 1.27045825245236838258e+0, 2.41780725177450611770e-1,
    2.27238449892691845833e-2, 7.74545014278341407640e-4};
constexpr double kMiddleDen[8] = {
    1.0,                       2.05319162663775882187e+0, 1.67638483018380384940e+0,
    6.89767334985100004550e-1, 1.48103976427480074590e-1, 1.51986665636164571966e-2,
    5.47593808499534494600e-4, 1.05075007164441684324e-9};

// r > 5 (p below about 1e-11 from either end), in r - 5.
constexpr double kTailNum[8] = {
    6.65790464350110377720e+0, 5.46378491116411436990e+0, 1.78482653991729133580e+0,
    2.96560571828504891230e-1, 2.65321895265761230930e-2, 1.24266094738807843860e-3,
    2.71155556874348757815e-5, 2.01033439929228813265e-7};
constexpr double kTailDen[8] = {
    1.0,                       5.99832206555887937690e-1, 1.36929880922735805310e-1,
    1.48753612908506148525e-2, 7.86869131145613259100e-4, 1.84631831751005468180e-5,
    1.42151175831644588870e-7, 2.04426310338993978564e-15};

}  // namespace

PyResult<PyValue> normal_inv_cdf(const PyValue& p_value) {
  PY_TRY(double p, value_to_f64(p_value));
  // Written so that a NaN passes and comes out as NaN.
  if (p <= 0.0 || p >= 1.0) return value_error("p must be in the range 0.0 < p < 1.0");

  double q = p - 0.5;
  if (std::fabs(q) <= 0.425) {
    double r = 0.180625 - q * q;
    return PyValue::from_float(q * poly7(kCentralNum, r) / poly7(kCentralDen, r));
  }
  double r = std::sqrt(-std::log(q <= 0.0 ? p : 1.0 - p));
  double x;
  if (r <= 5.0) {
    r -= 1.6;
    x = poly7(kMiddleNum, r) / poly7(kMiddleDen, r);
  } else {
    r -= 5.0;
    x = poly7(kTailNum, r) / poly7(kTailDen, r);
  }
  return PyValue::from_float(q < 0.0 ? -x : x);
}

}  // namespace ov::py
