/*
 * Turns an expression tree into text by mutual recursion: sym_to_string picks a helper by node
 * kind, and the helpers call it again for their operands. Parentheses are added by the caller that
 * knows the context, so a sum comes back bare and is wrapped only as a factor or a base. Sums are
 * reordered for display by term degree, and products are split into a numerator and a denominator
 * by the sign of their numeric exponents. The expression passed in is left unchanged.
 */
#include "sym/print.h"

#include <algorithm>

namespace ov::sym {

namespace {

std::string number_text(const Rational& q) {
  if (q.get_den() == 1) return q.get_num().get_str();
  return q.get_num().get_str() + "/" + q.get_den().get_str();
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

void factor_texts(const ExprList& factors, std::vector<std::string>& out) {
  for (const Expr& f : factors) {
    std::string t = sym_to_string(f);
    out.push_back(f.is(ExprKind::Sum) ? "(" + t + ")" : std::move(t));
  }
}

// Needs at least one term. The sort works on pointers, so the stored order of the node stays as it
// is, and being stable it keeps that order among ties.
std::string sum_text(const Expr& e) {
  std::vector<const Expr*> terms;
  for (const Expr& t : e.args()) terms.push_back(&t);
  std::stable_sort(terms.begin(), terms.end(),
                   [](const Expr* x, const Expr* y) { return sym_print_before(*x, *y); });
  std::string out = sym_to_string(*terms[0]);
  for (std::size_t i = 1; i < terms.size(); ++i) {
    std::string t = sym_to_string(*terms[i]);
    // A term's own minus becomes the separator: x**2 and -3*x give "x**2 - 3*x", with the append
    // starting at index 1 to drop the "-".
    if (!t.empty() && t[0] == '-') {
      out += " - ";
      out.append(t, 1);
    } else {
      out += " + " + t;
    }
  }
  return out;
}

//   -3/4*x*y**-1  ->  "-3*x/(4*y)"
std::string product_text(const Expr& e) {
  auto [c, rest] = sym_split_coeff(e);
  const ExprList factors = rest.is(ExprKind::Product) ? rest.args() : ExprList{rest};
  ExprList numerator, denominator;
  for (const Expr& f : factors) {
    if (f.is(ExprKind::Power) && f.exponent().is_negative_number()) {
      // The exponent is negated before printing, so y**-2 appears as y**2 below the bar.
      denominator.push_back(sym_pow(f.base(), Expr::number(-f.exponent().value())));
    } else {
      numerator.push_back(f);
    }
  }
  std::vector<std::string> top, bottom;
  const BigInt p = abs(c.get_num());
  // A coefficient of 1 is left out unless nothing else stands on top: 1/x still needs its "1".
  if (!(p == 1 && !numerator.empty())) top.push_back(p.get_str());
  factor_texts(numerator, top);
  if (c.get_den() != 1) bottom.push_back(c.get_den().get_str());
  factor_texts(denominator, bottom);
  std::string out = sgn(c) < 0 ? "-" : "";
  out += join(top, "*");
  if (bottom.size() == 1) out += "/" + bottom[0];
  if (bottom.size() > 1) out += "/(" + join(bottom, "*") + ")";
  return out;
}

std::string base_text(const Expr& b) {
  // Without the wrap, -2 to the x would read as -(2**x), and a power as base would regroup to the
  // right.
  const bool wrap = b.is(ExprKind::Sum) || b.is(ExprKind::Product) || b.is(ExprKind::Power) ||
                    (b.is_number() && (sgn(b.value()) < 0 || b.value().get_den() != 1));
  return wrap ? "(" + sym_to_string(b) + ")" : sym_to_string(b);
}

std::string power_text(const Expr& e) {
  const Expr& b = e.base();
  const Expr& x = e.exponent();
  if (!x.is_number()) {
    const bool bare = x.is(ExprKind::Pi) || x.is(ExprKind::E) || x.is(ExprKind::Symbol);
    const std::string t = sym_to_string(x);
    return base_text(b) + "**" + (bare ? t : "(" + t + ")");
  }
  const Rational& n = x.value();
  if (n == Rational(1, 2)) return "sqrt(" + sym_to_string(b) + ")";
  if (n == -1) return "1/" + base_text(b);
  if (n == Rational(-1, 2)) return "1/sqrt(" + sym_to_string(b) + ")";
  if (n.get_den() == 1 && sgn(n) >= 0) return base_text(b) + "**" + number_text(n);
  return base_text(b) + "**(" + number_text(n) + ")";
}

}  // namespace

// Degrees add over a product, so x**2*y has 3. Function calls, numbers, symbolic exponents and
// powers of anything but a symbol count 0.
Rational sym_term_degree(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Symbol: return 1;
    case ExprKind::Power:
      if (e.base().is(ExprKind::Symbol) && e.exponent().is_number()) return e.exponent().value();
      return 0;
    case ExprKind::Product: {
      Rational total = 0;
      for (const Expr& f : e.args()) total += sym_term_degree(f);
      return total;
    }
    default: return 0;
  }
}

bool sym_print_before(const Expr& x, const Expr& y) {
  const int c = cmp(sym_term_degree(x), sym_term_degree(y));
  if (c != 0) return c > 0;
  // At equal degree a number goes last, as in "sin(x) + 1"; a negative degree still follows it, as
  // in "1 + 1/x".
  return !x.is_number() && y.is_number();
}

std::string sym_to_string(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Number: return number_text(e.value());
    case ExprKind::Pi: return "pi";
    case ExprKind::E: return "E";
    case ExprKind::Symbol: return e.name();
    case ExprKind::Sum: return sum_text(e);
    case ExprKind::Product: return product_text(e);
    case ExprKind::Power: return power_text(e);
    case ExprKind::Function:
      return std::string(function_name(e.function())) + "(" + sym_to_string(e.argument()) + ")";
    case ExprKind::Zoo: return "zoo";
    case ExprKind::Nan: return "nan";
  }
  return "nan";
}

}  // namespace ov::sym
