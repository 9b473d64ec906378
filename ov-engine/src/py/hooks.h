// What the core runtime asks of the high-precision float and symbolic algebra
// modules. Each hook declines, or answers "not equal", for values of the kinds it
// does not own, so the core works the same before those modules exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

enum class Ordering : int8_t { Less = -1, Equal = 0, Greater = 1 };

// --- High-precision floats (mpf values) ---
// The arithmetic rule for + - * / **: declines unless either operand is an mpf.
PyResult<PyValue> mpf_binary_op(const PyValue& a, const PyValue& b, std::string_view op);
// The nearest double of an mpf value.
double mpf_to_f64(const PyValue& mpf);
bool mpf_is_zero(const PyValue& mpf);
// Compares two values of which one is an mpf; nothing when unordered (NaN, or a
// side that does not convert).
std::optional<Ordering> mpf_cmp(const PyValue& a, const PyValue& b);

// --- Symbolic expressions and polynomials ---
// The arithmetic rule for + - * / **: declines unless either operand is Expr or Poly.
PyResult<PyValue> sym_binary_op(const PyValue& a, const PyValue& b, std::string_view op);
PyValue sym_neg_value(const PyValue& expr);
PyValue poly_neg_value(const PyValue& poly);
// The exact number of an Expr that is a plain number node.
std::optional<num::Rational> expr_number(const PyValue& expr);
// Numeric value of an Expr without free symbols; nothing when it has none.
std::optional<double> sym_evalf_value(const PyValue& expr);
bool expr_has_free_symbols(const PyValue& expr);
std::string expr_to_string(const PyValue& expr);
// "Poly(<expression>, <generator>, domain='QQ')".
std::string poly_repr(const PyValue& poly);
// The polynomial written as an expression.
std::string poly_to_expr_string(const PyValue& poly);
bool poly_is_zero(const PyValue& poly);
bool poly_eq(const PyValue& a, const PyValue& b);
// Equality of two values of which one is an Expr (numbers are lifted to Exprs).
bool sym_value_eq(const PyValue& a, const PyValue& b);

}  // namespace ov::py

namespace ov::py {

// --- Regular expressions ---
// "re.compile('<pattern as written>')".
std::string pattern_repr(const PyValue& pattern);
// "<re.Match object; span=(s, e), match='...'>", positions in characters.
std::string match_repr(const PyValue& match);

}  // namespace ov::py
