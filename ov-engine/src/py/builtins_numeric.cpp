// abs, float, int and Fraction, and the readers of integer and fraction text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "coerce/parse_float_text.h"
#include "unicode/unicode.h"
#include "num/exact.h"
#include "num/number_text.h"
#include "py/builtins.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/hooks.h"
#include "py/repr.h"

namespace ov::py {

namespace {

using num::BigInt;
using num::Rational;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Refuses an empty run, which is how "1/", "/2" and a lone "." come to be rejected by the readers
// below.
bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

// The value of a run of ASCII digits.
BigInt digits_value(std::string_view digits) {
  // The largest 18-digit run, 10**18 - 1, is below 2**63, so n cannot overflow.
  if (digits.size() <= 18) {  // fits 64 bits
    long n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return BigInt(n);
  }
  BigInt n;
  // The result code is not read, so callers must have checked that the text is all digits. The
  // copy supplies the terminating null that a string_view lacks.
  mpz_set_str(n.get_mpz_t(), std::string(digits).c_str(), 10);
  return n;
}

BigInt power_of_ten(uint64_t exponent) {
  BigInt p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
  return p;
}

// int() of a double: NaN and infinities are refused with int()'s own errors.
PyResult<PyValue> int_of_double(double d) {
  // Both tests must come before f64_to_int_value, which answers NaN and infinities with a
  // different error.
  if (std::isnan(d)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(d)) return overflow_error();
  return f64_to_int_value(d);
}

// int() of a str: [sign]digits with single underscores between digits, white
// space around.
PyResult<PyValue> int_of_text(const PyValue& arg) {
  std::string_view body = unicode::trim_white_space(str_text(arg));
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  auto invalid = [&arg] {
    return value_error("invalid literal for int() with base 10: " + value_repr(arg));
  };
  // Refusing an underscore at either end also guarantees that body[i - 1] exists in the loop. The
  // sign is already gone, so "-_1" fails here too.
  if (body.empty() || body.front() == '_' || body.back() == '_') return invalid();
  std::string digits;
  digits.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '_') {
      if (body[i - 1] == '_') return invalid();
    } else if (is_digit(body[i])) {
      digits.push_back(body[i]);
    } else {
      return invalid();
    }
  }
  // Counts digits only, without sign or underscores but with leading zeros, and runs before the
  // costly conversion.
  if (digits.size() > num::kIntMaxStrDigits) {
    return value_error("Exceeds the limit (" + std::to_string(num::kIntMaxStrDigits) +
                       " digits) for integer string conversion: value has " +
                       std::to_string(digits.size()) +
                       " digits; use sys.set_int_max_str_digits() to increase the limit");
  }
  BigInt n = digits_value(digits);
  if (negative) n = -n;
  return bigint_to_value(std::move(n));
}

// The exponent of a decimal literal: [sign]digits within the signed 64-bit range.
std::optional<int64_t> parse_exponent(std::string_view s) {
  bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  if (!all_digits(s)) return std::nullopt;
  uint64_t magnitude = 0;
  // The text is known to be all digits, so parsing cannot stop early and end needs no check. ec
  // catches values beyond 64 unsigned bits.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // The negative side reaches one further, to 2**63, the magnitude of INT64_MIN.
  const uint64_t limit = negative ? uint64_t{1} << 63 : INT64_MAX;
  if (ec != std::errc() || magnitude > limit) return std::nullopt;
  // Negating while still unsigned avoids signed overflow when the magnitude is 2**63.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// digits[.digits][(e|E)[sign]digits], at least one mantissa digit: the exact value.
PyResult<std::optional<Rational>> parse_decimal(std::string_view s) {
  using R = std::optional<Rational>;
  // An empty optional means the text is not a decimal, and the caller words that error. A failed
  // result is kept for a power of ten out of range.
  size_t exponent_at = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, exponent_at);
  int64_t exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::optional<int64_t> e = parse_exponent(s.substr(exponent_at + 1));
    if (!e) return R();
    exponent = *e;
  }
  size_t point = mantissa.find('.');
  std::string digits(mantissa.substr(0, point));
  int64_t fraction_digits = 0;
  if (point != std::string_view::npos) {
    // The point is removed by joining both sides and counting the digits after it. "1.25e1" gives
    // digits "125" and power 1 - 2 = -1, so 125/10, which reduces to 25/2.
    std::string_view after = mantissa.substr(point + 1);
    digits.append(after);
    fraction_digits = static_cast<int64_t>(after.size());
  }
  // Testing the joined text allows ".5" and "5." but refuses a second point, since "1.2.3" leaves
  // one in the digits.
  if (!all_digits(digits)) return R();

  int64_t power;
  // The limit applies to the shifted power, so "1.5e100001" passes with power 100000. It bounds
  // the size of power_of_ten, and the checked subtraction covers exponents near INT64_MIN.
  if (__builtin_sub_overflow(exponent, fraction_digits, &power) || power < -100000 ||
      power > 100000) {
    return unsupported_error("a decimal exponent beyond 100000");
  }
  BigInt m = digits_value(digits);
  if (power >= 0) return R(Rational(BigInt(m * power_of_ten(static_cast<uint64_t>(power)))));
  Rational q(m, power_of_ten(static_cast<uint64_t>(-power)));
  // GMP does not reduce a fraction built from two integers, and its arithmetic and comparisons
  // expect lowest terms.
  q.canonicalize();
  return R(std::move(q));
}

}  // namespace

PyResult<PyValue> f64_to_int_value(double d) {
  // Also keeps NaN and infinities away from the cast below, which is undefined for them.
  if (!std::isfinite(d)) return unsupported_error("an integer beyond 64 bits");
  // Below 9.2e18 the truncated value fits 64 bits; beyond, every double is an integer.
  if (std::fabs(d) < 9.2e18) return PyValue::from_int(static_cast<int64_t>(d));
  return normalize_bigint(num::bigint_from_double(d));
}

PyResult<PyValue> builtin_abs(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool: return PyValue::from_int(v.as_bool());
    case PyValueTag::Int: {
      int64_t i = v.as_int();
      // INT64_MIN has no positive counterpart in 64 bits, so it is negated as a big int and gives
      // 9223372036854775808.
      if (i == INT64_MIN) return normalize_bigint(BigInt(-BigInt(static_cast<long>(i))));
      return PyValue::from_int(i < 0 ? -i : i);
    }
    case PyValueTag::BigInt: return normalize_bigint(BigInt(abs(bigint_of(v))));
    case PyValueTag::Float: return PyValue::from_float(std::fabs(v.as_float()));
    case PyValueTag::Complex: {
      // hypot gives inf for an infinite part even beside a NaN.
      double modulus = std::hypot(v.real(), v.imag());
      // An infinite modulus from finite parts is an overflow: 1.5e308 in both parts gives about
      // 2.1e308, above the largest double. An infinity already in the input is returned as the
      // result.
      if (std::isinf(modulus) && std::isfinite(v.real()) && std::isfinite(v.imag())) {
        return overflow_error();
      }
      return PyValue::from_float(modulus);
    }
    case PyValueTag::Fraction: return make_fraction(Rational(abs(fraction_of(v))));
    case PyValueTag::Mpf: return PyValue::from_float(std::fabs(mpf_to_f64(v)));
    default: return type_error("unsupported operand for abs");
  }
}

PyResult<PyValue> builtin_float(const PyValue& v) {
  if (v.is(PyValueTag::Str)) {
    std::optional<double> d = coerce::parse_float_text(str_text(v));
    if (!d) return value_error("could not convert string to float: " + value_repr(v));
    return PyValue::from_float(*d);
  }
  PY_TRY(double d, value_to_f64(v));
  return PyValue::from_float(d);
}

PyResult<PyValue> builtin_int(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool: return PyValue::from_int(v.as_bool());
    case PyValueTag::Int:
    case PyValueTag::BigInt: return v;
    case PyValueTag::Float: return int_of_double(v.as_float());
    // Truncation is toward zero, so -7/2 gives -3, not -4.
    case PyValueTag::Fraction: return normalize_bigint(num::trunc(fraction_of(v)));
    case PyValueTag::Str: return int_of_text(v);
    case PyValueTag::Expr: {
      // A rational value is truncated exactly. Only when there is none does the expression go
      // through a double, with the NaN and infinity errors of int_of_double.
      if (std::optional<Rational> q = expr_number(v)) return normalize_bigint(num::trunc(*q));
      PY_TRY(double d, value_to_f64(v));
      return int_of_double(d);
    }
    case PyValueTag::Mpf: return int_of_double(mpf_to_f64(v));
    default: return type_error("unsupported operand for int");
  }
}

PyResult<PyValue> builtin_fraction(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Float: {
      // Takes the exact binary value, so 0.1 gives 3602879701896397/36028797018963968, not 1/10.
      // The text "0.1" does give 1/10.
      PY_TRY(Rational q, float_to_rational(v.as_float()));
      return make_fraction(std::move(q));
    }
    case PyValueTag::Str: {
      PY_TRY(Rational q, parse_fraction(str_text(v)));
      return make_fraction(std::move(q));
    }
    case PyValueTag::Fraction: return v;  // immutable: the same value will do
    case PyValueTag::Bool:
    case PyValueTag::Int:
    // The dereference relies on value_to_rational having an answer for each of these three kinds.
    case PyValueTag::BigInt: return make_fraction(*value_to_rational(v));
    default: return type_error("argument should be a string or a Rational instance");
  }
}

PyResult<Rational> parse_fraction(std::string_view text) {
  std::string_view body = unicode::trim_white_space(text);
  bool negative = false;
  // One sign is taken off the front and applied to the finished value at the end. The parts after
  // it must be unsigned, so "-3/4" is read but "3/-4" is not.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // Captures the whole text, not body, so the message quotes the sign and white space as given.
  auto invalid = [text] { return value_error("Invalid literal for Fraction: " + num::str_repr(text)); };

  Rational q;
  if (size_t slash = body.find('/'); slash != std::string_view::npos) {
    std::string_view numerator = body.substr(0, slash), denominator = body.substr(slash + 1);
    // Both sides are checked before the zero test, so "x/0" is an invalid literal rather than a
    // division by zero.
    if (!all_digits(numerator) || !all_digits(denominator)) return invalid();
    BigInt d = digits_value(denominator);
    // Must precede the construction, because GMP cannot canonicalize a zero denominator.
    if (d == 0) return zero_division_error();
    q = Rational(digits_value(numerator), d);
    q.canonicalize();
  } else {
    PY_TRY(std::optional<Rational> decimal, parse_decimal(body));
    if (!decimal) return invalid();
    q = std::move(*decimal);
  }
  if (negative) q = -q;
  return q;
}

}  // namespace ov::py
