// The script's arithmetic operators over the number tower
// bool < int < big int < Fraction < float < complex, with mpf and the symbolic
// kinds taking precedence. Operands are borrowed, never consumed.
#pragma once

#include "py/value.h"

namespace ov::py {

PyResult<PyValue> op_add(const PyValue& a, const PyValue& b);
PyResult<PyValue> op_sub(const PyValue& a, const PyValue& b);
PyResult<PyValue> op_mul(const PyValue& a, const PyValue& b);
PyResult<PyValue> op_truediv(const PyValue& a, const PyValue& b);
PyResult<PyValue> op_pow(const PyValue& base, const PyValue& exponent);
PyResult<PyValue> op_mod(const PyValue& a, const PyValue& b);
PyResult<PyValue> op_neg(const PyValue& a);
// `target += right`: a list target is extended in place by a list or tuple and
// returned; anything else is op_add.
PyResult<PyValue> op_iadd(const PyValue& target, const PyValue& right);

// The float power rule (Python's float.__pow__); may give a complex for a negative
// base with a fractional exponent.
PyResult<PyValue> float_pow(double x, double y);
// Complex power: binary powering for whole exponents up to 100, else polar form.
PyResult<PyValue> complex_pow(double a, double b, double c, double d);
// Complex division by Smith's method.
PyResult<PyValue> complex_div(double a, double b, double c, double d);

// "unsupported operand for {op}".
PyError unsupported_operand(std::string_view op);

}  // namespace ov::py
