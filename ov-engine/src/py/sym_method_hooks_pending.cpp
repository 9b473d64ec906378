// The symbolic hooks of the method layer as they stand while no module makes Expr
// or Poly values. Only a method call on such a value reaches them, so none of these
// answers can be seen yet; the conversions answer as they would for every value
// that is not symbolic.
#include "py/sym_method_hooks.h"

#include "py/exact_cells.h"

namespace ov::py {

PyResult<std::string> value_to_variable_name(const PyValue& v) {
  if (v.is(PyValueTag::Str)) return str_text(v);
  return type_error("a variable is expected");
}

PyResult<PyValue> value_to_sym_value(const PyValue& v) {
  return type_error("cannot use " + std::string(type_name(v.tag())) + " as an expression");
}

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

// Only Poly.eval asks for one, and no Poly exists yet: the Fraction stands in.
PyValue make_expr_number(const num::Rational& q) { return make_fraction(q); }

bool sym_has_value(const PyValue&, const PyValue&) { return false; }
PyValue sym_subs_value(const PyValue& expr, std::span<const SymSubstitution>) { return expr; }
PyValue sym_expand_value(const PyValue& expr) { return expr; }
PyValue sym_copy_value(const PyValue& expr) { return expr; }

PyResult<PyValue> sym_call(std::string_view name, std::span<const PyValue>) {
  return unsupported_error("sympy." + std::string(name));
}

bool poly_has_symbolic_coefficients(const PyValue&) { return false; }
std::size_t poly_coefficient_count(const PyValue&) { return 0; }
std::span<const num::Rational> poly_rational_coefficients(const PyValue&) { return {}; }
PyValue poly_as_expr_value(const PyValue& poly) { return poly; }
PyValue poly_diff_value(const PyValue& poly) { return poly; }
PyValue poly_monic_value(const PyValue& poly) { return poly; }

}  // namespace ov::py
