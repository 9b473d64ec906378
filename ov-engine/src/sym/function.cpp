// The function constructor and the derived constructors: negation, division,
// square root and the sign-normalising negation.
#include <optional>

#include "num/exact.h"
#include "sym/expr.h"

namespace ov::sym {

namespace {

using FK = FunctionKind;

// q with argument = q*pi, for pi, c*pi and 0.
std::optional<Rational> pi_multiple(const Expr& u) {
  if (u.is(ExprKind::Pi)) return Rational(1);
  if (u.is_zero()) return Rational(0);
  // Only a two-factor product with its number first matches, so 2*pi/3 gives 2/3, while pi*x falls
  // through to the symmetry rules of sym_function.
  if (u.is(ExprKind::Product) && u.args().size() == 2 && u.args()[0].is_number() &&
      u.args()[1].is(ExprKind::Pi)) {
    return u.args()[0].value();
  }
  return std::nullopt;
}

Expr num(long n, long d = 1) {
  // The fraction must be reduced before use, because GMP compares rationals correctly only in
  // canonical form.
  Rational q(n, d);
  q.canonicalize();
  return Expr::number(q);
}

Expr pi_over(long d) { return sym_div(Expr::pi(), num(d)); }

// All six functions come from one sine table, with cos(q*pi) read as sin((q + 1/2)*pi). For q =
// 1/3 the sine is sqrt(3)/2, the cosine is sin(5*pi/6) = 1/2, and tan is their quotient sqrt(3). A
// zero denominator is a pole and gives zoo.
std::optional<Expr> trig_value(FK kind, const Rational& q) {
  std::optional<Expr> s = sym_sin_pi_rational(q);
  std::optional<Expr> c = sym_sin_pi_rational(q + Rational(1, 2));
  if (!s || !c) return std::nullopt;
  switch (kind) {
    case FK::Sin: return *s;
    case FK::Cos: return *c;
    case FK::Tan: return c->is_zero() ? Expr::zoo() : sym_div(*s, *c);
    case FK::Sec: return c->is_zero() ? Expr::zoo() : sym_div(num(1), *c);
    case FK::Csc: return s->is_zero() ? Expr::zoo() : sym_div(num(1), *s);
    case FK::Cot: return s->is_zero() ? Expr::zoo() : sym_div(*c, *s);
    default: return std::nullopt;
  }
}

// Exact values at special points; nothing when there is none.
std::optional<Expr> exact_value(FK kind, const Expr& u) {
  switch (kind) {
    case FK::Sin: case FK::Cos: case FK::Tan: case FK::Sec: case FK::Csc: case FK::Cot:
      if (std::optional<Rational> q = pi_multiple(u)) return trig_value(kind, *q);
      return std::nullopt;
    case FK::Asin:
      if (u.is_zero()) return num(0);
      if (u.is_one()) return pi_over(2);
      if (u.is_number() && u.value() == -1) return sym_neg(pi_over(2));
      return std::nullopt;
    case FK::Atan:
      if (u.is_zero()) return num(0);
      if (u.is_one()) return pi_over(4);
      if (u.is_number() && u.value() == -1) return sym_neg(pi_over(4));
      return std::nullopt;
    case FK::Acos:
      if (u.is_zero()) return pi_over(2);
      if (u.is_one()) return num(0);
      if (u.is_number() && u.value() == -1) return Expr::pi();
      return std::nullopt;
    case FK::Sinh: case FK::Tanh:
      if (u.is_zero()) return num(0);
      return std::nullopt;
    case FK::Cosh:
      if (u.is_zero()) return num(1);
      return std::nullopt;
    case FK::Exp:
      if (u.is_zero()) return num(1);
      if (u.is_one()) return Expr::e();
      // Holds on every branch of the logarithm, so unlike the reverse rule under Log it needs no
      // check that the argument is real.
      if (u.is(ExprKind::Function) && u.function() == FK::Log) return u.argument();
      return std::nullopt;
    case FK::Log:
      if (u.is_one()) return num(0);
      if (u.is_zero()) return Expr::zoo();
      if (u.is(ExprKind::E)) return num(1);
      // log(exp(v)) is v only on the real line: log(exp(7i)) is not 7i.
      if (u.is(ExprKind::Function) && u.function() == FK::Exp && !has_nonreal_part(u.argument())) {
        return u.argument();
      }
      return std::nullopt;
    case FK::Abs:
      if (u.is_number()) return Expr::number(abs(u.value()));
      return std::nullopt;
  }
  return std::nullopt;
}

enum class Symmetry { None, Odd, Even };

Symmetry symmetry_of(FK kind) {
  switch (kind) {
    case FK::Cos: case FK::Sec: case FK::Cosh: case FK::Abs: return Symmetry::Even;
    case FK::Sin: case FK::Tan: case FK::Csc: case FK::Cot: case FK::Asin: case FK::Atan:
    case FK::Sinh: case FK::Tanh: return Symmetry::Odd;
    // Acos, Exp and Log have no parity: acos(-x) is pi - acos(x), not plus or minus acos(x).
    default: return Symmetry::None;
  }
}

}  // namespace

// Exact sin(q*pi), or nothing when the angle folded into [0, 1/2] is not 0, 1/6, 1/4, 1/3 or 1/2.
// For q = -1/6 the floor is -1 and r = 11/6; the lower half turn makes the sign -1 and r = 5/6,
// which mirrors to 1/6, so the result is -1/2.
std::optional<Expr> sym_sin_pi_rational(const Rational& q) {
  const Rational two = 2;
  Rational r = q - Rational(num::floor(q / two)) * two;  // in [0, 2)
  Expr sign = num(1);
  if (r >= 1) {
    sign = num(-1);
    r -= 1;
  }
  // sin(pi - x) = sin(x) folds the second quarter turn onto the first, so the table needs no
  // entries above 1/2.
  if (r > Rational(1, 2)) r = 1 - r;
  Expr value;
  if (sgn(r) == 0) {
    value = num(0);
  } else if (r == Rational(1, 6)) {
    value = num(1, 2);
  } else if (r == Rational(1, 4)) {
    value = sym_mul_list({sym_pow(num(2), num(1, 2)), sym_pow(num(2), num(-1))});
  } else if (r == Rational(1, 3)) {
    value = sym_mul_list({sym_pow(num(3), num(1, 2)), sym_pow(num(2), num(-1))});
  } else if (r == Rational(1, 2)) {
    value = num(1);
  } else {
    return std::nullopt;
  }
  return sym_mul_list({sign, value});
}

Expr sym_function(FunctionKind kind, const Expr& u) {
  if (u.is(ExprKind::Zoo)) {
    return kind == FK::Log || kind == FK::Abs ? Expr::zoo() : Expr::nan();
  }
  if (u.is(ExprKind::Nan)) return Expr::nan();
  // Exact values come before the parity rules, so asin(-1) is settled here and not by way of
  // asin(1).
  if (std::optional<Expr> exact = exact_value(kind, u)) return *exact;
  const Symmetry symmetry = symmetry_of(kind);
  if (symmetry != Symmetry::None) {
    if (std::optional<Expr> m = sym_extract_minus(u)) {
      // Goes back through the whole constructor, since the argument without its minus may itself
      // have an exact value or simplify further.
      Expr f = sym_function(kind, *m);
      return symmetry == Symmetry::Odd ? sym_neg(f) : f;
    }
  }
  if (kind == FK::Abs) {
    if (u.is(ExprKind::Function) && u.function() == FK::Abs) return u;
    // |v**(2k)| is v**(2k) only where v is real: |sqrt(-1)**2| is 1, not -1.
    if (u.is(ExprKind::Power) && u.exponent().is_integer() &&
        mpz_even_p(u.exponent().value().get_num_mpz_t()) && !has_nonreal_part(u.base())) {
      return u;
    }
  }
  return Expr::function_node(kind, u);
}

Expr sym_neg(Expr e) { return sym_mul_list({Expr::integer(-1), std::move(e)}); }

Expr sym_div(Expr a, Expr b) {
  // The reciprocal goes through sym_pow, so a zero divisor becomes zoo instead of raising a GMP
  // division by zero.
  return sym_mul_list({std::move(a), sym_pow(b, Expr::integer(-1))});
}

Expr sym_sqrt(Expr e) { return sym_pow(e, Expr::number(Rational(1, 2))); }

// Returns -u when u is the form that carries the minus, otherwise nothing.
std::optional<Expr> sym_extract_minus(const Expr& u) {
  if (!sym_could_extract_minus(u)) return std::nullopt;
  Expr m = sym_neg(u);
  // When both u and -u qualify, only the one whose negation does not sort after it is flipped.
  // Both then end at the same form, and sym_function cannot recurse back and forth between them.
  if (sym_could_extract_minus(m) && sym_cmp(m, u) > 0) return std::nullopt;
  return m;
}

}  // namespace ov::sym
