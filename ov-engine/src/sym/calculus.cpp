/*
 * Rewrites immutable expression trees by recursion on the node kind: children are transformed
 * first, and the canonical constructors simplify the result on the way back up. Differentiation
 * takes the outer factor of the chain rule from function_derivative and multiplies it by the
 * derivative of the argument. Expansion alone carries state: one budget is shared by the whole
 * tree, each multiplication draws on it before running, and a refusal travels up as an empty
 * optional. Substitution and containment are plain walks without a budget.
 */
#include "sym/calculus.h"

namespace ov::sym {

namespace {

using FK = FunctionKind;

Expr num(long n, long d = 1) {
  Rational q(n, d);
  // GMP does not reduce a fraction built from two integers, and its arithmetic and comparisons
  // expect lowest terms. d must not be 0.
  q.canonicalize();
  return Expr::number(q);
}

Expr one_plus(Expr w) { return sym_add({num(1), std::move(w)}); }
Expr one_minus(Expr w) { return sym_add({num(1), sym_neg(std::move(w))}); }
Expr fn(FK kind, const Expr& u) { return sym_function(kind, u); }

// f'(u) for f(u).
Expr function_derivative(FK kind, const Expr& u) {
  switch (kind) {
    case FK::Sin: return fn(FK::Cos, u);
    case FK::Cos: return sym_neg(fn(FK::Sin, u));
    case FK::Tan: return one_plus(sym_pow(fn(FK::Tan, u), num(2)));
    case FK::Sec: return sym_mul(fn(FK::Sec, u), fn(FK::Tan, u));
    case FK::Csc: return sym_neg(sym_mul(fn(FK::Cot, u), fn(FK::Csc, u)));
    case FK::Cot: return sym_neg(one_plus(sym_pow(fn(FK::Cot, u), num(2))));
    case FK::Asin: return sym_pow(one_minus(sym_pow(u, num(2))), num(-1, 2));
    case FK::Acos: return sym_neg(sym_pow(one_minus(sym_pow(u, num(2))), num(-1, 2)));
    case FK::Atan: return sym_pow(one_plus(sym_pow(u, num(2))), num(-1));
    case FK::Sinh: return fn(FK::Cosh, u);
    case FK::Cosh: return fn(FK::Sinh, u);
    case FK::Tanh: return one_minus(sym_pow(fn(FK::Tanh, u), num(2)));
    case FK::Exp: return fn(FK::Exp, u);
    case FK::Log: return sym_pow(u, num(-1));
    // The sign of u, written as u/|u|: for u = -3 it is -3 * 3**-1 = -1.
    case FK::Abs: return sym_mul(u, sym_pow(fn(FK::Abs, u), num(-1)));
  }
  return Expr::nan();
}

// Anything but a sum counts as one term, so expand_product needs no case for single factors.
ExprList terms_of(const Expr& e) { return e.is(ExprKind::Sum) ? e.args() : ExprList{e}; }
std::size_t term_count(const Expr& e) { return e.is(ExprKind::Sum) ? e.args().size() : 1; }

// The work of expand_product(a, b): every term of a is copied into one product per term
// of b and the other way round, so the nodes copied stand for what it builds and sorts
// (about half a microsecond each). Counting stops at kMaxExpandWork nodes per operand.
std::size_t product_work(const Expr& a, const Expr& b) {
  // An operand past the limit is counted as more than kMaxExpandWork, which no remaining budget
  // covers, so cutting the count short cannot let it through. For (x + 1)*(x + 1) the work is 3*2
  // + 3*2 = 12.
  const std::size_t nodes_a = sym_node_count(a, kMaxExpandWork);
  const std::size_t nodes_b = sym_node_count(b, kMaxExpandWork);
  return nodes_a * term_count(b) + nodes_b * term_count(a);
}

// One expansion, with the work it may still do. Every step is paid for before it is
// taken, so a refused expansion stops early instead of running long.
class Expansion {
 public:
  std::optional<Expr> expand(const Expr& w);

 private:
  // running = expand_product(running, b); false, and nothing done, when that would exceed
  // the budget.
  bool multiply(Expr& running, const Expr& b) {
    const std::size_t work = product_work(running, b);
    // Tested before subtracting, because work_left_ is unsigned and would wrap to a huge budget.
    if (work > work_left_) return false;
    work_left_ -= work;
    running = expand_product(running, b);
    return true;
  }

  // Never refilled: sibling subtrees and nested powers all draw on the same amount.
  std::size_t work_left_ = kMaxExpandWork;
};

std::optional<Expr> Expansion::expand(const Expr& w) {
  switch (w.kind()) {
    case ExprKind::Sum: {
      ExprList terms;
      for (const Expr& t : w.args()) {
        std::optional<Expr> expanded = expand(t);
        if (!expanded) return std::nullopt;
        terms.push_back(std::move(*expanded));
      }
      return sym_add(std::move(terms));
    }
    case ExprKind::Product: {
      // Starting from 1 makes the first factor go through multiply too, so it is also charged:
      // 1*(x + 1) costs 1*2 + 3*1 = 5.
      Expr running = num(1);
      for (const Expr& factor : w.args()) {
        std::optional<Expr> f = expand(factor);
        if (!f || !multiply(running, *f)) return std::nullopt;
      }
      return running;
    }
    case ExprKind::Power: {
      std::optional<Expr> b = expand(w.base());
      if (!b) return std::nullopt;
      const Expr& e = w.exponent();
      // The expanded base is tested, so x*(y + 1) counts as a sum once multiplied out. is_integer
      // comes before the value is read, since only number nodes carry one, and the cap of 64 keeps
      // the later get_si within a long. Other powers keep their exponent as it is, over the
      // expanded base.
      if (!b->is(ExprKind::Sum) || !e.is_integer() || sgn(e.value()) <= 0 || e.value() > 64) {
        return sym_pow(*b, e);
      }
      Expr running = num(1);
      // One factor at a time, so sym_add collects like terms between steps and the running sum
      // stays short. (x + 1)**2 costs 5 for the first step and 12 for the second.
      for (long i = e.value().get_num().get_si(); i > 0; --i) {
        if (!multiply(running, *b)) return std::nullopt;
      }
      return running;
    }
    case ExprKind::Function: {
      std::optional<Expr> u = expand(w.argument());
      if (!u) return std::nullopt;
      return sym_function(w.function(), *u);
    }
    default: return w;
  }
}

}  // namespace

Expr sym_derivative(const Expr& w, std::string_view v) {
  switch (w.kind()) {
    case ExprKind::Number:
    case ExprKind::Pi:
    case ExprKind::E: return num(0);
    case ExprKind::Symbol: return num(w.name() == v ? 1 : 0);
    case ExprKind::Zoo:
    case ExprKind::Nan: return Expr::nan();
    case ExprKind::Sum: {
      ExprList terms;
      for (const Expr& t : w.args()) terms.push_back(sym_derivative(t, v));
      return sym_add(std::move(terms));
    }
    case ExprKind::Product: {
      const ExprList& f = w.args();
      ExprList terms;
      for (std::size_t j = 0; j < f.size(); ++j) {
        Expr d = sym_derivative(f[j], v);
        // A constant factor adds no term: 2*x*sin(x) gives only 2*sin(x) and 2*x*cos(x).
        if (d.is_zero()) continue;
        ExprList product;
        for (std::size_t i = 0; i < f.size(); ++i) {
          if (i != j) product.push_back(f[i]);
        }
        product.push_back(std::move(d));
        terms.push_back(sym_mul_list(std::move(product)));
      }
      return sym_add(std::move(terms));
    }
    case ExprKind::Power: {
      const Expr& b = w.base();
      const Expr& e = w.exponent();
      Expr db = sym_derivative(b, v);
      Expr de = sym_derivative(e, v);
      // With v in the exponent, b**e * (e'*log(b) + e*b'/b) applies: x**x gives x**x*(log(x) + 1).
      // A constant exponent takes the plain power rule below, so that x**3 gives 3*x**2 with no
      // logarithm in it.
      if (!de.is_zero()) {
        Expr log_b = sym_function(FK::Log, b);
        return sym_mul_list({sym_pow(b, e), sym_add({sym_mul_list({de, log_b}),
                                                     sym_div(sym_mul_list({e, db}), b)})});
      }
      return sym_mul_list({e, sym_pow(b, sym_add({e, num(-1)})), db});
    }
    case ExprKind::Function: {
      Expr du = sym_derivative(w.argument(), v);
      // Returning early keeps f' from being built at a constant argument, where it could hold a
      // negative power of zero.
      if (du.is_zero()) return num(0);
      return sym_mul_list({function_derivative(w.function(), w.argument()), du});
    }
  }
  return Expr::nan();
}

// Forms every pair before sym_add collects them: (x + 1)*(x + 2) goes through x**2, 2*x, x and 2
// to x**2 + 3*x + 2. No budget is checked here; Expansion::multiply does that before calling.
Expr expand_product(const Expr& a, const Expr& b) {
  ExprList products;
  for (const Expr& ta : terms_of(a)) {
    for (const Expr& tb : terms_of(b)) products.push_back(sym_mul_list({ta, tb}));
  }
  return sym_add(std::move(products));
}

std::optional<Expr> sym_expand(const Expr& w) { return Expansion().expand(w); }

Expr sym_subs(const Expr& w, const SubsPairs& pairs) {
  switch (w.kind()) {
    case ExprKind::Symbol:
      for (const auto& [name, replacement] : pairs) {
        // The replacement is returned without being walked again, which is what makes the
        // substitution simultaneous. When a name occurs twice in pairs, the first entry wins.
        if (name == w.name()) return replacement;
      }
      return w;
    case ExprKind::Sum:
    case ExprKind::Product: {
      ExprList items;
      for (const Expr& c : w.args()) items.push_back(sym_subs(c, pairs));
      return w.is(ExprKind::Sum) ? sym_add(std::move(items)) : sym_mul_list(std::move(items));
    }
    case ExprKind::Power: return sym_pow(sym_subs(w.base(), pairs), sym_subs(w.exponent(), pairs));
    case ExprKind::Function: return sym_function(w.function(), sym_subs(w.argument(), pairs));
    default: return w;
  }
}

// Matches whole subtrees only: x + y is not found in x + y + z, whose sum node holds three terms
// side by side.
bool sym_has(const Expr& w, const Expr& t) {
  if (sym_expr_eq(w, t)) return true;
  for (const Expr& c : w.args()) {
    if (sym_has(c, t)) return true;
  }
  return false;
}

}  // namespace ov::sym
