/*
 * Rescales a list or a matrix of numbers by one shared power of two and scales results back. The
 * largest absolute item fixes the exponent through scale_exponent; at 0 the input value itself is
 * returned, otherwise a new list is built. A caller keeps the returned exponent and hands it,
 * adjusted to the power its statistic has, to times_power_of_two, or to root_times_power_of_two
 * when a square root is wanted.
 */
#include "procedures/scaled_series.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "procedures/script.h"

namespace ef {

namespace {

double number_of(const PyValue& v) {
  return v.is(PyValueTag::Int) ? static_cast<double>(v.as_int()) : v.as_float();
}

double largest_size(const std::vector<PyValue>& items) {
  double largest = 0.0;
  for (const PyValue& item : items) largest = std::max(largest, std::fabs(number_of(item)));
  return largest;
}

// The power of two to scale by: 0 unless the largest item lies beyond 2^-200 .. 2^200,
// where a quotient of squares of two lists (a slope's variance, 1e240 over 1e-200) or a
// product of two sums of squares could leave the doubles.
int scale_exponent(double largest) {
  constexpr int kLimit = 200;
  int exponent = 0;
  std::frexp(largest, &exponent);
  // frexp writes the largest item as a fraction in [0.5, 1) times 2^exponent. For 1e300 the
  // exponent is 997, beyond the limit, so the list is divided by 2^997 and its largest item
  // becomes about 0.75.
  return largest == 0.0 || std::abs(exponent) <= kLimit ? 0 : exponent;
}

PyValue scaled_list(const std::vector<PyValue>& items, int exponent) {
  std::vector<PyValue> scaled;
  scaled.reserve(items.size());
  for (const PyValue& item : items) scaled.push_back(F(std::ldexp(number_of(item), -exponent)));
  return make_list(std::move(scaled));
}

}  // namespace

ScaledSeries scaled_series(const PyValue& list) {
  const std::vector<PyValue>& items = list_cell(list).items;
  const int exponent = scale_exponent(largest_size(items));
  if (exponent == 0) return {list, 0};
  return {scaled_list(items, exponent), exponent};
}

ScaledSeries scaled_matrix(const PyValue& rows) {
  const std::vector<PyValue>& row_list = list_cell(rows).items;
  double largest = 0.0;
  for (const PyValue& row : row_list) largest = std::max(largest, largest_size(list_cell(row).items));
  const int exponent = scale_exponent(largest);
  if (exponent == 0) return {rows, 0};
  std::vector<PyValue> scaled;
  scaled.reserve(row_list.size());
  for (const PyValue& row : row_list) scaled.push_back(scaled_list(list_cell(row).items, exponent));
  return {make_list(std::move(scaled)), exponent};
}

PyValue times_power_of_two(const PyValue& value, int exponent) {
  if (exponent == 0) return value;
  if (!value.is(PyValueTag::Float) && !value.is(PyValueTag::Int)) return value;
  return F(std::ldexp(number_of(value), exponent));
}

PyResult<PyValue> root_times_power_of_two(const PyValue& value, int exponent) {
  // Division truncates toward zero, so the remainder is -1, 0 or 1 for either sign: 997 gives half
  // 498 and remainder 1, -401 gives -200 and -1.
  const int half = exponent / 2;
  PY_TRY(PyValue root, math("sqrt", times_power_of_two(value, exponent - 2 * half)));
  return times_power_of_two(root, half);
}

}  // namespace ef
