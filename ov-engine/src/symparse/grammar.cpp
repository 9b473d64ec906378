// Recursive descent over the tokens, level by level from the loosest (tuples) to
// the tightest (atoms and trailers). Each function returns nullptr on failure;
// a failure anywhere fails the whole reading.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "symparse/syntax.h"

namespace ov::symparse {

namespace {

// Python's reserved words. True, False and None are among them, so atom() has to recognise those
// three before it rejects keywords.
constexpr std::array<std::string_view, 35> kKeywords = {
    "False", "None",     "True",     "and",    "as",    "assert", "async",  "await", "break",
    "class", "continue", "def",      "del",    "elif",  "else",   "except", "finally", "for",
    "from",  "global",   "if",       "import", "in",    "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise",    "return", "try",   "while",  "with",   "yield"};

bool is_keyword(std::string_view name) {
  for (std::string_view k : kKeywords) {
    if (k == name) return true;
  }
  return false;
}

ParseNodePtr make(ParseNodeKind kind) {
  auto node = std::make_unique<ParseNode>();
  node->kind = kind;
  return node;
}

// Stands for syntax that is checked but not kept: the operands are dropped and only their weight
// survives, so callers must add up the weights first.
ParseNodePtr opaque(uint64_t weight) {
  ParseNodePtr node = make(ParseNodeKind::Opaque);
  node->weight = weight;
  return node;
}

// Takes ownership of both operands; neither may be null, since node_weight dereferences both
// children.
ParseNodePtr binary(char op, ParseNodePtr left, ParseNodePtr right) {
  ParseNodePtr node = make(ParseNodeKind::Binary);
  node->op = op;
  node->children.push_back(std::move(left));
  node->children.push_back(std::move(right));
  return node;
}

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool all_digits(std::string_view s) {
  // Empty text is refused, which is what makes an exponent without digits, as in "1e" or "1e+",
  // fail.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// An Int or Float node for the text of a Number token, or nullptr.
ParseNodePtr read_number_literal(std::string_view written) {
  std::string text;
  for (char c : written) text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '_') {
      plain.push_back(text[i]);
      continue;
    }
    // An underscore must have a digit on both sides (hex digits pass this test too): 1_000 becomes
    // 1000, while 1__0 and a trailing underscore are rejected.
    if (i == 0 || i + 1 >= text.size() || !is_hex_digit(text[i - 1]) || !is_hex_digit(text[i + 1])) {
      return nullptr;
    }
  }
  if (all_digits(plain)) {
    // Leading zeros are refused as in Python, so 007 fails, but a run of zeros alone such as 00 is
    // still the integer 0.
    if (plain.size() >= 2 && plain[0] == '0' && plain.find_first_not_of('0') != std::string::npos) {
      return nullptr;
    }
    ParseNodePtr node = make(ParseNodeKind::Int);
    node->integer = num::BigInt(plain);
    return node;
  }
  const std::size_t e = plain.find('e');
  // Without an "e" the position is npos and the mantissa is the whole text. Prefixed or suffixed
  // forms such as 0x1f or 2j then fail on their letter in the loop below.
  const std::string mantissa = plain.substr(0, e);
  if (e != std::string::npos) {
    std::string_view exponent = std::string_view(plain).substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    if (!all_digits(exponent)) return nullptr;
  }
  if (mantissa.empty() || mantissa == ".") return nullptr;
  std::size_t points = 0;
  for (char c : mantissa) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return nullptr;
    }
  }
  if (points > 1 || (points == 0 && e == std::string::npos)) return nullptr;
  ParseNodePtr node = make(ParseNodeKind::Float);
  // strtod reads the text without underscores; a literal beyond the range of double, such as
  // 1e999, comes out as infinity and does not fail. The name keeps the spelling as written.
  node->real = std::strtod(plain.c_str(), nullptr);
  node->name = std::string(written);
  return node;
}

// Holds one position that only moves forward: choices are made by looking at the next one or two
// tokens, and nothing is ever undone. After a nullptr the position is meaningless, so a Parser
// serves for one reading. Arithmetic, names, numbers and plain calls become real nodes; other
// accepted syntax shrinks to Opaque nodes or constants.
class Parser {
 public:
  explicit Parser(const std::vector<ExprToken>& tokens) : tokens_(tokens) {}

  ParseNodePtr expression() {
    if (at_end()) return nullptr;
    ParseNodePtr first = item();
    if (!first) return nullptr;
    if (op_is(",")) {
      // A tuple without parentheses weighs 2 plus its items: "x, 1" gives 2 + 2 + 1 = 5.
      uint64_t weight = 2 + node_weight(*first);
      while (accept_op(",")) {
        // A trailing comma is allowed, so "x," is a tuple of one.
        if (at_end()) break;
        ParseNodePtr next = item();
        if (!next) return nullptr;
        weight += node_weight(*next);
      }
      first = opaque(weight);
    }
    // Leftover tokens fail the reading, so "x y" is not taken as x.
    if (!at_end()) return nullptr;
    return first;
  }

 private:
  const ExprToken& peek(std::size_t ahead = 0) const {
    // Looking past the end yields the last token again, which works as an end marker when the list
    // closes with End. On an empty list size() - 1 would wrap around, so parse_expression_syntax
    // turns that case away first.
    const std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  bool at_end() const { return peek().kind == ExprTokenKind::End; }
  bool op_is(std::string_view op, std::size_t ahead = 0) const {
    return peek(ahead).kind == ExprTokenKind::Op && peek(ahead).text == op;
  }
  bool name_is(std::string_view name, std::size_t ahead = 0) const {
    return peek(ahead).kind == ExprTokenKind::Name && peek(ahead).text == name;
  }
  // Moves on only when the token matches, so a failed try costs nothing and tries can be chained
  // in conditions.
  bool accept_op(std::string_view op) {
    if (!op_is(op)) return false;
    ++pos_;
    return true;
  }
  bool accept_name(std::string_view name) {
    if (!name_is(name)) return false;
    ++pos_;
    return true;
  }

  // An element of a tuple or of parentheses: a starred operand, a test, or a test bound with ":=".
  // The star takes an or_level operand, so a comparison or conditional after it needs its own
  // parentheses.
  ParseNodePtr item() {
    if (accept_op("*")) {
      ParseNodePtr operand = or_level();
      if (!operand) return nullptr;
      return opaque(2 + node_weight(*operand));
    }
    ParseNodePtr left = test();
    if (!left) return nullptr;
    if (accept_op(":=")) {
      ParseNodePtr right = test();
      if (!right) return nullptr;
      return opaque(1 + node_weight(*left) + node_weight(*right));
    }
    return left;
  }

  ParseNodePtr test() {
    if (accept_name("lambda")) {
      uint64_t names = 0;
      // Only the kinds of the parameter tokens are checked, not their order. End is neither a Name
      // nor an Op, so a missing ":" leaves through the nullptr below and the loop cannot run on.
      while (!op_is(":")) {
        const ExprToken& t = peek();
        if (t.kind == ExprTokenKind::Name && !is_keyword(t.text)) {
          ++names;
        } else if (!(t.kind == ExprTokenKind::Op &&
                     (t.text == "*" || t.text == "**" || t.text == "," || t.text == "/" ||
                      t.text == "="))) {
          return nullptr;
        }
        ++pos_;
      }
      ++pos_;
      ParseNodePtr body = test();
      if (!body) return nullptr;
      // "lambda x, y: x" has two names and a body of 2, so it weighs 2 + 2 + 4 = 8.
      return opaque(2 + node_weight(*body) + 2 * names);
    }
    ParseNodePtr value = or_test();
    if (!value) return nullptr;
    if (!accept_name("if")) return value;
    // The condition is an or_test and the alternative a full test, so "a if b else c if d else e"
    // nests to the right.
    ParseNodePtr condition = or_test();
    if (!condition || !accept_name("else")) return nullptr;
    ParseNodePtr alternative = test();
    if (!alternative) return nullptr;
    return opaque(1 + node_weight(*value) + node_weight(*condition) + node_weight(*alternative));
  }

  // or-test and and-test: operands joined by a keyword.
  ParseNodePtr keyword_chain(std::string_view keyword, ParseNodePtr (Parser::*next)()) {
    ParseNodePtr first = (this->*next)();
    // Without the keyword the operand passes through unchanged, as does a nullptr, so unused
    // levels leave no trace in the tree.
    if (!first || !name_is(keyword)) return first;
    uint64_t weight = 2 + node_weight(*first);
    while (accept_name(keyword)) {
      ParseNodePtr operand = (this->*next)();
      if (!operand) return nullptr;
      weight += node_weight(*operand);
    }
    // The whole chain is one node with the constant 2 counted once: "a or b or c" weighs 2 + 2 + 2
    // + 2 = 8, which nesting in pairs would not give.
    return opaque(weight);
  }
  ParseNodePtr or_test() { return keyword_chain("or", &Parser::and_test); }
  ParseNodePtr and_test() { return keyword_chain("and", &Parser::not_test); }

  // Calls itself, so "not not x" is read and weighs 2 + 2 + 2 = 6. It sits above comparison, so
  // "not a < b" negates the comparison.
  ParseNodePtr not_test() {
    if (accept_name("not")) {
      ParseNodePtr operand = not_test();
      if (!operand) return nullptr;
      return opaque(2 + node_weight(*operand));
    }
    return comparison();
  }

  // Consumes one comparison operator; false when none is next. Sets failed_ for
  // "not" without "in".
  bool comparison_operator() {
    static constexpr std::array<std::string_view, 6> ops = {"<", ">", "==", ">=", "<=", "!="};
    for (std::string_view op : ops) {
      if (accept_op(op)) return true;
    }
    if (accept_name("in")) return true;
    if (name_is("not")) {
      // Looks one token further before consuming anything, as "not" is an operator here only
      // together with "in".
      if (!name_is("in", 1)) {
        failed_ = true;
        return false;
      }
      pos_ += 2;
      return true;
    }
    if (accept_name("is")) {
      // The result is ignored because "not" is optional after "is"; both forms count as one
      // operator.
      accept_name("not");
      return true;
    }
    return false;
  }

  ParseNodePtr comparison() {
    ParseNodePtr first = or_level();
    if (!first) return nullptr;
    uint64_t operators = 0, operands = node_weight(*first);
    while (comparison_operator()) {
      ParseNodePtr next = or_level();
      if (!next) return nullptr;
      ++operators;
      operands += node_weight(*next);
    }
    // The loop ends with the same false for "no operator" and for a stray "not", so the flag has
    // to be read here to tell a finished comparison from a failed one.
    if (failed_) return nullptr;
    if (operators == 0) return first;
    // A chain is one node: "a < b < c" weighs 1 + 2 operators + 6 for the names = 9.
    return opaque(1 + operators + operands);
  }

  // Left-associative operators that leave Opaque nodes: | & << >>.
  ParseNodePtr opaque_chain(std::initializer_list<std::string_view> ops,
                            ParseNodePtr (Parser::*next)()) {
    ParseNodePtr left = (this->*next)();
    while (left) {
      bool matched = false;
      // Once matched is true the || skips accept_op, so one turn takes one operator. Otherwise "a
      // << >> b" would lose both operators and pass.
      for (std::string_view op : ops) matched = matched || accept_op(op);
      if (!matched) break;
      ParseNodePtr right = (this->*next)();
      if (!right) return nullptr;
      left = opaque(2 + node_weight(*left) + node_weight(*right));
    }
    return left;
  }
  ParseNodePtr or_level() { return opaque_chain({"|"}, &Parser::and_level); }
  ParseNodePtr and_level() { return opaque_chain({"&"}, &Parser::shift_level); }
  ParseNodePtr shift_level() { return opaque_chain({"<<", ">>"}, &Parser::arithmetic); }

  ParseNodePtr arithmetic() {
    ParseNodePtr left = term();
    while (left && (op_is("+") || op_is("-"))) {
      const char op = peek().text[0];
      ++pos_;
      ParseNodePtr right = term();
      if (!right) return nullptr;
      // The result becomes the left operand of the next turn, so a - b - c is read as (a - b) - c.
      left = binary(op, std::move(left), std::move(right));
    }
    return left;
  }

  ParseNodePtr term() {
    ParseNodePtr left = factor();
    while (left) {
      std::string op;
      for (std::string_view o : {"*", "/", "//", "%", "@"}) {
        // Whole tokens are compared, so "//" does not match "/". The operator is copied because
        // the position moves before it is used.
        if (op_is(o)) op = o;
      }
      if (op.empty()) break;
      ++pos_;
      ParseNodePtr right = factor();
      if (!right) return nullptr;
      if (op == "*" || op == "/") {
        left = binary(op[0], std::move(left), std::move(right));
      } else {
        // Floor division, remainder and matrix product keep only a weight, and everything to their
        // left in the chain goes into it: in a*b % c the product is no longer visible as a node.
        left = opaque(2 + node_weight(*left) + node_weight(*right));
      }
    }
    return left;
  }

  // A sign is taken before the power is read, so -x**2 is -(x**2).
  ParseNodePtr factor() {
    if (op_is("+") || op_is("-")) {
      const char op = peek().text[0];
      ++pos_;
      ParseNodePtr operand = factor();
      if (!operand) return nullptr;
      ParseNodePtr node = make(ParseNodeKind::Unary);
      node->op = op;
      node->children.push_back(std::move(operand));
      return node;
    }
    if (accept_op("~")) {
      ParseNodePtr operand = factor();
      if (!operand) return nullptr;
      return opaque(2 + node_weight(*operand));
    }
    ParseNodePtr base = primary();
    if (!base || !accept_op("**")) return base;
    // The exponent goes back to factor(), which admits a sign, as in 2**-1, and groups to the
    // right: 2**3**2 is 2**(3**2).
    ParseNodePtr exponent = factor();
    if (!exponent) return nullptr;
    return binary('^', std::move(base), std::move(exponent));
  }

  // Applies trailers from left to right. A failed call sets node to nullptr, which ends the loop
  // and is returned as the failure.
  ParseNodePtr primary() {
    ParseNodePtr node = atom();
    while (node) {
      if (accept_op("(")) {
        node = call(std::move(node));
      } else if (op_is(".")) {
        const ExprToken& attribute = peek(1);
        if (attribute.kind != ExprTokenKind::Name || is_keyword(attribute.text)) return nullptr;
        pos_ += 2;
        // The attribute's name is not kept, so a method call such as x.f(y) has an Opaque callee
        // and becomes Opaque as a whole.
        node = opaque(2 + node_weight(*node));
      } else {
        break;
      }
    }
    return node;
  }

  // Weight of the "for ... in ... if ..." clauses after an item.
  std::optional<uint64_t> comprehension(uint64_t item_weight) {
    // Both callers have seen "for" before they come here. "x for x in y" weighs 2 + 1 for the item
    // and 2 + 2 + 1 for the clause, 8 in all.
    uint64_t weight = item_weight + 1;
    while (accept_name("for")) {
      // Read at or_level because a comparison would swallow the "in" as its operator.
      ParseNodePtr target = or_level();
      if (!target || !accept_name("in")) return std::nullopt;
      // An or_test, not a test, so a following "if" is left for the filter loop and not taken as
      // the start of a conditional.
      ParseNodePtr source = or_test();
      if (!source) return std::nullopt;
      weight += node_weight(*target) + node_weight(*source) + 1;
      while (accept_name("if")) {
        ParseNodePtr condition = or_test();
        if (!condition) return std::nullopt;
        weight += node_weight(*condition);
      }
    }
    return weight;
  }

  ParseNodePtr atom() {
    const ExprToken& t = peek();
    switch (t.kind) {
      case ExprTokenKind::Name: {
        if (t.text == "True" || t.text == "False" || t.text == "None") {
          ++pos_;
          return make(ParseNodeKind::Const);
        }
        if (is_keyword(t.text)) return nullptr;
        ParseNodePtr node = make(ParseNodeKind::Name);
        node->name = t.text;
        ++pos_;
        return node;
      }
      case ExprTokenKind::Number: {
        ++pos_;
        return read_number_literal(t.text);
      }
      // Adjacent string literals join into one in Python, so a run of them gives one Const. The
      // text is not kept.
      case ExprTokenKind::String:
        while (peek().kind == ExprTokenKind::String) ++pos_;
        return make(ParseNodeKind::Const);
      case ExprTokenKind::End: return nullptr;
      case ExprTokenKind::Op: break;
    }
    if (accept_op("...")) return make(ParseNodeKind::Const);
    // An opening parenthesis is the only operator left that can start an atom; list, set and dict
    // displays are therefore refused.
    if (!accept_op("(")) return nullptr;
    if (accept_op(")")) return opaque(2);
    ParseNodePtr first = item();
    if (!first) return nullptr;
    if (name_is("for")) {
      std::optional<uint64_t> weight = comprehension(node_weight(*first));
      if (!weight || !accept_op(")")) return nullptr;
      return opaque(*weight);
    }
    // Plain parentheses leave no node, so (x) is the same as x, and (f)(x) is still a call by
    // name.
    if (accept_op(")")) return first;
    if (!op_is(",")) return nullptr;
    uint64_t weight = 2 + node_weight(*first);
    while (accept_op(",")) {
      // Allows a trailing comma; the ")" is left for the check after the loop. "(x,)" weighs 2 + 2
      // = 4.
      if (op_is(")")) break;
      ParseNodePtr next = item();
      if (!next) return nullptr;
      weight += node_weight(*next);
    }
    if (!accept_op(")")) return nullptr;
    return opaque(weight);
  }

  // After "(": the arguments up to ")".
  ParseNodePtr call(ParseNodePtr callee) {
    std::vector<ParseNodePtr> positional;
    uint64_t keyword_weight = 0, starred_weight = 0;
    bool after_keyword = false, after_double_star = false;
    // Tested before each argument, so both "f()" and a trailing comma, as in "f(x,)", end here.
    while (!accept_op(")")) {
      // One token of lookahead tells a keyword argument from an expression that begins with a
      // name. The keyword itself is dropped and adds 1 to the weight of its value.
      if (peek().kind == ExprTokenKind::Name && op_is("=", 1)) {
        pos_ += 2;
        ParseNodePtr value = test();
        if (!value) return nullptr;
        keyword_weight += node_weight(*value) + 1;
        after_keyword = true;
      } else if (accept_op("*")) {
        ParseNodePtr value = test();
        if (!value) return nullptr;
        starred_weight += node_weight(*value) + 2;
      } else if (accept_op("**")) {
        ParseNodePtr value = test();
        if (!value) return nullptr;
        starred_weight += node_weight(*value) + 1;
        after_double_star = true;
      } else {
        ParseNodePtr value = test();
        if (!value) return nullptr;
        if (name_is("for")) {
          std::optional<uint64_t> weight = comprehension(node_weight(*value));
          if (!weight) return nullptr;
          // A generator argument is counted as starred, which forces the Opaque result below: its
          // number of values cannot be told from the syntax.
          starred_weight += *weight;
        } else {
          // As in Python, a plain argument may not follow a keyword or "**" one, though it may
          // follow "*": f(*a, x) passes, f(a=1, x) fails.
          if (after_keyword || after_double_star) return nullptr;
          positional.push_back(std::move(value));
        }
      }
      if (!accept_op(",")) {
        if (!accept_op(")")) return nullptr;
        break;
      }
    }
    // Each starred or generator argument adds at least 1, so a zero weight proves there was none
    // and the positional list is complete.
    if (callee->kind == ParseNodeKind::Name && starred_weight == 0) {
      ParseNodePtr node = make(ParseNodeKind::Call);
      node->name = callee->name;
      node->children = std::move(positional);
      // Only the keyword part is stored; node_weight adds the 3 for the call and its name and the
      // children. f(x, k=1) stores 2 and weighs 3 + 2 + 2 = 7.
      node->weight = keyword_weight;
      return node;
    }
    // Uses the same scale as a Call node, whose 3 is this 1 plus the 2 of a name.
    uint64_t weight = 1 + node_weight(*callee) + keyword_weight + starred_weight;
    for (const ParseNodePtr& p : positional) weight += node_weight(*p);
    return opaque(weight);
  }

  // Held by reference, so the token list must outlive the Parser.
  const std::vector<ExprToken>& tokens_;
  std::size_t pos_ = 0;
  // Never reset: once set, the comparison returns nullptr and the whole reading fails.
  bool failed_ = false;
};

}  // namespace

ParseNodePtr parse_expression_syntax(const std::vector<ExprToken>& tokens) {
  if (tokens.empty()) return nullptr;
  return Parser(tokens).expression();
}

// Adds up the weights from the leaves. For 2*x + 1 the product is 2 + 1 + 2 = 5 and the sum 2 + 5
// + 1 = 8. The constants here must agree with those the parser uses for Opaque nodes, which are
// fixed while parsing and not computed again.
uint64_t node_weight(const ParseNode& node) {
  switch (node.kind) {
    case ParseNodeKind::Int:
    case ParseNodeKind::Float:
    case ParseNodeKind::Const: return 1;
    case ParseNodeKind::Name: return 2;
    case ParseNodeKind::Binary:
      return 2 + node_weight(*node.children[0]) + node_weight(*node.children[1]);
    case ParseNodeKind::Unary: return 2 + node_weight(*node.children[0]);
    case ParseNodeKind::Call: {
      uint64_t weight = 3 + node.weight;
      for (const ParseNodePtr& c : node.children) weight += node_weight(*c);
      return weight;
    }
    case ParseNodeKind::Opaque: return node.weight;
  }
  return 0;
}

}  // namespace ov::symparse
