// What the Expr and Poly methods ask of the algebra, over script values.
#include "py/sym_method_hooks.h"

#include "pysym/values.h"
#include "sym/calculus.h"

namespace ov::py {

using pysym::expr_of;
using pysym::poly_of;

// A string passes through unchecked, so any text counts as a name. An expression qualifies only
// when it is a bare symbol: x gives its name, while x + 1, a number or a Poly ends in the type
// error.
PyResult<std::string> value_to_variable_name(const PyValue& v) {
  if (v.is(PyValueTag::Str)) return str_text(v);
  if (v.is(PyValueTag::Expr) && expr_of(v).is(sym::ExprKind::Symbol)) return expr_of(v).name();
  return type_error("a variable is expected");
}

PyResult<PyValue> value_to_sym_value(const PyValue& v) {
  PY_TRY(sym::Expr e, pysym::value_to_sym(v));
  return pysym::make_expr_value(std::move(e));
}

// Keeps the pairs in the given order, repeated names included. The first key or value that cannot
// be converted ends the call with its error, and no partial list comes back. Each replacement
// leaves here as an Expr value, which sym_subs_value relies on.
PyResult<std::vector<SymSubstitution>> collect_subs_pairs(
    std::span<const std::pair<PyValue, PyValue>> pairs) {
  std::vector<SymSubstitution> out;
  for (const auto& [key, value] : pairs) {
    PY_TRY(std::string name, value_to_variable_name(key));
    PY_TRY(PyValue replacement, value_to_sym_value(value));
    out.push_back({std::move(name), std::move(replacement)});
  }
  return out;
}

PyValue make_expr_number(const num::Rational& q) {
  return pysym::make_expr_value(sym::Expr::number(q));
}

bool sym_has_value(const PyValue& expr, const PyValue& sub) {
  return sym::sym_has(expr_of(expr), expr_of(sub));
}

PyValue sym_subs_value(const PyValue& expr, std::span<const SymSubstitution> substitutions) {
  sym::SubsPairs pairs;
  for (const SymSubstitution& s : substitutions) pairs.emplace_back(s.name, expr_of(s.replacement));
  return pysym::make_expr_value(sym::sym_subs(expr_of(expr), pairs));
}

// sym_expand signals refusal with an empty optional, reported here as an unsupported operation
// rather than as an unexpanded expression.
PyResult<PyValue> sym_expand_value(const PyValue& expr) {
  std::optional<sym::Expr> expanded = sym::sym_expand(expr_of(expr));
  if (!expanded) return unsupported_error(sym::kExpandRefused);
  return pysym::make_expr_value(std::move(*expanded));
}

PyValue sym_copy_value(const PyValue& expr) { return pysym::make_expr_value(expr_of(expr)); }

bool poly_has_symbolic_coefficients(const PyValue& poly) {
  return poly_of(poly).symbolic_coeffs != nullptr;
}

// The symbolic list decides when there is one, because the Poly function leaves coeffs empty in
// that case and its size would read as 0.
std::size_t poly_coefficient_count(const PyValue& poly) {
  const sym::Poly& p = poly_of(poly);
  return p.symbolic_coeffs ? p.symbolic_coeffs->size() : p.coeffs.size();
}

// The span points into the polynomial's own cell, so the value must outlive it. Ask
// poly_has_symbolic_coefficients first, since symbolic coefficients are not in this list.
std::span<const num::Rational> poly_rational_coefficients(const PyValue& poly) {
  return poly_of(poly).coeffs;
}

PyValue poly_as_expr_value(const PyValue& poly) {
  return pysym::make_expr_value(sym::poly_as_expr(poly_of(poly)));
}

PyValue poly_diff_value(const PyValue& poly) {
  return pysym::make_poly_value(sym::poly_diff(poly_of(poly)));
}

PyValue poly_monic_value(const PyValue& poly) {
  return pysym::make_poly_value(sym::poly_monic(poly_of(poly)));
}

}  // namespace ov::py
