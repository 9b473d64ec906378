// The input validators every procedure calls before it computes. Each raises a
// Value error whose message names the input and the rule, without a final full
// stop, and returns the input in the form the procedure computes with.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "py/result.h"
#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;
using ov::py::PyStatus;

// The inputs a refusal is about, as the answer names them to the window: those it
// refuses, then the others whose values set its rule (a bound taken from another input,
// a list whose length another must match). A call names only inputs, never prose.
using InputNames = std::initializer_list<std::string_view>;

// A Value error with `message` that refuses `refused` by a rule that reads `depends_on`.
ov::py::PyError refusal(std::string message, InputNames refused, InputNames depends_on = {});

// Value error str(message) unless the condition is truthy. Without names the solver
// takes the inputs the message names as words.
PyStatus require(const PyValue& condition, const PyValue& message);
PyStatus require(bool condition, std::string_view message);
PyStatus require(bool condition, std::string_view message, InputNames refused, InputNames depends_on = {});
// The same with the message worded only when the condition fails (most inputs pass):
// `message()` gives the text.
template <typename Message>
PyStatus require_else(bool condition, Message message, InputNames refused = {}, InputNames depends_on = {}) {
  if (!condition) return refusal(message(), refused, depends_on);
  return ov::py::Unit{};
}

// Each validator below refuses `name`; those with bounds take `depends_on`, the inputs
// the bounds are taken from.

// An int or float (not a bool) that is finite: "{name} must be a finite number".
// Returns float(x).
PyResult<PyValue> require_finite_number(std::string_view name, const PyValue& x);
// 0 < x: "{name} must be positive".
PyResult<PyValue> require_positive(std::string_view name, const PyValue& x);
// 0 <= x: "{name} must not be negative".
PyResult<PyValue> require_nonnegative(std::string_view name, const PyValue& x);
// lo < x < hi: "{name} must be a decimal rate between {lo} and {hi} (write 5% or 0.05)".
PyResult<PyValue> require_rate(std::string_view name, const PyValue& x, const PyValue& lo,
                               const PyValue& hi, InputNames depends_on = {});
// lo <= x <= hi: "{name} must lie between {lo} and {hi}".
PyResult<PyValue> require_between(std::string_view name, const PyValue& x, const PyValue& lo,
                                  const PyValue& hi, InputNames depends_on = {});
// A whole number in lo..hi (hi None: no upper limit): "{name} must be a whole
// number", "{name} must be at least {lo}", "{name} must be at most {hi}". Returns
// int(x). `depends_on`: the inputs the bounds are taken from.
PyResult<PyValue> require_whole_number(std::string_view name, const PyValue& x,
                                       const PyValue& lo, const PyValue& hi,
                                       InputNames depends_on = {});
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
