// Numeric values of expressions: the strict evaluator (a finite real or an error)
// and the lenient one (infinities and NaN pass through as values).
#pragma once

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

enum class SymEvalError : uint8_t { NotFiniteReal, Domain };
enum class NumericError : uint8_t { DivideByZero, Undefined, Domain };

using EvalfResult = std::variant<double, SymEvalError>;
using NumericResult = std::variant<double, NumericError>;

EvalfResult sym_evalf(const Expr& e, const SymbolLookup& lookup);
NumericResult sym_numeric(const Expr& e, const SymbolLookup& lookup);

// x**n by squaring over the bits of |n|.
double powi(double x, int32_t n);

// The sign (-1, 0 or 1) of an expression without symbols, decided at high precision
// where a double cannot tell (exp(-1000), exp(800) - exp(799)); nothing when even
// that cannot decide or the expression has no real value.
std::optional<int> sym_sign_precise(const Expr& e);

}  // namespace ov::sym
