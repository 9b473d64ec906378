// The symbolic expression: an immutable tree of exact numbers, the constants pi and
// E, symbols, sums, products, powers, one-argument functions and the two special
// values zoo (complex infinity) and nan.
//
// Every compound node is made by sym_add, sym_mul_list, sym_pow or sym_function,
// which keep it canonical: sums and products flattened, folded, collected and sorted
// by sym_cmp. Nodes are shared, never changed in place; copying an Expr is a
// reference-count increment.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "num/rational.h"

namespace ov::sym {

using num::BigInt;
using num::Rational;

// The variant order is the first key of the canonical order.
enum class ExprKind : uint8_t { Number, Pi, E, Symbol, Sum, Product, Power, Function, Zoo, Nan };

// The order is the second key of the canonical order between function nodes.
enum class FunctionKind : uint8_t {
  Sin, Cos, Tan, Sec, Csc, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh, Exp, Log, Abs
};
inline constexpr int kFunctionKindCount = 15;

// "sin", ..., "Abs".
const char* function_name(FunctionKind kind);
std::optional<FunctionKind> function_kind_named(std::string_view name);

class Expr;
using ExprList = std::vector<Expr>;

struct ExprNode {
  ExprKind kind;
  FunctionKind function = FunctionKind::Sin;
  Rational number;   // Number
  std::string name;  // Symbol
  ExprList args;     // Sum terms, Product factors, Power {base, exponent}, Function {argument}
};

class Expr {
 public:
  // The number 0.
  Expr();
  explicit Expr(std::shared_ptr<const ExprNode> node) : node_(std::move(node)) {}

  static Expr number(Rational q);
  static Expr integer(long n) { return number(Rational(n)); }
  static Expr symbol(std::string name);
  static Expr pi();
  static Expr e();
  static Expr zoo();
  static Expr nan();
  // Trusted builders: the caller guarantees canonical form.
  static Expr sum_node(ExprList terms);
  static Expr product_node(ExprList factors);
  static Expr power_node(Expr base, Expr exponent);
  static Expr function_node(FunctionKind kind, Expr argument);

  ExprKind kind() const { return node_->kind; }
  bool is(ExprKind k) const { return node_->kind == k; }
  bool is_number() const { return is(ExprKind::Number); }
  const Rational& value() const { return node_->number; }
  const std::string& name() const { return node_->name; }
  const ExprList& args() const { return node_->args; }
  const Expr& base() const { return node_->args[0]; }
  const Expr& exponent() const { return node_->args[1]; }
  const Expr& argument() const { return node_->args[0]; }
  FunctionKind function() const { return node_->function; }
  bool same_node(const Expr& other) const { return node_ == other.node_; }

  bool is_zero() const { return is_number() && sgn(value()) == 0; }
  bool is_one() const { return is_number() && value() == 1; }
  bool is_integer() const { return is_number() && value().get_den() == 1; }
  bool is_negative_number() const { return is_number() && sgn(value()) < 0; }

 private:
  std::shared_ptr<const ExprNode> node_;
};

// The canonical total order: -1, 0 or 1.
int sym_cmp(const Expr& a, const Expr& b);
// Structural equality.
inline bool sym_expr_eq(const Expr& a, const Expr& b) { return a.same_node(b) || sym_cmp(a, b) == 0; }
struct ExprLess {
  bool operator()(const Expr& a, const Expr& b) const { return sym_cmp(a, b) < 0; }
};

// The number of nodes of the tree (shared nodes counted each time they occur),
// stopping once it passes `limit`.
std::size_t sym_node_count(const Expr& e, std::size_t limit);

// (coefficient, rest) with e = coefficient * rest.
std::pair<Rational, Expr> sym_split_coeff(const Expr& e);
bool sym_is_one(const Expr& e);
// Whether e reads as negative: -x, -3, 1 - x.
bool sym_could_extract_minus(const Expr& e);

// Distinct symbol names in order of first appearance, appended to names.
void sym_free_symbols(const Expr& e, std::vector<std::string>& names);
bool has_no_symbols(const Expr& e);
bool contains_symbol(const Expr& e, std::string_view name);
// Whether zoo or nan occurs anywhere.
bool expr_is_undefined(const Expr& e);
// Whether e may hold a non-real part: a negative number under a power that did not
// evaluate, the logarithm of a negative number, asin or acos beyond [-1, 1].
bool has_nonreal_part(const Expr& e);

// --- Constructors (sum_product.cpp, power.cpp, function.cpp) ---
Expr sym_add(ExprList terms);
Expr sym_mul_list(ExprList factors);
inline Expr sym_mul(Expr a, Expr b) { return sym_mul_list({std::move(a), std::move(b)}); }
Expr make_term(const Rational& coefficient, const Expr& rest);
Expr sym_pow(const Expr& base, const Expr& exponent);
Expr sym_function(FunctionKind kind, const Expr& argument);
Expr sym_neg(Expr e);
Expr sym_div(Expr a, Expr b);
Expr sym_sqrt(Expr e);
std::optional<Expr> sym_extract_minus(const Expr& e);

// Exact powers of rationals: a number, or a coefficient times what is left of a
// root; nothing when there is no exact value or it would be too large.
std::optional<Expr> rational_power(const Rational& base, const Rational& exponent);
// (a, b) with n = a**q * b, for n >= 1 and 2 <= q < 2**32.
std::pair<BigInt, BigInt> extract_perfect_power(const BigInt& n, unsigned long q);
// sin(q*pi) when it has a known closed form.
std::optional<Expr> sym_sin_pi_rational(const Rational& q);

// An exact integer power whose result would have more bits than this stays a node.
inline constexpr std::size_t kMaxExactPowerBits = std::size_t{1} << 16;

}  // namespace ov::sym
