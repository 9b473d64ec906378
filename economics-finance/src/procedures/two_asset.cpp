// Portfolios of two assets given by scalars: the return and risk of a mix, and the
// minimum-variance mix (short sales allowed).
#include <cmath>

#include "procedures/portfolio.h"
#include "procedures/return_series.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"
#include "py/work_limit.h"

namespace ef::portfolio {

namespace {

// a b - c d with about one rounding's error (Kahan): fma takes back the rounding of c d,
// which the difference of two nearly equal products would otherwise keep as all it has.
double difference_of_products(double a, double b, double c, double d) {
  const double cd = c * d;
  const double cd_error = std::fma(c, d, -cd);
  return std::fma(a, b, -cd) - cd_error;
}

// a² + b² + 2 rho a b with a = w1 s1 and b = (1 - w1) s2, grouped left to right as
// written: its three terms are never negative when rho a b >= 0, so nothing cancels.
PyResult<PyValue> variance_of_terms(const PyValue& w1, const PyValue& s1, const PyValue& s2, const PyValue& rho) {
  PY_TRY(PyValue ww, op_mul(w1, w1));
  PY_TRY(PyValue ww_s1, op_mul(ww, s1));
  PY_TRY(PyValue first, op_mul(ww_s1, s1));
  PY_TRY(PyValue w2, op_sub(I(1), w1));
  PY_TRY(PyValue w2_squared, op_mul(w2, w2));
  PY_TRY(PyValue w2w2_s2, op_mul(w2_squared, s2));
  PY_TRY(PyValue second, op_mul(w2w2_s2, s2));
  PY_TRY(PyValue two_w1, op_mul(I(2), w1));
  PY_TRY(PyValue cross, op_mul(two_w1, w2));
  PY_TRY(PyValue cross_rho, op_mul(cross, rho));
  PY_TRY(PyValue cross_s1, op_mul(cross_rho, s1));
  PY_TRY(PyValue third, op_mul(cross_s1, s2));
  PY_TRY(PyValue own, op_add(first, second));
  return op_add(own, third);
}

// The variance of a mix of two assets, V = a² + b² + 2 rho a b with a = w1 s1 and
// b = (1 - w1) s2. Where the cross term is negative (a hedge) the sum cancels, so there it
// is written as two terms that are never negative: (a - b)² + 2 (1 + rho) a b when
// a b > 0, (a + b)² - 2 (1 - rho) a b when a b < 0, with a - b (or a + b) from the exact
// products. A perfect hedge at rho = -1 is then (a - b)², not the rounding of a² + b² - 2ab.
PyResult<PyValue> two_asset_variance(const PyValue& w1, const PyValue& s1, const PyValue& s2,
                                     const PyValue& rho) {
  PY_TRY(PyValue w2, op_sub(I(1), w1));
  PY_TRY(double x1, value_to_f64(w1));
  PY_TRY(double x2, value_to_f64(w2));
  PY_TRY(double sd1, value_to_f64(s1));
  PY_TRY(double sd2, value_to_f64(s2));
  PY_TRY(double r, value_to_f64(rho));
  const double ab = (x1 * sd1) * (x2 * sd2);
  if (!(r * ab < 0)) return variance_of_terms(w1, s1, s2, rho);
  for (int step = 0; step < 8; ++step) PY_CHECK(work_tick());
  const bool same_side = ab > 0;
  const double gap = difference_of_products(x1, sd1, same_side ? x2 : -x2, sd2);
  const double cross = same_side ? 2 * (1 + r) * ab : -2 * (1 - r) * ab;
  return F(gap * gap + cross);
}

// A single return through the return-series rule, so it reads like a series' item.
PyResult<PyValue> single_return(std::string_view name, const PyValue& r) {
  PY_TRY(PyValue list, returns_list(name, make_list({r}), 1, 1.0));
  return get_item(list, I(0));
}

PyResult<PyValue> correlation_input(const PyValue& rho) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  return require_between("correlation", rho, lower, F(1.0));
}

// The least standard deviation of a mix: that at the weights found, where the variance is
// flat in them, so their rounding hardly counts; exactly 0 at rho = -1 or 1, where a mix
// without risk exists and the rounded weights would leave about 1e-17.
PyResult<PyValue> least_std_dev(const PyValue& w1, const PyValue& s1, const PyValue& s2, const PyValue& rho) {
  PY_TRY(PyValue below_one, op_sub(I(1), rho));
  PY_TRY(PyValue above_minus_one, op_add(I(1), rho));
  PY_TRY(PyValue unexplained, op_mul(below_one, above_minus_one));
  if (value_eq(unexplained, I(0))) return F(0.0);
  PY_TRY(PyValue v, two_asset_variance(w1, s1, s2, rho));
  PY_TRY(PyValue variance, at_least_zero(v));
  return math("sqrt", variance);
}

}  // namespace

// E = w1 r1 + (1 - w1) r2, variance max(V, 0), std_dev its square root.
PyResult<PyValue> two_asset_portfolio(std::span<const PyValue> a) {
  PY_TRY(PyValue w1, require_finite_number("weight_1", a[0]));  // any weight: shorts allowed
  PY_TRY(PyValue r1, single_return("return_1", a[1]));
  PY_TRY(PyValue r2, single_return("return_2", a[2]));
  PY_TRY(PyValue s1, require_nonnegative("sd_1", a[3]));
  PY_TRY(PyValue s2, require_nonnegative("sd_2", a[4]));
  PY_TRY(PyValue rho, correlation_input(a[5]));
  PY_TRY(PyValue v, two_asset_variance(w1, s1, s2, rho));
  PY_TRY(PyValue variance, at_least_zero(v));
  PY_TRY(PyValue sd, math("sqrt", variance));
  PY_TRY(PyValue part_1, op_mul(w1, r1));
  PY_TRY(PyValue w2, op_sub(I(1), w1));
  PY_TRY(PyValue part_2, op_mul(w2, r2));
  PY_TRY(PyValue expected, op_add(part_1, part_2));
  PY_TRY(PyValue weight_2, op_sub(I(1), w1));
  return result_dict({{"expected_return", expected},
                      {"std_dev", sd},
                      {"variance", variance},
                      {"weight_2", weight_2}});
}

// w1 = (s2² - rho s1 s2) / D with D = s1² + s2² - 2 rho s1 s2, refused when D is
// not clearly positive (perfect correlation with equal risk).
PyResult<PyValue> min_variance_two_asset(std::span<const PyValue> a) {
  PY_TRY(PyValue given_s1, require_positive("sd_1", a[0]));
  PY_TRY(PyValue given_s2, require_positive("sd_2", a[1]));
  PY_TRY(PyValue rho, correlation_input(a[2]));
  // The weights depend only on the ratio of the two risks: both scaled by the power of two
  // midway between their sizes, so that neither square leaves the doubles where their
  // ratio allows it (1e155 beside 0.3), and the risk scaled back.
  PY_TRY(double size_1, value_to_f64(given_s1));
  PY_TRY(double size_2, value_to_f64(given_s2));
  int exponent_1 = 0, exponent_2 = 0;
  std::frexp(size_1, &exponent_1);
  std::frexp(size_2, &exponent_2);
  const int midway = (exponent_1 + exponent_2) / 2;
  const PyValue s1 = times_power_of_two(given_s1, -midway);
  const PyValue s2 = times_power_of_two(given_s2, -midway);
  PY_TRY(PyValue s1s1, op_mul(s1, s1));
  PY_TRY(PyValue s2s2, op_mul(s2, s2));
  PY_TRY(PyValue squares, op_add(s1s1, s2s2));
  PY_TRY(PyValue two_rho, op_mul(I(2), rho));
  PY_TRY(PyValue two_rho_s1, op_mul(two_rho, s1));
  PY_TRY(PyValue cross, op_mul(two_rho_s1, s2));
  PY_TRY(PyValue d, op_sub(squares, cross));
  PY_TRY(PyValue s1s1_again, op_mul(s1, s1));
  PY_TRY(PyValue s2s2_again, op_mul(s2, s2));
  PY_TRY(PyValue squares_again, op_add(s1s1_again, s2s2_again));
  PY_TRY(PyValue threshold, op_mul(F(1e-12), squares_again));
  PY_TRY(bool distinct, op_lt(threshold, d));
  PY_CHECK(require(distinct,
                   "the two assets are perfectly correlated with equal risk: every mix has the "
                   "same variance"));
  PY_TRY(PyValue s2s2_num, op_mul(s2, s2));
  PY_TRY(PyValue rho_s1, op_mul(rho, s1));
  PY_TRY(PyValue rho_s1_s2, op_mul(rho_s1, s2));
  PY_TRY(PyValue numerator, op_sub(s2s2_num, rho_s1_s2));
  PY_TRY(PyValue w1, op_truediv(numerator, d));
  PY_TRY(PyValue sd, least_std_dev(w1, s1, s2, rho));
  PY_TRY(PyValue w2, op_sub(I(1), w1));
  return result_dict({{"weight_1", w1}, {"weight_2", w2}, {"std_dev", times_power_of_two(sd, midway)}});
}

}  // namespace ef::portfolio
