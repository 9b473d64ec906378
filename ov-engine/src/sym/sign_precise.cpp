// The sign of a constant expression at high precision, for the cases a double
// rounds away: exp(-1000) underflows to 0, exp(800) - exp(799) overflows to nan.
// MPFR's exponent range covers both.
#include <mpfr.h>

#include "sym/evaluate.h"

namespace ov::sym {

namespace {

constexpr mpfr_prec_t kPrecision = 512;

class Big {
 public:
  Big() { mpfr_init2(v_, kPrecision); }
  ~Big() { mpfr_clear(v_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

// false when the value is not real (a domain error, a symbol, zoo or nan).
bool eval(const Expr& e, mpfr_ptr out) {
  switch (e.kind()) {
    case ExprKind::Number: mpfr_set_q(out, e.value().get_mpq_t(), MPFR_RNDN); return true;
    case ExprKind::Pi: mpfr_const_pi(out, MPFR_RNDN); return true;
    case ExprKind::E: mpfr_set_ui(out, 1, MPFR_RNDN); mpfr_exp(out, out, MPFR_RNDN); return true;
    case ExprKind::Sum:
    case ExprKind::Product: {
      const bool sum = e.is(ExprKind::Sum);
      mpfr_set_ui(out, sum ? 0 : 1, MPFR_RNDN);
      Big term;
      for (const Expr& c : e.args()) {
        if (!eval(c, term.get())) return false;
        if (sum) {
          mpfr_add(out, out, term.get(), MPFR_RNDN);
        } else {
          mpfr_mul(out, out, term.get(), MPFR_RNDN);
        }
      }
      return !mpfr_nan_p(out);
    }
    case ExprKind::Power: {
      Big base, exponent;
      if (!eval(e.base(), base.get()) || !eval(e.exponent(), exponent.get())) return false;
      if (mpfr_sgn(base.get()) < 0 && !mpfr_integer_p(exponent.get())) return false;
      mpfr_pow(out, base.get(), exponent.get(), MPFR_RNDN);
      return !mpfr_nan_p(out);
    }
    case ExprKind::Function: {
      Big a;
      if (!eval(e.argument(), a.get())) return false;
      mpfr_ptr v = a.get();
      switch (e.function()) {
        case FunctionKind::Sin: mpfr_sin(out, v, MPFR_RNDN); break;
        case FunctionKind::Cos: mpfr_cos(out, v, MPFR_RNDN); break;
        case FunctionKind::Tan: mpfr_tan(out, v, MPFR_RNDN); break;
        case FunctionKind::Sec: mpfr_sec(out, v, MPFR_RNDN); break;
        case FunctionKind::Csc: mpfr_csc(out, v, MPFR_RNDN); break;
        case FunctionKind::Cot: mpfr_cot(out, v, MPFR_RNDN); break;
        case FunctionKind::Asin: mpfr_asin(out, v, MPFR_RNDN); break;
        case FunctionKind::Acos: mpfr_acos(out, v, MPFR_RNDN); break;
        case FunctionKind::Atan: mpfr_atan(out, v, MPFR_RNDN); break;
        case FunctionKind::Sinh: mpfr_sinh(out, v, MPFR_RNDN); break;
        case FunctionKind::Cosh: mpfr_cosh(out, v, MPFR_RNDN); break;
        case FunctionKind::Tanh: mpfr_tanh(out, v, MPFR_RNDN); break;
        case FunctionKind::Exp: mpfr_exp(out, v, MPFR_RNDN); break;
        case FunctionKind::Log: mpfr_log(out, v, MPFR_RNDN); break;
        case FunctionKind::Abs: mpfr_abs(out, v, MPFR_RNDN); break;
      }
      return !mpfr_nan_p(out);
    }
    default: return false;
  }
}

}  // namespace

std::optional<int> sym_sign_precise(const Expr& e) {
  Big v;
  if (!eval(e, v.get())) return std::nullopt;
  // A zero here may be a cancellation below the working precision: undecided.
  if (mpfr_zero_p(v.get())) return std::nullopt;
  return mpfr_sgn(v.get()) > 0 ? 1 : -1;
}

}  // namespace ov::sym
