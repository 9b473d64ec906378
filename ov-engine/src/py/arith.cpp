/*
 * Implements + - * / **, unary minus and += on PyValue operands. The binary operators try their
 * rules in a fixed order: foreign kinds (Expr, Poly, mpf) first, then number kinds, and for + - *
 * also lists, sets, text and tuples. A rule that does not fit returns Declined or is skipped and
 * the next one is tried, while a real error is returned at once; when nothing fits, the result is
 * an unsupported-operand error. Integers stay in 64 bits while the result fits and move to BigInt
 * on overflow, and power and division rules share float_pow, complex_pow and complex_div.
 */
#include "py/arith.h"

#include <cmath>
#include <optional>

#include "num/exact.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/hooks.h"
#include "py/size_limit.h"
#include "py/work_limit.h"

namespace ov::py {

PyError unsupported_operand(std::string_view op) {
  return type_error("unsupported operand for " + std::string(op));
}

namespace {

using num::BigInt;
using num::Rational;

enum class Op { Add, Sub, Mul };

constexpr const char* op_text(Op op) {
  switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
  }
  return "?";
}

// The kinds that take the float rule: bool, int, big int, float, mpf.
bool is_number(const PyValue& v) { return v.is_real_number() || v.is(PyValueTag::Mpf); }

// Such a pair is exact on one side only, so the callers turn both operands into floats and start
// the operator again with them.
bool is_fraction_with_float(const PyValue& a, const PyValue& b) {
  return (a.is(PyValueTag::Fraction) && b.is(PyValueTag::Float)) ||
         (a.is(PyValueTag::Float) && b.is(PyValueTag::Fraction));
}

bool either(const PyValue& a, const PyValue& b, PyValueTag tag) { return a.is(tag) || b.is(tag); }

// The return type T matters for BigInt and Rational: GMP's C++ operators yield lazy expression
// objects that refer to their operands, and returning T evaluates them into a value of its own.
template <class T>
T apply(Op op, const T& x, const T& y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    case Op::Mul: return x * y;
  }
  return x;
}

// Gives nothing on overflow, so that the caller can redo the operation in BigInt: INT64_MAX + 1
// gives nullopt, not a wrapped negative number.
std::optional<int64_t> checked(Op op, int64_t x, int64_t y) {
  int64_t r;
  bool overflow = op == Op::Add   ? __builtin_add_overflow(x, y, &r)
                  : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                  : __builtin_mul_overflow(x, y, &r);
  if (overflow) return std::nullopt;
  return r;
}

// Declared ahead because number_rules calls back into it once it has turned a Fraction and a float
// into two floats. That second call takes the float shortcut, so the recursion ends after one
// step.
PyResult<PyValue> binary_op(Op op, const PyValue& a, const PyValue& b);

// The rules that + - * share for numbers; declines when no number rule applies.
PyResult<PyValue> number_rules(Op op, const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int()) {
    if (std::optional<int64_t> r = checked(op, a.small_int(), b.small_int())) {
      return PyValue::from_int(*r);
    }
    // Two 64-bit operands give at most 128 bits: no size cap needed.
    BigInt x(static_cast<long>(a.small_int())), y(static_cast<long>(b.small_int()));
    return normalize_bigint(BigInt(apply(op, x, y)));
  }
  if (a.is(PyValueTag::Float) && b.is(PyValueTag::Float)) {  // the float rule, directly
    return PyValue::from_float(apply(op, a.as_float(), b.as_float()));
  }
  if ((a.is(PyValueTag::Float) && b.is_small_int()) || (a.is_small_int() && b.is(PyValueTag::Float))) {
    // a float with an int or bool: the float rule on the int's double, as below, directly
    return PyValue::from_float(apply(op, value_to_f64(a).value(), value_to_f64(b).value()));
  }
  if (either(a, b, PyValueTag::BigInt)) {
    // Both operands must convert to an integer for this rule to hold. When one does not, control
    // falls through to the complex, Fraction and float rules below.
    std::optional<BigInt> x = value_to_bigint(a), y = value_to_bigint(b);
    if (x && y) {
      BigInt r = apply(op, *x, *y);
      // A product can be as long as both operands together, while a sum or difference is at most
      // one bit longer than the larger one, so the product takes a different way into a PyValue.
      if (op == Op::Mul) return bigint_to_value(std::move(r));
      return normalize_bigint(std::move(r));
    }
  }
  if (either(a, b, PyValueTag::Complex)) {
    auto x = value_to_complex(a), y = value_to_complex(b);
    if (x && y) {
      auto [p, q] = *x;
      auto [r, s] = *y;
      switch (op) {
        case Op::Add: return PyValue::from_complex(p + r, q + s);
        case Op::Sub: return PyValue::from_complex(p - r, q - s);
        // (1+2i) * (3+4i) has the real part 1*3 - 2*4 = -5 and the imaginary part 1*4 + 2*3 = 10.
        case Op::Mul: return PyValue::from_complex(p * r - q * s, p * s + q * r);
      }
    }
  }
  if (either(a, b, PyValueTag::Fraction)) {
    std::optional<Rational> x = value_to_rational(a), y = value_to_rational(b);
    if (x && y) return make_fraction(apply(op, *x, *y));
  }
  if (is_fraction_with_float(a, b)) {
    PY_TRY(double x, value_to_f64(a));
    PY_TRY(double y, value_to_f64(b));
    return binary_op(op, PyValue::from_float(x), PyValue::from_float(y));
  }
  if (is_number(a) && is_number(b)) {
    PY_TRY(double x, value_to_f64(a));
    PY_TRY(double y, value_to_f64(b));
    return PyValue::from_float(apply(op, x, y));
  }
  return Declined{};
}

// The foreign rules that take precedence: high-precision, then symbolic. They apply
// only to the last three kinds (Expr, Poly, mpf), so other operands skip the calls.
PyResult<PyValue> foreign_rules(const PyValue& a, const PyValue& b, std::string_view op) {
  if (a.tag() < PyValueTag::Expr && b.tag() < PyValueTag::Expr) return Declined{};
  PyResult<PyValue> r = mpf_binary_op(a, b, op);
  if (!r.declined()) return r;
  return sym_binary_op(a, b, op);
}

// seq * count. An empty seq gives the empty result at once, however large the
// count: nothing would be copied, yet the loop would still run count times.
PyResult<PyValue> repeat(const PyValue& seq, int64_t count) {
  // A zero or negative count gives an empty value of the same kind. It must be handled before the
  // cast to size_t, which would turn -1 into a huge count.
  if (count <= 0) return seq.is(PyValueTag::Str) ? make_str("") : make_list({});
  size_t n = static_cast<size_t>(count);
  if (seq.is(PyValueTag::Str)) {
    const std::string& text = str_text(seq);
    if (text.empty()) return make_str("");
    // Checked before reserve, so an oversized repetition is refused before its memory is asked
    // for.
    PY_CHECK(check_repetition(n, text.size()));
    std::string out;
    out.reserve(text.size() * n);
    for (size_t i = 0; i < n; ++i) out += text;
    return make_str(std::move(out));
  }
  std::vector<PyValue> items;
  {
    // The borrow covers just the copying of the items; it ends with this block, before the new
    // list is made.
    ReadBorrow borrow(list_cell(seq));
    const std::vector<PyValue>& src = list_cell(seq).items;
    if (src.empty()) return make_list({});
    PY_CHECK(check_repetition(n, src.size()));
    items.reserve(src.size() * n);
    for (size_t i = 0; i < n; ++i) items.insert(items.end(), src.begin(), src.end());
  }
  return make_list(std::move(items));
}

// Copies the items of `a` first and appends those of `b` to the copy, so neither operand changes
// and a + a works. `Make` wraps the joined items in the right kind of value.
template <class Cell, class Make>
PyValue concatenate(const PyValue& a, const PyValue& b, Make make) {
  std::vector<PyValue> items = a.cell<Cell>().items;
  const std::vector<PyValue>& tail = b.cell<Cell>().items;
  items.insert(items.end(), tail.begin(), tail.end());
  return make(std::move(items));
}

PyResult<PyValue> binary_op(Op op, const PyValue& a, const PyValue& b) {
  // The work is counted before any rule runs, and an exhausted budget ends the operation here.
  PY_CHECK(work_tick());
  if (a.is(PyValueTag::Float) && b.is(PyValueTag::Float)) {  // no rule below comes first
    return PyValue::from_float(apply(op, a.as_float(), b.as_float()));
  }
  PyResult<PyValue> foreign = foreign_rules(a, b, op_text(op));
  if (!foreign.declined()) return foreign;

  auto is_list_or_set = [](const PyValue& v) {
    return v.is(PyValueTag::List) || v.is(PyValueTag::Set);
  };
  // Difference of lists and sets in any mix, and the result is always a set: [1, 2, 2, 3] - [2]
  // keeps 1 and 3. Items are compared pairwise with value_eq, so the cost grows with the product
  // of the two sizes.
  if (op == Op::Sub && is_list_or_set(a) && is_list_or_set(b)) {
    std::vector<PyValue> kept;
    {
      ReadBorrow left(list_cell(a));
      ReadBorrow right(list_cell(b));
      for (const PyValue& item : list_cell(a).items) {
        bool found = false;
        for (const PyValue& other : list_cell(b).items) {
          if (value_eq(item, other)) {
            found = true;
            break;
          }
        }
        if (!found) kept.push_back(item);
      }
    }
    // `kept` may still hold equal items when the left side is a list, as in [1, 1] - [2], so
    // duplicates are removed before the set is made.
    return make_set(dedup_values(std::move(kept)));
  }

  PyResult<PyValue> number = number_rules(op, a, b);
  if (!number.declined()) return number;

  if (op == Op::Add) {
    if (a.is(PyValueTag::Str) && b.is(PyValueTag::Str)) return make_str(str_text(a) + str_text(b));
    if (a.is(PyValueTag::List) && b.is(PyValueTag::List)) {
      ReadBorrow left(list_cell(a));
      ReadBorrow right(list_cell(b));
      return concatenate<PyList>(a, b, [](auto items) { return make_list(std::move(items)); });
    }
    if (a.is(PyValueTag::Tuple) && b.is(PyValueTag::Tuple)) {
      return concatenate<PyTuple>(a, b, [](auto items) { return make_tuple(std::move(items)); });
    }
  }
  if (op == Op::Mul) {
    auto repeatable = [](const PyValue& v) {
      return v.is(PyValueTag::Str) || v.is(PyValueTag::List);
    };
    // The count may stand on either side, but it has to be an Int. A bool count or a tuple operand
    // ends in the unsupported-operand error below.
    if (repeatable(a) && b.is(PyValueTag::Int)) return repeat(a, b.as_int());
    if (a.is(PyValueTag::Int) && repeatable(b)) return repeat(b, a.as_int());
  }
  return unsupported_operand(op_text(op));
}

// --- Powers ---

PyResult<PyValue> bigint_pow(const BigInt& base, uint64_t e) {
  uint64_t k = mpz_sizeinbase(base.get_mpz_t(), 2);
  uint64_t bits;
  if (k > 1 && (__builtin_mul_overflow(e, k - 1, &bits) || bits > kMaxIntegerBits)) {
    return unsupported_error("an integer beyond 64 bits");
  }
  BigInt r;
  mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), e);
  return normalize_bigint(std::move(r));
}

// Exact power of a fraction. A negative exponent inverts the base and then uses the positive
// power: (2/3) ** -2 becomes (3/2) ** 2 = 9/4. A zero base must be refused before the inversion,
// because GMP aborts on a division by zero.
PyResult<PyValue> fraction_pow(const Rational& q, int64_t e) {
  if (e < -100000 || e > 100000) return unsupported_error("an exact power beyond 100000");
  Rational base = q;
  if (e < 0) {
    if (sgn(q) == 0) return zero_division_error();
    mpq_inv(base.get_mpq_t(), q.get_mpq_t());
  }
  unsigned long n = static_cast<unsigned long>(e < 0 ? -e : e);
  Rational r;
  mpz_pow_ui(r.get_num_mpz_t(), base.get_num_mpz_t(), n);
  mpz_pow_ui(r.get_den_mpz_t(), base.get_den_mpz_t(), n);  // coprime powers stay coprime
  return make_fraction(std::move(r));
}

// b ** e for 64-bit b and e >= 0, by squaring with overflow checks.
PyResult<PyValue> small_int_pow(int64_t b, int64_t e) {
  // These three bases never grow, so they are settled for every exponent before the limit below.
  // From there on |b| is at least 2, and an exponent of 2^32 would need more than 2^32 bits.
  if (b == -1) return PyValue::from_int(e % 2 == 0 ? 1 : -1);
  if (b == 0) return PyValue::from_int(e == 0 ? 1 : 0);
  if (b == 1) return PyValue::from_int(1);
  if (e >= (int64_t{1} << 32)) return unsupported_error("an integer beyond 64 bits");
  int64_t result = 1, square = b;
  // Takes the bits of e from the lowest up. For 3 ** 5 (binary 101) result becomes 3, square goes
  // 9, 81, and result ends as 3 * 81 = 243. On overflow the partial values are dropped and
  // bigint_pow starts again from b and e.
  for (int64_t n = e;;) {
    if (n & 1) {
      if (__builtin_mul_overflow(result, square, &result)) {
        return bigint_pow(BigInt(static_cast<long>(b)), static_cast<uint64_t>(e));
      }
    }
    n >>= 1;
    // Leaving before the next squaring matters: that square would not be used, yet its overflow
    // would send a result that fits to BigInt.
    if (n == 0) break;
    if (__builtin_mul_overflow(square, square, &square)) {
      return bigint_pow(BigInt(static_cast<long>(b)), static_cast<uint64_t>(e));
    }
  }
  return PyValue::from_int(result);
}

PyResult<PyValue> float_rule(const PyValue& base, const PyValue& exponent) {
  if (!is_number(base) || !is_number(exponent)) return unsupported_operand("**");
  PY_TRY(double x, value_to_f64(base));
  PY_TRY(double y, value_to_f64(exponent));
  return float_pow(x, y);
}

// A Fraction's exponent as a 64-bit integer: bool, int, or a whole Fraction.
std::optional<PyResult<int64_t>> fraction_exponent(const PyValue& e) {
  if (e.is_small_int()) return PyResult<int64_t>(e.small_int());
  if (e.is(PyValueTag::Fraction) && fraction_of(e).get_den() == 1) {
    const BigInt& n = fraction_of(e).get_num();
    if (!n.fits_slong_p()) return PyResult<int64_t>(unsupported_error("an integer beyond 64 bits"));
    return PyResult<int64_t>(static_cast<int64_t>(n.get_si()));
  }
  return std::nullopt;
}

// Runs when at least one side is a Fraction. A whole exponent keeps exact bases exact: 2 **
// Fraction(3, 1) is the int 8 and 2 ** Fraction(-2, 1) the fraction 1/4. An exponent that is not
// whole goes through floats: 4 ** Fraction(1, 2) is 2.0.
PyResult<PyValue> fraction_power_rule(const PyValue& base, const PyValue& exponent) {
  std::optional<PyResult<int64_t>> e = fraction_exponent(exponent);
  if (!e) {
    bool real_base = is_number(base) || base.is(PyValueTag::Fraction);
    if (!real_base) return unsupported_operand("**");
    PY_TRY(double x, value_to_f64(base));
    PY_TRY(double y, value_to_f64(exponent));  // Type "a number is required" for non-numbers
    return float_pow(x, y);
  }
  if (e->failed()) return std::move(*e).take_error();
  int64_t n = e->value();
  switch (base.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int:
    case PyValueTag::BigInt:
      // The exponent is now a plain int, so op_pow takes an integer rule and does not come back
      // here.
      if (n >= 0) return op_pow(base, PyValue::from_int(n));
      return fraction_pow(*value_to_rational(base), n);
    case PyValueTag::Float:
    case PyValueTag::Mpf: {
      PY_TRY(double x, value_to_f64(base));
      return float_pow(x, static_cast<double>(n));
    }
    case PyValueTag::Fraction: return fraction_pow(fraction_of(base), n);
    default: return unsupported_operand("**");
  }
}

PyResult<PyValue> bigint_power_rule(const BigInt& b, const BigInt& e, const PyValue& base,
                                    const PyValue& exponent) {
  if (sgn(e) < 0) {
    PY_TRY(double x, value_to_f64(base));
    PY_TRY(double y, value_to_f64(exponent));
    return float_pow(x, y);
  }
  // The bases 0, 1 and -1 come before the 64-bit test, so an exponent of any size works for them:
  // (-1) ** (2 ** 70) is 1, by the parity of the exponent alone.
  if (sgn(b) == 0) return PyValue::from_int(0);
  if (b == 1) return PyValue::from_int(1);
  if (b == -1) return PyValue::from_int(mpz_odd_p(e.get_mpz_t()) ? -1 : 1);
  if (!e.fits_slong_p()) return unsupported_error("an integer beyond 64 bits");
  return bigint_pow(b, static_cast<uint64_t>(e.get_si()));
}

bool is_whole(double y) { return std::floor(y) == y; }

// (a+bi)^n for whole n, by squaring over the bits of n.
std::pair<double, double> complex_powu(double a, double b, uint64_t n) {
  double rr = 1.0, ri = 0.0, pr = a, pi = b;
  for (uint64_t mask = 1; mask > 0 && n >= mask; mask <<= 1) {
    if (n & mask) {
      // The new real part waits in `t` because the imaginary part still needs the old one.
      double t = rr * pr - ri * pi;
      ri = rr * pi + ri * pr;
      rr = t;
    }
    double t = pr * pr - pi * pi;
    pi = pr * pi + pi * pr;
    pr = t;
  }
  return {rr, ri};
}

}  // namespace

PyResult<PyValue> op_add(const PyValue& a, const PyValue& b) { return binary_op(Op::Add, a, b); }
PyResult<PyValue> op_sub(const PyValue& a, const PyValue& b) { return binary_op(Op::Sub, a, b); }
PyResult<PyValue> op_mul(const PyValue& a, const PyValue& b) { return binary_op(Op::Mul, a, b); }

PyResult<PyValue> complex_div(double a, double b, double c, double d) {
  // Smith's method: scale by the larger part of the divisor to avoid overflow.
  if (std::fabs(c) >= std::fabs(d)) {
    if (c == 0.0) return zero_division_error();
    double r = d / c, den = c + d * r;
    return PyValue::from_complex((a + b * r) / den, (b - a * r) / den);
  }
  if (std::fabs(c) <= std::fabs(d)) {
    double r = c / d, den = c * r + d;
    return PyValue::from_complex((a * r + b) / den, (b * r - a) / den);
  }
  return PyValue::from_complex(NAN, NAN);  // a NaN part
}

PyResult<PyValue> op_truediv(const PyValue& a, const PyValue& b) {
  PY_CHECK(work_tick());
  if (a.is(PyValueTag::Float) && b.is(PyValueTag::Float)) {  // the float rule, directly
    if (b.as_float() == 0.0) return zero_division_error();
    return PyValue::from_float(a.as_float() / b.as_float());
  }
  PyResult<PyValue> foreign = foreign_rules(a, b, "/");
  if (!foreign.declined()) return foreign;

  if (either(a, b, PyValueTag::Complex)) {
    auto x = value_to_complex(a), y = value_to_complex(b);
    if (x && y) return complex_div(x->first, x->second, y->first, y->second);
  }
  if (either(a, b, PyValueTag::Fraction)) {
    std::optional<Rational> x = value_to_rational(a), y = value_to_rational(b);
    if (x && y) {
      if (sgn(*y) == 0) return zero_division_error();
      return make_fraction(*x / *y);
    }
  }
  if (is_fraction_with_float(a, b)) {
    PY_TRY(double x, value_to_f64(a));
    PY_TRY(double y, value_to_f64(b));
    return op_truediv(PyValue::from_float(x), PyValue::from_float(y));
  }
  if (either(a, b, PyValueTag::BigInt)) {
    std::optional<BigInt> x = value_to_bigint(a), y = value_to_bigint(b);
    if (x && y) {
      if (sgn(*y) == 0) return zero_division_error();
      // Divides exactly and rounds once at the end. Integers too large for a double can thus still
      // give a finite result: 10**400 / 10**399 is 10.0. Only a quotient that is itself too large
      // is an overflow.
      Rational quotient(*x, *y);
      quotient.canonicalize();
      double q = num::nearest_double(quotient);
      if (std::isinf(q)) return overflow_error();
      return PyValue::from_float(q);
    }
  }
  if (is_number(a) && is_number(b)) {
    // The divisor is converted and tested first, so a zero divisor is reported even when the
    // dividend would not convert to a double.
    PY_TRY(double y, value_to_f64(b));
    if (y == 0.0) return zero_division_error();
    PY_TRY(double x, value_to_f64(a));
    return PyValue::from_float(x / y);
  }
  return unsupported_operand("/");
}

PyResult<PyValue> float_pow(double x, double y) {
  // The special cases depend on their order: a zero exponent gives 1.0 even for a NaN base, and a
  // base of 1.0 gives 1.0 even for a NaN exponent.
  if (y == 0.0) return PyValue::from_float(1.0);
  if (std::isnan(x)) return PyValue::from_float(NAN);
  if (std::isnan(y)) return PyValue::from_float(x == 1.0 ? 1.0 : NAN);
  if (std::isfinite(y)) {
    if (x == 0.0 && y < 0.0) return zero_division_error();
    // A negative base with a fractional exponent has no real result, so it leaves for complex
    // numbers: (-8.0) ** (1/3) is about 1 + 1.732i.
    if (x < 0.0 && std::isfinite(x) && !is_whole(y)) return complex_pow(x, 0.0, y, 0.0);
  }
  double r = std::pow(x, y);
  // An infinity from finite operands is an overflow, as in 2.0 ** 2000; one that comes from an
  // infinite operand is a proper result and is kept.
  if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return overflow_error();
  return PyValue::from_float(r);
}

PyResult<PyValue> complex_pow(double a, double b, double c, double d) {
  double re, im;
  // Small whole exponents are multiplied out, which avoids the rounding of the polar form below. A
  // negative one computes the positive power and takes its reciprocal: (1+i) ** -2 is 1 / 2i =
  // -0.5i. A zero base then reaches complex_div as a zero divisor and fails there.
  if (d == 0.0 && is_whole(c) && std::fabs(c) <= 100.0) {
    int64_t n = static_cast<int64_t>(c);
    if (n == 0) return PyValue::from_complex(1.0, 0.0);
    auto [pr, pi] = complex_powu(a, b, static_cast<uint64_t>(n < 0 ? -n : n));
    if (n > 0) {
      re = pr;
      im = pi;
    } else {
      PY_TRY(PyValue q, complex_div(1.0, 0.0, pr, pi));
      re = q.real();
      im = q.imag();
    }
  } else if (c == 0.0 && d == 0.0) {
    return PyValue::from_complex(1.0, 0.0);
  } else if (a == 0.0 && b == 0.0) {
    if (c < 0.0 || d != 0.0) return zero_division_error();
    return PyValue::from_complex(0.0, 0.0);
  } else {
    // Polar form: with the base as r * e^(it), the result has the size r^c / e^(d*t) and the angle
    // c*t + d*ln(r). For i ** i, r is 1 and t is pi/2, so the size is e^(-pi/2), about 0.2079, and
    // the angle 0. The zero base was handled above, so log(r) has a nonzero argument.
    double r = std::hypot(a, b), t = std::atan2(b, a);
    double m = std::pow(r, c), angle = c * t;
    if (d != 0.0) {
      m /= std::exp(d * t);
      angle += d * std::log(r);
    }
    re = m * std::cos(angle);
    im = m * std::sin(angle);
  }
  bool finite_operands = std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
  if (finite_operands && (!std::isfinite(re) || !std::isfinite(im))) return overflow_error();
  return PyValue::from_complex(re, im);
}

// Complex is tested before Fraction and Fraction before the integers, so a mixed pair goes by the
// wider kind. Two small ints stay integral for an exponent of 0 or more and become a float below
// that: 2 ** 3 is 8, 2 ** -1 is 0.5.
PyResult<PyValue> op_pow(const PyValue& base, const PyValue& exponent) {
  PyResult<PyValue> foreign = foreign_rules(base, exponent, "**");
  if (!foreign.declined()) return foreign;

  if (either(base, exponent, PyValueTag::Complex)) {
    auto x = value_to_complex(base), y = value_to_complex(exponent);
    if (x && y) return complex_pow(x->first, x->second, y->first, y->second);
  }
  if (either(base, exponent, PyValueTag::Fraction)) return fraction_power_rule(base, exponent);
  if (base.is_small_int() && exponent.is_small_int()) {
    int64_t b = base.small_int(), e = exponent.small_int();
    if (e >= 0) return small_int_pow(b, e);
    if (b == 0) return zero_division_error();
    return float_pow(static_cast<double>(b), static_cast<double>(e));
  }
  if (either(base, exponent, PyValueTag::BigInt)) {
    std::optional<BigInt> b = value_to_bigint(base), e = value_to_bigint(exponent);
    if (b && e) return bigint_power_rule(*b, *e, base, exponent);
  }
  return float_rule(base, exponent);
}

PyResult<PyValue> op_neg(const PyValue& a) {
  switch (a.tag()) {
    case PyValueTag::Bool: return PyValue::from_int(-a.small_int());
    case PyValueTag::Int:
      // -INT64_MIN is 2^63, one more than a 64-bit integer holds, so the negation is done in
      // BigInt.
      if (a.as_int() == INT64_MIN) return normalize_bigint(-BigInt(static_cast<long>(INT64_MIN)));
      return PyValue::from_int(-a.as_int());
    // Normalized because the result may fit in 64 bits again: negating 2^63 gives INT64_MIN.
    case PyValueTag::BigInt: return normalize_bigint(BigInt(-bigint_of(a)));
    case PyValueTag::Float: return PyValue::from_float(-a.as_float());
    case PyValueTag::Complex: return PyValue::from_complex(-a.real(), -a.imag());
    case PyValueTag::Fraction: return make_fraction(-fraction_of(a));
    case PyValueTag::Expr: return sym_neg_value(a);
    case PyValueTag::Poly: return poly_neg_value(a);
    case PyValueTag::Mpf: return PyValue::from_float(-mpf_to_f64(a));
    default: return unsupported_operand("unary -");
  }
}

// A list target grows in place and is returned itself, unlike with op_add, which makes a new list;
// here a tuple may be added too. Other operands take the plain + rules.
PyResult<PyValue> op_iadd(const PyValue& target, const PyValue& right) {
  if (target.is(PyValueTag::List) &&
      (right.is(PyValueTag::List) || right.is(PyValueTag::Tuple))) {
    // The right side is collected into its own vector before the target is borrowed for writing.
    // In x += x both are the same list, and inserting a vector's own range into itself is not
    // allowed.
    PY_TRY(std::vector<PyValue> items, collect_iterable(right));
    WriteBorrow borrow(list_cell(target));
    std::vector<PyValue>& dest = list_cell(target).items;
    dest.insert(dest.end(), std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
    return target;
  }
  return op_add(target, right);
}

}  // namespace ov::py
