// The expression text reader: tokens, grammar and weights, then the front end's
// rewrites, names and messages.
#include <gtest/gtest.h>

#include "sym/calculus.h"
#include "sym/print.h"
#include "sym_test_support.h"
#include "symparse/parse_expression.h"
#include "symparse/syntax.h"

namespace ov::symparse {
namespace {

// "Name 2", "Binary+ 5", "Opaque 7" or "fail".
std::string syntax(std::string_view text) {
  std::optional<std::vector<ExprToken>> tokens = tokenize_expression(text);
  if (!tokens) return "fail";
  ParseNodePtr tree = parse_expression_syntax(*tokens);
  if (!tree) return "fail";
  static const char* kinds[] = {"Int", "Float", "Const", "Name", "Binary", "Unary", "Call", "Opaque"};
  std::string out = kinds[static_cast<int>(tree->kind)];
  if (tree->kind == ParseNodeKind::Binary || tree->kind == ParseNodeKind::Unary) out += tree->op;
  return out + " " + std::to_string(node_weight(*tree));
}

TEST(ExpressionSyntax, NodesAndWeights) {
  struct Case { const char* text; const char* read; };
  const Case cases[] = {
      {"x", "Name 2"},          {"2", "Int 1"},           {"x+1", "Binary+ 5"},
      {"a-b-c", "Binary- 10"},  {"a/b*c", "Binary* 10"},  {"-x**2", "Unary- 7"},
      {"2**-1", "Binary^ 6"},   {"(x)", "Name 2"},        {"()", "Opaque 2"},
      {"(x,)", "Opaque 4"},     {"x, y", "Opaque 6"},     {"x if y else z", "Opaque 7"},
      {"x if y", "fail"},       {"1 < x <= 2", "Opaque 7"}, {"f(x, y=1)", "Call 7"},
      {"f(y=1, x)", "fail"},    {"(f)(x)", "Call 5"},     {"f(*x)", "Opaque 7"},
      {"f(x)(y)", "Opaque 8"},  {"x.real", "Opaque 4"},   {"x.if", "fail"},
      {"not x", "Opaque 4"},    {"x or y", "Opaque 6"},   {"x // 2", "Opaque 5"},
      {"x % 2", "Opaque 5"},    {"~x", "Opaque 4"},       {"007", "fail"},
      {"00", "Int 1"},          {"1_000", "Int 1"},       {"1__0", "fail"},
      {"1_", "fail"},           {"_1", "Name 2"},         {"1e5", "Float 1"},
      {"1.", "Float 1"},        {".5", "Float 1"},        {"1e", "fail"},
      {"1.2.3", "fail"},        {"1e999", "Float 1"},     {"'a' 'b'", "Const 1"},
      {"rb'x'", "Const 1"},     {"'abc", "fail"},         {"x # note", "Name 2"},
      {"x\n+1", "fail"},        {"(x\n+1)", "Binary+ 5"}, {"x)", "fail"},
      {"(x", "fail"},           {"lambda a, b: a", "Opaque 8"}, {"x y", "fail"},
      {"[x for x in y]", "fail"}, {"(x for x in y if z)", "Opaque 10"},
      {"2**3**2", "Binary^ 7"}, {"x is not y", "Opaque 6"}, {"x not y", "fail"},
  };
  for (const Case& c : cases) EXPECT_EQ(syntax(c.text), c.read) << c.text;
  // "**" groups to the right.
  auto tokens = tokenize_expression("2**3**2");
  ParseNodePtr tree = parse_expression_syntax(*tokens);
  EXPECT_EQ(tree->children[1]->kind, ParseNodeKind::Binary);
  EXPECT_EQ(tree->children[0]->kind, ParseNodeKind::Int);
}

// The printed expression, or the message.
std::string read(std::string_view text) {
  auto r = parse_expression(text);
  if (r.index()) return std::get<std::string>(r);
  return sym::sym_to_string(std::get<sym::Expr>(r));
}

TEST(ParseExpression, Notation) {
  struct Case { const char* text; const char* result; };
  const Case cases[] = {
      {"2x^2 + 3x - 1", "2*x**2 + 3*x - 1"},
      {"sin**2(x)", "sin(x)**2"},
      {"sin\u00b2(x)", "sin(x)**2"},
      {"3 + cos ** 3 (2x)", "cos(2*x)**3 + 3"},
      {"xy", "x*y"},
      {"2xy", "2*x*y"},
      {"x(x+1)", "x*(x + 1)"},
      {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
      {"2(x+1)", "2*x + 2"},
      {"2\u03c0", "2*pi"},
      {"2e", "2*E"},
      {"2e3", "2000"},
      {"0.1", "1/10"},
      {"x**0.5", "sqrt(x)"},
      {"x^2^3", "x**8"},
      {"[x+1]", "x + 1"},
      {"{x+1}", "x + 1"},
      {"x**64", "x**64"},
      {"2**x", "2**x"},
      {"sqrt(x)", "sqrt(x)"},
      {"ln(x)", "log(x)"},
      {"arcsin(x)", "asin(x)"},
      {"3\u00b7x \u2212 2\u00d7y", "-2*y + 3*x"},
      {"x\u00b3", "x**3"},
      // what the printer writes reads back
      {"E", "E"},
      {"2E", "2*E"},
      {"E(x+1)", "E*(x + 1)"},
      {"Abs(x)", "Abs(x)"},
      {"x/Abs(x)", "x/Abs(x)"},
      // π stands for itself, not for letters that join a neighbouring name
      {"2\u03c0x", "2*pi*x"},
      {"\u03c0x", "pi*x"},
      {"x\u03c0", "pi*x"},
      {"sin[x]", "sin(x)"},  // brackets after a function's name are its parentheses
      {"\u00a0x\u00a0", "x"},  // trimmed at the ends like any white space
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.result) << c.text;
}

TEST(ParseExpression, Messages) {
  struct Case { std::string text; std::string message; };
  const std::vector<Case> cases = {
      {"", "the expression is missing or too long"},
      {"   ", "the expression is missing or too long"},
      {std::string(301, 'x').replace(0, 1, " "), "the expression is missing or too long"},
      {"sin**2 x", "unknown name 'sin' (this capability uses x, y, z, t)"},
      {"sin x", "cannot read the expression 'sin x'"},
      {"\u03b8", "unknown name 'theta' (this capability uses x, y, z, t)"},
      {"theta", "unknown name 'theta' (this capability uses x, y, z, t)"},
      {"a", "unknown name 'a' (this capability uses x, y, z, t)"},
      {"X", "unknown name 'X' (this capability uses x, y, z, t)"},
      {"0x10", "unknown name 'x10' (this capability uses x, y, z, t)"},
      {"f(x)", "unsupported syntax in 'f(x)'"},
      {"log(x, 2)", "unsupported syntax in 'log(x, 2)'"},
      {"x,y", "unsupported syntax in 'x,y'"},
      {"f(1/0)", "unsupported syntax in 'f(1/0)'"},
      {"x y", "cannot read the expression 'x y'"},
      {" x y ", "cannot read the expression ' x y '"},
      {"1/0", "division by zero in the expression"},
      {"x/(x-x)", "division by zero in the expression"},
      {"x**65", "exponents are limited to 64 in size"},
      {"x**(-65)", "exponents are limited to 64 in size"},
      {"1e999", "the number 1e999 is too large"},
      {"2*1E+400", "the number 1E+400 is too large"},
      {"x + 1e-999", "the number 1e-999 is too small"},
      // an index would read as a product with the bracket's content
      {"x[0]", "unsupported syntax in 'x[0]'"},
      {"e{1}", "unsupported syntax in 'e{1}'"},
      {"\u03c0[2]", "unsupported syntax in '\u03c0[2]'"},
      {"x_[0]", "unsupported syntax in 'x_[0]'"},
      {"\u03b8x", "unknown name 'theta' (this capability uses x, y, z, t)"},
      // a space that looks like a blank is named, not read as one
      {"x\u00a0+\u00a01",
       "cannot read the expression 'x\u00a0+\u00a01': it holds U+00A0, a space that is not a "
       "plain blank"},
      {"2\u2009x", "cannot read the expression '2\u2009x': it holds U+2009, a space that is not a "
                   "plain blank"},
      // bytes that are not UTF-8 are quoted as U+FFFD, so a message is always valid text,
      // and named
      {"x\xff", "cannot read the expression 'x\ufffd': the byte 0xFF is not valid UTF-8"},
      {"f(\xc3)", "cannot read the expression 'f(\ufffd)': the byte 0xC3 is not valid UTF-8"},
      {"'a'", "unsupported syntax in \"'a'\""},
      {"log(0)", "the expression is undefined"},
      {"1^log(0)", "the expression is undefined"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.message) << c.text;
}

// A character that no expression holds is named, by its code point where it would not
// show; an order of readable characters that makes no sense is not blamed on one of them.
TEST(ParseExpression, NamesTheCharacterItCannotRead) {
  struct Case { std::string text; std::string after_quote; };
  const std::vector<Case> cases = {
      {"x\u200b+1", "it holds U+200B, an invisible character"},
      {"\ufeffx", "it holds U+FEFF, an invisible character"},
      {"x\x01", "it holds U+0001, an invisible character"},
      {"\u221a2", "'\u221a' (U+221A) is not part of an expression; write sqrt(...) instead"},
      {"6\u00f72", "'\u00f7' (U+00F7) is not part of an expression; write / instead"},
      {"1\uff0bx", "'\uff0b' (U+FF0B) is not part of an expression; write + instead"},
      {"\uff12x", "'\uff12' (U+FF12) is not part of an expression; write 2 instead"},
      {"1/\u221e", "'\u221e' (U+221E) is not part of an expression"},
      {"x$", "'$' is not part of an expression"},
      {"x\U0001f600", "'\U0001f600' (U+1F600) is not part of an expression"},
      {"x\xe2\x88", "the byte 0xE2 is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    const std::string message = read(c.text);
    EXPECT_TRUE(message.starts_with("cannot read the expression '")) << message;
    EXPECT_TRUE(message.ends_with("': " + c.after_quote)) << message;
  }
  // a name may hold digits of any script after its first letter ("x\u0662" is a name)
  EXPECT_EQ(read("x\u0662"), "unknown name 'x\u0662' (this capability uses x, y, z, t)");
  EXPECT_EQ(read("x)"), "cannot read the expression 'x)'");
  EXPECT_EQ(read("x\n+1"), "cannot read the expression 'x\\n+1'");
}

// Every text the printer writes reads back as the same expression.
TEST(ParseExpression, PrintedTextsReadBack) {
  const char* texts[] = {
      "sqrt(x^2)", "e^x * sin(x)", "e^(1/2)", "2e + x", "e^pi", "e^e",
      "sqrt(x^2)*y + e*x", "log(e*x)", "(x + e)^3", "1/sqrt(x^2 + 1)",
  };
  for (const char* text : texts) {
    auto first = parse_expression(text);
    ASSERT_EQ(first.index(), 0u) << text;
    const std::string printed = sym::sym_to_string(std::get<sym::Expr>(first));
    auto again = parse_expression(printed);
    ASSERT_EQ(again.index(), 0u) << text << " printed as " << printed << ": "
                                 << std::get<std::string>(again);
    EXPECT_EQ(sym::sym_to_string(std::get<sym::Expr>(again)), printed) << text;
    auto derivative = parse_expression(
        sym::sym_to_string(sym::sym_derivative(std::get<sym::Expr>(first), "x")));
    EXPECT_EQ(derivative.index(), 0u) << text;
  }
}

TEST(ParseExpression, Limits) {
  EXPECT_EQ(read(std::string(299, ' ') + "x"), "x");  // 300 characters pass
  std::string terms = "x";
  for (int i = 1; i < 40; ++i) terms += "+x";
  EXPECT_EQ(read(terms), "40*x");  // weight 158
  EXPECT_EQ(read(terms + "+x"), "the expression is too complex");  // weight 162
}

TEST(ParseExpression, NestedPowersStayBounded) {
  // Each exponent is at most 64, yet the value would have 2**36 bits: the power
  // is kept unevaluated instead of exhausting memory.
  const std::string text = read("(((((2^64)^64)^64)^64)^64)^64");
  EXPECT_LT(text.size(), 2000u);
  EXPECT_NE(text.find("**"), std::string::npos);
}

}  // namespace
}  // namespace ov::symparse
