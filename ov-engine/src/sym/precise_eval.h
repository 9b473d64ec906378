// One evaluation of an expression at a fixed MPFR precision, in complex numbers, with a
// bound on the error of each part (sym/bounded.h). Real values stay on the real line and
// take the real functions of MPFR; where a real function leaves its real domain (asin(-8),
// log(-1), (-8)**(1/3)) the value goes on as a complex number through MPC, on the branch
// a computer algebra system takes.
//
// Each step adds the propagated errors of its operands (first order, with a factor 2 to
// spare) and one rounding of its result, unless MPFR reports the result exact. Where the
// first-order bound does not hold (an error too large against the distance to a pole, a
// branch point or a branch cut) the bound becomes unknown, and a higher precision may
// settle it.
#pragma once

#include "sym/bounded.h"
#include "sym/evaluate.h"

namespace ov::sym {

class PreciseEvaluator {
 public:
  PreciseEvaluator(mpfr_prec_t precision, const SymbolLookup& lookup)
      : precision_(precision), lookup_(lookup) {}

  // false when the expression has no value here (a symbol without a value, zoo, nan, an
  // exact pole such as 1/0, log(0) or csc(0)) or leaves even MPFR's range.
  bool eval(const Expr& e, Bounded& out);

 private:
  bool eval_node(const Expr& e, Bounded& out);
  bool sum(const Expr& e, Bounded& out);
  bool product(const Expr& e, Bounded& out);
  bool power(const Expr& e, Bounded& out);
  bool integer_power(const Bounded& base, const BigInt& n, Bounded& out);
  bool general_power(const Bounded& base, const Expr& x, Bounded& out);
  bool function(const Expr& e, Bounded& out);

  mpfr_prec_t precision_;
  const SymbolLookup& lookup_;
};

// f(a) for a real argument within f's real domain, with MPFR's real functions; false at an
// exact pole.
bool real_function(FunctionKind kind, const Bounded& a, Bounded& out);
// f(a) for any other argument, with MPC.
bool complex_function(FunctionKind kind, Bounded& a, Bounded& out);
// Whether f keeps a real argument real.
bool in_real_domain(FunctionKind kind, const Bounded& a);

}  // namespace ov::sym
