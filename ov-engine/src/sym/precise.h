// The value of an expression settled at increasing MPFR precision, for what a double
// evaluation cannot be trusted with: a cancellation down to the rounding
// ((pi - 884279719003555/281474976710656)*10**16), a real function left for complex values
// on the way to a real one (csc(asin(-8)) = -1/8), a zero met only through rounding.
#pragma once

#include <cstdint>

#include "sym/evaluate.h"

namespace ov::sym {

struct PreciseValue {
  enum class Kind : uint8_t {
    Real,       // re, to within a double's rounding; the imaginary part is 0 within its bound
    Complex,    // re + im i, each part to within a double's rounding
    NearZero,   // within its bound of 0 at the highest precision, a bound above the doubles'
    NoValue,    // an exact pole, a symbol without a value, zoo, nan, or beyond MPFR's range
    Unsettled,  // no bound close enough even at the highest precision
  };
  Kind kind = Kind::Unsettled;
  double re = 0, im = 0;
};

// Evaluates at 128 bits, then at twice the precision until the value is known or 4096
// bits did not settle it.
PreciseValue sym_value_precise(const Expr& e, const SymbolLookup& lookup);

}  // namespace ov::sym
