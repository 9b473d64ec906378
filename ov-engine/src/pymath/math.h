// The script's math module (called by function name, one argument) and round().
// Results and failures follow Python's math module: floats for the ordinary
// functions, exact ints for ceil/floor/trunc, bools for the three tests, Value
// "math domain error" outside a function's domain, Overflow (no message) when a
// finite argument gives an infinite result. The module has no constants.
#pragma once

#include <cstdint>
#include <string_view>

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

// math.<name>(arg) for the 32 functions: sqrt exp expm1 log log2 log10 log1p sin
// cos tan asin acos atan sinh cosh tanh asinh acosh atanh fabs erf erfc gamma
// lgamma radians degrees isnan isinf isfinite ceil floor trunc.
// The argument is read as a double first (its error is the result, Type "a number
// is required" for non-numbers), except that ints, big ints and Fractions keep
// their exact value for ceil/floor/trunc and big ints for the logarithms. An
// unknown name is Unsupported "math.<name>".
PyResult<PyValue> math_call(std::string_view name, const PyValue& arg);

// round(v) with one argument: an int. Ints come back unchanged, Fractions and
// floats round half to even (2.5 gives 2, -0.5 gives 0). Value "cannot convert
// float NaN to integer" for NaN, Overflow for an infinity.
PyResult<PyValue> builtin_round(const PyValue& v);

// The integer nearest to q (canonical), ties to the even one: 5/2 gives 2,
// 7/2 gives 4, -5/2 gives -2.
num::BigInt fraction_round(const num::Rational& q);

// ---- Numeric kernels of gamma and lgamma (the method of CPython's math module) ----

enum class MathFault : uint8_t { None, Domain, Overflow };

struct KernelResult {
  double value;      // meaningful when fault is None
  MathFault fault;
};

// Gamma(x): a table for the whole numbers 1 to 23, the Lanczos approximation
// elsewhere. Domain for 0, negative whole numbers and -inf; Overflow when the
// result is infinite (x above about 171.62).
KernelResult gamma_f64(double x);

// log(|Gamma(x)|). Domain for whole numbers at or below 0; +inf for +-inf.
KernelResult lgamma_f64(double x);

// The Lanczos rational sum for g = 6.0246800407767296 (x > 0).
double lanczos_sum(double x);

// sin(pi * x) for finite x, exact at the whole and half numbers (sin_pi(1) is +0).
double sin_pi(double x);

}  // namespace ov::py
