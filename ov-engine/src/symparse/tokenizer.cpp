// Splits expression text into Number, Name, String and Op tokens. The text is
// read as characters; names may hold any Unicode letter or digit.
#include <array>
#include <cctype>

#include "symparse/syntax.h"
#include "unicode/unicode.h"

namespace ov::symparse {

namespace {

// Longer operators are tried before shorter ones, so "**" is not split into two "*" tokens. Square
// brackets, braces and "^" are in none of the tables; they have to be rewritten before this point,
// or the text is refused.
constexpr std::array<std::string_view, 5> kOps3 = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 18> kOps2 = {"**", "//", "<<", ">>", "<=", ">=",
                                                    "==", "!=", "->", ":=", "+=", "-=",
                                                    "*=", "/=", "%=", "&=", "|=", "@="};
constexpr std::string_view kOps1 = "+-*/%@&|~<>(),:.;=";

bool is_ascii_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Everything from a line break at depth 0 on must be blank lines or comments.
bool only_blank_or_comments(std::string_view rest) {
  std::size_t start = 0;
  // The comparison is <= so that a rest ending in a line break still gets its last, empty line
  // looked at. The loop ends because a line without a break sets start to one past the size.
  while (start <= rest.size()) {
    std::size_t end = rest.find('\n', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view line = rest.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = unicode::trim_white_space(line);
    if (!line.empty() && line[0] != '#') return false;
    start = end + 1;
  }
  return true;
}

// The end of a quoted string starting at the quote at pos, or npos when it is
// not closed.
std::size_t string_end(std::string_view text, std::size_t pos) {
  const char quote = text[pos];
  // substr shortens itself near the end of the text, so fewer than three characters just compare
  // unequal. An empty string such as '' also fails this test and is closed by the single-quote
  // loop below.
  if (text.substr(pos, 3) == std::string(3, quote)) {
    std::size_t i = pos + 3;
    if (text.size() - i < 3) return std::string_view::npos;
    while (i < text.size()) {
      if (text[i] == '\\') {
        // Steps over the backslash and the character it escapes, so an escaped quote does not
        // close the string. This may carry i past the end, which the loop condition catches.
        i += 2;
      } else if (text.substr(i, 3) == std::string(3, quote)) {
        return i + 3;
      } else {
        ++i;
      }
    }
    return std::string_view::npos;
  }
  std::size_t i = pos + 1;
  while (i < text.size()) {
    if (text[i] == '\\') {
      i += 2;
    } else if (text[i] == quote) {
      return i + 1;
    } else if (text[i] == '\n') {
      return std::string_view::npos;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

// Tells a prefixed string such as r"..." or f"..." from a name followed by a string. The caller
// passes a name of at least one character that touches the quote.
bool is_string_prefix(std::string_view name) {
  if (name.size() > 2) return false;
  for (char c : name) {
    if (std::string_view("rRbBuUfF").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

// Scans once from left to right; each branch either moves pos forward, ends the scan or gives up
// with nothing. The depth counts open parentheses and decides what a line break means.
std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text) {
  std::vector<ExprToken> tokens;
  int64_t depth = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\f') {
      ++pos;
      continue;
    }
    if (c == '\n' || c == '\r') {
      // Inside parentheses a line break is plain space, as in Python; outside them it ends the
      // expression.
      if (depth > 0) {
        ++pos;
        continue;
      }
      if (!only_blank_or_comments(text.substr(pos))) return std::nullopt;
      break;
    }
    if (c == '#') {
      const std::size_t end = text.find('\n', pos);
      // Stops on the line break and not after it, so that the branch above still applies its depth
      // rule.
      pos = end == std::string_view::npos ? text.size() : end;
      continue;
    }
    // A backslash joins two lines only when the break comes directly after it; anywhere else
    // outside a string it makes the text unreadable.
    if (c == '\\') {
      if (pos + 1 >= text.size() || (text[pos + 1] != '\n' && text[pos + 1] != '\r')) {
        return std::nullopt;
      }
      pos += 2;
      continue;
    }
    // Collects the whole literal without checking its form. A sign joins only straight after e or
    // E, so "1e-3" is one token but "1-3" is three. The first character is a digit or a point, so
    // looking back one place stays inside the literal.
    if (is_digit(c) || (c == '.' && pos + 1 < text.size() && is_digit(text[pos + 1]))) {
      std::size_t end = pos;
      while (end < text.size()) {
        const char d = text[end];
        const bool sign_after_e =
            (d == '+' || d == '-') && (text[end - 1] == 'e' || text[end - 1] == 'E');
        if (!(is_ascii_alnum(d) || d == '.' || d == '_' || sign_after_e)) break;
        ++end;
      }
      tokens.push_back({ExprTokenKind::Number, std::string(text.substr(pos, end - pos))});
      pos = end;
      continue;
    }
    std::size_t next = pos;
    // Decoded as a full character because a name may start with a non-ASCII letter; c holds just
    // its first byte.
    const char32_t ch = unicode::decode_next(text, next);
    if (c == '_' || unicode::is_alphabetic(ch)) {
      std::size_t end = pos;
      while (end < text.size()) {
        std::size_t after = end;
        const char32_t d = unicode::decode_next(text, after);
        const bool ascii = d < 0x80;
        // Digits are allowed after the first character, so "x2" is a single name and not a
        // product.
        if (!(ascii ? (is_ascii_alnum(char(d)) || d == '_')
                    : (unicode::is_alphabetic(d) || unicode::is_numeric(d)))) {
          break;
        }
        end = after;
      }
      std::string_view name = text.substr(pos, end - pos);
      if (end < text.size() && (text[end] == '\'' || text[end] == '"') && is_string_prefix(name)) {
        const std::size_t close = string_end(text, end);
        if (close == std::string_view::npos) return std::nullopt;
        // Only the presence of a string matters to the parser, so its contents are dropped.
        tokens.push_back({ExprTokenKind::String, {}});
        pos = close;
        continue;
      }
      tokens.push_back({ExprTokenKind::Name, std::string(name)});
      pos = end;
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = string_end(text, pos);
      if (close == std::string_view::npos) return std::nullopt;
      tokens.push_back({ExprTokenKind::String, {}});
      pos = close;
      continue;
    }
    std::string_view op;
    for (std::string_view o : kOps3) {
      // At most one entry of a table can equal the same three characters, so the loop needs no
      // early exit.
      if (text.substr(pos, 3) == o) op = o;
    }
    if (op.empty()) {
      for (std::string_view o : kOps2) {
        if (text.substr(pos, 2) == o) op = o;
      }
    }
    if (op.empty() && kOps1.find(c) != std::string_view::npos) op = text.substr(pos, 1);
    if (op.empty()) return std::nullopt;
    if (op == "(") ++depth;
    // A ")" with nothing open fails at once, so ")(" is refused although its counts balance. An
    // unclosed "(" shows up only after the loop, as a depth above 0.
    if (op == ")" && --depth < 0) return std::nullopt;
    tokens.push_back({ExprTokenKind::Op, std::string(op)});
    pos += op.size();
  }
  if (depth != 0) return std::nullopt;
  // Added even when no other token was found, so the list is never empty and the parser has a
  // fixed place to stop.
  tokens.push_back({ExprTokenKind::End, {}});
  return tokens;
}

}  // namespace ov::symparse
