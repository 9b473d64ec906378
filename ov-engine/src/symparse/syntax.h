// The syntax layer of typed expression text: tokens, a recursive-descent reading
// that follows Python's expression grammar, and the weight of the tree. Constructs
// the symbolic layer cannot use (comparisons, lambdas, strings, attribute access,
// ...) are read all the same and kept as Opaque nodes that carry only a weight, so
// the front end can tell "unsupported" from "unreadable".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "num/rational.h"

namespace ov::symparse {

enum class ExprTokenKind : uint8_t { Number, Name, String, Op, End };

struct ExprToken {
  ExprTokenKind kind;
  std::string text;  // Number, Name and Op: as written
};

enum class ParseNodeKind : uint8_t { Int, Float, Const, Name, Binary, Unary, Call, Opaque };

struct ParseNode;
using ParseNodePtr = std::unique_ptr<ParseNode>;

struct ParseNode {
  ParseNodeKind kind;
  num::BigInt integer;       // Int
  double real = 0;           // Float
  std::string name;          // Name; the callee of a Call; a Float as written
  char op = 0;               // Binary: + - * / and ^ for "**"; Unary: + -
  std::vector<ParseNodePtr> children;  // Binary {left, right}; Unary {operand}; Call arguments
  uint64_t weight = 0;       // Opaque: its weight; Call: the keyword weight
};

// Tokens ending with exactly one End, or nothing when the text cannot be split.
std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text);
// One expression reaching the End token, or nullptr.
ParseNodePtr parse_expression_syntax(const std::vector<ExprToken>& tokens);
uint64_t node_weight(const ParseNode& node);

}  // namespace ov::symparse
