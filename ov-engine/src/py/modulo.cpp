// The script's % with Python's floor semantics: the result takes the divisor's sign.
#include <cmath>

#include "py/arith.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/hooks.h"

namespace ov::py {

namespace {

using num::BigInt;
using num::Rational;

// Python's float % for two doubles:
//   7.5 % 2 -> 1.5    -7.5 % 2 -> 0.5    7.5 % -2 -> -0.5
//   -0.0 % 5 -> 0.0   0.0 % -5 -> -0.0   inf % y -> nan    x % inf -> x or inf
PyResult<PyValue> float_mod(double x, double y) {
  // Tested first because fmod by zero would quietly give NaN instead of an error.
  if (y == 0.0) return zero_division_error();
  double m = std::fmod(x, y);
  if (m != 0.0) {
    // fmod keeps the sign of x, so one step of y moves a remainder of the wrong sign over: -7.5 %
    // 2 has m = -1.5, then 0.5. A NaN also enters this branch and stays NaN.
    if (std::signbit(m) != std::signbit(y)) m += y;
  } else {
    m = std::copysign(0.0, y);
  }
  return PyValue::from_float(m);
}

bool is_integer_kind(const PyValue& v) { return v.is_small_int() || v.is(PyValueTag::BigInt); }

bool is_real_kind(const PyValue& v) { return v.is_real_number() || v.is(PyValueTag::Mpf); }

}  // namespace

PyResult<PyValue> op_mod(const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int()) {
    int64_t x = a.small_int(), y = b.small_int();
    if (y == 0) return zero_division_error();
    // The quotient of INT64_MIN and -1 does not fit int64, which makes x % y undefined, so this
    // must come before the division.
    if (y == -1) return PyValue::from_int(0);  // also INT64_MIN % -1
    int64_t r = x % y;
    // C++ division truncates toward zero: -7 % 2 leaves r = -1, corrected to 1. The signs differ
    // here, so the addition cannot overflow.
    if (r != 0 && ((r < 0) != (y < 0))) r += y;
    return PyValue::from_int(r);
  }
  if (is_integer_kind(a) && is_integer_kind(b)) {
    BigInt x = *value_to_bigint(a), y = *value_to_bigint(b);
    if (sgn(y) == 0) return zero_division_error();
    BigInt r;
    // Truncating division again, with the same sign correction as for small integers.
    mpz_tdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
    if (sgn(r) != 0 && sgn(r) != sgn(y)) r += y;
    return normalize_bigint(std::move(r));
  }
  auto is_exact = [](const PyValue& v) {
    return is_integer_kind(v) || v.is(PyValueTag::Fraction);
  };
  // Both sides must be exact here; a Fraction paired with a float is left to the float rule below.
  if ((a.is(PyValueTag::Fraction) || b.is(PyValueTag::Fraction)) && is_exact(a) && is_exact(b)) {
    Rational x = *value_to_rational(a), y = *value_to_rational(b);
    if (sgn(y) == 0) return zero_division_error();
    Rational quotient = x / y;
    BigInt floor;
    // Flooring the exact quotient gives the divisor's sign without a correction: for -1/2 % 1/3
    // the quotient is -3/2, its floor -2, and the result -1/2 + 2/3 = 1/6.
    mpz_fdiv_q(floor.get_mpz_t(), quotient.get_num_mpz_t(), quotient.get_den_mpz_t());
    return make_fraction(Rational(x - y * floor));
  }
  bool fraction_with_float = (a.is(PyValueTag::Fraction) && b.is(PyValueTag::Float)) ||
                             (a.is(PyValueTag::Float) && b.is(PyValueTag::Fraction));
  if (fraction_with_float || (is_real_kind(a) && is_real_kind(b))) {
    PY_TRY(double x, value_to_f64(a));
    PY_TRY(double y, value_to_f64(b));
    return float_mod(x, y);
  }
  return unsupported_operand("%");
}

}  // namespace ov::py
