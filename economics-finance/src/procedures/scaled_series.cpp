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

}  // namespace

ScaledSeries scaled_series(const PyValue& list) {
  constexpr int kLimit = 450;
  const std::vector<PyValue>& items = list_cell(list).items;
  double largest = 0.0;
  for (const PyValue& item : items) largest = std::max(largest, std::fabs(number_of(item)));
  int exponent = 0;
  std::frexp(largest, &exponent);
  if (largest == 0.0 || std::abs(exponent) <= kLimit) return {list, 0};
  std::vector<PyValue> scaled;
  scaled.reserve(items.size());
  for (const PyValue& item : items) scaled.push_back(F(std::ldexp(number_of(item), -exponent)));
  return {make_list(std::move(scaled)), exponent};
}

PyValue times_power_of_two(const PyValue& value, int exponent) {
  if (exponent == 0) return value;
  if (!value.is(PyValueTag::Float) && !value.is(PyValueTag::Int)) return value;
  return F(std::ldexp(number_of(value), exponent));
}

}  // namespace ef
