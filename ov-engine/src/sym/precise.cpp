// Constant expressions evaluated with MPFR together with a bound on their error, for what
// doubles cannot decide: the sign of a value that leaves the double range or cancels
// (exp(-1000), exp(800) - exp(799), sqrt(2)*sqrt(5) - sqrt(10)), and trigonometric
// functions of arguments too large for a double to hold to a fraction of their period
// (sin(92943427327048217111)).
//
// Every bound is kept as log2 of an absolute error, so bounds far outside the double
// range (2^-3000) stay representable; -inf marks an exact value, +inf an unknown error.
// Each step adds the propagated errors of its operands (first order, with a factor 2 to
// spare) and one rounding of its result, unless MPFR reports the result exact.
#include <mpfr.h>

#include <algorithm>
#include <cmath>

#include "sym/evaluate.h"

namespace ov::sym {

namespace {

using FK = FunctionKind;

constexpr double kExact = -HUGE_VAL;
constexpr double kUnknown = HUGE_VAL;

// The working precision of the sign, and the most a trigonometric argument may ask for.
constexpr mpfr_prec_t kSignPrecision = 512;
constexpr mpfr_prec_t kMaxPrecision = 1 << 15;

// log2 |x|; -inf for 0, +inf for an infinity.
double log2_abs(mpfr_srcptr x) {
  if (mpfr_zero_p(x)) return -HUGE_VAL;
  if (mpfr_inf_p(x)) return HUGE_VAL;
  long exponent = 0;
  const double mantissa = mpfr_get_d_2exp(&exponent, x, MPFR_RNDN);  // in [0.5, 1)
  return static_cast<double>(exponent) + std::log2(std::fabs(mantissa));
}

// log2(2^a · 2^b), where an exact zero (-inf) wins over an unknown bound (+inf): nothing
// times an exact 0 is still exactly 0.
double log2_product(double a, double b) {
  if (a == -HUGE_VAL || b == -HUGE_VAL) return -HUGE_VAL;
  return a + b;
}

// log2(2^a + 2^b).
double log2_sum(double a, double b) {
  const double hi = std::max(a, b), lo = std::min(a, b);
  if (hi == -HUGE_VAL || hi == HUGE_VAL) return hi;
  return hi + std::log2(1.0 + std::exp2(lo - hi));
}

class Value {
 public:
  explicit Value(mpfr_prec_t precision) : precision_(precision) { mpfr_init2(v_, precision); }
  ~Value() { mpfr_clear(v_); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }
  double magnitude() const { return log2_abs(v_); }  // log2 |value|

  // Adds the rounding of the operation that just gave the value (its ternary result).
  void rounded(int ternary) {
    if (ternary == 0) return;
    if (!mpfr_number_p(v_)) {
      error = kUnknown;
      return;
    }
    const double ulp = mpfr_zero_p(v_) ? static_cast<double>(mpfr_get_emin())
                                       : static_cast<double>(mpfr_get_exp(v_));
    error = log2_sum(error, ulp - static_cast<double>(precision_));
  }

  double error = kExact;  // log2 of the bound on |value - exact value|

 private:
  mpfr_t v_;
  mpfr_prec_t precision_;
};

// The error of f(a) from an error of a, given log2 of a bound on |f'| near a (times 2).
double propagated(double derivative, const Value& a) {
  return log2_product(derivative + 1.0, a.error);
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

MpfrFunction mpfr_function(FK kind) {
  switch (kind) {
    case FK::Sin: return mpfr_sin;
    case FK::Cos: return mpfr_cos;
    case FK::Tan: return mpfr_tan;
    case FK::Sec: return mpfr_sec;
    case FK::Csc: return mpfr_csc;
    case FK::Cot: return mpfr_cot;
    case FK::Asin: return mpfr_asin;
    case FK::Acos: return mpfr_acos;
    case FK::Atan: return mpfr_atan;
    case FK::Sinh: return mpfr_sinh;
    case FK::Cosh: return mpfr_cosh;
    case FK::Tanh: return mpfr_tanh;
    case FK::Exp: return mpfr_exp;
    case FK::Log: return mpfr_log;
    case FK::Abs: return mpfr_abs;
  }
  return mpfr_abs;  // unreachable: every kind is listed
}

class Evaluator {
 public:
  Evaluator(mpfr_prec_t precision, const SymbolLookup& lookup)
      : precision_(precision), lookup_(lookup) {}

  // false when the expression has no real value here (a domain error, a symbol without a
  // value, a division by zero, zoo, nan) or leaves even MPFR's range.
  bool eval(const Expr& e, Value& out) {
    if (!eval_node(e, out)) return false;
    return !mpfr_nan_p(out.get()) && !mpfr_inf_p(out.get());
  }

 private:
  bool eval_node(const Expr& e, Value& out) {
    switch (e.kind()) {
      case ExprKind::Number:
        out.rounded(mpfr_set_q(out.get(), e.value().get_mpq_t(), MPFR_RNDN));
        return true;
      case ExprKind::Pi: out.rounded(mpfr_const_pi(out.get(), MPFR_RNDN)); return true;
      case ExprKind::E:
        mpfr_set_ui(out.get(), 1, MPFR_RNDN);
        out.rounded(mpfr_exp(out.get(), out.get(), MPFR_RNDN));
        return true;
      case ExprKind::Symbol: {
        std::optional<double> v = lookup_.value_of(e.name());
        if (!v) return false;
        mpfr_set_d(out.get(), *v, MPFR_RNDN);  // a double is exact at any precision here
        return true;
      }
      case ExprKind::Sum: return sum(e, out);
      case ExprKind::Product: return product(e, out);
      case ExprKind::Power: return power(e, out);
      case ExprKind::Function: return function(e, out);
      default: return false;
    }
  }

  bool sum(const Expr& e, Value& out) {
    mpfr_set_ui(out.get(), 0, MPFR_RNDN);
    Value term(precision_);
    for (const Expr& t : e.args()) {
      term.error = kExact;
      if (!eval(t, term)) return false;
      out.error = log2_sum(out.error, term.error);
      out.rounded(mpfr_add(out.get(), out.get(), term.get(), MPFR_RNDN));
    }
    return true;
  }

  // |ab - AB| <= |a| eB + |b| eA + eA eB for a within eA of A and b within eB of B.
  bool product(const Expr& e, Value& out) {
    mpfr_set_ui(out.get(), 1, MPFR_RNDN);
    Value factor(precision_);
    for (const Expr& f : e.args()) {
      factor.error = kExact;
      if (!eval(f, factor)) return false;
      out.error = log2_sum(log2_sum(log2_product(out.magnitude(), factor.error),
                                    log2_product(factor.magnitude(), out.error)),
                           log2_product(out.error, factor.error));
      out.rounded(mpfr_mul(out.get(), out.get(), factor.get(), MPFR_RNDN));
    }
    return true;
  }

  bool power(const Expr& e, Value& out) {
    Value base(precision_);
    if (!eval(e.base(), base)) return false;
    const Expr& x = e.exponent();
    // log2 of the base's relative error
    const double base_relative = log2_product(base.error, -base.magnitude());
    if (mpfr_zero_p(base.get())) {
      // A base that is exactly 0 gives 0 to a positive power and no value to another; a
      // base that only rounds to 0 may be anything small, and so may its power.
      mpfr_set_ui(out.get(), 0, MPFR_RNDN);
      if (base.error != kExact) {
        out.error = kUnknown;
        return true;
      }
      return x.is_number() && sgn(x.value()) > 0;
    }
    double relative;  // log2 of the result's relative error from the base's and exponent's
    if (x.is_integer()) {
      mpz_srcptr n = x.value().get_num().get_mpz_t();
      out.rounded(mpfr_pow_z(out.get(), base.get(), n, MPFR_RNDN));
      // (1 + r)^|n| - 1 stays below 2 |n| r while |n| r is at most 1/8
      relative = log2_product(std::log2(std::fabs(mpz_get_d(n))), base_relative);
    } else {
      if (mpfr_sgn(base.get()) < 0) return false;  // a root of a negative number
      Value exponent(precision_);
      if (!eval(x, exponent)) return false;
      out.rounded(mpfr_pow(out.get(), base.get(), exponent.get(), MPFR_RNDN));
      // d(b^x)/b^x = x db/b + ln(b) dx
      const double log_of_base = std::log2(std::fabs(base.magnitude()) * std::log(2.0));
      relative = log2_sum(log2_product(exponent.magnitude(), base_relative),
                          log2_product(log_of_base, exponent.error));
    }
    if (relative == kExact) return true;
    if (!(relative <= -3.0)) {
      out.error = kUnknown;
      return true;
    }
    out.error = log2_sum(out.error, log2_product(out.magnitude(), relative + 1.0));
    return true;
  }

  bool function(const Expr& e, Value& out) {
    Value a(precision_);
    if (!eval(e.argument(), a)) return false;
    const FK kind = e.function();
    mpfr_srcptr arg = a.get();
    if ((kind == FK::Asin || kind == FK::Acos) && mpfr_cmpabs_ui(arg, 1) > 0) return false;
    if (kind == FK::Log && mpfr_sgn(arg) <= 0) return false;
    const int ternary = mpfr_function(kind)(out.get(), arg, MPFR_RNDN);
    out.error = function_error(kind, a);
    out.rounded(ternary);
    // Near a pole the slope at the argument says nothing once the error reaches the
    // value's own size.
    const bool has_poles = kind == FK::Tan || kind == FK::Sec || kind == FK::Cot || kind == FK::Csc;
    if (has_poles && a.error != kExact && !(out.error <= out.magnitude() - 2.0)) {
      out.error = kUnknown;
    }
    return true;
  }

  // The error f(a) inherits from a's. Kinds whose slope is at most 1 everywhere pass it on
  // unchanged; the others take a bound on the slope at a, valid while the error is small
  // against the distance to where the function turns steep.
  static double function_error(FK kind, const Value& a) {
    Value slope(64);
    mpfr_ptr d = slope.get();
    mpfr_srcptr arg = a.get();
    switch (kind) {
      case FK::Sin:
      case FK::Cos:
      case FK::Atan:
      case FK::Tanh:
      case FK::Abs: return a.error;
      case FK::Tan:
      case FK::Sec:  // |tan'| = sec², |sec'| = |sec tan| <= sec²
        mpfr_sec(d, arg, MPFR_RNDN);
        return propagated(2 * slope.magnitude(), a);
      case FK::Cot:
      case FK::Csc:  // |cot'| = csc², |csc'| = |csc cot| <= csc²
        mpfr_csc(d, arg, MPFR_RNDN);
        return propagated(2 * slope.magnitude(), a);
      case FK::Asin:
      case FK::Acos: {  // |f'| = 1 / sqrt(1 - a²) <= 1 / sqrt(1 - |a|), steep near ±1
        mpfr_abs(d, arg, MPFR_RNDN);
        mpfr_ui_sub(d, 1, d, MPFR_RNDN);
        const double room = slope.magnitude();  // log2(1 - |a|)
        return a.error > room - 2.0 ? kUnknown : propagated(-0.5 * room, a);
      }
      case FK::Exp:
      case FK::Sinh:
      case FK::Cosh:  // |f'| <= exp(a) or cosh(a), within a factor 1.14 over an error of 1/8
        (kind == FK::Exp ? mpfr_exp : mpfr_cosh)(d, arg, MPFR_RNDN);
        return a.error > -3.0 ? kUnknown : propagated(slope.magnitude(), a);
      case FK::Log:  // |f'| = 1/|a|, steep within |a| of 0
        return a.error > a.magnitude() - 2.0 ? kUnknown : propagated(-a.magnitude(), a);
    }
    return kUnknown;
  }

  mpfr_prec_t precision_;
  const SymbolLookup& lookup_;
};

// Whether the bound leaves the sign of a nonzero value certain.
bool sign_is_certain(const Value& v) {
  return !mpfr_zero_p(v.get()) && v.error < v.magnitude() - 1.0;
}

}  // namespace

std::optional<int> sym_sign_precise(const Expr& e) {
  Value v(kSignPrecision);
  if (!Evaluator(kSignPrecision, NoSymbols{}).eval(e, v)) return std::nullopt;
  // Within its error of 0 (a cancellation, or an exact zero such as sqrt(2)*sqrt(5) -
  // sqrt(10)): what is left over is rounding, not a sign.
  if (!sign_is_certain(v)) return 0;
  return mpfr_sgn(v.get()) > 0 ? 1 : -1;
}

std::optional<double> sym_trig_precise(const Expr& call, const SymbolLookup& lookup) {
  if (!call.is(ExprKind::Function) || !is_trigonometric(call.function())) return std::nullopt;
  // Each round doubles the precision until the value is known to well within a double's
  // rounding: an integer argument of 4000 digits needs about 13300 bits.
  for (mpfr_prec_t precision = kSignPrecision; precision <= kMaxPrecision; precision *= 2) {
    Value v(precision);
    if (!Evaluator(precision, lookup).eval(call, v)) return std::nullopt;
    const double floor_of_doubles = -1075;  // below half the smallest subnormal
    if (v.error < std::max(v.magnitude() - 60.0, floor_of_doubles)) {
      return mpfr_get_d(v.get(), MPFR_RNDN);
    }
  }
  return std::nullopt;
}

}  // namespace ov::sym
