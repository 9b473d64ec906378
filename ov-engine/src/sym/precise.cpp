// Constant expressions evaluated at increasing MPFR precision until the error bound of
// sym/precise_eval.h leaves the value known: the checked value of the evaluators, the sign
// of a value that leaves the double range or cancels (exp(-1000), exp(800) - exp(799)),
// and trigonometric functions of arguments too large for a double to hold to a fraction
// of their period (sin(92943427327048217111)).
#include "sym/precise.h"

#include <algorithm>
#include <optional>

#include "sym/precise_eval.h"

namespace ov::sym {

namespace {

using Kind = PreciseValue::Kind;

// The checked value starts low, since most values settle at once; the sign works at one
// fixed precision; a trigonometric argument may ask for many bits (an integer of 4000
// digits needs about 13300).
constexpr mpfr_prec_t kCheckPrecision = 128;
constexpr mpfr_prec_t kCheckMaxPrecision = 4096;
constexpr mpfr_prec_t kSignPrecision = 512;
constexpr mpfr_prec_t kTrigMaxPrecision = 1 << 15;

// Below half the smallest subnormal double: a part known to within this is known to a
// double, whatever its size.
constexpr double kBelowDoubles = -1075;

// The bound a part needs for its double to be known: 60 bits below its size, or below
// the doubles altogether.
double needed(double magnitude) { return std::max(magnitude - 60.0, kBelowDoubles); }

bool may_be_zero(double magnitude, double error) { return error >= magnitude; }

// The double of a known part; +0.0 for one within its bound of 0, whose sign is rounding's.
double part_double(mpfr_srcptr part, double error) {
  if (may_be_zero(log2_abs(part), error)) return 0.0;
  return mpfr_get_d(part, MPFR_RNDN);
}

// What one evaluation tells: a value, or nothing yet. An imaginary part within its bound
// of 0 counts as 0 once that bound lies below the real part's double rounding (csc(asin(8))
// = -1/8 ± 2^-127 i at 128 bits); at the last precision, whatever the bound. A value
// within its bound of 0 at the last precision is reported as such.
std::optional<PreciseValue> settle(const Bounded& v, bool last) {
  const bool re_known = v.re_error < needed(v.re_magnitude());
  const bool im_known = v.im_error < needed(v.im_magnitude());
  const bool im_negligible =
      may_be_zero(v.im_magnitude(), v.im_error) && v.im_error < needed(v.re_magnitude());
  const double re = part_double(v.re(), v.re_error);
  if (re_known && (v.is_real() || im_negligible)) return PreciseValue{Kind::Real, re, 0.0};
  if (re_known && im_known) {
    const double im = part_double(v.im(), v.im_error);
    if (im == 0) return PreciseValue{Kind::Real, re, 0.0};
    return PreciseValue{Kind::Complex, re, im};
  }
  if (!last) return std::nullopt;
  const bool im_may_be_zero = v.im_error < kUnknown && may_be_zero(v.im_magnitude(), v.im_error);
  if (re_known && im_may_be_zero) return PreciseValue{Kind::Real, re, 0.0};
  if (im_may_be_zero && v.re_error < kUnknown && may_be_zero(v.re_magnitude(), v.re_error)) {
    return PreciseValue{Kind::NearZero};
  }
  return PreciseValue{Kind::Unsettled};
}

PreciseValue settle_from(const Expr& e, const SymbolLookup& lookup, mpfr_prec_t first,
                         mpfr_prec_t last) {
  for (mpfr_prec_t precision = first;; precision *= 2) {
    Bounded v(precision);
    if (!PreciseEvaluator(precision, lookup).eval(e, v)) return PreciseValue{Kind::NoValue};
    if (std::optional<PreciseValue> value = settle(v, precision >= last)) return *value;
  }
}

// Whether the bound leaves the sign of a nonzero real part certain.
bool sign_is_certain(const Bounded& v) {
  return !mpfr_zero_p(v.re()) && v.re_error < v.re_magnitude() - 1.0;
}

}  // namespace

PreciseValue sym_value_precise(const Expr& e, const SymbolLookup& lookup) {
  return settle_from(e, lookup, kCheckPrecision, kCheckMaxPrecision);
}

std::optional<int> sym_sign_precise(const Expr& e) {
  Bounded v(kSignPrecision);
  if (!PreciseEvaluator(kSignPrecision, NoSymbols{}).eval(e, v)) return std::nullopt;
  // What is left of a cancellation is rounding, not a sign: a part within its bound of 0
  // (an exact zero such as sqrt(2)*sqrt(5) - sqrt(10)) or with no bound has none.
  if (v.im_error == kUnknown) return 0;
  if (!may_be_zero(v.im_magnitude(), v.im_error)) return std::nullopt;  // off the real line
  if (!sign_is_certain(v)) return 0;
  return mpfr_sgn(v.re()) > 0 ? 1 : -1;
}

std::optional<double> sym_trig_precise(const Expr& call, const SymbolLookup& lookup) {
  if (!call.is(ExprKind::Function) || !is_trigonometric(call.function())) return std::nullopt;
  const PreciseValue v = settle_from(call, lookup, kSignPrecision, kTrigMaxPrecision);
  if (v.kind != Kind::Real) return std::nullopt;
  return v.re;
}

}  // namespace ov::sym
