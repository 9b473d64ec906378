// Shorthands for writing procedures on the script runtime. Every step is a runtime
// operation that returns a PyResult; bodies bind each step with PY_TRY so the first
// error ends the body unchanged.
#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "py/arith.h"
#include "py/builtins.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/format.h"
#include "py/methods.h"
#include "py/subscript.h"
#include "pymath/math.h"

namespace ef {

using namespace ov::py;

inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue F(double f) { return PyValue::from_float(f); }
inline PyValue B(bool b) { return PyValue::from_bool(b); }
inline PyValue S(std::string_view s) { return make_str(s); }

// math.<name>(x)
inline PyResult<PyValue> math(std::string_view name, const PyValue& x) {
  return math_call(name, x);
}

// min(max(x, lo), hi): a result that rounding may carry just past the range it lies in
// (a correlation of -1.0000000000000002 on exactly linear data).
inline PyResult<PyValue> within(const PyValue& x, double lo, double hi) {
  const PyValue above[] = {x, PyValue::from_float(lo)};
  PY_TRY(PyValue raised, builtin_min_max(above, true));
  const PyValue below[] = {raised, PyValue::from_float(hi)};
  return builtin_min_max(below, false);
}

// A value that is itself an output, its Overflow error turned into the infinity the
// output then holds: the answer says that a result, not a step on the way, left the doubles.
inline PyResult<PyValue> as_output(PyResult<PyValue> value) {
  if (value.failed() && value.error().kind == PyErrorKind::Overflow) return F(INFINITY);
  return value;
}

// math.fsum of the terms: their exact sum, rounded once.
inline PyResult<PyValue> fsum_of(std::vector<PyValue> terms) {
  return math_fsum(make_list(std::move(terms)));
}

// `v in (choices)` for a str, compared as text without building the choices (str
// equality is equality of the text); nothing for another type, which the script's `in`
// then answers.
inline std::optional<bool> text_among(const PyValue& v,
                                      std::initializer_list<std::string_view> choices) {
  if (!v.is(ov::py::PyValueTag::Str)) return std::nullopt;
  const std::string& text = ov::py::str_text(v);
  for (std::string_view choice : choices) {
    if (text == choice) return true;
  }
  return false;
}

// The str value of a result key, made once per thread and shared by every result that
// has the key: strs are never changed in place, so sharing a cell is sharing the value.
PyValue result_key(std::string_view key);

// A result dict from (key, value) pairs in the order given; keys are distinct.
inline PyValue result_dict(std::initializer_list<std::pair<std::string_view, PyValue>> items) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  pairs.reserve(items.size());
  for (const auto& [key, value] : items) pairs.emplace_back(result_key(key), value);
  return make_dict(std::move(pairs));
}

}  // namespace ef
