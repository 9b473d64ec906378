// The exact rational of the whole engine: a GMP rational, always canonical
// (reduced, denominator positive). Script Fractions and the symbolic algebra's
// numbers are both this type.
#pragma once

#include <gmpxx.h>

namespace ov::num {

using BigInt = mpz_class;
using Rational = mpq_class;

}  // namespace ov::num
