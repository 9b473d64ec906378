/*
 * Does exact arithmetic on one-variable polynomials stored as rational coefficient vectors, where
 * index i holds the coefficient of degree i, and converts them to and from expressions. Reading
 * walks the expression tree with symbolic coefficient lists, and only at the end requires each
 * coefficient to be a number. Every numeric result is trimmed on its way into a Poly, so the last
 * coefficient is nonzero and an empty vector means zero. Operations on a Poly take the generator
 * from their Poly operand and do not compare generators.
 */
#include "sym/poly.h"

#include <algorithm>

namespace ov::sym {

namespace {

void trim(Coeffs& c) {
  while (!c.empty() && sgn(c.back()) == 0) c.pop_back();
}

Poly with_coeffs(const Poly& like, Coeffs c) {
  trim(c);
  return Poly{std::move(c), like.generator, nullptr};
}

Coeffs mul(const Coeffs& a, const Coeffs& b) {
  // The zero polynomial has no coefficients; without this exit, two empty inputs would make the
  // size 0 + 0 - 1 wrap around.
  if (a.empty() || b.empty()) return {};
  Coeffs r(a.size() + b.size() - 1, Rational(0));
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (sgn(a[i]) == 0) continue;  // sparse polynomials (x**64 + 1) multiply fast
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  }
  // Needed for callers that pass a raw vector with trailing zeros, which would otherwise break the
  // nonzero-last rule.
  trim(r);
  return r;
}

}  // namespace

Poly poly_new(Coeffs coeffs, std::shared_ptr<const std::string> generator) {
  trim(coeffs);
  return Poly{std::move(coeffs), std::move(generator), nullptr};
}

Poly poly_add(const Poly& a, const Coeffs& b) {
  Coeffs r(std::max(a.coeffs.size(), b.size()), Rational(0));
  for (std::size_t i = 0; i < a.coeffs.size(); ++i) r[i] += a.coeffs[i];
  for (std::size_t i = 0; i < b.size(); ++i) r[i] += b[i];
  // Leading terms may cancel, as in (x + 1) + (-x), where {1, 0} has to shrink to {1}.
  return with_coeffs(a, std::move(r));
}

Poly poly_mul(const Poly& a, const Coeffs& b) { return with_coeffs(a, mul(a.coeffs, b)); }

Poly poly_neg(const Poly& p) {
  Coeffs r;
  r.reserve(p.coeffs.size());
  for (const Rational& c : p.coeffs) r.push_back(-c);
  Poly out = with_coeffs(p, std::move(r));
  // with_coeffs leaves the symbolic list null, so it is negated and put back here; coeffs is empty
  // in that case.
  if (p.symbolic_coeffs) {
    auto negated = std::make_shared<ExprList>();
    for (const Expr& c : *p.symbolic_coeffs) negated->push_back(sym_neg(c));
    out.symbolic_coeffs = std::move(negated);
  }
  return out;
}

Poly poly_pow(const Poly& p, uint32_t n) {
  // Starting from 1 makes the zeroth power the constant 1, even for the zero polynomial.
  Coeffs r{Rational(1)};
  for (uint32_t i = 0; i < n; ++i) r = mul(r, p.coeffs);
  return with_coeffs(p, std::move(r));
}

Poly poly_diff(const Poly& p) {
  Coeffs d;
  // Starts at degree 1, so the constant term drops out and a constant gives the empty vector: {5,
  // 3, 2} becomes {3, 4}.
  for (std::size_t i = 1; i < p.coeffs.size(); ++i) d.push_back(p.coeffs[i] * Rational(i));
  return with_coeffs(p, std::move(d));
}

Poly poly_monic(const Poly& p) {
  if (p.coeffs.empty()) return p;
  // The last coefficient is nonzero by the trimming rule, so after the empty check this division
  // is defined.
  const Rational inv = 1 / p.coeffs.back();
  Coeffs r;
  r.reserve(p.coeffs.size());
  for (const Rational& c : p.coeffs) r.push_back(c * inv);
  return with_coeffs(p, std::move(r));
}

Rational poly_eval_rational(const Coeffs& c, const Rational& x) {
  Rational acc = 0;
  // Horner's rule from the highest degree down: {1, 2, 3} at x = 2 runs 3, 8, 17. An empty vector
  // gives 0.
  for (auto it = c.rbegin(); it != c.rend(); ++it) acc = acc * x + *it;
  return acc;
}

Expr poly_as_expr(const Poly& p) {
  const Expr g = Expr::symbol(*p.generator);
  ExprList terms;
  if (p.symbolic_coeffs) {
    for (std::size_t i = 0; i < p.symbolic_coeffs->size(); ++i) {
      terms.push_back(sym_mul((*p.symbolic_coeffs)[i], sym_pow(g, Expr::integer(long(i)))));
    }
  } else {
    for (std::size_t i = 0; i < p.coeffs.size(); ++i) {
      if (sgn(p.coeffs[i]) == 0) continue;
      terms.push_back(sym_mul_list({Expr::number(p.coeffs[i]), sym_pow(g, Expr::integer(long(i)))}));
    }
  }
  return sym_add(std::move(terms));
}

ExprList coeff_vec_mul(const ExprList& a, const ExprList& b) {
  if (a.empty() || b.empty()) return {};
  ExprList r(a.size() + b.size() - 1, Expr::integer(0));
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].is_zero()) continue;  // adds nothing; sparse powers stay cheap
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (b[j].is_zero()) continue;
      r[i + j] = sym_add({r[i + j], sym_mul_list({a[i], b[j]})});
    }
  }
  return r;
}

// Recurses over the tree, treating whatever is free of g as a constant, so a*x + 1 in x gives {1,
// a}. The result may end in zeros; sym_to_poly drops them through poly_new.
std::optional<ExprList> expr_poly_coeffs(const Expr& e, std::string_view g) {
  if (!contains_symbol(e, g)) return ExprList{e};
  switch (e.kind()) {
    case ExprKind::Symbol: return ExprList{Expr::integer(0), Expr::integer(1)};
    case ExprKind::Sum: {
      ExprList acc{Expr::integer(0)};
      for (const Expr& term : e.args()) {
        std::optional<ExprList> t = expr_poly_coeffs(term, g);
        if (!t) return std::nullopt;
        if (t->size() > acc.size()) acc.resize(t->size(), Expr::integer(0));
        for (std::size_t k = 0; k < t->size(); ++k) acc[k] = sym_add({acc[k], (*t)[k]});
      }
      return acc;
    }
    case ExprKind::Product: {
      ExprList acc{Expr::integer(1)};
      for (const Expr& factor : e.args()) {
        std::optional<ExprList> f = expr_poly_coeffs(factor, g);
        if (!f) return std::nullopt;
        acc = coeff_vec_mul(acc, *f);
      }
      return acc;
    }
    case ExprKind::Power: {
      const Expr& x = e.exponent();
      // The range check comes before get_si, so the exponent is known to fit a long. Negative,
      // fractional and symbolic exponents are not polynomial, and the cap bounds the
      // multiplications below.
      if (!x.is_integer() || sgn(x.value()) < 0 || x.value() > kMaxPolyPower) return std::nullopt;
      std::optional<ExprList> b = expr_poly_coeffs(e.base(), g);
      if (!b) return std::nullopt;
      ExprList acc{Expr::integer(1)};
      for (long n = x.value().get_num().get_si(); n > 0; --n) acc = coeff_vec_mul(acc, *b);
      return acc;
    }
    default: return std::nullopt;
  }
}

std::variant<Poly, PolyError> sym_to_poly(const Expr& e, std::string_view g) {
  std::optional<ExprList> c = expr_poly_coeffs(e, g);
  if (!c) return PolyError::NotPolynomial;
  Coeffs numbers;
  for (const Expr& x : *c) {
    // Zeros count as numbers and are kept, since each position in the list stands for a degree.
    if (!x.is_number()) return PolyError::NonNumericCoefficient;
    numbers.push_back(x.value());
  }
  return poly_new(std::move(numbers), std::make_shared<const std::string>(g));
}

}  // namespace ov::sym
