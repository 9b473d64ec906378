// The sum and product constructors: flatten, fold numbers, collect like terms (by
// their rest after the numeric coefficient) and like factors (by their base), sort.
#include <algorithm>
#include <map>

#include "sym/expr.h"

namespace ov::sym {

namespace {

// Opens one level only, which is enough as long as nested nodes of the same kind are themselves
// flat, as the constructors below leave them.
ExprList flatten(ExprList items, ExprKind kind) {
  ExprList out;
  out.reserve(items.size());
  for (Expr& item : items) {
    if (item.is(kind)) {
      out.insert(out.end(), item.args().begin(), item.args().end());
    } else {
      out.push_back(std::move(item));
    }
  }
  return out;
}

bool any_is(const ExprList& items, ExprKind kind) {
  return std::any_of(items.begin(), items.end(), [&](const Expr& e) { return e.is(kind); });
}

void sort_canonical(ExprList& items) { std::stable_sort(items.begin(), items.end(), ExprLess{}); }

// The base a factor contributes to the product: exp(u) counts as E**u.
Expr base_of(const Expr& f) {
  if (f.is(ExprKind::Function) && f.function() == FunctionKind::Exp) return Expr::e();
  if (f.is(ExprKind::Power)) return f.base();
  return f;
}

// Whether two factors of a sorted list share a base (roots split out of different
// numbers: 12**(1/2) gives 2*3**(1/2), which meets another 3**(1/2)).
bool has_repeated_base(const ExprList& sorted) {
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    // Each later factor is compared, not just the neighbour, so the answer does not depend on
    // where ExprLess puts equal bases.
    for (std::size_t j = i + 1; j < sorted.size(); ++j) {
      if (sym_expr_eq(base_of(sorted[i]), base_of(sorted[j]))) return true;
    }
  }
  return false;
}

// c * (t1 + t2 + ...) distributed term by term.
Expr distribute(const Rational& c, const Expr& sum) {
  ExprList terms;
  terms.reserve(sum.args().size());
  // Going through sym_mul_list merges the numbers: 2*(3*x + 1) becomes 6*x + 2.
  for (const Expr& t : sum.args()) terms.push_back(sym_mul_list({Expr::number(c), t}));
  return sym_add(std::move(terms));
}

}  // namespace

// Joins a coefficient and a rest again after sym_split_coeff. The number is put in front without
// being multiplied into anything, so the rest must not carry a numeric coefficient of its own.
Expr make_term(const Rational& coefficient, const Expr& rest) {
  if (sgn(coefficient) == 0) return Expr::integer(0);
  if (rest.is_one()) return Expr::number(coefficient);
  if (coefficient == 1) return rest;
  if (rest.is(ExprKind::Sum)) return distribute(coefficient, rest);
  ExprList factors{Expr::number(coefficient)};
  if (rest.is(ExprKind::Product)) {
    factors.insert(factors.end(), rest.args().begin(), rest.args().end());
  } else {
    factors.push_back(rest);
  }
  return Expr::product_node(std::move(factors));
}

Expr sym_add(ExprList input) {
  ExprList terms = flatten(std::move(input), ExprKind::Sum);
  // The order of these tests matters: nan wins over everything, two zoos have no defined sum, and
  // a single zoo absorbs all finite terms.
  if (any_is(terms, ExprKind::Nan)) return Expr::nan();
  const auto zoos = std::count_if(terms.begin(), terms.end(),
                                  [](const Expr& e) { return e.is(ExprKind::Zoo); });
  if (zoos >= 2) return Expr::nan();
  if (zoos == 1) return Expr::zoo();

  Rational constant = 0;
  std::map<Expr, Rational, ExprLess> by_rest;
  for (const Expr& term : terms) {
    if (term.is_number()) {
      constant += term.value();
      continue;
    }
    auto [coefficient, rest] = sym_split_coeff(term);
    // A new key starts from a zero Rational. 3*x + 2*x - 5*x adds up to 0 under the key x, and the
    // loop below then drops the term.
    by_rest[rest] += coefficient;
  }
  ExprList out;
  if (sgn(constant) != 0) out.push_back(Expr::number(constant));
  for (const auto& [rest, coefficient] : by_rest) {
    if (sgn(coefficient) != 0) out.push_back(make_term(coefficient, rest));
  }
  if (out.empty()) return Expr::integer(0);
  if (out.size() == 1) return out[0];
  // A distributed term can itself be a sum (a coefficient times a collected sum):
  // fold once more so the node stays flat.
  if (any_is(out, ExprKind::Sum)) return sym_add(std::move(out));
  sort_canonical(out);
  return Expr::sum_node(std::move(out));
}

Expr sym_mul_list(ExprList input) {
  ExprList factors = flatten(std::move(input), ExprKind::Product);
  if (any_is(factors, ExprKind::Nan)) return Expr::nan();
  const bool has_zero =
      std::any_of(factors.begin(), factors.end(), [](const Expr& e) { return e.is_zero(); });
  // Zoo has to be tested before the plain zero return, because 0*zoo is nan and not 0.
  if (any_is(factors, ExprKind::Zoo)) return has_zero ? Expr::nan() : Expr::zoo();
  if (has_zero) return Expr::integer(0);

  Rational coefficient = 1;
  std::map<Expr, ExprList, ExprLess> exponents_by_base;
  for (const Expr& f : factors) {
    if (f.is_number()) {
      coefficient *= f.value();
    } else if (f.is(ExprKind::Function) && f.function() == FunctionKind::Exp) {
      // exp(u) is filed under E with exponent u, so exp(x)*E**2 collects the exponents x and 2
      // under one base.
      exponents_by_base[Expr::e()].push_back(f.argument());
    } else if (f.is(ExprKind::Power)) {
      exponents_by_base[f.base()].push_back(f.exponent());
    } else {
      // A bare factor counts as exponent 1, so x*x**2 collects 1 and 2 and is raised once to 3.
      exponents_by_base[f].push_back(Expr::integer(1));
    }
  }
  ExprList out;
  bool split_products = false;
  for (const auto& [base, exponents] : exponents_by_base) {
    // The combined power may fold into another kind of node, so the result is sorted out again by
    // kind: numbers go into the coefficient, and a product is taken apart to keep the list flat.
    Expr p = sym_pow(base, sym_add(exponents));
    if (p.is_number()) {
      coefficient *= p.value();
    } else if (p.is(ExprKind::Product)) {
      split_products = true;
      for (const Expr& f : p.args()) {
        if (f.is_number()) {
          coefficient *= f.value();
        } else {
          out.push_back(f);
        }
      }
    } else if (p.is(ExprKind::Zoo)) {
      return Expr::zoo();
    } else if (p.is(ExprKind::Nan)) {
      // x**zoo * x**zoo: an undefined factor makes the whole product undefined.
      return Expr::nan();
    } else {
      out.push_back(std::move(p));
    }
  }
  if (sgn(coefficient) == 0) return Expr::integer(0);
  // Also the result for an empty input: the coefficient is still 1, the empty product.
  if (out.empty()) return Expr::number(coefficient);
  if (out.size() == 1) {
    if (coefficient == 1) return out[0];
    // A number times a lone sum is distributed, 2*(x + 1) giving 2*x + 2. With further factors
    // present the sum stays closed.
    if (out[0].is(ExprKind::Sum)) return distribute(coefficient, out[0]);
  }
  sort_canonical(out);
  // Splitting can bring a base back after the collecting is done. For 12**(1/2)*3**(1/2) the list
  // holds 3**(1/2) twice with coefficient 2; the second pass adds the exponents to 1 and returns
  // 6.
  if (split_products && has_repeated_base(out)) {
    out.push_back(Expr::number(coefficient));
    return sym_mul_list(std::move(out));
  }
  // Inserted after the sort, so the number is the first factor wherever ExprLess would have placed
  // it.
  if (coefficient != 1) out.insert(out.begin(), Expr::number(coefficient));
  return Expr::product_node(std::move(out));
}

}  // namespace ov::sym
