/*
 * Turns raw inputs into the floats, ints and lists that procedures compute with, or into a Value
 * error naming the input at fault. The scalar validators first pass the type and finiteness test,
 * then convert, then compare the converted value with their bounds, so a wrong type is reported
 * before a wrong size. Comparisons and conversions can fail themselves, and PY_TRY hands such an
 * error on unchanged. Refusals go through require_else with a lambda, so text is built only when a
 * rule is broken. No state is kept between calls.
 */
#include "procedures/validators.h"

#include <cmath>
#include <string>

#include "py/builtins.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/format.h"
#include "py/repr.h"
#include "py/subscript.h"
#include "pymath/math.h"

namespace ef {

using namespace ov::py;

namespace {

// format(v, spec) as text; the specs used here never fail on numbers.
std::string formatted(const PyValue& v, const char* spec) {
  // A failed format falls back to the plain text of the value, so wording a refusal does not raise
  // an error of its own.
  PyResult<PyValue> text = format_value(v, spec);
  return text.ok() ? str_text(text.value()) : value_to_string(v);
}

// A bound as a message shows it. A strict test that must let 0 pass is given a bound a
// hair beyond 0 (-1e-300); the user is told 0.
std::string bound_text(const PyValue& bound) {
  if (bound.is(PyValueTag::Float) && std::fabs(bound.as_float()) < 1e-100) return "0";
  return formatted(bound, "g");
}

// int (either width) or float, not bool, and finite; stops at the first failing part.
// Only a big int goes through math.isfinite, whose float conversion may overflow.
PyResult<bool> is_finite_number(const PyValue& x) {
  if (x.is(PyValueTag::Int)) return true;
  if (x.is(PyValueTag::Float)) return std::isfinite(x.as_float());
  // Anything that is neither int nor float gives false, not an error, so the caller words the
  // refusal with the input's name.
  if (!x.is(PyValueTag::BigInt)) return false;
  PY_TRY(PyValue finite, math_call("isfinite", x));
  return is_truthy(finite);
}

}  // namespace

PyStatus require(const PyValue& condition, const PyValue& message) {
  if (!is_truthy(condition)) return value_error(value_to_string(message));
  return Unit{};
}

PyStatus require(bool condition, std::string_view message) {
  if (!condition) return value_error(std::string(message));
  return Unit{};
}

PyError refusal(std::string message, InputNames refused, InputNames depends_on) {
  PyError error = value_error(std::move(message));
  // An initializer_list does not own its elements, so they are copied into the error, which
  // outlives the call.
  error.refused.assign(refused.begin(), refused.end());
  error.depends_on.assign(depends_on.begin(), depends_on.end());
  return error;
}

PyStatus require(bool condition, std::string_view message, InputNames refused, InputNames depends_on) {
  if (!condition) return refusal(std::string(message), refused, depends_on);
  return Unit{};
}

PyResult<PyValue> require_finite_number(std::string_view name, const PyValue& x) {
  // Tested before the conversion, because Python's float() would also take True or the text "5".
  PY_TRY(bool finite, is_finite_number(x));
  PY_CHECK(require_else(finite, [&] { return std::string(name) + " must be a finite number"; }, {name}));
  return builtin_float(x);
}

PyResult<PyValue> require_positive(std::string_view name, const PyValue& x) {
  PY_TRY(PyValue f, require_finite_number(name, x));
  // Strict, so both 0.0 and -0.0 are refused.
  PY_TRY(bool positive, op_lt(PyValue::from_int(0), f));
  PY_CHECK(require_else(positive, [&] { return std::string(name) + " must be positive"; }, {name}));
  return f;
}

PyResult<PyValue> require_nonnegative(std::string_view name, const PyValue& x) {
  PY_TRY(PyValue f, require_finite_number(name, x));
  // -0.0 compares equal to 0, so it passes and is returned with its sign.
  PY_TRY(bool nonnegative, op_le(PyValue::from_int(0), f));
  PY_CHECK(require_else(nonnegative, [&] { return std::string(name) + " must not be negative"; }, {name}));
  return f;
}

PyResult<PyValue> require_rate(std::string_view name, const PyValue& x, const PyValue& lo,
                               const PyValue& hi, InputNames depends_on) {
  PY_TRY(PyValue f, require_finite_number(name, x));
  PY_TRY(bool inside, op_lt(lo, f));
  // The upper bound is compared only once the lower one holds, as in Python's lo < x < hi. Both
  // ends are excluded: between -1 and 1, 0.05 passes while 1 is refused.
  if (inside) {
    PY_TRY(bool below, op_lt(f, hi));
    inside = below;
  }
  PY_CHECK(require_else(inside, [&] {
    return std::string(name) + " must be a decimal rate between " + bound_text(lo) + " and " +
           bound_text(hi) + " (write 5% or 0.05)";
  }, {name}, depends_on));
  return f;
}

PyResult<PyValue> require_between(std::string_view name, const PyValue& x, const PyValue& lo,
                                  const PyValue& hi, InputNames depends_on) {
  PY_TRY(PyValue f, require_finite_number(name, x));
  // Both ends are allowed, so a correlation of exactly -1 passes bounds of -1 and 1.
  PY_TRY(bool inside, op_le(lo, f));
  if (inside) {
    PY_TRY(bool below, op_le(f, hi));
    inside = below;
  }
  PY_CHECK(require_else(inside, [&] {
    return std::string(name) + " must lie between " + bound_text(lo) + " and " + bound_text(hi);
  }, {name}, depends_on));
  return f;
}

PyResult<PyValue> require_whole_number(std::string_view name, const PyValue& x,
                                       const PyValue& lo, const PyValue& hi, InputNames depends_on) {
  PY_TRY(bool whole, is_finite_number(x));
  // Python's int() raises on an infinity or a nan, so only finite numbers reach it.
  if (whole) {
    PY_TRY(PyValue f, builtin_float(x));
    PY_TRY(PyValue i, builtin_int(x));
    // int() drops the fraction: 12.0 equals 12 and passes, 2.5 becomes 2 and differs.
    whole = value_eq(f, i);
  }
  // No depends_on here, since this rule reads neither bound.
  PY_CHECK(require_else(whole, [&] { return std::string(name) + " must be a whole number"; }, {name}));
  PY_TRY(PyValue n, builtin_int(x));
  PY_TRY(bool above, op_le(lo, n));
  PY_CHECK(require_else(above, [&] {
    return std::string(name) + " must be at least " + formatted(lo, "");
  }, {name}, depends_on));
  bool below = true;
  // None cannot be ordered against an int, so an absent upper limit skips the comparison and below
  // stays true.
  if (!op_is(hi, PyValue())) {
    PY_TRY(bool le, op_le(n, hi));
    below = le;
  }
  PY_CHECK(require_else(below, [&] {
    return std::string(name) + " must be at most " + formatted(hi, "");
  }, {name}, depends_on));
  return n;
}

PyResult<PyValue> number_list(std::string_view name, const PyValue& value,
                              const PyValue& min_len) {
  bool long_enough = value.is(PyValueTag::List) || value.is(PyValueTag::Tuple);
  // Length is taken only of a list or tuple; any other value gets the same refusal as one that is
  // too short.
  if (long_enough) {
    PY_TRY(PyValue length, builtin_len(value));
    PY_TRY(bool le, op_le(min_len, length));
    long_enough = le;
  }
  PY_CHECK(require_else(long_enough, [&] {
    return std::string(name) + " needs at least " + formatted(min_len, "") + " values";
  }, {name}));
  PY_TRY(std::vector<PyValue> items, collect_iterable(value));
  std::vector<PyValue> floats;
  floats.reserve(items.size());
  for (const PyValue& item : items) {
    // The first bad item ends the loop, refused under the list's name without its position.
    PY_TRY(PyValue f, require_finite_number(name, item));
    floats.push_back(std::move(f));
  }
  return make_list(std::move(floats));
}

}  // namespace ef
