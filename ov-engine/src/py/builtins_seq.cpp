// sum, zip, min, max, sorted, reversed and enumerate.
#include <algorithm>
#include <cmath>
#include <utility>

#include "py/arith.h"
#include "py/builtins.h"
#include "py/compare.h"
#include "py/convert.h"

namespace ov::py {

namespace {

bool is_int(const PyValue& v) { return v.is(PyValueTag::Int) || v.is(PyValueTag::BigInt); }

bool is_int_or_bool(const PyValue& v) { return is_int(v) || v.is(PyValueTag::Bool); }

// The kinds the compensated double path of sum() takes.
bool is_float_summable(const PyValue& v) {
  return v.is_real_number() || v.is(PyValueTag::Mpf);
}

// Neumaier's compensated sum: the rounding error of each addition is kept in c and
// added back at the end, unless it is zero or not finite (an infinity in the sum).
PyResult<PyValue> compensated_sum(const PyValue& total, std::span<const PyValue> items) {
  PY_TRY(double s, value_to_f64(total));
  double c = 0.0;
  for (const PyValue& item : items) {
    PY_TRY(double x, value_to_f64(item));
    double t = s + x;
    c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
    s = t;
  }
  return PyValue::from_float(c != 0.0 && std::isfinite(c) ? s + c : s);
}

// Stable sort that tolerates a comparison which is not a strict weak ordering (a
// failed comparison answers "not less"): insertion sort on runs of 20, then
// bottom-up merges that take from the right run only when it is strictly less.
constexpr size_t kInsertionRun = 20;

template <class Less>
void insertion_sort(std::span<PyValue> v, Less& less) {
  for (size_t i = 1; i < v.size(); ++i) {
    PyValue x = std::move(v[i]);
    size_t j = i;
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
    v[j] = std::move(x);
  }
}

template <class Less>
void stable_sort_values(std::vector<PyValue>& v, Less& less) {
  const size_t n = v.size();
  for (size_t lo = 0; lo < n; lo += kInsertionRun) {
    insertion_sort(std::span(v).subspan(lo, std::min(kInsertionRun, n - lo)), less);
  }
  if (n <= kInsertionRun) return;
  std::vector<PyValue> merged(n);
  for (size_t width = kInsertionRun; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) merged[out++] = std::move(less(v[b], v[a]) ? v[b++] : v[a++]);
      while (a < mid) merged[out++] = std::move(v[a++]);
      while (b < hi) merged[out++] = std::move(v[b++]);
    }
    v.swap(merged);
  }
}

}  // namespace

PyResult<PyValue> builtin_sum(const PyValue& iterable, std::optional<PyValue> start) {
  PyValue total = start ? std::move(*start) : PyValue::from_int(0);
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  size_t i = 0;
  for (; i < items.size() && is_int(total) && is_int_or_bool(items[i]); ++i) {
    PY_TRY(total, op_add(total, items[i]));
  }
  auto rest = std::span<const PyValue>(items).subspan(i);
  if (rest.empty()) return total;
  if (is_float_summable(total) && std::all_of(rest.begin(), rest.end(), is_float_summable)) {
    return compensated_sum(total, rest);
  }
  for (const PyValue& item : rest) {
    PY_TRY(total, op_add(total, item));
  }
  return total;
}

PyResult<PyValue> builtin_zip(std::span<const PyValue> iterables) {
  std::vector<std::vector<PyValue>> columns;
  columns.reserve(iterables.size());
  size_t rows = SIZE_MAX;
  for (const PyValue& iterable : iterables) {
    PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
    rows = std::min(rows, items.size());
    columns.push_back(std::move(items));
  }
  if (columns.empty()) rows = 0;
  std::vector<PyValue> result;
  result.reserve(rows);
  for (size_t r = 0; r < rows; ++r) {
    std::vector<PyValue> row;
    row.reserve(columns.size());
    for (auto& column : columns) row.push_back(std::move(column[r]));
    result.push_back(make_tuple(std::move(row)));
  }
  return make_list(std::move(result));
}

PyResult<PyValue> builtin_min_max(std::span<const PyValue> args, bool is_max) {
  std::vector<PyValue> collected;
  std::span<const PyValue> items = args;
  if (args.size() == 1) {
    PY_TRY(collected, collect_iterable(args[0]));
    items = collected;
  }
  if (items.empty()) {
    return value_error(is_max ? "max() arg is an empty sequence" : "min() arg is an empty sequence");
  }
  size_t best = 0;
  for (size_t k = 1; k < items.size(); ++k) {
    // Strictly better only: the first of equal extremes stays, and a NaN wins
    // only when it comes first.
    PY_TRY(bool better, is_max ? op_lt(items[best], items[k]) : op_lt(items[k], items[best]));
    if (better) best = k;
  }
  return items[best];
}

PyResult<PyValue> builtin_sorted(const PyValue& iterable, bool reverse) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  std::optional<PyError> failure;
  auto less = [&failure](const PyValue& a, const PyValue& b) {
    PyResult<Ordering> c = value_cmp(a, b);
    if (c.failed()) {
      failure = std::move(c).take_error();
      return false;
    }
    return c.ok() && c.value() == Ordering::Less;
  };
  stable_sort_values(items, less);
  if (failure) return std::move(*failure);
  if (reverse) std::reverse(items.begin(), items.end());
  return make_list(std::move(items));
}

PyResult<PyValue> builtin_reversed(const PyValue& iterable) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  std::reverse(items.begin(), items.end());
  return make_list(std::move(items));
}

PyResult<PyValue> builtin_enumerate(const PyValue& iterable, int64_t start) {
  PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  std::vector<PyValue> pairs;
  pairs.reserve(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    pairs.push_back(make_tuple(
        {PyValue::from_int(start + static_cast<int64_t>(k)), std::move(items[k])}));
  }
  return make_list(std::move(pairs));
}

}  // namespace ov::py
