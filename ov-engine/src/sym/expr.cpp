// Expression nodes, the canonical order and the small structural queries.
#include "sym/expr.h"

#include <algorithm>
#include <array>

namespace ov::sym {

namespace {

// Indexed by the value of FunctionKind, so the order must follow the enum exactly. A function
// added there needs its name here and a higher kFunctionKindCount.
constexpr std::array<const char*, kFunctionKindCount> kFunctionNames = {
    "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos",
    "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs"};

// Leaves keep an empty args list, which lets the recursive walks below loop over children without
// a case for them.
std::shared_ptr<const ExprNode> leaf(ExprKind kind) {
  auto node = std::make_shared<ExprNode>();
  node->kind = kind;
  return node;
}

// The function field means something only for Function nodes; other kinds keep the default, and
// sym_cmp does not look at it.
Expr compound(ExprKind kind, ExprList args, FunctionKind function = FunctionKind::Sin) {
  auto node = std::make_shared<ExprNode>();
  node->kind = kind;
  node->function = function;
  node->args = std::move(args);
  return Expr(std::move(node));
}

// cmp and string::compare promise only the sign of their result, while sym_cmp promises -1, 0 or
// 1.
int sign_of(int c) { return (c > 0) - (c < 0); }

// Lexicographic, with a prefix first: {x, y} sorts before {x, y, z}. For a power this compares the
// bases, then the exponents.
int list_cmp(const ExprList& a, const ExprList& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (int c = sym_cmp(a[i], b[i])) return c;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

const char* function_name(FunctionKind kind) { return kFunctionNames[static_cast<int>(kind)]; }

std::optional<FunctionKind> function_kind_named(std::string_view name) {
  for (int i = 0; i < kFunctionKindCount; ++i) {
    // Exact match, case included: "Abs" is found, "abs" is not.
    if (name == kFunctionNames[i]) return static_cast<FunctionKind>(i);
  }
  return std::nullopt;
}

// A default Expr still owns a node, since the accessors dereference node_ without a test. An Expr
// that has been moved from holds none and must not be read.
Expr::Expr() : Expr(number(Rational(0))) {}

// q must be in lowest terms: is_integer looks only at the denominator, so an unreduced 4/2 would
// not pass for an integer.
Expr Expr::number(Rational q) {
  auto node = std::make_shared<ExprNode>();
  node->kind = ExprKind::Number;
  node->number = std::move(q);
  return Expr(std::move(node));
}

Expr Expr::symbol(std::string name) {
  auto node = std::make_shared<ExprNode>();
  node->kind = ExprKind::Symbol;
  node->name = std::move(name);
  return Expr(std::move(node));
}

// Each call allocates a new node, so two pi nodes are equal through sym_cmp and not through
// same_node.
Expr Expr::pi() { return Expr(leaf(ExprKind::Pi)); }
Expr Expr::e() { return Expr(leaf(ExprKind::E)); }
Expr Expr::zoo() { return Expr(leaf(ExprKind::Zoo)); }
Expr Expr::nan() { return Expr(leaf(ExprKind::Nan)); }
Expr Expr::sum_node(ExprList terms) { return compound(ExprKind::Sum, std::move(terms)); }
Expr Expr::product_node(ExprList factors) {
  return compound(ExprKind::Product, std::move(factors));
}
Expr Expr::power_node(Expr base, Expr exponent) {
  return compound(ExprKind::Power, {std::move(base), std::move(exponent)});
}
Expr Expr::function_node(FunctionKind kind, Expr argument) {
  return compound(ExprKind::Function, {std::move(argument)}, kind);
}

int sym_cmp(const Expr& a, const Expr& b) {
  // Spares the walk over shared subtrees, which are common because copies share nodes.
  if (a.same_node(b)) return 0;
  // Number is the lowest kind, so a numeric factor sorts to the front of a product;
  // sym_split_coeff relies on finding it there.
  if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
  switch (a.kind()) {
    case ExprKind::Number: return sign_of(cmp(a.value(), b.value()));
    case ExprKind::Symbol: return sign_of(a.name().compare(b.name()));
    case ExprKind::Sum:
    case ExprKind::Product:
    case ExprKind::Power: return list_cmp(a.args(), b.args());
    case ExprKind::Function:
      if (a.function() != b.function()) return a.function() < b.function() ? -1 : 1;
      return sym_cmp(a.argument(), b.argument());
    // Pi, E, zoo and nan carry no data, so equal kinds mean equal expressions. Here nan equals
    // nan, unlike in floating point.
    default: return 0;
  }
}

std::size_t sym_node_count(const Expr& e, std::size_t limit) {
  std::size_t count = 1;
  for (const Expr& child : e.args()) {
    if (count > limit) break;
    // The child gets what is left of the limit, so the whole recursion stops soon after passing
    // it. A result above limit means only "more than limit": with limit 2, x + y + z + 1 returns
    // 3, not 5.
    count += sym_node_count(child, limit - std::min(limit, count));
  }
  return count;
}

std::pair<Rational, Expr> sym_split_coeff(const Expr& e) {
  if (e.is_number()) return {e.value(), Expr::integer(1)};
  if (e.is(ExprKind::Product) && e.args()[0].is_number()) {
    const ExprList& f = e.args();
    // A single remaining factor is returned bare, as a product node of one factor would not be
    // canonical: 3*x gives (3, x) and 3*x*y gives (3, x*y). Dropping the front of a sorted list
    // leaves the rest sorted.
    if (f.size() == 2) return {f[0].value(), f[1]};
    return {f[0].value(), Expr::product_node(ExprList(f.begin() + 1, f.end()))};
  }
  return {Rational(1), e};
}

bool sym_is_one(const Expr& e) { return e.is_one(); }

bool sym_could_extract_minus(const Expr& e) {
  if (sgn(sym_split_coeff(e).first) < 0) return true;
  if (!e.is(ExprKind::Sum)) return false;
  for (const Expr& term : e.args()) {
    // The first term that is not a number decides for the whole sum: in 1 - x the 1 is skipped and
    // -x gives true.
    if (!term.is_number()) return sgn(sym_split_coeff(term).first) < 0;
  }
  return false;
}

void sym_free_symbols(const Expr& e, std::vector<std::string>& names) {
  if (e.is(ExprKind::Symbol)) {
    // Names already in the list are not added again, so one list can gather the symbols of several
    // expressions.
    if (std::find(names.begin(), names.end(), e.name()) == names.end()) {
      names.push_back(e.name());
    }
    return;
  }
  for (const Expr& child : e.args()) sym_free_symbols(child, names);
}

bool has_no_symbols(const Expr& e) {
  if (e.is(ExprKind::Symbol)) return false;
  return std::all_of(e.args().begin(), e.args().end(), has_no_symbols);
}

bool contains_symbol(const Expr& e, std::string_view name) {
  if (e.is(ExprKind::Symbol)) return e.name() == name;
  return std::any_of(e.args().begin(), e.args().end(),
                     [&](const Expr& c) { return contains_symbol(c, name); });
}

bool expr_is_undefined(const Expr& e) {
  if (e.is(ExprKind::Zoo) || e.is(ExprKind::Nan)) return true;
  return std::any_of(e.args().begin(), e.args().end(), expr_is_undefined);
}

// Judges by form, looking only at number nodes directly under the function or power: log(-2) is
// caught, log(-pi) is not, since its argument is a product. A negative base counts whatever its
// exponent, and asin(1) does not count, as the bound is strict.
bool has_nonreal_part(const Expr& e) {
  if (e.is(ExprKind::Power) && e.base().is_negative_number()) return true;
  if (e.is(ExprKind::Function) && e.argument().is_number()) {
    const Rational& v = e.argument().value();
    if (e.function() == FunctionKind::Log && sgn(v) < 0) return true;
    if ((e.function() == FunctionKind::Asin || e.function() == FunctionKind::Acos) &&
        abs(v) > 1) {
      return true;
    }
  }
  return std::any_of(e.args().begin(), e.args().end(), has_nonreal_part);
}

}  // namespace ov::sym
