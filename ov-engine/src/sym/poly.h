// Polynomials in one generator with exact rational coefficients by ascending
// degree (trailing zeros trimmed; none for the zero polynomial). A polynomial read
// from an expression with non-numeric coefficients keeps them as expressions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sym/expr.h"

namespace ov::sym {

using Coeffs = std::vector<Rational>;

struct Poly {
  Coeffs coeffs;
  std::shared_ptr<const std::string> generator;
  // Present only when the coefficients are not all numbers; coeffs is then empty.
  std::shared_ptr<const ExprList> symbolic_coeffs;
};

Poly poly_new(Coeffs coeffs, std::shared_ptr<const std::string> generator);
Poly poly_add(const Poly& a, const Coeffs& b);
Poly poly_mul(const Poly& a, const Coeffs& b);
Poly poly_neg(const Poly& p);
Poly poly_pow(const Poly& p, uint32_t n);
Poly poly_diff(const Poly& p);
Poly poly_monic(const Poly& p);
Rational poly_eval_rational(const Coeffs& c, const Rational& x);
Expr poly_as_expr(const Poly& p);

enum class PolyError { NotPolynomial, NonNumericCoefficient };
std::variant<Poly, PolyError> sym_to_poly(const Expr& e, std::string_view generator);
// Coefficients of e in the generator (untrimmed), or nothing when e is not a
// polynomial in it.
std::optional<ExprList> expr_poly_coeffs(const Expr& e, std::string_view generator);
ExprList coeff_vec_mul(const ExprList& a, const ExprList& b);

// Highest power of a polynomial read from an expression or raised by an operator.
inline constexpr uint32_t kMaxPolyPower = 512;
// Highest degree a power of a Poly value may reach; beyond it the power is left to
// the expression rule, where it stays unevaluated.
inline constexpr std::size_t kMaxPolyPowerDegree = 8192;

}  // namespace ov::sym
