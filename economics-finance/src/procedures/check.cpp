#include "procedures/check.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "py/arith.h"
#include "py/boundary.h"
#include "py/builtins.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/methods.h"
#include "py/repr.h"
#include "py/subscript.h"
#include "py/work_limit.h"
#include "pymath/math.h"
#include "unicode/unicode.h"

namespace ef {

using namespace ov::py;

namespace {

PyValue positive_infinity() { return PyValue::from_float(INFINITY); }

// A finite float, or an int within ±2^52 (so that the difference of two stays exact as
// a double), as the double the script operations would use.
bool plain_number(const PyValue& x, double& out) {
  if (x.is(PyValueTag::Float)) {
    out = x.as_float();
    return std::isfinite(out);
  }
  constexpr int64_t kExact = int64_t{1} << 52;
  if (x.is(PyValueTag::Int) && x.as_int() > -kExact && x.as_int() < kExact) {
    out = static_cast<double>(x.as_int());
    return true;
  }
  return false;
}

// compare_pair below for two plain numbers, on doubles: the same steps with the same
// results (the int operations are exact, the float ones the same IEEE operations), and
// the work budget counted as their five or three ticks. Nothing when the pair is of
// another kind or the budget could run out on the way; the script operations take it then.
std::optional<bool> compare_plain_pair(const PyValue& u, const PyValue& v, PyValue& worst) {
  double a = 0, b = 0;
  if (!plain_number(u, a) || !plain_number(v, b) || !worst.is(PyValueTag::Float)) {
    return std::nullopt;
  }
  if (!work_ticks_fit(5)) return std::nullopt;
  const double d = std::fabs(a - b);  // u - v (a tick), abs
  double rel = 0.0;
  if (!(1e-15 >= d)) {                // d <= 1e-15 (a tick)
    // max(abs(u), abs(v)): the first unless it is less (a tick); d / scale (a tick),
    // never by zero here since d > 0 needs a nonzero operand
    const double scale = std::fabs(a) < std::fabs(b) ? std::fabs(b) : std::fabs(a);
    rel = d / scale;
    count_work_ticks(2);
  }
  if (worst.as_float() < rel) worst = PyValue::from_float(rel);  // max(worst, rel) (a tick)
  count_work_ticks(3);
  return true;
}

// Compares one pair (u from the first result, v from the re-run) into `worst`.
// Gives false when u is not a finite int or float.
PyResult<bool> compare_pair(const PyValue& u, const PyValue& v, PyValue& worst) {
  if (std::optional<bool> plain = compare_plain_pair(u, v, worst)) return *plain;
  if (u.is(PyValueTag::Float)) {
    if (!std::isfinite(u.as_float())) return false;
  } else if (u.is(PyValueTag::BigInt)) {  // math.isfinite, whose float conversion may overflow
    PY_TRY(PyValue finite, math_call("isfinite", u));
    if (!is_truthy(finite)) return false;
  } else if (!u.is(PyValueTag::Int)) {
    return false;
  }
  PY_TRY(PyValue diff, op_sub(u, v));
  PY_TRY(PyValue d, builtin_abs(diff));
  PyValue rel = PyValue::from_float(0.0);
  PY_TRY(bool negligible, op_le(d, PyValue::from_float(1e-15)));
  if (!negligible) {
    PY_TRY(PyValue abs_u, builtin_abs(u));
    PY_TRY(PyValue abs_v, builtin_abs(v));
    const PyValue scale_args[] = {abs_u, abs_v};
    PY_TRY(PyValue scale, builtin_min_max(scale_args, true));
    PY_TRY(rel, op_truediv(d, scale));
  }
  const PyValue worst_args[] = {worst, rel};
  PY_TRY(worst, builtin_min_max(worst_args, true));
  return true;
}

bool is_sequence(const PyValue& v) { return v.is(PyValueTag::List) || v.is(PyValueTag::Tuple); }

// Whether a result holds a float beyond the doubles: an infinity, or a NaN, which finite
// inputs only make out of one (the procedures' domain errors are raised, not NaN).
bool holds_non_finite(const PyValue& v) {
  if (v.is(PyValueTag::Float)) return !std::isfinite(v.as_float());
  if (v.is(PyValueTag::Complex)) return !std::isfinite(v.real()) || !std::isfinite(v.imag());
  if (v.is(PyValueTag::Tuple)) {
    for (const PyValue& item : tuple_cell(v).items) {
      if (holds_non_finite(item)) return true;
    }
    return false;
  }
  if (v.is(PyValueTag::List)) {
    PyList& list = list_cell(v);
    ReadBorrow borrow(list);
    for (const PyValue& item : list.items) {
      if (holds_non_finite(item)) return true;
    }
    return false;
  }
  if (v.is(PyValueTag::Dict)) {
    PyDict& dict = dict_cell(v);
    ReadBorrow borrow(dict);
    for (const auto& [key, item] : dict.items) {
      if (holds_non_finite(item)) return true;
    }
  }
  return false;
}

// The arguments read from a dict of the inputs, for the case of a missing required one.
PyResult<std::vector<PyValue>> reread_arguments_through_dict(const Capability& capability,
                                                             const ov::CoercedInputs& inputs) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  pairs.reserve(inputs.size());
  for (const auto& [name, input] : inputs) {
    pairs.emplace_back(make_str(std::string_view(name)), input_to_value(input));
  }
  PyValue given = make_dict(std::move(pairs));
  std::vector<PyValue> args;
  args.reserve(capability.params.size());
  for (const Param& param : capability.params) {
    PyValue name = make_str(param.name);
    if (param.is_required()) {
      PY_TRY(PyValue v, get_item(given, name));
      args.push_back(std::move(v));
    } else {
      const PyValue get_args[] = {name, param.fallback.make()};
      PY_TRY(PyValue v, call_method(given, "get", get_args));
      args.push_back(std::move(v));
    }
  }
  return args;
}

// The capability's own residual, or by default: re-run the body and compare.
PyResult<PyValue> residual_of(const Capability& capability, const PyValue& first,
                              std::span<const PyValue> args) {
  if (capability.residual) return capability.residual(first, args);
  PY_TRY(PyValue second, capability.body(args));
  return check_residual(first, second);
}

PyResult<PyValue> rerun_residual(const Capability& capability, const PyValue& first,
                                 const ov::CoercedInputs& inputs) {
  ArgumentList args(capability.params.size());
  if (read_arguments(capability, inputs, args)) return residual_of(capability, first, args.view());
  PY_TRY(std::vector<PyValue> again, reread_arguments_through_dict(capability, inputs));
  return residual_of(capability, first, again);
}

}  // namespace

PyError zero_division_because(std::string reason) {
  return PyError{PyErrorKind::ZeroDivision, std::move(reason)};
}

bool debug_enabled() { return std::getenv("OV_DEBUG") != nullptr; }

void debug_line(const std::string& line) {
  if (!debug_enabled()) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string residual_text(double residual) {
  if (std::isnan(residual)) return "NaN";
  if (std::isinf(residual)) return residual > 0 ? "inf" : "-inf";
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, residual, std::chars_format::fixed);
  return std::string(buf, end);
}

std::string quoted_debug(std::string_view text) {
  std::string out = "\"";
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t c = ov::unicode::decode_next(text, pos);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default:
        if (ov::unicode::is_unprintable(c)) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "\\u{%x}", static_cast<unsigned>(c));
          out += hex;
        } else {
          out.append(text.substr(start, pos - start));
        }
    }
  }
  return out + "\"";
}

std::string py_error_debug(const PyError& error) {
  static constexpr const char* kNames[] = {"Value", "ZeroDivision", "Overflow",    "Type",
                                           "Key",   "Index",        "Unsupported", "Other"};
  std::string out = kNames[static_cast<size_t>(error.kind)];
  if (error.kind == PyErrorKind::ZeroDivision || error.kind == PyErrorKind::Overflow ||
      error.kind == PyErrorKind::Index) {
    return out;
  }
  return out + "(" + quoted_debug(error.message) + ")";
}

bool read_arguments(const Capability& capability, const ov::CoercedInputs& inputs,
                    ArgumentList& args) {
  // Each parameter straight from the inputs: the same values as a dict of them would
  // give through [name] and get(name, default).
  for (const Param& param : capability.params) {
    auto found = inputs.find(param.name);
    if (found != inputs.end()) {
      args.push_back(input_to_value(found->second));
    } else if (param.is_required()) {
      return false;
    } else {
      args.push_back(param.fallback.make());
    }
  }
  return true;
}

PyResult<std::vector<PyValue>> reread_arguments(const Capability& capability,
                                                const ov::CoercedInputs& inputs) {
  ArgumentList args(capability.params.size());
  if (!read_arguments(capability, inputs, args)) {
    return reread_arguments_through_dict(capability, inputs);  // its Key error
  }
  return std::vector<PyValue>(args.view().begin(), args.view().end());
}

namespace {

// One (key, y) of the re-run against the first result: false when the residual is
// +inf at once.
PyResult<bool> compare_entry(const PyValue& first, const PyValue& key, const PyValue& y,
                             PyValue& worst) {
  PyValue x;
  if (first.is(PyValueTag::Dict)) {
    // `key in first`, then `first[key]`: both walk the items with the same test, so one
    // walk finds the entry for both
    const PyValue* found = nullptr;
    {
      PyDict& dict = dict_cell(first);
      ReadBorrow borrow(dict);
      for (const auto& [k, v] : dict.items) {
        if (value_eq(k, key)) {
          found = &v;
          break;
        }
      }
    }
    if (!found) return false;
    x = *found;
  } else {
    PY_TRY(bool present, op_contains(first, key));
    if (!present) return false;
    PY_TRY(x, get_item(first, key));
  }
  if (y.is(PyValueTag::Str)) return value_eq(x, y);
  if (is_sequence(y)) {
    if (!is_sequence(x)) return false;
    PY_TRY(PyValue len_x, builtin_len(x));
    PY_TRY(PyValue len_y, builtin_len(y));
    if (!value_eq(len_x, len_y)) return false;
    PY_TRY(std::vector<PyValue> xs, collect_iterable(x));
    PY_TRY(std::vector<PyValue> ys, collect_iterable(y));
    for (size_t i = 0; i < xs.size(); ++i) {
      PY_TRY(bool comparable, compare_pair(xs[i], ys[i], worst));
      if (!comparable) return false;
    }
    return true;
  }
  return compare_pair(x, y, worst);
}

}  // namespace

PyResult<PyValue> check_residual(const PyValue& first, const PyValue& second) {
  PyValue worst = PyValue::from_float(0.0);
  if (second.is(PyValueTag::Dict)) {
    // The dict's own entries in order, as items() would list them, without the list.
    PyDict& dict = dict_cell(second);
    ReadBorrow borrow(dict);
    for (const auto& [key, y] : dict.items) {
      PY_TRY(bool comparable, compare_entry(first, key, y, worst));
      if (!comparable) return positive_infinity();
    }
    return worst;
  }
  PY_TRY(PyValue items, call_method(second, "items", {}));
  PY_TRY(std::vector<PyValue> pairs, collect_iterable(items));
  for (const PyValue& pair : pairs) {
    PY_TRY(PyValue key, get_item(pair, PyValue::from_int(0)));
    PY_TRY(PyValue y, get_item(pair, PyValue::from_int(1)));
    PY_TRY(bool comparable, compare_entry(first, key, y, worst));
    if (!comparable) return positive_infinity();
  }
  return worst;
}

ov::ProcedureResult check_procedure_result(const Capability& capability,
                                           PyResult<PyValue> computed,
                                           const ov::CoercedInputs& inputs) {
  if (computed.failed()) {
    const PyError& error = computed.error();
    if (error.kind == PyErrorKind::Value) {
      return ov::ProcedureInvalid{error.message, error.refused, error.depends_on};
    }
    debug_line("internal error: " + py_error_debug(error));
    return ov::ProcedureNoAnswer{.beyond_range = error.kind == PyErrorKind::Overflow,
                                 .reason = error.kind == PyErrorKind::ZeroDivision ? error.message : ""};
  }
  if (!computed.ok() || !computed.value().is(PyValueTag::Dict)) return ov::ProcedureNoAnswer{};
  const PyValue& result = computed.value();

  ov::ProcedureSolved solved;
  {
    PyDict& dict = dict_cell(result);
    ReadBorrow borrow(dict);
    solved.outputs.reserve(dict.items.size());
    for (const auto& [key, value] : dict.items) {
      solved.outputs.emplace_back(value_to_string(key), value_to_json(value));
    }
  }

  double residual = NAN;
  PyResult<PyValue> measured = rerun_residual(capability, result, inputs);
  PyResult<double> as_double =
      measured.ok() ? value_to_f64(measured.value())
                    : (measured.failed() ? PyResult<double>(std::move(measured).take_error())
                                         : PyResult<double>(NAN));
  if (as_double.ok()) {
    residual = as_double.value();
  } else {
    debug_line("check error: " + py_error_debug(as_double.error()));
    solved.beyond_range = as_double.error().kind == PyErrorKind::Overflow;
  }
  if (!(residual <= 1e-9)) debug_line("check failed: residual " + residual_text(residual));
  solved.residual = residual;
  solved.output_beyond_range = holds_non_finite(result);
  solved.beyond_range = solved.beyond_range || solved.output_beyond_range;
  return solved;
}

}  // namespace ef
