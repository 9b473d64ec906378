// The one-argument functions of the high-precision evaluator, on the real line with MPFR
// and off it with MPC, each with the error its result inherits from its argument's.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sym/precise_eval.h"

namespace ov::sym {

namespace {

using FK = FunctionKind;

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

// The error of f(a) from an error of a, given log2 of a bound on |f'| near a (times 2).
double propagated(double derivative, double error) { return log2_product(derivative + 1.0, error); }

// tan, sec, csc, cot and tanh, on the real line or off it: |f'| <= |numerator| / |D|² with
// D = cos (tan, sec), sin (csc, cot) or cosh (tanh), valid while the disc of a's error keeps
// D within a quarter of D(a), so away from the poles: |D(w) - D(a)| <= 1.14 M eps there,
// with M = cosh(|Im a|) for cos and sin and cosh(Re a) for cosh, which also bounds the
// numerators |sin| and |cos| of sec' and csc'.
double reciprocal_function_error(FK kind, const Bounded& a) {
  const double eps = a.error();
  if (eps == kExact) return kExact;
  if (eps > -3.0) return kUnknown;
  Bounded d(64), m(64);
  if (kind == FK::Tanh) {
    mpc_cosh(d.z(), a.z(), MPC_RNDNN);
    mpfr_cosh(m.re(), a.re(), MPFR_RNDU);
  } else {
    (kind == FK::Tan || kind == FK::Sec ? mpc_cos : mpc_sin)(d.z(), a.z(), MPC_RNDNN);
    mpfr_cosh(m.re(), a.im(), MPFR_RNDU);
  }
  const double growth = m.re_magnitude() + 0.19;  // log2(1.14 M)
  if (eps + growth + 2.0 > d.magnitude()) return kUnknown;
  const double numerator = (kind == FK::Sec || kind == FK::Csc) ? growth : 0.0;
  // 1/|D(w)|² <= (16/9)/|D(a)|², within the factor 2 of propagated()
  return propagated(numerator - 2 * d.magnitude(), eps);
}

// The error f(a) inherits from a's on the real line. Kinds whose slope is at most 1
// everywhere pass it on unchanged; the others take a bound on the slope at a, valid while
// the error is small against the distance to where the function turns steep.
double real_function_error(FK kind, const Bounded& a) {
  Bounded slope(64);
  mpfr_ptr d = slope.re();
  mpfr_srcptr arg = a.re();
  switch (kind) {
    case FK::Sin:
    case FK::Cos:
    case FK::Atan:
    case FK::Tanh:
    case FK::Abs: return a.re_error;
    case FK::Tan:
    case FK::Sec:
    case FK::Cot:
    case FK::Csc: return reciprocal_function_error(kind, a);
    case FK::Asin:
    case FK::Acos: {  // |f'| = 1 / sqrt(1 - a²) <= 1 / sqrt(1 - |a|), steep near ±1
      mpfr_abs(d, arg, MPFR_RNDN);
      mpfr_ui_sub(d, 1, d, MPFR_RNDN);
      const double room = slope.re_magnitude();  // log2(1 - |a|)
      return a.re_error > room - 2.0 ? kUnknown : propagated(-0.5 * room, a.re_error);
    }
    case FK::Exp:
    case FK::Sinh:
    case FK::Cosh:  // |f'| <= exp(a) or cosh(a), within a factor 1.14 over an error of 1/8
      (kind == FK::Exp ? mpfr_exp : mpfr_cosh)(d, arg, MPFR_RNDN);
      return a.re_error > -3.0 ? kUnknown : propagated(slope.re_magnitude(), a.re_error);
    case FK::Log:  // |f'| = 1/|a|, steep within |a| of 0
      return a.re_error > a.re_magnitude() - 2.0 ? kUnknown
                                                 : propagated(-a.re_magnitude(), a.re_error);
  }
  return kUnknown;
}

// log2 |z - c| and log2 |z - c i| for a real c.
double log2_distance(const Bounded& z, long c) {
  Bounded d(64);
  mpfr_sub_si(d.re(), z.re(), c, MPFR_RNDN);
  mpfr_set(d.im(), z.im(), MPFR_RNDN);
  return d.magnitude();
}

double log2_distance_imaginary(const Bounded& z, long c) {
  Bounded d(64);
  mpfr_set(d.re(), z.re(), MPFR_RNDN);
  mpfr_sub_si(d.im(), z.im(), c, MPFR_RNDN);
  return d.magnitude();
}

// Whether the disc of the argument's error reaches across a branch cut, where the function
// jumps. A real argument with a real error stays on its side of a cut along the real line.
bool crosses_branch_cut(FK kind, const Bounded& a) {
  if (a.is_real() && kind != FK::Atan) return false;
  const double eps = a.error();
  const bool near_real_axis = a.im_magnitude() <= eps;
  switch (kind) {
    case FK::Log: return near_real_axis && mpfr_sgn(a.re()) < 0;  // the negative reals
    case FK::Asin:
    case FK::Acos:  // the reals beyond ±1
      return near_real_axis && log2_sum(a.re_magnitude(), eps) >= 0;
    case FK::Atan:  // the imaginary axis beyond ±i
      return a.re_magnitude() <= eps && log2_sum(a.im_magnitude(), eps) >= 0;
    default: return false;
  }
}

// The error f(a) inherits from a's off the real line, from a bound on |f'| over the disc of
// a's error: its value at a doubled, where the disc keeps well away from poles, branch
// points and cuts; entire functions take their growth along the imaginary or real axis.
double complex_function_error(FK kind, const Bounded& a) {
  const double eps = a.error();
  if (eps == kExact) return kExact;
  if (crosses_branch_cut(kind, a)) return kUnknown;
  Bounded slope(64);
  switch (kind) {
    case FK::Sin:
    case FK::Cos:  // |f'| <= cosh(|Im a| + eps) <= 1.14 cosh(Im a) for eps <= 1/8
    case FK::Sinh:
    case FK::Cosh:  // |f'| <= cosh(|Re a| + eps)
      if (eps > -3.0) return kUnknown;
      mpfr_cosh(slope.re(), (kind == FK::Sin || kind == FK::Cos) ? a.im() : a.re(), MPFR_RNDU);
      return propagated(slope.re_magnitude(), eps);
    case FK::Exp:  // |exp'| = exp(Re a)
      if (eps > -3.0) return kUnknown;
      return propagated(mpfr_get_d(a.re(), MPFR_RNDU) * std::numbers::log2e, eps);
    case FK::Log:  // |f'| = 1/|a|, steep within |a| of 0
      if (eps > a.magnitude() - 2.0) return kUnknown;
      return propagated(-a.magnitude(), eps);
    case FK::Asin:
    case FK::Acos: {  // |f'| = 1/|sqrt((1 - a)(1 + a))|, steep near the branch points ±1
      const double d_one = log2_distance(a, 1), d_minus_one = log2_distance(a, -1);
      if (eps > std::min(d_one, d_minus_one) - 2.0) return kUnknown;
      return propagated(-0.5 * (d_one + d_minus_one), eps);
    }
    case FK::Atan: {  // |f'| = 1/|(a - i)(a + i)|, steep near the branch points ±i
      const double d_i = log2_distance_imaginary(a, 1), d_minus_i = log2_distance_imaginary(a, -1);
      if (eps > std::min(d_i, d_minus_i) - 2.0) return kUnknown;
      return propagated(-(d_i + d_minus_i), eps);
    }
    case FK::Tan:
    case FK::Sec:
    case FK::Csc:
    case FK::Cot:
    case FK::Tanh: return reciprocal_function_error(kind, a);
    case FK::Abs: return eps;  // ||a + d| - |a|| <= |d|
  }
  return kUnknown;
}

// f(a) through MPC; sec, csc and cot as reciprocals, whose first rounding is added to the
// error by the caller.
int complex_value(FK kind, mpc_ptr out, mpc_srcptr a) {
  switch (kind) {
    case FK::Sin: return mpc_sin(out, a, MPC_RNDNN);
    case FK::Cos: return mpc_cos(out, a, MPC_RNDNN);
    case FK::Tan: return mpc_tan(out, a, MPC_RNDNN);
    case FK::Sec: mpc_cos(out, a, MPC_RNDNN); return mpc_ui_div(out, 1, out, MPC_RNDNN);
    case FK::Csc: mpc_sin(out, a, MPC_RNDNN); return mpc_ui_div(out, 1, out, MPC_RNDNN);
    case FK::Cot: mpc_tan(out, a, MPC_RNDNN); return mpc_ui_div(out, 1, out, MPC_RNDNN);
    case FK::Asin: return mpc_asin(out, a, MPC_RNDNN);
    case FK::Acos: return mpc_acos(out, a, MPC_RNDNN);
    case FK::Atan: return mpc_atan(out, a, MPC_RNDNN);
    case FK::Sinh: return mpc_sinh(out, a, MPC_RNDNN);
    case FK::Cosh: return mpc_cosh(out, a, MPC_RNDNN);
    case FK::Tanh: return mpc_tanh(out, a, MPC_RNDNN);
    case FK::Exp: return mpc_exp(out, a, MPC_RNDNN);
    case FK::Log: return mpc_log(out, a, MPC_RNDNN);
    case FK::Abs: break;  // real-valued: the caller's
  }
  return 0;
}

bool is_reciprocal(FK kind) { return kind == FK::Sec || kind == FK::Csc || kind == FK::Cot; }

// A value that came out infinite: at an exact argument a pole, at a rounded one an
// argument that may lie anywhere near the pole.
bool at_pole(const Bounded& a, Bounded& out) {
  if (a.error() == kExact) return false;
  mpc_set_ui(out.z(), 0, MPC_RNDNN);
  out.re_error = out.im_error = kUnknown;
  return true;
}

}  // namespace

bool in_real_domain(FK kind, const Bounded& a) {
  if (!a.is_real()) return false;
  switch (kind) {
    case FK::Asin:
    case FK::Acos: return mpfr_cmpabs_ui(a.re(), 1) <= 0;
    case FK::Log: return mpfr_sgn(a.re()) >= 0;
    default: return true;
  }
}

bool real_function(FK kind, const Bounded& a, Bounded& out) {
  const int ternary = mpfr_function(kind)(out.re(), a.re(), MPFR_RNDN);
  if (!mpfr_number_p(out.re())) return at_pole(a, out);  // csc(0), cot(0), log(0)
  out.re_error = real_function_error(kind, a);
  out.rounded_re(ternary);
  return true;
}

bool complex_function(FK kind, Bounded& a, Bounded& out) {
  if (kind == FK::Abs) {
    out.re_error = a.error();
    out.rounded_re(mpc_abs(out.re(), a.z(), MPFR_RNDN));
    return true;
  }
  // On the cut beyond +1 asin and acos take their values from below, as computer algebra
  // systems do (asin(8) = pi/2 - 2.77i, acos(2) = 1.32i); beyond -1 from above.
  if ((kind == FK::Asin || kind == FK::Acos) && a.is_real() && mpfr_sgn(a.re()) > 0) {
    mpfr_setsign(a.im(), a.im(), 1, MPFR_RNDN);
  }
  const int ternary = complex_value(kind, out.z(), a.z());
  if (!mpfr_number_p(out.re()) || !mpfr_number_p(out.im())) return at_pole(a, out);
  const double inherited = complex_function_error(kind, a);
  out.re_error = out.im_error = inherited;
  if (is_reciprocal(kind)) out.add_error(log2_product(out.magnitude(), 2.0 - out.precision()));
  out.rounded(ternary);
  return true;
}

}  // namespace ov::sym
