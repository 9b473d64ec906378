/*
 * Reads tagged script values as 64-bit ints, doubles, exact numbers, complex pairs, truth values
 * or item lists, and turns exact integers back into script values. The readers choose their path
 * by the value's tag. Those returning PyResult say why they fail, while those returning an
 * optional give nothing and drop the reason. normalize_bigint decides between the inline int and
 * the big-int cell, and to_i64 and is_truthy rely on that split when they judge a big int by its
 * tag alone.
 */
#include "py/convert.h"

#include <cmath>

#include "num/exact.h"
#include "py/exact_cells.h"
#include "py/hooks.h"
#include "py/utf8.h"

namespace ov::py {

PyResult<int64_t> to_i64(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int: return v.small_int();
    // No range check is needed, because a big-int cell holds only values outside the signed 64-bit
    // range.
    case PyValueTag::BigInt: return unsupported_error("an integer beyond 64 bits");
    default: return type_error("an integer is required");
  }
}

PyResult<double> value_to_f64_other(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int: return static_cast<double>(v.small_int());
    case PyValueTag::Float: return v.as_float();
    case PyValueTag::BigInt: {
      double d = num::nearest_double(bigint_of(v));
      // An infinite result means the exact value is too large for a double, so 10**400 is an
      // Overflow instead of inf.
      if (std::isinf(d)) return overflow_error();
      return d;
    }
    case PyValueTag::Fraction: {  // beyond the double range: Overflow, as for a big int
      double d = num::nearest_double(fraction_of(v));
      if (std::isinf(d)) return overflow_error();
      return d;
    }
    case PyValueTag::Expr: {
      // An Expr with free symbols has no numeric value, so it ends as a Type error.
      std::optional<double> d = sym_evalf_value(v);
      if (!d) return type_error("Cannot convert expression to float");
      return *d;
    }
    case PyValueTag::Mpf: return mpf_to_f64(v);
    default: return type_error("a number is required");
  }
}

bool is_truthy(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::None: return false;
    case PyValueTag::Bool: return v.as_bool();
    case PyValueTag::Int: return v.as_int() != 0;
    // Zero fits 64 bits and is stored inline, so a big-int cell is nonzero.
    case PyValueTag::BigInt: return true;
    case PyValueTag::Float: return v.as_float() != 0.0;
    case PyValueTag::Complex: return v.real() != 0.0 || v.imag() != 0.0;
    case PyValueTag::Fraction: return sgn(fraction_of(v)) != 0;
    case PyValueTag::Str: return !str_text(v).empty();
    case PyValueTag::List:
    case PyValueTag::Set: {
      ReadBorrow borrow(list_cell(v));
      return !list_cell(v).items.empty();
    }
    case PyValueTag::Tuple: return !tuple_cell(v).items.empty();
    case PyValueTag::Dict: {
      ReadBorrow borrow(dict_cell(v));
      return !dict_cell(v).items.empty();
    }
    case PyValueTag::Expr: {
      // Only a plain number node equal to zero is false. An Expr that is not such a node counts as
      // true, without being evaluated.
      std::optional<num::Rational> n = expr_number(v);
      return !n || sgn(*n) != 0;
    }
    case PyValueTag::Poly: return !poly_is_zero(v);
    case PyValueTag::Mpf: return !mpf_is_zero(v);
    case PyValueTag::Function:
    case PyValueTag::Pattern:
    case PyValueTag::Match: return true;
  }
  return true;
}

PyValue normalize_bigint(const num::BigInt& n) {
  // This test keeps the PyBigInt invariant: 2^63 - 1 stays inline, 2^63 gets a cell.
  if (n.fits_slong_p()) return PyValue::from_int(n.get_si());
  auto* cell = new PyBigInt;
  cell->value = n;
  return PyValue::adopt(PyValueTag::BigInt, cell);
}

PyValue normalize_bigint(num::BigInt&& n) {
  if (n.fits_slong_p()) return PyValue::from_int(n.get_si());
  auto* cell = new PyBigInt;
  cell->value = std::move(n);
  return PyValue::adopt(PyValueTag::BigInt, cell);
}

PyResult<PyValue> bigint_to_value(num::BigInt&& n) {
  // In base 2 the size is the exact bit count of the magnitude, sign ignored: 2^4194304 - 1 passes
  // with 4194304 bits, 2^4194304 has one more and is refused.
  if (mpz_sizeinbase(n.get_mpz_t(), 2) > kMaxIntegerBits) {
    return unsupported_error("an integer beyond 64 bits");
  }
  return normalize_bigint(std::move(n));
}

std::optional<std::pair<double, double>> value_to_complex(const PyValue& v) {
  if (v.is(PyValueTag::Complex)) return std::pair{v.real(), v.imag()};
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int:
    case PyValueTag::BigInt:
    case PyValueTag::Float:
    case PyValueTag::Fraction:
    case PyValueTag::Expr:
    case PyValueTag::Mpf: {
      PyResult<double> d = value_to_f64(v);
      // A big int beyond the double range, or an Expr with free symbols, gives nothing here, and
      // the error itself is lost.
      if (!d.ok()) return std::nullopt;
      return std::pair{d.value(), 0.0};
    }
    default: return std::nullopt;
  }
}

std::optional<num::Rational> value_to_rational(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int: return num::Rational(num::BigInt(static_cast<long>(v.small_int())));
    case PyValueTag::BigInt: return num::Rational(bigint_of(v));
    case PyValueTag::Fraction: return fraction_of(v);
    // Floats end here too, although a finite one has an exact rational value; float_to_rational
    // serves those.
    default: return std::nullopt;
  }
}

std::optional<num::BigInt> value_to_bigint(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Bool:
    case PyValueTag::Int: return num::BigInt(static_cast<long>(v.small_int()));
    case PyValueTag::BigInt: return bigint_of(v);
    default: return std::nullopt;
  }
}

PyResult<std::vector<PyValue>> collect_iterable(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::Str: {
      const std::string& text = str_text(v);
      std::vector<PyValue> chars;
      // The byte length is an upper bound on the number of characters, so the vector does not grow
      // during the loop.
      chars.reserve(text.size());
      for_each_char(text, [&](std::string_view ch) {
        chars.push_back(make_str(ch));
      });
      return chars;
    }
    case PyValueTag::List:
    case PyValueTag::Set: {
      ReadBorrow borrow(list_cell(v));
      // The items are copied before the borrow ends, so the caller can walk the result while the
      // container itself changes.
      return list_cell(v).items;
    }
    case PyValueTag::Tuple: return tuple_cell(v).items;
    case PyValueTag::Dict: {
      ReadBorrow borrow(dict_cell(v));
      std::vector<PyValue> keys;
      keys.reserve(dict_cell(v).items.size());
      for (const auto& [key, value] : dict_cell(v).items) keys.push_back(key);
      return keys;
    }
    default: return type_error("object is not iterable");
  }
}

}  // namespace ov::py
