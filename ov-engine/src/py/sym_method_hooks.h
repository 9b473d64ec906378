// What the Expr and Poly methods ask of the symbolic algebra. The methods only
// check and convert their arguments; the algebra does the work. Expressions and
// polynomials travel here as script values (an "Expr value" has tag Expr, a "Poly
// value" tag Poly), so this layer needs none of the algebra's own types.
//
// sym_method_hooks_pending.cpp stands in until the algebra exists; no Expr or Poly
// value can be made before then, so its answers are never reached.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "num/rational.h"
#include "py/value.h"

namespace ov::py {

// One substitution of Expr.subs: every occurrence of the symbol `name` becomes
// `replacement`, an Expr value.
struct SymSubstitution {
  std::string name;
  PyValue replacement;
};

// --- Conversions of script values ---

// A str's text, or the name of an Expr that is a single symbol; Type "a variable is
// expected" for anything else.
PyResult<std::string> value_to_variable_name(const PyValue& v);

// An Expr value for a Poly, a number (bool, int, big int, finite float, Fraction)
// or an Expr; Type "cannot use {type name} as an expression" for anything else.
PyResult<PyValue> value_to_sym_value(const PyValue& v);

// The pairs of a dict, in order, as substitutions: each key through
// value_to_variable_name, each value through value_to_sym_value; the first failure
// (key before value) is the result.
PyResult<std::vector<SymSubstitution>> collect_subs_pairs(
    std::span<const std::pair<PyValue, PyValue>> pairs);

// A new Expr value holding the number q.
PyValue make_expr_number(const num::Rational& q);

// --- Expressions (the arguments named expr are Expr values) ---

// Whether sub occurs anywhere in expr, compared structurally.
bool sym_has_value(const PyValue& expr, const PyValue& sub);
// A new Expr value: expr with the substitutions made.
PyValue sym_subs_value(const PyValue& expr, std::span<const SymSubstitution> substitutions);
// A new Expr value: expr multiplied out; the Unsupported error of a refused expansion.
PyResult<PyValue> sym_expand_value(const PyValue& expr);
// A new Expr value holding a copy of expr.
PyValue sym_copy_value(const PyValue& expr);
// The symbolic module's function of that name ("diff", "N", ...); its value or error
// goes back to the script unchanged.
PyResult<PyValue> sym_call(std::string_view name, std::span<const PyValue> args);

// --- Polynomials (the arguments named poly are Poly values) ---

// Whether the polynomial keeps Expr coefficients (some are irrational or symbolic).
bool poly_has_symbolic_coefficients(const PyValue& poly);
// The number of coefficients it holds, rational or symbolic (0 for the zero
// polynomial).
std::size_t poly_coefficient_count(const PyValue& poly);
// The rational coefficients by ascending degree, trailing zeros trimmed; empty for
// a polynomial with symbolic coefficients. Valid while poly lives.
std::span<const num::Rational> poly_rational_coefficients(const PyValue& poly);
// A new Expr value: the sum of each coefficient times the generator to its degree.
PyValue poly_as_expr_value(const PyValue& poly);
// New Poly values in the same generator: the derivative, and the polynomial
// divided by its leading coefficient.
PyValue poly_diff_value(const PyValue& poly);
PyValue poly_monic_value(const PyValue& poly);

}  // namespace ov::py
