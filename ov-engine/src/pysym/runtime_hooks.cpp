// What the core runtime asks of expressions and polynomials: the arithmetic rule
// of + - * / **, negation, printing, truth, equality and numeric value.
#include <variant>

#include "py/hooks.h"
#include "pysym/values.h"
#include "sym/evaluate.h"
#include "sym/print.h"

namespace ov::py {

namespace {

using pysym::expr_of;
using pysym::poly_of;
using sym::Expr;

bool is_symbolic(const PyValue& v) { return v.is(PyValueTag::Expr) || v.is(PyValueTag::Poly); }

// Compares op with four operators and treats everything else as a power, so callers must pass only
// + - * / or **.
Expr combine(const Expr& l, const Expr& r, std::string_view op) {
  if (op == "+") return sym::sym_add({l, r});
  if (op == "-") return sym::sym_add({l, sym::sym_neg(r)});
  if (op == "*") return sym::sym_mul(l, r);
  if (op == "/") {
    // n/0 is complex infinity, but 0/0 and nan/0 have no value at all.
    if (r.is_zero()) return l.is_zero() || l.is(sym::ExprKind::Nan) ? Expr::nan() : Expr::zoo();
    return sym::sym_div(l, r);
  }
  return sym::sym_pow(l, r);
}

// Works for every operator, at the price of the type: a Poly operand is rewritten as an expression
// and the result is an Expr.
PyResult<PyValue> expression_fallback(const PyValue& a, const PyValue& b, std::string_view op) {
  PY_TRY(Expr l, pysym::value_to_sym(a));
  PY_TRY(Expr r, pysym::value_to_sym(b));
  return pysym::make_expr_value(combine(l, r, op));
}

// Tries to keep the result a Poly. The generator comes from the left operand if that is a Poly,
// otherwise from the right, and both sides are then read in it. An empty return is not an error:
// sym_binary_op falls back to expression arithmetic, as it does for every division.
std::optional<PyValue> polynomial_rule(const PyValue& a, const PyValue& b, std::string_view op) {
  const std::string& g = *poly_of(a.is(PyValueTag::Poly) ? a : b).generator;
  if (op == "+" || op == "-" || op == "*") {
    std::optional<sym::Poly> l = pysym::value_to_poly(a, g);
    if (!l) return std::nullopt;
    std::optional<sym::Poly> r = pysym::value_to_poly(b, g);
    if (!r) return std::nullopt;
    if (op == "+") return pysym::make_poly_value(sym::poly_add(*l, r->coeffs));
    if (op == "-") return pysym::make_poly_value(sym::poly_add(*l, sym::poly_neg(*r).coeffs));
    return pysym::make_poly_value(sym::poly_mul(*l, r->coeffs));
  }
  if (op == "**" && a.is(PyValueTag::Poly) && !poly_of(a).symbolic_coeffs) {
    std::optional<Expr> n = pysym::value_to_sym_number(b);
    // The bounds are tested before the exponent is narrowed to 32 bits. Exponents are exact
    // numbers, so 2.0 counts as 2, while 1/2, -1 or a symbol leaves the power to the fallback.
    if (n && n->is_integer() && sgn(n->value()) >= 0 && n->value() <= sym::kMaxPolyPower) {
      const auto power = static_cast<uint32_t>(n->value().get_num().get_ui());
      // The zero polynomial has no coefficients, and size() - 1 would wrap around, so its degree
      // is taken as 0.
      const std::size_t degree = poly_of(a).coeffs.empty() ? 0 : poly_of(a).coeffs.size() - 1;
      // Limits the degree of the result: four coefficients mean degree 3, and raising that to the
      // power 5 gives degree 15.
      if (degree * power <= sym::kMaxPolyPowerDegree) {
        return pysym::make_poly_value(sym::poly_pow(poly_of(a), power));
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// Polynomials must be handled first, because value_to_sym_number returns nothing for a Poly and
// the last branch would turn that into a type error. The same branch rejects an infinite or NaN
// float beside an expression.
PyResult<PyValue> sym_binary_op(const PyValue& a, const PyValue& b, std::string_view op) {
  if (!is_symbolic(a) && !is_symbolic(b)) return Declined{};
  if (a.is(PyValueTag::Poly) || b.is(PyValueTag::Poly)) {
    if (std::optional<PyValue> p = polynomial_rule(a, b, op)) return *p;
    return expression_fallback(a, b, op);
  }
  std::optional<Expr> l = pysym::value_to_sym_number(a);
  std::optional<Expr> r = pysym::value_to_sym_number(b);
  if (!l || !r) return type_error("unsupported operand for " + std::string(op));
  return pysym::make_expr_value(combine(*l, *r, op));
}

PyValue sym_neg_value(const PyValue& expr) {
  return pysym::make_expr_value(sym::sym_neg(expr_of(expr)));
}

PyValue poly_neg_value(const PyValue& poly) {
  return pysym::make_poly_value(sym::poly_neg(poly_of(poly)));
}

// Accepts a value of any tag and returns nothing unless it is an Expr holding a plain number,
// unlike the neighbouring functions, which read the cell without testing the tag.
std::optional<num::Rational> expr_number(const PyValue& expr) {
  if (!expr.is(PyValueTag::Expr) || !expr_of(expr).is_number()) return std::nullopt;
  return expr_of(expr).value();
}

std::optional<double> sym_evalf_value(const PyValue& expr) {
  sym::EvalfResult v = sym::sym_evalf(expr_of(expr), sym::NoSymbols{});
  if (v.index()) return std::nullopt;
  return std::get<double>(v);
}

bool expr_has_free_symbols(const PyValue& expr) { return !sym::has_no_symbols(expr_of(expr)); }

std::string expr_to_string(const PyValue& expr) { return sym::sym_to_string(expr_of(expr)); }

std::string poly_repr(const PyValue& poly) {
  const sym::Poly& p = poly_of(poly);
  return "Poly(" + sym::sym_to_string(sym::poly_as_expr(p)) + ", " + *p.generator +
         ", domain='" + (p.symbolic_coeffs ? "EX" : "QQ") + "')";
}

std::string poly_to_expr_string(const PyValue& poly) {
  return sym::sym_to_string(sym::poly_as_expr(poly_of(poly)));
}

// Relies on zero being stored as an empty list, which is why the Poly function strips trailing
// zero coefficients before it stores a symbolic list.
bool poly_is_zero(const PyValue& poly) {
  const sym::Poly& p = poly_of(poly);
  return p.coeffs.empty() && (!p.symbolic_coeffs || p.symbolic_coeffs->empty());
}

// Polynomials with different generators are unequal even if both are the same constant.
bool poly_eq(const PyValue& a, const PyValue& b) {
  const sym::Poly& x = poly_of(a);
  const sym::Poly& y = poly_of(b);
  if (*x.generator != *y.generator || x.coeffs != y.coeffs) return false;
  // Rational coefficients already matched above, so two polynomials without symbolic lists are
  // equal here. If just one has such a list they are unequal, whatever its entries.
  if (!x.symbolic_coeffs || !y.symbolic_coeffs) return !x.symbolic_coeffs && !y.symbolic_coeffs;
  const sym::ExprList& s = *x.symbolic_coeffs;
  const sym::ExprList& t = *y.symbolic_coeffs;
  if (s.size() != t.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!sym::sym_expr_eq(s[i], t[i])) return false;
  }
  return true;
}

// Floats take part with their exact binary value, so 0.5 equals the number 1/2 but 0.1 does not
// equal 1/10. A Poly, an infinity or a NaN has no conversion here and compares unequal, without an
// error.
bool sym_value_eq(const PyValue& a, const PyValue& b) {
  std::optional<Expr> x = pysym::value_to_sym_number(a);
  std::optional<Expr> y = pysym::value_to_sym_number(b);
  return x && y && sym::sym_expr_eq(*x, *y);
}

}  // namespace ov::py
