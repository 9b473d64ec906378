// Cells of the exact numbers: big integers and Fractions.
#pragma once

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

// Always outside the signed 64-bit range (see normalize_bigint).
struct PyBigInt : Cell {
  num::BigInt value;
};

// Reduced, denominator positive; a denominator of 1 stays a Fraction.
struct PyFraction : Cell {
  num::Rational value;
};

inline const num::BigInt& bigint_of(const PyValue& v) { return v.cell<PyBigInt>().value; }
inline const num::Rational& fraction_of(const PyValue& v) { return v.cell<PyFraction>().value; }

// A new Fraction holding `q`, which must be canonical.
PyValue make_fraction(num::Rational q);

}  // namespace ov::py
