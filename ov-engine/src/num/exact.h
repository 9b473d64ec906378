// Exact conversions between big integers, rationals and doubles, and the integer
// roundings of rationals. GMP's own mpz_get_d / mpq_get_d truncate toward zero;
// everything here rounds to nearest, ties to even, as Python's float(int) and
// float(Fraction) do.
#pragma once

#include <cstdint>

#include "num/rational.h"

namespace ov::num {

// The double nearest to n, ties to even. Beyond the double range the result is
// +-infinity: the caller decides whether that is an Overflow.
double nearest_double(const BigInt& n);

// The double nearest to num / den (den != 0, either sign, need not be reduced),
// ties to even, with subnormals rounded correctly and +-infinity beyond the range.
// A zero numerator gives +0.0; a quotient that rounds to zero keeps its sign (-0.0
// for -1/10^400, as Python's float(Fraction) gives).
double nearest_double(const BigInt& num, const BigInt& den);

// The double nearest to q (canonical), as above.
double nearest_double(const Rational& q);

// The integer part of a finite double, truncated toward zero (-2.5 gives -2).
// Asserts that d is finite.
BigInt bigint_from_double(double d);

// The exact value of a finite double as a canonical rational (0.1 gives
// 3602879701896397/36028797018963968; -0.0 gives 0). Asserts that d is finite.
Rational rational_from_double(double d);

// Integer roundings of a rational: toward -infinity, toward +infinity, toward zero,
// and to nearest with ties to even (5/2 gives 2, -5/2 gives -2, 7/2 gives 4).
BigInt floor(const Rational& q);
BigInt ceil(const Rational& q);
BigInt trunc(const Rational& q);
BigInt round_half_even(const Rational& q);

// Python's a // b: the quotient rounded toward -infinity. Asserts b != 0.
BigInt floor_div(const BigInt& a, const BigInt& b);

// Whether n lies in the signed 64-bit range, and its value when it does
// (to_i64 asserts fits_i64).
bool fits_i64(const BigInt& n);
std::int64_t to_i64(const BigInt& n);

}  // namespace ov::num
