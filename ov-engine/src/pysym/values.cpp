/*
 * Moves expressions and polynomials into newly allocated cells and converts script values back
 * into them. value_to_sym_number is the base: it knows the number types and Expr, and answers with
 * nothing otherwise. value_to_sym adds Poly and turns that nothing into a type error, while
 * value_to_poly goes through an expression unless the polynomial already fits.
 */
#include "pysym/values.h"

#include <cmath>
#include <variant>

#include "num/exact.h"
#include "py/convert.h"
#include "py/exact_cells.h"

namespace ov::pysym {

using py::PyValue;
using py::PyValueTag;

PyValue make_expr_value(sym::Expr e) {
  return PyValue::adopt(PyValueTag::Expr, new ExprCell(std::move(e)));
}

PyValue make_poly_value(sym::Poly p) {
  return PyValue::adopt(PyValueTag::Poly, new PolyCell(std::move(p)));
}

std::optional<sym::Expr> value_to_sym_number(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int: return sym::Expr::number(num::Rational(v.small_int()));
    case PyValueTag::BigInt: return sym::Expr::number(num::Rational(py::bigint_of(v)));
    case PyValueTag::Float:
      // Infinities and NaN have no rational value, so they must be stopped before the exact
      // conversion.
      if (!std::isfinite(v.as_float())) return std::nullopt;
      return sym::Expr::number(num::rational_from_double(v.as_float()));
    case PyValueTag::Fraction: return sym::Expr::number(py::fraction_of(v));
    case PyValueTag::Expr: return expr_of(v);
    default: return std::nullopt;
  }
}

py::PyResult<sym::Expr> value_to_sym(const PyValue& v) {
  if (v.is(PyValueTag::Poly)) return sym::poly_as_expr(poly_of(v));
  if (std::optional<sym::Expr> e = value_to_sym_number(v)) return *e;
  return py::type_error("cannot use " + std::string(py::type_name(v.tag())) + " as an expression");
}

std::optional<sym::Poly> value_to_poly(const PyValue& v, const std::string& generator) {
  std::optional<sym::Expr> e;
  if (v.is(PyValueTag::Poly)) {
    const sym::Poly& p = poly_of(v);
    // Only rational coefficients in the same generator can be returned directly. Otherwise the
    // polynomial is written out as an expression and read again in the requested generator, which
    // may fail.
    if (!p.symbolic_coeffs && *p.generator == generator) return p;
    e = sym::poly_as_expr(p);
  } else {
    e = value_to_sym_number(v);
  }
  if (!e) return std::nullopt;
  auto read = sym::sym_to_poly(*e, generator);
  if (read.index()) return std::nullopt;
  return std::get<sym::Poly>(std::move(read));
}

}  // namespace ov::pysym
