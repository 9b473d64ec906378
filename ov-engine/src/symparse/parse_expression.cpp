/*
 * Turns typed text into an exact symbolic expression, stopping with a one-line message as soon as
 * a stage cannot go on. The text is trimmed, checked, rewritten into operator syntax, split into
 * tokens and read into a tree; the tree is weighed and then walked from its leaves up to build the
 * expression. Results travel as a variant whose index 0 is the expression and index 1 the message,
 * so a nonzero index is handed straight back up. Messages that quote the input quote it as typed,
 * not as rewritten.
 */
#include "symparse/parse_expression.h"

#include <cmath>

#include "num/beyond_doubles.h"
#include "num/number_text.h"
#include "py/builtins.h"
#include "sym/evaluate.h"
#include "symparse/rewrite.h"
#include "symparse/unreadable.h"
#include "unicode/unicode.h"

namespace ov::symparse {

namespace {

using sym::Expr;
using sym::FunctionKind;
using Resolved = std::variant<Expr, std::string>;

// The input as messages quote it; bytes that are not UTF-8 become U+FFFD, so a message is
// always valid text.
std::string quoted(std::string_view input) {
  if (unicode::is_valid_utf8(input)) return num::str_repr(input);
  std::string text;
  for (std::size_t pos = 0; pos < input.size();) {
    // decode_next moves pos past what it read; nothing else advances the loop.
    unicode::append_utf8(text, unicode::decode_next(input, pos));
  }
  return num::str_repr(text);
}

std::string unsupported(std::string_view input) { return "unsupported syntax in " + quoted(input); }

// Maps the spellings that differ from the symbolic layer's own names and leaves the rest to
// function_kind_named. "sqrt" is not a case here because the caller builds it with sym_sqrt.
std::optional<FunctionKind> kind_of_call(std::string_view name) {
  if (name == "arcsin") return FunctionKind::Asin;
  if (name == "arccos") return FunctionKind::Acos;
  if (name == "arctan") return FunctionKind::Atan;
  if (name == "ln") return FunctionKind::Log;
  return sym::function_kind_named(name);
}

// "x[0]" would read as x*(0): square brackets or braces right after a name are an index,
// which expressions do not have. After a function's name they are its parentheses
// ("sin[x]").
bool has_index_after_name(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t bracket = pos;
    const char32_t c = unicode::decode_next(text, pos);
    if (c != '[' && c != '{') continue;
    // Walks back from the bracket over letters and underscores to find the name that touches it. A
    // digit or a space stops the walk, so "2[x+1]" and "x [1]" have an empty name and pass, while
    // "x[0]" is reported.
    std::size_t name_start = bracket;
    while (name_start > 0) {
      std::size_t before = name_start;
      const char32_t d = unicode::decode_prev(text, before);
      if (d != '_' && !unicode::is_alphabetic(d)) break;
      name_start = before;
    }
    if (name_start < bracket && !is_function_name(text.substr(name_start, bracket - name_start))) {
      return true;
    }
  }
  return false;
}

// A decimal literal: the exact value of the decimal text its double has. One whose double
// overflows, or is 0 for a text that is not, has no such text.
Resolved resolve_float(const ParseNode& node) {
  const std::string& written = node.name;
  // Must come before the exact reading, which works from the double and so needs one that still
  // stands for the written number.
  if (std::optional<num::Beyond> beyond = num::beyond_doubles(written, node.real)) {
    return num::beyond_doubles_text(written, *beyond);
  }
  // Going through the double's shortest text gives 0.1 as exactly 1/10, not as the long binary
  // fraction the double holds. Digits beyond a double's precision are lost: 0.10000000000000000555
  // also becomes 1/10.
  py::PyResult<num::Rational> exact = py::parse_fraction(num::float_repr(node.real));
  if (!exact.ok()) return "the number " + written + " cannot be read";
  return Expr::number(exact.value());
}

Resolved resolve_binary(char op, Expr left, Expr right) {
  switch (op) {
    case '+': return sym::sym_add({std::move(left), std::move(right)});
    case '-': return sym::sym_add({std::move(left), sym::sym_neg(std::move(right))});
    case '*': return sym::sym_mul(std::move(left), std::move(right));
    case '/':
      if (right.is_zero()) return std::string("division by zero in the expression");
      return sym::sym_div(std::move(left), std::move(right));
    // The remaining operator is '^', the tree's sign for "**". Only an exponent that evaluates to
    // a number is limited: x^64 passes, x^65 and x^(-65) are refused, and x^y has no magnitude to
    // test. The test comes before sym_pow so that a huge power is never built.
    default: {
      std::optional<double> magnitude = exponent_magnitude(right);
      if (magnitude && *magnitude > kMaxExponentMagnitude) {
        return std::string("exponents are limited to 64 in size");
      }
      return sym::sym_pow(left, right);
    }
  }
}

}  // namespace

// Checks for symbols first, because the evaluation is given no values for them. The sign is
// dropped, so -65 gives 65 and one limit serves both directions.
std::optional<double> exponent_magnitude(const Expr& e) {
  if (!sym::has_no_symbols(e)) return std::nullopt;
  sym::EvalfResult v = sym::sym_evalf(e, sym::NoSymbols{});
  if (v.index()) return std::nullopt;
  return std::fabs(std::get<double>(v));
}

// Works bottom up: the children are resolved first, and the first message found, going left to
// right, becomes the result of the whole tree. "foo + bar" therefore complains about foo alone.
Resolved resolve_expression_names(const ParseNode& node, std::string_view input) {
  switch (node.kind) {
    case ParseNodeKind::Int: return Expr::number(num::Rational(node.integer));
    case ParseNodeKind::Float: return resolve_float(node);
    case ParseNodeKind::Const:
    case ParseNodeKind::Opaque: return unsupported(input);
    case ParseNodeKind::Name: {
      const std::string& n = node.name;
      if (n == "pi") return Expr::pi();
      if (n == "e" || n == "E") return Expr::e();  // E as the printer writes it
      if (n == "x" || n == "y" || n == "z" || n == "t") return Expr::symbol(n);
      return "unknown name " + num::str_repr(n) + " (this capability uses x, y, z, t)";
    }
    case ParseNodeKind::Unary: {
      Resolved operand = resolve_expression_names(*node.children[0], input);
      // A message and the operand of a unary plus both go back unchanged, which leaves only
      // negation for the next line.
      if (operand.index() || node.op == '+') return operand;
      return sym::sym_neg(std::get<Expr>(std::move(operand)));
    }
    case ParseNodeKind::Binary: {
      Resolved left = resolve_expression_names(*node.children[0], input);
      if (left.index()) return left;
      Resolved right = resolve_expression_names(*node.children[1], input);
      if (right.index()) return right;
      return resolve_binary(node.op, std::get<Expr>(std::move(left)), std::get<Expr>(std::move(right)));
    }
    case ParseNodeKind::Call: {
      // Takes exactly one positional argument. A nonzero weight on a Call means keyword arguments
      // were written, so "log(x, 2)" and "log(x, base=2)" are both unsupported.
      if (!is_function_name(node.name) || node.children.size() != 1 || node.weight != 0) {
        return unsupported(input);
      }
      Resolved argument = resolve_expression_names(*node.children[0], input);
      if (argument.index()) return argument;
      Expr u = std::get<Expr>(std::move(argument));
      if (node.name == "sqrt") return sym::sym_sqrt(std::move(u));
      // The dereference relies on kind_of_call knowing each name in kFunctionNames except "sqrt".
      // A name added to that list needs a kind too, or a branch of its own above.
      return sym::sym_function(*kind_of_call(node.name), u);
    }
  }
  return unsupported(input);
}

std::variant<Expr, std::string> parse_expression(std::string_view input) {
  const std::string_view trimmed = unicode::trim_white_space(input);
  // The length is counted in code points on the untrimmed input, so surrounding spaces count
  // towards the 300.
  if (trimmed.empty() || unicode::count_code_points(input) > kMaxExpressionCharacters) {
    return std::string("the expression is missing or too long");
  }
  const std::string unreadable = "cannot read the expression " + quoted(input);
  if (std::optional<std::string> problem = encoding_or_space_problem(trimmed)) {
    return unreadable + ": " + *problem;
  }
  // Has to look at the text before the rewrites, which turn square brackets and braces into
  // parentheses and so erase the difference between "x[0]" and "x(0)".
  if (has_index_after_name(trimmed)) return unsupported(input);

  // The order matters. Superscripts must become "**2" before function powers can be matched, and
  // those must be moved before products are inserted, or "sin**2(x)" would turn into "sin**2*(x)".
  // For "2xy(x+1)" the run step gives "2x*y*(x+1)" and the product step "2*x*y*(x+1)".
  std::string text = replace_special_characters(std::string(trimmed));
  text = rewrite_function_powers(std::move(text));
  text = split_variable_runs(text);
  text = insert_implicit_products(std::move(text));

  std::optional<std::vector<ExprToken>> tokens = tokenize_expression(text);
  if (!tokens) {
    std::optional<std::string> foreign = foreign_character(text);
    return foreign ? unreadable + ": " + *foreign : unreadable;
  }
  // A lone End token means there was nothing to read, as when the text is just a "#" comment.
  if (tokens->size() == 1) return unreadable;
  ParseNodePtr tree = parse_expression_syntax(*tokens);
  if (!tree) return unreadable;
  // Weighed before names are resolved, so no symbolic work is spent on an oversized tree. A weight
  // of 159 passes and 160 does not.
  if (node_weight(*tree) >= kMaxExpressionWeight) return std::string("the expression is too complex");

  Resolved result = resolve_expression_names(*tree, input);
  if (result.index()) return result;
  if (sym::expr_is_undefined(std::get<Expr>(result))) {
    return std::string("the expression is undefined");
  }
  return result;
}

}  // namespace ov::symparse
