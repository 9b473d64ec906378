// Conversions of script values to machine numbers, exact numbers and truth values,
// and the normalisation of exact integer results.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

// bool and int give their value; a big int fails with Unsupported "an integer beyond
// 64 bits"; anything else with Type "an integer is required".
PyResult<int64_t> to_i64(const PyValue& v);

// The nearest double of a real number (bool, int, big int, float, Fraction, Expr,
// mpf); Overflow for a big int beyond the double range; Type "a number is
// required" for anything else, complex included. Floats, ints and bools are read in
// line; the other kinds through value_to_f64_other.
PyResult<double> value_to_f64_other(const PyValue& v);
inline PyResult<double> value_to_f64(const PyValue& v) {
  if (v.is(PyValueTag::Float)) return v.as_float();
  if (v.is_small_int()) return static_cast<double>(v.small_int());
  return value_to_f64_other(v);
}

// Python's truth value.
bool is_truthy(const PyValue& v);

// The int of an exact integer: inline when it fits 64 bits, else a big-int cell.
PyValue normalize_bigint(const num::BigInt& n);
PyValue normalize_bigint(num::BigInt&& n);

// Like normalize_bigint, refusing magnitudes over 2^22 bits with Unsupported
// "an integer beyond 64 bits".
PyResult<PyValue> bigint_to_value(num::BigInt&& n);

// Largest magnitude (in bits) an exact integer result may have.
inline constexpr uint64_t kMaxIntegerBits = uint64_t{1} << 22;

// Complex parts of any number; nothing for non-numbers or a failed conversion.
std::optional<std::pair<double, double>> value_to_complex(const PyValue& v);

// bool, int, big int and Fraction as an exact rational; nothing for other kinds.
std::optional<num::Rational> value_to_rational(const PyValue& v);

// bool, int and big int as a big integer; nothing for other kinds.
std::optional<num::BigInt> value_to_bigint(const PyValue& v);

// The items of an iterable: characters of a str, items of a list, set or tuple,
// keys of a dict. Type "object is not iterable" for anything else.
PyResult<std::vector<PyValue>> collect_iterable(const PyValue& v);

}  // namespace ov::py
