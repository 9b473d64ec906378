/*
 * Evaluates an expression tree in two stages. A quick walk in doubles, Strict or Lenient, gives a
 * value or an error; where rounding or a branch through complex numbers may have spoiled it,
 * sym_value_precise computes it again and checked() chooses between the two. The walkers also
 * leave a met_pole flag, since the result alone does not tell a zero met on the way from other
 * failures, so the flag has to be read after the walk. The real-only entry points run the complex
 * ones and turn a complex answer into a Domain error.
 */
#include "sym/evaluate.h"

#include <cmath>
#include <limits>

#include "num/exact.h"
#include "sym/precise.h"

namespace ov::sym {

namespace {

// The double lies about 1.2e-16 below pi, so the quick walk gives sin(pi) a tiny nonzero value;
// the later check deals with that.
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// Infinities count as whole, NaN does not.
bool is_whole(double w) { return w == std::trunc(w); }

using FK = FunctionKind;

// The function table shared by both evaluators, after their own domain checks.
double apply(FK kind, double v) {
  switch (kind) {
    case FK::Sin: return std::sin(v);
    case FK::Cos: return std::cos(v);
    case FK::Tan: return std::tan(v);
    case FK::Sec: return 1.0 / std::cos(v);
    case FK::Csc: return 1.0 / std::sin(v);
    case FK::Cot: return std::cos(v) / std::sin(v);
    case FK::Asin: return std::asin(v);
    case FK::Acos: return std::acos(v);
    case FK::Atan: return std::atan(v);
    case FK::Sinh: return std::sinh(v);
    case FK::Cosh: return std::cosh(v);
    case FK::Tanh: return std::tanh(v);
    case FK::Exp: return std::exp(v);
    case FK::Log: return std::log(v);
    case FK::Abs: return std::fabs(v);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Whether an expression is a single number, constant or symbol, whose double is as good
// as any.
bool is_atomic(const Expr& e) {
  return e.is_number() || e.is(ExprKind::Pi) || e.is(ExprKind::E) || e.is(ExprKind::Symbol);
}

// The strict walk. In its results index 0 is a value and any other index an error, and the first
// error met ends the walk. met_pole is mutable because the call operator is const, and a fresh
// object is needed for each evaluation, since nothing resets the flag.
struct Strict {
  const SymbolLookup& lookup;
  mutable bool met_pole = false;  // a zero met under a division, a logarithm, csc or cot

  // A pole is reported with the same code as an overflow; the flag is what tells the caller that
  // higher precision may still find a value.
  SymEvalError pole() const {
    met_pole = true;
    return SymEvalError::NotFiniteReal;
  }

  // Applied node by node, so exp(1000) - exp(1000) stops at the first overflow instead of becoming
  // inf - inf.
  EvalfResult finite(double v) const {
    if (!std::isfinite(v)) return SymEvalError::NotFiniteReal;
    return v;
  }

  EvalfResult operator()(const Expr& e) const {
    switch (e.kind()) {
      case ExprKind::Number: return finite(num::nearest_double(e.value()));
      case ExprKind::Pi: return kPi;
      case ExprKind::E: return kE;
      case ExprKind::Symbol: {
        std::optional<double> v = lookup.value_of(e.name());
        if (!v) return SymEvalError::NotFiniteReal;
        return finite(*v);
      }
      case ExprKind::Sum:
      case ExprKind::Product: {
        const bool sum = e.is(ExprKind::Sum);
        double acc = sum ? 0.0 : 1.0;
        for (const Expr& c : e.args()) {
          EvalfResult v = (*this)(c);
          if (v.index()) return v;
          acc = sum ? acc + std::get<double>(v) : acc * std::get<double>(v);
        }
        // One test after the loop is enough: the operands are finite, so once acc has overflowed
        // it stays infinite or turns into NaN.
        return finite(acc);
      }
      case ExprKind::Power: return power(e);
      case ExprKind::Function: {
        EvalfResult r = (*this)(e.argument());
        if (r.index()) return r;
        const double v = std::get<double>(r);
        const FK kind = e.function();
        // The domain and pole tests come before apply, which would otherwise return NaN or an
        // infinity and lose the reason for the failure.
        if ((kind == FK::Asin || kind == FK::Acos) && std::fabs(v) > 1) return SymEvalError::Domain;
        if (kind == FK::Log && v < 0) return SymEvalError::Domain;
        if (kind == FK::Log && v == 0) return pole();
        if ((kind == FK::Csc || kind == FK::Cot) && std::sin(v) == 0) return pole();
        if (needs_exact_reduction(kind, v)) {
          // Takes the whole call, not v: v is already rounded, and at this size the rounding is
          // what has to be avoided.
          std::optional<double> reduced = sym_trig_precise(e, lookup);
          if (!reduced) return SymEvalError::NotFiniteReal;
          return finite(*reduced);
        }
        return finite(apply(kind, v));
      }
      default: return SymEvalError::NotFiniteReal;
    }
  }

  EvalfResult power(const Expr& e) const {
    EvalfResult rb = (*this)(e.base());
    if (rb.index()) return rb;
    const double v = std::get<double>(rb);
    const Expr& x = e.exponent();
    if (x.is_integer()) {
      const BigInt& n = x.value().get_num();
      if (!n.fits_sint_p()) return SymEvalError::NotFiniteReal;
      if (v == 0 && sgn(n) < 0) return pole();
      return finite(powi(v, static_cast<int32_t>(n.get_si())));
    }
    if (x.is_number() && x.value() == Rational(1, 2)) {
      // The base is finite, and its root is too, so this result needs no finite().
      if (v < 0) return SymEvalError::Domain;
      return std::sqrt(v);
    }
    double w;
    if (x.is_number()) {
      w = num::nearest_double(x.value());
    } else {
      EvalfResult rx = (*this)(x);
      if (rx.index()) return rx;
      w = std::get<double>(rx);
    }
    // Reached by fractional exponents and by those that are not number nodes. A symbol worth 2.0
    // passes as whole, so (-3)**s is 9, while (-8)**(1/3) is a Domain error here that the precise
    // check can turn into a complex value.
    if (v < 0 && !is_whole(w)) return SymEvalError::Domain;
    if (v == 0 && w < 0) return pole();
    return finite(std::pow(v, w));
  }
};

// Clamps a whole exponent to 32 bits without changing its parity, so that a
// negative base keeps its sign: (-1.5)**(2**40) is +inf, not -inf.
int32_t clamp_exponent(const BigInt& n) {
  if (n.fits_sint_p()) return static_cast<int32_t>(n.get_si());
  const bool odd = mpz_odd_p(n.get_mpz_t());
  if (sgn(n) > 0) return odd ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::max() - 1;
  return odd ? std::numeric_limits<int32_t>::min() + 1 : std::numeric_limits<int32_t>::min();
}

// The lenient walk: infinities and NaN travel on through the arithmetic as values, and only the
// cases tested explicitly become errors.
struct Lenient {
  const SymbolLookup& lookup;
  mutable bool met_pole = false;  // the logarithm of a zero, which gives -inf

  NumericResult operator()(const Expr& e) const {
    switch (e.kind()) {
      case ExprKind::Number: return num::nearest_double(e.value());
      case ExprKind::Pi: return kPi;
      case ExprKind::E: return kE;
      case ExprKind::Symbol: {
        std::optional<double> v = lookup.value_of(e.name());
        if (!v) return NumericError::Undefined;
        return *v;
      }
      case ExprKind::Sum:
      case ExprKind::Product: {
        const bool sum = e.is(ExprKind::Sum);
        // Starting from the first operand instead of an identity keeps a lone negative zero, as
        // 0.0 + -0.0 would be 0.0. The argument list must not be empty.
        NumericResult first = (*this)(e.args()[0]);
        if (first.index()) return first;
        double acc = std::get<double>(first);
        for (std::size_t i = 1; i < e.args().size(); ++i) {
          NumericResult v = (*this)(e.args()[i]);
          if (v.index()) return v;
          acc = sum ? acc + std::get<double>(v) : acc * std::get<double>(v);
        }
        return acc;
      }
      case ExprKind::Power: return power(e);
      case ExprKind::Function: {
        NumericResult r = (*this)(e.argument());
        if (r.index()) return r;
        const double v = std::get<double>(r);
        const FK kind = e.function();
        // Infinite arguments pass this test as well, and become Undefined when the reduction gives
        // nothing; NaN fails it and goes on to apply.
        if (needs_exact_reduction(kind, v)) {
          std::optional<double> reduced = sym_trig_precise(e, lookup);
          if (!reduced) return NumericError::Undefined;
          return *reduced;
        }
        if ((kind == FK::Csc || kind == FK::Cot) && std::sin(v) == 0) return NumericError::DivideByZero;
        if ((kind == FK::Asin || kind == FK::Acos) && std::fabs(v) > 1) return NumericError::Domain;
        if (kind == FK::Log && v < 0) return NumericError::Domain;
        if (kind == FK::Log && v == 0) {
          // The zero may be only a rounded one, so the flag asks the caller for a check even
          // though -inf is a legitimate result here.
          met_pole = true;
          return -std::numeric_limits<double>::infinity();
        }
        return apply(kind, v);
      }
      default: return NumericError::Undefined;
    }
  }

  NumericResult power(const Expr& e) const {
    NumericResult rb = (*this)(e.base());
    if (rb.index()) return rb;
    const double v = std::get<double>(rb);
    const Expr& x = e.exponent();
    if (x.is_integer()) {
      const int32_t n = clamp_exponent(x.value().get_num());
      if (v == 0 && n < 0) return NumericError::DivideByZero;
      return powi(v, n);
    }
    if (x.is_number() && x.value() == Rational(1, 2)) {
      if (v < 0) return NumericError::Domain;
      return std::sqrt(v);
    }
    NumericResult rx = (*this)(x);
    if (rx.index()) return rx;
    const double w = std::get<double>(rx);
    if (v == 0 && w < 0) return NumericError::DivideByZero;
    // isfinite matters for NaN, which is_whole rejects: without it a NaN exponent would be a
    // Domain error instead of passing through pow as NaN.
    if (v < 0 && std::isfinite(w) && !is_whole(w)) return NumericError::Domain;
    return std::pow(v, w);
  }
};

}  // namespace

double powi(double x, int32_t n) {
  // Widened to 64 bits before negating, because -2147483648 has no positive counterpart in 32
  // bits. Then p runs through x, x**2, x**4 and so on, and r takes those whose bit is set: powi(2,
  // 10) multiplies 4 by 256 to give 1024. An exponent of 0 gives 1 for any x.
  uint64_t bits = n < 0 ? -static_cast<int64_t>(n) : n;
  double r = 1.0, p = x;
  while (bits) {
    if (bits & 1) r *= p;
    bits >>= 1;
    if (bits) p *= p;
  }
  return n < 0 ? 1.0 / r : r;
}

namespace {

// Whether a double agrees with the checked value closely enough to stand: to 40 bits, more
// than a chain of roundings loses in an expression of the size people type.
bool agrees(double d, double checked) {
  // The tolerance is relative, so a checked value of 0 is matched only by a zero; the equality
  // test also covers equal infinities, whose difference is NaN.
  return d == checked || std::fabs(d - checked) <= 0x1p-40 * std::fabs(checked);
}

// Carries a real-only result into the type with the complex alternative; the error code is
// unchanged.
template <class Error>
std::variant<double, ComplexValue, Error> widen(const std::variant<double, Error>& quick) {
  if (const double* d = std::get_if<double>(&quick)) return *d;
  return std::get<Error>(quick);
}

// A double evaluation's answer after the check at high precision: the checked value where
// there is one, unless a finite double agrees with it.
template <class Error>
std::variant<double, ComplexValue, Error> checked(const Expr& e, const SymbolLookup& lookup,
                                                  const std::variant<double, Error>& quick) {
  const PreciseValue value = sym_value_precise(e, lookup);
  const double* d = std::get_if<double>(&quick);
  const bool finite = d && std::isfinite(*d);
  switch (value.kind) {
    case PreciseValue::Kind::Real:
      if (finite && agrees(*d, value.re)) return *d;
      return value.re;
    case PreciseValue::Kind::Complex: return ComplexValue{value.re, value.im};
    case PreciseValue::Kind::NearZero:
      // A finite double here is rounding noise with no known digit, so it must not be returned. An
      // error or an infinity from the quick walk stands as it was.
      if (finite) return Error::IndistinguishableFromZero;
      break;
    case PreciseValue::Kind::NoValue:
    // Higher precision settled nothing, so the quick answer is returned, even if that is an error.
    case PreciseValue::Kind::Unsettled: break;
  }
  return widen(quick);
}

// A complex value is a Domain error where only real values are wanted.
template <class Error>
std::variant<double, Error> real_only(const std::variant<double, ComplexValue, Error>& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (std::holds_alternative<ComplexValue>(v)) return Error::Domain;
  return std::get<Error>(v);
}

}  // namespace

EvalfValue sym_evalf_with_complex(const Expr& e, const SymbolLookup& lookup) {
  const Strict strict{lookup};
  const EvalfResult quick = strict(e);
  // From here on strict.met_pole is final, because the walk above has finished.
  const bool found = quick.index() == 0;
  // A failure other than a domain's or a pole's is one no precision changes (an overflow,
  // zoo, a symbol without a value).
  const bool worth_checking = found ? !is_atomic(e)
                                    : std::get<SymEvalError>(quick) == SymEvalError::Domain ||
                                          strict.met_pole;
  if (!worth_checking) return widen(quick);
  EvalfValue v = checked(e, lookup, quick);
  // checked() can bring in a value from the precise stage that never went through Strict::finite,
  // so the promise of a finite result is enforced again here and, for both parts of a complex
  // value, below.
  if (const double* d = std::get_if<double>(&v); d && !std::isfinite(*d)) {
    return SymEvalError::NotFiniteReal;
  }
  if (const ComplexValue* z = std::get_if<ComplexValue>(&v);
      z && !(std::isfinite(z->re) && std::isfinite(z->im))) {
    return SymEvalError::NotFiniteReal;
  }
  return v;
}

NumericValue sym_numeric_with_complex(const Expr& e, const SymbolLookup& lookup) {
  const Lenient lenient{lookup};
  const NumericResult quick = lenient(e);
  bool worth_checking;
  if (const double* d = std::get_if<double>(&quick)) {
    // infinities and NaN pass as they are, but for the -inf of a logarithm of 0
    worth_checking = std::isfinite(*d) ? !is_atomic(e) : lenient.met_pole;
  } else {
    const NumericError error = std::get<NumericError>(quick);
    // Undefined is left out: a missing symbol stays missing at any precision. Unlike the strict
    // form, nothing after checked() filters infinities.
    worth_checking = error == NumericError::Domain || error == NumericError::DivideByZero;
  }
  if (!worth_checking) return widen(quick);
  return checked(e, lookup, quick);
}

EvalfResult sym_evalf(const Expr& e, const SymbolLookup& lookup) {
  // Goes through the complex form because a Domain error of the quick walk is not final: the
  // precise value may turn out real.
  return real_only(sym_evalf_with_complex(e, lookup));
}

NumericResult sym_numeric(const Expr& e, const SymbolLookup& lookup) {
  return real_only(sym_numeric_with_complex(e, lookup));
}

}  // namespace ov::sym
