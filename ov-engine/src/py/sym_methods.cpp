// Methods of Expr and Poly receivers: argument checks and conversions, then the
// symbolic algebra (sym_method_hooks.h) does the work.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "num/exact.h"
#include "py/convert.h"
#include "py/hooks.h"
#include "py/method_table.h"
#include "py/methods.h"
#include "py/sym_method_hooks.h"

namespace ov::py {

namespace {

enum class ExprMethod { Has, Subs, Diff, Evalf, Expand, AsExpr };

constexpr auto kExprMethods = make_method_table<ExprMethod>({
    {"has", ExprMethod::Has},       {"subs", ExprMethod::Subs},
    {"diff", ExprMethod::Diff},     {"evalf", ExprMethod::Evalf},
    {"expand", ExprMethod::Expand}, {"as_expr", ExprMethod::AsExpr},
});

enum class PolyMethod { Degree, AsExpr, Diff, Monic, Eval };

constexpr auto kPolyMethods = make_method_table<PolyMethod>({
    {"degree", PolyMethod::Degree}, {"as_expr", PolyMethod::AsExpr},
    {"diff", PolyMethod::Diff},     {"monic", PolyMethod::Monic},
    {"eval", PolyMethod::Eval},
});

// subs(mapping) or subs(old, new, ...): the substitutions to make.
PyResult<std::vector<SymSubstitution>> subs_arguments(std::span<const PyValue> args) {
  if (args.empty()) return type_error(".subs() missing an argument");
  if (args.size() >= 2) {
    PY_TRY(std::string name, value_to_variable_name(args[0]));
    PY_TRY(PyValue replacement, value_to_sym_value(args[1]));
    std::vector<SymSubstitution> one;
    one.push_back({std::move(name), std::move(replacement)});
    return one;
  }
  if (!args[0].is(PyValueTag::Dict)) return type_error("subs() arguments");
  PyDict& dict = dict_cell(args[0]);
  ReadBorrow borrow(dict);
  return collect_subs_pairs(dict.items);
}

// has(*subs): true when some Expr argument occurs in expr; other kinds are skipped.
bool expr_has_any(const PyValue& expr, std::span<const PyValue> args) {
  for (const PyValue& arg : args) {
    if (arg.is(PyValueTag::Expr) && sym_has_value(expr, arg)) return true;
  }
  return false;
}

// The exact value of an eval point that is a bool, an int, a Fraction or an Expr
// number; nothing for floats and everything else.
std::optional<num::Rational> exact_point(const PyValue& x) {
  if (x.is(PyValueTag::Expr)) return expr_number(x);
  return value_to_rational(x);
}

// eval(x): Horner's rule, exactly over rationals for an exact point (giving an Expr
// number), else in doubles (giving a float; the zero polynomial gives 0.0).
PyResult<PyValue> poly_eval(const PyValue& poly, std::span<const PyValue> args) {
  if (args.empty()) return type_error("eval() needs a point");
  const std::span<const num::Rational> coefficients = poly_rational_coefficients(poly);
  if (const std::optional<num::Rational> x = exact_point(args[0])) {
    num::Rational acc = 0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) acc = acc * *x + *c;
    return make_expr_number(acc);
  }
  PY_TRY(const double x, value_to_f64(args[0]));
  double acc = 0.0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) {
    acc = acc * x + num::nearest_double(*c);
  }
  return PyValue::from_float(acc);
}

PyValue poly_degree(const PyValue& poly) {
  const size_t count = poly_coefficient_count(poly);
  if (count == 0 && !poly_has_symbolic_coefficients(poly)) {
    return PyValue::from_float(-std::numeric_limits<double>::infinity());
  }
  return PyValue::from_int(static_cast<int64_t>(count) - 1);
}

}  // namespace

PyResult<PyValue> expr_method(const PyValue& expr, std::string_view name,
                              std::span<const PyValue> args) {
  const std::optional<ExprMethod> method = kExprMethods.find(name);
  if (!method) return unsupported_error("expression method ." + std::string(name));
  switch (*method) {
    case ExprMethod::Has: return PyValue::from_bool(expr_has_any(expr, args));
    case ExprMethod::Subs: {
      PY_TRY(const std::vector<SymSubstitution> substitutions, subs_arguments(args));
      return sym_subs_value(expr, substitutions);
    }
    case ExprMethod::Diff: {
      std::vector<PyValue> call_args;
      call_args.reserve(args.size() + 1);
      call_args.push_back(expr);
      call_args.insert(call_args.end(), args.begin(), args.end());
      return sym_call("diff", call_args);
    }
    case ExprMethod::Evalf: return sym_call("N", std::span<const PyValue>(&expr, 1));
    case ExprMethod::Expand: return sym_expand_value(expr);
    case ExprMethod::AsExpr: return sym_copy_value(expr);
  }
  return unsupported_error("expression method ." + std::string(name));  // not reached
}

PyResult<PyValue> poly_method(const PyValue& poly, std::string_view name,
                              std::span<const PyValue> args) {
  const std::optional<PolyMethod> method = kPolyMethods.find(name);
  // A polynomial with symbolic coefficients knows only degree and as_expr.
  if (poly_has_symbolic_coefficients(poly) && method != PolyMethod::Degree &&
      method != PolyMethod::AsExpr) {
    return unsupported_error("method ." + std::string(name) +
                             " of a polynomial with irrational coefficients");
  }
  if (!method) return unsupported_error("polynomial method ." + std::string(name));
  switch (*method) {
    case PolyMethod::Degree: return poly_degree(poly);
    case PolyMethod::AsExpr: return poly_as_expr_value(poly);
    case PolyMethod::Diff: return poly_diff_value(poly);
    case PolyMethod::Monic: return poly_monic_value(poly);
    case PolyMethod::Eval: return poly_eval(poly, args);
  }
  return unsupported_error("polynomial method ." + std::string(name));  // not reached
}

}  // namespace ov::py
