// The input validators every procedure calls before it computes. Each raises a
// Value error whose message names the input and the rule, without a final full
// stop, and returns the input in the form the procedure computes with.
#pragma once

#include <string_view>

#include "py/result.h"
#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;
using ov::py::PyStatus;

// Value error str(message) unless the condition is truthy.
PyStatus require(const PyValue& condition, const PyValue& message);
PyStatus require(bool condition, std::string_view message);
// The same with the message worded only when the condition fails (most inputs pass):
// `message()` gives the text.
template <typename Message>
PyStatus require_else(bool condition, Message message) {
  if (!condition) return ov::py::value_error(message());
  return ov::py::Unit{};
}

// An int or float (not a bool) that is finite: "{name} must be a finite number".
// Returns float(x).
PyResult<PyValue> require_finite_number(std::string_view name, const PyValue& x);
// 0 < x: "{name} must be positive".
PyResult<PyValue> require_positive(std::string_view name, const PyValue& x);
// 0 <= x: "{name} must not be negative".
PyResult<PyValue> require_nonnegative(std::string_view name, const PyValue& x);
// lo < x < hi: "{name} must be a decimal rate between {lo} and {hi} (write 5% or 0.05)".
PyResult<PyValue> require_rate(std::string_view name, const PyValue& x, const PyValue& lo,
                               const PyValue& hi);
// lo <= x <= hi: "{name} must lie between {lo} and {hi}".
PyResult<PyValue> require_between(std::string_view name, const PyValue& x, const PyValue& lo,
                                  const PyValue& hi);
// A whole number in lo..hi (hi None: no upper limit): "{name} must be a whole
// number", "{name} must be at least {lo}", "{name} must be at most {hi}". Returns
// int(x).
PyResult<PyValue> require_whole_number(std::string_view name, const PyValue& x,
                                       const PyValue& lo, const PyValue& hi);
// A list or tuple of at least min_len finite numbers: "{name} needs at least {n}
// values", "{name} must be a finite number". Returns a new list of floats.
PyResult<PyValue> number_list(std::string_view name, const PyValue& value, const PyValue& min_len);

// Shorthands with plain bounds, as most call sites write them.
inline PyResult<PyValue> require_rate(std::string_view name, const PyValue& x, double lo,
                                      double hi) {
  return require_rate(name, x, PyValue::from_float(lo), PyValue::from_float(hi));
}
inline PyResult<PyValue> require_between(std::string_view name, const PyValue& x, double lo,
                                         double hi) {
  return require_between(name, x, PyValue::from_float(lo), PyValue::from_float(hi));
}
// hi < 0 stands for no upper limit.
inline PyResult<PyValue> require_whole_number(std::string_view name, const PyValue& x,
                                              int64_t lo, int64_t hi) {
  return require_whole_number(name, x, PyValue::from_int(lo),
                              hi < 0 ? PyValue() : PyValue::from_int(hi));
}
inline PyResult<PyValue> number_list(std::string_view name, const PyValue& value,
                                     int64_t min_len) {
  return number_list(name, value, PyValue::from_int(min_len));
}

}  // namespace ef
