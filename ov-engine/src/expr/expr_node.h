// Expression trees of the model package's formulas: solved forms, residual terms, output
// expressions and procedure conditions. A tree owns its children and is immutable once read;
// evaluation (eval_node.h, eval_with_error.h) only walks it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ov::expr {

enum class ExprNodeKind : std::uint8_t {
  Number,    // a double
  Rational,  // numerator / denominator, both doubles
  Complex,   // re + i·im
  Symbol,    // a quantity's value, looked up by name
  Sum,
  Product,
  Power,     // base ^ exponent; a square root is a power with exponent 1/2
  Function,  // one of ExprFunctionKind applied to the first argument
};

// The codes are fixed: they are the function kinds of the package format.
enum class ExprFunctionKind : std::uint8_t {
  Sin = 0,
  Cos = 1,
  Tan = 2,
  Asin = 3,
  Acos = 4,
  Atan = 5,
  Exp = 6,
  Expm1 = 7,
  Log = 8,  // natural logarithm
  Log1p = 9,
  Abs = 10,
  Sinh = 11,
  Cosh = 12,
  Tanh = 13,
  LambertW = 14,       // principal branch
  LambertWLower = 15,  // branch -1
};

// "sin", ..., "log", "Abs", "LambertW" (both branches share the name).
[[nodiscard]] std::string_view function_name(ExprFunctionKind kind) noexcept;
// The kind of a JSON function name; LambertW gives the principal branch. nullopt for names
// outside the table ("sqrt", "ln").
[[nodiscard]] std::optional<ExprFunctionKind> function_kind_named(std::string_view name) noexcept;

class ExprNode {
 public:
  ExprNode() = default;  // the number 0, so records holding a node can be built in steps
  [[nodiscard]] static ExprNode number(double value);
  [[nodiscard]] static ExprNode rational(double numerator, double denominator);
  [[nodiscard]] static ExprNode complex(double re, double im);
  [[nodiscard]] static ExprNode symbol(std::string name);
  [[nodiscard]] static ExprNode sum(std::vector<ExprNode> terms);
  [[nodiscard]] static ExprNode product(std::vector<ExprNode> factors);
  [[nodiscard]] static ExprNode power(ExprNode base, ExprNode exponent);
  // Only the first argument is evaluated; LambertW keeps its branch marker as the second.
  [[nodiscard]] static ExprNode function(ExprFunctionKind kind, std::vector<ExprNode> arguments);

  [[nodiscard]] ExprNodeKind kind() const noexcept { return kind_; }

  // The accessors below belong to the kinds named; others read meaningless fields.
  [[nodiscard]] double number_value() const noexcept { return x_; }       // Number
  [[nodiscard]] double numerator() const noexcept { return x_; }          // Rational
  [[nodiscard]] double denominator() const noexcept { return y_; }        // Rational
  [[nodiscard]] double re() const noexcept { return x_; }                 // Complex
  [[nodiscard]] double im() const noexcept { return y_; }                 // Complex
  [[nodiscard]] const std::string& symbol_name() const noexcept { return name_; }  // Symbol
  [[nodiscard]] ExprFunctionKind function_kind() const noexcept { return function_; }
  // Sum terms, Product factors, Function arguments, or Power's {base, exponent}.
  [[nodiscard]] std::span<const ExprNode> children() const noexcept { return children_; }
  [[nodiscard]] const ExprNode& base() const noexcept { return children_[0]; }      // Power
  [[nodiscard]] const ExprNode& exponent() const noexcept { return children_[1]; }  // Power
  [[nodiscard]] const ExprNode& argument() const noexcept { return children_[0]; }  // Function

 private:
  explicit ExprNode(ExprNodeKind kind) : kind_(kind) {}

  ExprNodeKind kind_ = ExprNodeKind::Number;
  ExprFunctionKind function_ = ExprFunctionKind::Sin;
  double x_ = 0.0;
  double y_ = 0.0;
  std::string name_;
  std::vector<ExprNode> children_;
};

}  // namespace ov::expr
