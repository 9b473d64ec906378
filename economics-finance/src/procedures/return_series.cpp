/*
 * Turns raw input into checked return lists and computes sample statistics on script values, where
 * any arithmetic step can fail and PY_TRY hands its error straight back. Input passes through
 * number_list before any range or length test. The statistics build on one another: the deviation
 * takes the root of a covariance, which centres on the means. No state is kept between calls.
 */
#include "procedures/return_series.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// format(v, spec) as text.
PyResult<std::string> formatted(const PyValue& v, std::string_view spec) {
  PY_TRY(PyValue text, format_value(v, spec));
  return str_text(text);
}

}  // namespace

PyResult<PyValue> returns_list(std::string_view name, const PyValue& value, int64_t min_len,
                               double upper) {
  PY_TRY(PyValue list, number_list(name, value, min_len));
  PyValue hi = F(upper);
  // The bound is rendered up front for the message: an upper of 1.0 reads as 100%.
  PY_TRY(std::string shown_bound, formatted(hi, ".0%"));
  std::string message = std::string(name) + ": each return is a decimal between -100% and " +
                        shown_bound + " (write 5% or 0.05)";
  PY_TRY(PyValue lo, op_neg(I(1)));
  // Every item is tested before the results are combined: lo < r < hi, chained.
  bool all_inside = true;
  // There is no early exit: after an item out of range the later ones are still compared, so an
  // error from one of those comparisons is returned ahead of the range message. Both ends are
  // excluded, so -1.0 and 1.0 fail when upper is 1.0.
  for (const PyValue& r : list_cell(list).items) {
    PY_TRY(bool inside, op_lt(lo, r));
    if (inside) {
      PY_TRY(bool below, op_lt(r, hi));
      inside = below;
    }
    all_inside = all_inside && inside;
  }
  PY_CHECK(require(all_inside, message, {name}));
  return list;
}

PyResult<std::pair<PyValue, PyValue>> paired_returns(const PyValue& first, const PyValue& second,
                                                     std::string_view first_name,
                                                     std::string_view second_name,
                                                     int64_t min_len) {
  PY_TRY(PyValue a, returns_list(first_name, first, min_len, 1.0));
  PY_TRY(PyValue b, returns_list(second_name, second, min_len, 1.0));
  PY_TRY(PyValue len_a, builtin_len(a));
  PY_TRY(PyValue len_b, builtin_len(b));
  // Without this check sample_covariance would pair items only up to the shorter list, yet still
  // centre on both full means and divide by the length of x.
  PY_CHECK(require(value_eq(len_a, len_b), std::string(first_name) + " and " +
                                               std::string(second_name) +
                                               " must have the same number of observations",
                   {first_name, second_name}));
  return std::pair{std::move(a), std::move(b)};
}

PyResult<PyValue> list_mean(const PyValue& x) {
  PY_TRY(PyValue s, math_fsum(x));
  PY_TRY(PyValue n, builtin_len(x));
  return op_truediv(s, n);
}

// For x = [1, 2, 3], y = [2, 4, 6] and correction 1 the means are 2 and 4, the products 2, 0 and
// 2, and the result 4 / 2 = 2.
PyResult<PyValue> sample_covariance(const PyValue& x, const PyValue& y, int64_t correction) {
  PY_TRY(PyValue mx, list_mean(x));
  PY_TRY(PyValue my, list_mean(y));
  PY_TRY(std::vector<PyValue> xs, collect_iterable(x));
  PY_TRY(std::vector<PyValue> ys, collect_iterable(y));
  size_t pairs = std::min(xs.size(), ys.size());  // zip stops at the shorter list
  std::vector<PyValue> products;
  products.reserve(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    PY_TRY(PyValue dx, op_sub(xs[i], mx));
    PY_TRY(PyValue dy, op_sub(ys[i], my));
    PY_TRY(PyValue p, op_mul(dx, dy));
    products.push_back(std::move(p));
  }
  PY_TRY(PyValue s, fsum_of(std::move(products)));
  PY_TRY(PyValue n, builtin_len(x));  // the length of x, not the number of pairs
  PY_TRY(PyValue d, op_sub(n, I(correction)));
  return op_truediv(s, d);
}

PyResult<PyValue> sample_std_dev(const PyValue& x, int64_t correction) {
  // Squared on the list scaled by a power of two (see scaled_series): squares of
  // deviations of 1e-200 underflow to 0, and those of 1e200 overflow.
  const ScaledSeries scaled = scaled_series(x);
  PY_TRY(PyValue v, sample_covariance(scaled.scaled, scaled.scaled, correction));
  // Scaling the items by 2^k scales their variance by 2^(2k), hence the doubled exponent: with k =
  // 10 the variance is short of a factor 2^20 and its root of 2^10.
  return root_times_power_of_two(v, 2 * scaled.exponent);
}

PyResult<bool> has_spread(const PyValue& series, const PyValue& statistic) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(series));
  bool all_equal = true;
  // An empty series never reaches front(); it leaves the flag true and, like a single item, counts
  // as having no spread.
  for (const PyValue& item : items) all_equal = all_equal && value_eq(item, items.front());
  if (all_equal) return false;
  return op_lt(I(0), statistic);
}

PyResult<PyValue> confidence_level(const PyValue& value) {
  PY_TRY(PyValue c, require_finite_number("confidence", value));
  // Both limits are excluded. parametric_var divides by 1 - c, which a confidence of 1 would make
  // zero.
  PY_TRY(bool inside, op_lt(F(0.5), c));
  if (inside) {
    PY_TRY(bool below, op_lt(c, I(1)));
    inside = below;
  }
  PY_CHECK(require(inside, "confidence is a decimal between 0.5 and 1 (95% = 0.95)", {"confidence"}));
  return c;
}

}  // namespace ef
