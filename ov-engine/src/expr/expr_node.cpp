/*
 * Builds expression nodes and maps function codes to names and back. Each factory fills the fields
 * its kind uses and leaves the rest at their defaults; x_ and y_ serve several kinds, so a reader
 * must check kind() before picking an accessor. Children are moved in.
 */
#include "expr/expr_node.h"

#include <array>
#include <utility>

#include "support/defect.h"

namespace ov::expr {

namespace {

// Indexed by the function code.
constexpr std::array<std::string_view, 16> kFunctionNames = {
    "sin", "cos", "tan",   "asin",  "acos", "atan", "exp",  "expm1",
    "log", "log1p", "Abs", "sinh",  "cosh", "tanh", "LambertW", "LambertW",
};

}  // namespace

std::string_view function_name(ExprFunctionKind kind) noexcept {
  // The index is unchecked, so the table must keep the order of the enum codes.
  return kFunctionNames[static_cast<std::size_t>(kind)];
}

std::optional<ExprFunctionKind> function_kind_named(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
    // The first match wins, so "LambertW" stops at code 14 and never reaches 15.
    if (kFunctionNames[i] == name) return static_cast<ExprFunctionKind>(i);
  }
  return std::nullopt;
}

ExprNode ExprNode::number(double value) {
  ExprNode n(ExprNodeKind::Number);
  n.x_ = value;
  return n;
}

// The parts are stored unreduced and a zero denominator is accepted.
ExprNode ExprNode::rational(double numerator, double denominator) {
  ExprNode n(ExprNodeKind::Rational);
  n.x_ = numerator;
  n.y_ = denominator;
  return n;
}

ExprNode ExprNode::complex(double re, double im) {
  ExprNode n(ExprNodeKind::Complex);
  n.x_ = re;
  n.y_ = im;
  return n;
}

ExprNode ExprNode::symbol(std::string name) {
  ExprNode n(ExprNodeKind::Symbol);
  n.name_ = std::move(name);
  return n;
}

ExprNode ExprNode::sum(std::vector<ExprNode> terms) {
  ExprNode n(ExprNodeKind::Sum);
  n.children_ = std::move(terms);
  return n;
}

ExprNode ExprNode::product(std::vector<ExprNode> factors) {
  ExprNode n(ExprNodeKind::Product);
  n.children_ = std::move(factors);
  return n;
}

ExprNode ExprNode::power(ExprNode base, ExprNode exponent) {
  ExprNode n(ExprNodeKind::Power);
  n.children_.reserve(2);
  // base() and exponent() read positions 0 and 1, so this order matters.
  n.children_.push_back(std::move(base));
  n.children_.push_back(std::move(exponent));
  return n;
}

ExprNode ExprNode::function(ExprFunctionKind kind, std::vector<ExprNode> arguments) {
  // argument() reads children_[0] without a check, so an empty list is caught here.
  if (arguments.empty()) internal_defect("a function node needs an argument");
  ExprNode n(ExprNodeKind::Function);
  n.function_ = kind;
  n.children_ = std::move(arguments);
  return n;
}

}  // namespace ov::expr
