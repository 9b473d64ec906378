// Expressions and polynomials as script values (tags Expr and Poly), and the
// conversions of ordinary script values into them.
#pragma once

#include <optional>
#include <string>

#include "py/value.h"
#include "sym/expr.h"
#include "sym/poly.h"

namespace ov::pysym {

struct ExprCell final : py::ObjectCell {
  explicit ExprCell(sym::Expr e) : expr(std::move(e)) {}
  sym::Expr expr;
};

struct PolyCell final : py::ObjectCell {
  explicit PolyCell(sym::Poly p) : poly(std::move(p)) {}
  sym::Poly poly;
};

py::PyValue make_expr_value(sym::Expr e);
py::PyValue make_poly_value(sym::Poly p);
inline const sym::Expr& expr_of(const py::PyValue& v) { return v.cell<ExprCell>().expr; }
inline const sym::Poly& poly_of(const py::PyValue& v) { return v.cell<PolyCell>().poly; }

// bool, int, big int, finite float (its exact binary value), Fraction or Expr;
// nothing for anything else.
std::optional<sym::Expr> value_to_sym_number(const py::PyValue& v);
// As value_to_sym_number, and a Poly as its expression; Type "cannot use {type} as
// an expression" otherwise.
py::PyResult<sym::Expr> value_to_sym(const py::PyValue& v);
// The value as a polynomial in the generator, or nothing.
std::optional<sym::Poly> value_to_poly(const py::PyValue& v, const std::string& generator);

}  // namespace ov::pysym
