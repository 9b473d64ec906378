// Numeric values of expressions: the strict evaluator (a finite real or an error)
// and the lenient one (infinities and NaN pass through as values).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "sym/expr.h"

namespace ov::sym {

// The value of a symbol by name, or nothing. Borrowed for one evaluation.
class SymbolLookup {
 public:
  virtual ~SymbolLookup() = default;
  virtual std::optional<double> value_of(std::string_view name) const = 0;
};

// Knows no symbol: what every caller of the engine passes.
class NoSymbols final : public SymbolLookup {
 public:
  std::optional<double> value_of(std::string_view) const override { return std::nullopt; }
};

// IndistinguishableFromZero: the value lies within its error bound of 0 even at the highest
// precision tried, a bound too wide to give a double, so no digit of it is known.
enum class SymEvalError : uint8_t { NotFiniteReal, Domain, IndistinguishableFromZero };
enum class NumericError : uint8_t { DivideByZero, Undefined, Domain, IndistinguishableFromZero };

inline constexpr const char* kIndistinguishableFromZero = "the value cannot be told from zero";

// A value off the real line: log(-1) is pi i.
struct ComplexValue {
  double re = 0, im = 0;
};

using EvalfResult = std::variant<double, SymEvalError>;
using NumericResult = std::variant<double, NumericError>;
using EvalfValue = std::variant<double, ComplexValue, SymEvalError>;
using NumericValue = std::variant<double, ComplexValue, NumericError>;

// Both evaluators compute in doubles and then check the value at high precision where
// doubles may have lost it: a result that cancels down to its rounding
// ((pi - 884279719003555/281474976710656)*10**16 is 1.224646799147353, not 0.0), a zero
// met through rounding, a real function left for complex values on the way to a real
// result (csc(asin(-8)) is -0.125). A double that agrees with the checked value to 40 bits
// is kept. A value whose imaginary part is not 0 within its bound is complex: the `..._with
// _complex` forms give it, the others report Domain.
EvalfResult sym_evalf(const Expr& e, const SymbolLookup& lookup);
NumericResult sym_numeric(const Expr& e, const SymbolLookup& lookup);
EvalfValue sym_evalf_with_complex(const Expr& e, const SymbolLookup& lookup);
NumericValue sym_numeric_with_complex(const Expr& e, const SymbolLookup& lookup);

// x**n by squaring over the bits of |n|.
double powi(double x, int32_t n);

// The sign of an expression without symbols, decided at high precision with a bound on the
// rounding (exp(-1000), exp(800) - exp(799)): -1 or 1 when the bound leaves it certain, 0
// when the value lies within that bound of 0 (sqrt(2)*sqrt(5) - sqrt(10), which is 0, or a
// value too small to tell from it); nothing when it has no real value or leaves even MPFR's
// range.
std::optional<int> sym_sign_precise(const Expr& e);

// sin, cos, tan, sec, csc and cot: the functions whose argument is reduced by its period.
inline bool is_trigonometric(FunctionKind kind) {
  return kind == FunctionKind::Sin || kind == FunctionKind::Cos || kind == FunctionKind::Tan ||
         kind == FunctionKind::Sec || kind == FunctionKind::Csc || kind == FunctionKind::Cot;
}

// Whether the double `argument` is too coarse for the function: from 2^20 on, its rounding
// is a visible part of the period (above 2^53 it is more than the period), so both
// evaluators reduce such arguments exactly through sym_trig_precise.
inline bool needs_exact_reduction(FunctionKind kind, double argument) {
  return is_trigonometric(kind) && std::fabs(argument) >= 0x1p20;
}

// A trigonometric function call evaluated with its argument reduced at high precision, to
// the double nearest its value: sin(92943427327048217111) is 0.9627..., not the sine of the
// nearest double. Nothing when the argument cannot be known closely enough (it has no real
// value, or needs more than 32768 bits) or `call` is no such function.
std::optional<double> sym_trig_precise(const Expr& call, const SymbolLookup& lookup);

}  // namespace ov::sym
