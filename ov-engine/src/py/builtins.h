// Python's builtin functions as direct calls: arguments are evaluated values,
// borrowed. None of them ticks the work limit itself; the operators they call do.
// zip, reversed and enumerate give lists, not iterators. Every error of a called
// operator or conversion is returned unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

// ---- Sequences (builtins_seq.cpp) ----

// sum(iterable, start): start defaults to the int 0. Ints are added exactly; once
// only bools, ints, floats and mpfs remain and a float appears (or the total is
// not an int) the rest is summed as compensated doubles, so [1e100, 1.0, -1e100]
// gives 1.0; anything else is added item by item with op_add.
PyResult<PyValue> builtin_sum(const PyValue& iterable, std::optional<PyValue> start = std::nullopt);

// zip(*iterables) as a list of tuples, as long as the shortest argument.
PyResult<PyValue> builtin_zip(std::span<const PyValue> iterables);

// min() / max(): of the items of a lone argument, else of the arguments. The first
// of equal extremes wins. Value "min() arg is an empty sequence" (or max) when
// there are no items.
PyResult<PyValue> builtin_min_max(std::span<const PyValue> args, bool is_max);

// sorted(): a stable ascending sort by value_cmp, reversed as a whole when asked
// (so equal items come out in reverse input order). A failing comparison counts as
// "not less"; the sort finishes and the last such error is the result.
PyResult<PyValue> builtin_sorted(const PyValue& iterable, bool reverse);

// reversed() as a new list.
PyResult<PyValue> builtin_reversed(const PyValue& iterable);

// enumerate(iterable, start) as a list of (index, item) tuples.
PyResult<PyValue> builtin_enumerate(const PyValue& iterable, int64_t start);

// ---- math.fsum (fsum.cpp) ----

// The correctly rounded sum of the items as doubles (Shewchuk's partials). An
// infinity gives itself when every infinity has its sign; opposite infinities or a
// NaN give NaN; an overflow of the finite partials is an Overflow error.
PyResult<PyValue> math_fsum(const PyValue& iterable);

// ---- Numbers (builtins_numeric.cpp, parse_fraction.cpp) ----

// abs(): a number of the same kind (bool gives int; complex and mpf give float).
// Type "unsupported operand for abs" for non-numbers; Overflow when the modulus of
// a finite complex is infinite.
PyResult<PyValue> builtin_abs(const PyValue& v);

// float(): a str is read as float text (Value "could not convert string to float:
// 'abc'" when it is not one); anything else through value_to_f64.
PyResult<PyValue> builtin_float(const PyValue& v);

// int(): truncates numbers toward zero and reads decimal text ("1_000" allowed,
// at most 4300 digits). Value for NaN and bad text, Overflow for infinities, Type
// "unsupported operand for int" for other kinds.
PyResult<PyValue> builtin_int(const PyValue& v);

// Fraction(): the exact value of a float, int or Fraction, or parse_fraction of a
// str. Value for NaN, Overflow for infinities, Type "argument should be a string
// or a Rational instance" for other kinds.
PyResult<PyValue> builtin_fraction(const PyValue& v);

// The rational a text denotes: "3/4", "-1.25", ".5", "2e-3", with white space
// around. Value "Invalid literal for Fraction: '...'" for other text, ZeroDivision
// for a zero denominator, Unsupported "a decimal exponent beyond 100000".
PyResult<num::Rational> parse_fraction(std::string_view text);

// The int of a double truncated toward zero, exactly (1e20 gives
// 100000000000000000000). Unsupported "an integer beyond 64 bits" for NaN and
// infinities.
PyResult<PyValue> f64_to_int_value(double d);

// ---- Statistics (normal_quantile.cpp) ----

// The standard normal quantile (Wichura's AS 241). Value "p must be in the range
// 0.0 < p < 1.0" outside (0, 1); NaN gives NaN.
PyResult<PyValue> normal_inv_cdf(const PyValue& p);

}  // namespace ov::py
