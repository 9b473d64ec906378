// math.fsum: Shewchuk's exact summation with non-overlapping partials, rounded
// once at the end (the "Adaptive Precision Floating-Point Arithmetic" scheme that
// Python's math.fsum uses).
#include <cmath>
#include <vector>

#include "py/builtins.h"
#include "py/convert.h"

namespace ov::py {

namespace {

// Adds the items, each times `scale` (a power of two), into the non-overlapping
// partials; false when a partial sum leaves the double range.
bool add_partials(const std::vector<double>& items, double scale, std::vector<double>& partials) {
  for (double item : items) {
    double x = item * scale;
    size_t kept = 0;
    for (double y : partials) {
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      double hi = x + y;
      double lo = y - (hi - x);
      if (lo != 0.0) partials[kept++] = lo;
      x = hi;
    }
    if (!std::isfinite(x)) return false;
    partials.resize(kept);
    if (x != 0.0) partials.push_back(x);  // so fsum([-0.0]) is 0.0, as in Python
  }
  return true;
}

// The partials' exact sum rounded once: add them from the top down until the first
// inexact step; then round half to even by hand when the rest of the partials tip
// the tie.
double rounded_sum(const std::vector<double>& partials) {
  size_t n = partials.size();
  if (n == 0) return 0.0;
  double hi = partials[--n];
  double lo = 0.0;
  while (n > 0) {
    double x = hi;
    double y = partials[--n];
    hi = x + y;
    lo = y - (hi - x);
    if (lo != 0.0) break;
  }
  if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
    double y = lo * 2.0;
    double x = hi + y;
    if (y == x - hi) hi = x;
  }
  return hi;
}

}  // namespace

PyResult<PyValue> math_fsum(const PyValue& iterable) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  std::vector<double> finite;
  finite.reserve(items.size());
  // Infinities and NaNs stay out of the partials, where inf - inf would turn any
  // sum holding an infinity into NaN. Their own sum is the answer whatever the
  // finite items add up to: an infinity when all have one sign, NaN for opposite
  // infinities or any NaN.
  double special_sum = 0.0;
  bool has_special = false;
  for (const PyValue& item : items) {
    PY_TRY(double x, value_to_f64(item));
    if (std::isfinite(x)) {
      finite.push_back(x);
    } else {
      special_sum += x;
      has_special = true;
    }
  }
  if (has_special) return PyValue::from_float(special_sum);

  std::vector<double> partials;
  if (add_partials(finite, 1.0, partials)) return PyValue::from_float(rounded_sum(partials));
  // A partial sum beyond the double range: sum again with every item scaled by
  // 2^-64, which no count of items can overflow, and scale the total back. A total
  // beyond the range is the infinity of its sign; items below 2^-1010 lose low
  // bits there, which matters only for totals that cancel down to about 2^-950.
  constexpr int kShift = 64;
  partials.clear();
  add_partials(finite, std::ldexp(1.0, -kShift), partials);
  return PyValue::from_float(std::ldexp(rounded_sum(partials), kShift));
}

}  // namespace ov::py
