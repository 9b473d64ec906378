// math.fsum: Shewchuk's exact summation with non-overlapping partials, rounded
// once at the end (the "Adaptive Precision Floating-Point Arithmetic" scheme that
// Python's math.fsum uses).
#include <cmath>
#include <vector>

#include "py/builtins.h"
#include "py/convert.h"

namespace ov::py {

PyResult<PyValue> math_fsum(const PyValue& iterable) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  std::vector<double> partials;
  // Infinities and NaNs stay out of the partials, where inf - inf would turn any
  // sum holding an infinity into NaN. Their own sum is the answer: an infinity
  // when all have one sign, NaN for opposite infinities or any NaN.
  double special_sum = 0.0;
  bool has_special = false;

  for (const PyValue& item : items) {
    PY_TRY(double x, value_to_f64(item));
    if (!std::isfinite(x)) {
      special_sum += x;
      has_special = true;
      continue;
    }
    size_t kept = 0;
    for (double y : partials) {
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      double hi = x + y;
      double lo = y - (hi - x);
      if (lo != 0.0) partials[kept++] = lo;
      x = hi;
    }
    // Finite items whose partial sums leave the double range.
    if (!std::isfinite(x)) return overflow_error();
    partials.resize(kept);
    if (x != 0.0) partials.push_back(x);  // so fsum([-0.0]) is 0.0, as in Python
  }
  if (has_special) return PyValue::from_float(special_sum);

  // Add the partials from the top down until the first inexact step; then round
  // half to even by hand when the rest of the partials tip the tie.
  size_t n = partials.size();
  double hi = 0.0;
  if (n > 0) {
    hi = partials[--n];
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
  }
  return PyValue::from_float(hi);
}

}  // namespace ov::py
