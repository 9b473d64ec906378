// The arithmetic rule of mpf operands, which + - * / ** try before every other
// rule: both operands as high-precision numbers, the operation at kMpfWorkBits
// (ties to even), and the result rounded once to a float.
#include <cmath>
#include <string>

#include "py/hooks.h"
#include "pympf/mpf_operand.h"
#include "support/defect.h"

namespace ov::py {

namespace {

using WorkNumber = FixedMpfr<kMpfWorkBits>;

// Whole exponents below this magnitude are raised exactly, whatever the base's sign.
constexpr double kWholePowerLimit = 1e9;

// Special cases, in the order they are decided:
//   whole b, |b| < 1e9:   0 ** negative -> ZeroDivision; NaN ** 0 -> 1 (empty product);
//                         a ** -n -> 1 / (a ** n), two roundings
//   other b (fractional, huge, NaN, +-inf), by the base:
//     NaN or positive     -> MPFR's general power (1 ** NaN is 1, as for floats)
//     zero                -> ZeroDivision for negative b or -inf, else 0 (0 ** NaN too)
//     negative            -> no real value: Unsupported
PyStatus mpf_power(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) {
  if (mpfr_integer_p(b)) {
    double e = mpfr_get_d(b, MPFR_RNDN);
    if (std::fabs(e) < kWholePowerLimit) {
      auto n = static_cast<long>(e);
      if (n >= 0) {
        mpfr_pow_ui(r, a, static_cast<unsigned long>(n), MPFR_RNDN);
        return Unit{};
      }
      if (mpfr_zero_p(a)) return zero_division_error();
      WorkNumber power;
      mpfr_pow_ui(power.get(), a, static_cast<unsigned long>(-n), MPFR_RNDN);
      mpfr_ui_div(r, 1, power.get(), MPFR_RNDN);
      return Unit{};
    }
  }
  if (mpfr_nan_p(a) || mpfr_sgn(a) > 0) {
    mpf_thread_constants();
    mpfr_pow(r, a, b, MPFR_RNDN);
    return Unit{};
  }
  if (mpfr_zero_p(a)) {
    if (!mpfr_nan_p(b) && mpfr_sgn(b) < 0) return zero_division_error();
    mpfr_set_zero(r, 1);
    return Unit{};
  }
  return unsupported_error("a complex power (mpc) of a negative mpf");
}

PyStatus apply(std::string_view op, mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) {
  if (op == "+") {
    mpfr_add(r, a, b, MPFR_RNDN);
  } else if (op == "-") {
    mpfr_sub(r, a, b, MPFR_RNDN);
  } else if (op == "*") {
    mpfr_mul(r, a, b, MPFR_RNDN);
  } else if (op == "/") {
    // A NaN or infinite divisor divides as MPFR defines (x / inf is 0).
    if (mpfr_zero_p(b)) return zero_division_error();
    mpfr_div(r, a, b, MPFR_RNDN);
  } else if (op == "**") {
    return mpf_power(r, a, b);
  } else {
    internal_defect("the mpf rule was given the operator '" + std::string(op) + "'");
  }
  return Unit{};
}

}  // namespace

PyResult<PyValue> mpf_binary_op(const PyValue& a, const PyValue& b, std::string_view op) {
  if (!a.is(PyValueTag::Mpf) && !b.is(PyValueTag::Mpf)) return Declined{};
  // Complex operands go on to the complex rules (as doubles).
  if (a.is(PyValueTag::Complex) || b.is(PyValueTag::Complex)) return Declined{};
  ConvertScratch scratch_a, scratch_b;
  mpfr_srcptr x = mpf_operand(a, scratch_a);
  mpfr_srcptr y = mpf_operand(b, scratch_b);
  if (x == nullptr || y == nullptr) {
    return type_error("unsupported operand type(s) for " + std::string(op));
  }
  WorkNumber r;
  PyStatus status = apply(op, r.get(), x, y);
  if (status.failed()) return std::move(status).take_error();
  return PyValue::from_float(mpf_to_f64(r.get()));
}

}  // namespace ov::py
